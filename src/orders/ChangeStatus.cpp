/*
 * Runs the dialog that moves one order to a new state. The constructor builds the controls and
 * reads the order's stored comment through StatusChange::read; a failed read is kept in
 * m_unreadable instead of being shown. Activating an entry in the status list (chosen) swaps the
 * list for a confirmation line with OK and Cancel, and cancelChoice swaps them back. save writes
 * the chosen code, the clock's time and the comment (only if it changed), then either accepts with
 * a message in m_done or stays open. Two status lists are built, but only the one statusList
 * returns is ever shown.
 */
#include "orders/ChangeStatus.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/ProgramFolder.h"
#include "orders/StatusChange.h"
#include "sources/SourceProgram.h"
#include "ui/LimitedTextEdit.h"
#include "ui/NamedWidget.h"
#include "ui/Prompt.h"
#include "ui/Twips.h"
#include "ui/WindowSize.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Design size of the dialog in twips, turned into pixels by Twips::size and handed to
// WindowSize::fit together with the window-sizes file.
constexpr int kWidthTwips = 7725;
constexpr int kHeightTwips = 3765;
constexpr int kPictureTwips = 350;
// Limit handed to the LimitedTextEdit that holds the comment.
constexpr int kCommentLimit = 250;

} // namespace

ChangeStatus::ChangeStatus(const AppContext& context, SelectedOrder order, QString databasePassword,
                           QString statusText, QString statusPicture, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_context(context)
    , m_order(std::move(order))
    , m_databasePassword(std::move(databasePassword))
    , m_statusText(std::move(statusText))
    , m_statusPicture(std::move(statusPicture))
{
    setObjectName(QStringLiteral("ChangeStatus"));
    setWindowTitle(tr(" Change Status at ") + m_order.referenceText);
    createControls();
    // Fitted after createControls, so the layout being sized already holds every control.
    WindowSize::fit(*this, Twips::size(kWidthTwips, kHeightTwips), m_context.folder.windowSizesFile());

    // The current state shown here is the text the opener passed in; it is not read again from the
    // order.
    m_txtOrderId->setText(tr("Current  staus at ") + m_order.referenceText + tr(" is: ") + m_statusText);
    showPicture(m_statusPicture);
    // Read in the constructor so the opener can check unreadable() before exec and never show the
    // dialog without the stored comment.
    const auto current = StatusChange::read(m_order, m_databasePassword);
    if (current) {
        // Kept for save: an untouched comment is passed on as no comment at all, so the write
        // leaves the stored one alone.
        m_commentRead = current->comment;
        m_txtComment->showStoredText(current->comment);
    } else
        m_unreadable = Message(staticMetaObject, QT_TR_NOOP("Order %1 could not be read: %2"))
                           .arg(m_order.key, current.error());
}

// Builds every control and places them in one grid where several widgets share a cell; chosen and
// cancelChoice decide which of them is seen by showing and hiding them.
void ChangeStatus::createControls()
{
    // The two lines wrap: a long reference or status is read whole.
    const auto boldLine = [this](const char* name) {
        auto* line = makeNamed<QLabel>(this, name);
        QFont bold = line->font();
        bold.setBold(true);
        line->setFont(bold);
        line->setWordWrap(true);
        // Plain text, so a reference or status holding markup characters is shown literally.
        line->setTextFormat(Qt::PlainText);
        return line;
    };
    m_txtOrderId = boldLine("txtOrderId");
    m_txtOrderId->setAccessibleName(tr("Current status"));
    m_picStatus = makeNamed<QLabel>(this, "picStatus");
    // Any status picture is stretched to this fixed square, whatever the pixel size of its file.
    m_picStatus->setFixedSize(Twips::size(kPictureTwips, kPictureTwips));
    m_picStatus->setScaledContents(true);

    auto* frame2 =
        makeNamed<QGroupBox>(this, "Frame2", tr("    Your own comment ( Non visible to customer ) :   "));
    m_txtComment = makeNamed<LimitedTextEdit>(frame2, "txtComment", kCommentLimit);
    // A booking's notes carry its payment marker, which the new state
    // rewrites: they are read here and changed in the reservation program.
    if (m_order.source == Source::IMagic) {
        // save and chosen both test isReadOnly: a read-only box never passes a comment to the
        // write, and it never takes the focus.
        m_txtComment->setReadOnly(true);
        m_txtComment->setToolTip(tr("The booking's notes hold its payment marker; change them in the "
                                    "reservation program."));
    }
    (new QVBoxLayout(frame2))->addWidget(m_txtComment);

    // Builds one status list. Current index -1 with a placeholder means no entry stands chosen
    // until the merchant activates one.
    const auto statusList = [this](const char* name, Context context) {
        auto* list = makeNamed<QComboBox>(this, name);
        list->setAccessibleName(tr("New status"));
        list->setPlaceholderText(
            QCoreApplication::translate("StatusVocabulary", StatusVocabulary::kNewStatusPrompt));
        for (const StatusVocabulary::ListEntry& entry : StatusVocabulary::newStatusList(context))
            list->addItem(entry.text, entry.value);
        list->setCurrentIndex(-1);
        // activated fires only on a user's pick, not on setCurrentIndex, so resetting the list in
        // cancelChoice does not run chosen.
        connect(list, &QComboBox::activated, this, &ChangeStatus::chosen);
        return list;
    };
    // The two lists share one place; Easy Faktura has its own.
    const bool easyFaktura = m_order.source == Source::EasyFaktura;
    // Both lists are built for every order. The one this source does not use is hidden on the next
    // line, and statusList never returns it.
    m_cboChngStatus =
        statusList("cboChngStatus", easyFaktura ? Context::OwnRegister : contextOf(m_order.source));
    m_cboChngStatusEF = statusList("cboChngStatusEF", Context::EasyFaktura);
    (easyFaktura ? m_cboChngStatus : m_cboChngStatusEF)->hide();
    // The confirmation line shares the lists' cell and stays hidden until a state is chosen.
    m_txtNewStatus = boldLine("txtNewStatus");
    m_txtNewStatus->hide();

    // OK and Cancel appear only while a choice waits for confirmation. Cancel shares its cell with
    // Close, which is shown otherwise.
    m_cmdSave = makeNamed<QPushButton>(this, "cmdSave", tr("&OK"));
    m_cmdSave->hide();
    m_cmdCancel = makeNamed<QPushButton>(this, "cmdCancel", tr("&Cancel"));
    m_cmdCancel->hide();
    m_cmdClose = makeNamed<QPushButton>(this, "cmdClose", tr("C&lose"));
    auto* lblSource = makeNamed<QLabel>(this, "lblSource", tr("Current Source:"));
    auto* lblCurrentSource = makeNamed<QLabel>(this, "lblCurrentSource", SourceProgram::name(m_order.source));
    QFont bold = lblCurrentSource->font();
    bold.setBold(true);
    lblCurrentSource->setFont(bold);

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_txtOrderId, 0, 0, 1, 3);
    layout->addWidget(m_picStatus, 0, 3);
    layout->addWidget(frame2, 1, 0, 1, 4);
    layout->addWidget(m_cboChngStatus, 2, 0, 1, 4);
    layout->addWidget(m_cboChngStatusEF, 2, 0, 1, 4);
    layout->addWidget(m_txtNewStatus, 2, 0, 1, 4);
    layout->addWidget(lblSource, 3, 0);
    layout->addWidget(lblCurrentSource, 3, 1);
    layout->addWidget(m_cmdSave, 3, 2);
    layout->addWidget(m_cmdCancel, 3, 3);
    layout->addWidget(m_cmdClose, 3, 3);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(1, 1);

    connect(m_cmdCancel, &QPushButton::clicked, this, &ChangeStatus::cancelChoice);
    connect(m_cmdSave, &QPushButton::clicked, this, &ChangeStatus::save);
    // Close rejects, so the opener treats the dialog as having written nothing.
    connect(m_cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

// Uses the same source test as createControls, so chosen and cancelChoice always work on the list
// that is shown.
QComboBox& ChangeStatus::statusList() const
{
    return m_order.source == Source::EasyFaktura ? *m_cboChngStatusEF : *m_cboChngStatus;
}

void ChangeStatus::showPicture(const QString& picture)
{
    // The name is resolved in the program folder. A missing file gives a null pixmap, which leaves
    // the label empty.
    m_picStatus->setPixmap(QPixmap(m_context.folder.imageFile(picture)));
}

void ChangeStatus::chosen(int index)
{
    QComboBox& list = statusList();
    // The status code lives in the item's data and the shown text in its text; save and its
    // messages use both.
    m_chosenCode = list.itemData(index).toInt();
    m_chosenText = list.itemText(index);
    m_txtNewStatus->setText(tr("Set new staus at ") + m_order.referenceText + tr(" to: ") +
                            list.itemText(index) + tr(" ?"));
    // The focus leaves the list for the comment, or for the dialog itself when
    // the comment cannot be typed: never for OK, which only the merchant
    // presses.
    m_txtNewStatus->show();
    if (!m_txtComment->isReadOnly())
        m_txtComment->setFocus();
    else
        setFocus();
    // No button stays the default, so Enter alone cannot press OK.
    for (QPushButton* button : {m_cmdSave, m_cmdCancel, m_cmdClose})
        button->setDefault(false);
    list.hide();
    m_cmdSave->show();
    m_cmdCancel->show();
    m_cmdClose->hide();
    // Previews the picture of the chosen state, looked up in the source's vocabulary, until Cancel
    // restores the opener's picture.
    showPicture(StatusVocabulary::GetsStatusPic(contextOf(m_order.source), m_chosenCode).picture);
}

void ChangeStatus::cancelChoice()
{
    m_txtNewStatus->hide();
    m_cmdSave->hide();
    m_cmdCancel->hide();
    m_cmdClose->show();
    QComboBox& list = statusList();
    // Resets the list to its prompt, so the next pick is a fresh activation.
    list.setCurrentIndex(-1);
    list.show();
    list.setFocus();
    showPicture(m_statusPicture);
}

void ChangeStatus::save()
{
    // Only a comment the merchant changed is written: one longer than the
    // box takes stays whole.
    const QString typed = m_txtComment->storedText();
    // Example: with "call back" read and left unchanged, the comment is nullopt; with the box
    // edited to "call back later", that text is passed. A read-only box always gives nullopt.
    const std::optional<QString> comment =
        m_txtComment->isReadOnly() || typed == m_commentRead ? std::nullopt : std::optional(typed);
    const auto written =
        StatusChange::write(m_order, m_databasePassword, m_chosenCode, m_context.clock.now(), comment);
    if (!written) {
        // The dialog stays on the question, so the merchant can try again.
        m_context.prompt.warning(
            this, Message(staticMetaObject, QT_TR_NOOP("The status of order %1 could not be changed: %2"))
                      .arg(m_order.key, written.error()));
        return;
    }
    // The state was already the chosen one, but the comment was written. The dialog accepts so
    // that the opener reads its list again.
    if (*written == StatusChange::Result::CommentOnly) {
        m_done = Message(staticMetaObject, QT_TR_NOOP("Order %1 was \"%2\" already; its comment was saved."))
                     .arg(m_order.key, m_chosenText);
        accept();
        return;
    }
    // Nothing was written: the dialog is not accepted, and it goes back to the list for another
    // choice.
    if (*written == StatusChange::Result::Unchanged) {
        m_context.prompt.information(
            this,
            Message(staticMetaObject, QT_TR_NOOP("Order %1 has this status already. Nothing was written."))
                .arg(m_order.key));
        cancelChoice();
        return;
    }
    m_done = Message(staticMetaObject, QT_TR_NOOP("Order %1 set to \"%2\" by hand."))
                 .arg(m_order.key, m_chosenText);
    // The wording changes only when a comment was passed to the write.
    if (comment)
        m_done = Message(staticMetaObject, QT_TR_NOOP("Order %1 set to \"%2\" by hand, with its comment."))
                     .arg(m_order.key, m_chosenText);
    accept();
}
