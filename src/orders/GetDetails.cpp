/*
 * Shows an order's own comment and its message to the customer in two boxes that stay disabled
 * until Add / Edit (edit) enables them and swaps that button for Save. The constructor reads both
 * texts through OrderComments::read and keeps copies in m_storedComment and m_storedMessage.
 * changedSinceStored compares the boxes with these copies, and reject uses it to ask before
 * closing. save writes both texts, renews the copies and disables the boxes again. It returns
 * whether the texts were stored, so the close prompt can react to a failed save.
 */
#include "orders/GetDetails.h"

#include "core/AppContext.h"
#include "core/ProgramFolder.h"
#include "data/OwnRegister.h"
#include "orders/OrderComments.h"
#include "ui/LimitedTextEdit.h"
#include "ui/NamedWidget.h"
#include "ui/Prompt.h"
#include "ui/Twips.h"
#include "ui/WindowSize.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

constexpr int kWidthTwips = 7725;
constexpr int kHeightTwips = 3180;
constexpr int kTextLimit = 250;

} // namespace

GetDetails::GetDetails(const AppContext& context, SelectedOrder order, QString databasePassword,
                       QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_context(context)
    , m_order(std::move(order))
    , m_databasePassword(std::move(databasePassword))
{
    setObjectName(QStringLiteral("GetDetails"));
    setWindowTitle(m_order.referenceText + tr(" Details"));
    createControls();
    WindowSize::fit(*this, Twips::size(kWidthTwips, kHeightTwips), m_context.folder.windowSizesFile());

    // On failure the boxes stay empty, and the opener reads unreadable() and does not show the
    // dialog.
    const auto texts = OrderComments::read(m_order, m_databasePassword);
    if (!texts) {
        m_unreadable = Message(staticMetaObject, QT_TR_NOOP("Order %1 could not be read: %2"))
                           .arg(m_order.key, texts.error());
        return;
    }
    m_txtComment->showStoredText(texts->comment);
    m_txtMessage->showStoredText(texts->message);
    // Taken back from the boxes rather than from texts, so the comparison in changedSinceStored
    // sees exactly what storedText gives for an unedited box.
    m_storedComment = m_txtComment->storedText();
    m_storedMessage = m_txtMessage->storedText();
}

bool GetDetails::changedSinceStored() const
{
    // An enabled comment box means edit mode. Before Add / Edit, or after a successful save,
    // nothing can differ, so closing asks nothing.
    return m_txtComment->isEnabled() &&
           (m_txtComment->storedText() != m_storedComment || m_txtMessage->storedText() != m_storedMessage);
}

void GetDetails::reject()
{
    // mayCloseUnsaved is given save to run. When it returns false, the function returns early and
    // the dialog stays open with the edits.
    if (changedSinceStored() &&
        !m_context.prompt.mayCloseUnsaved(
            this,
            Message(staticMetaObject, QT_TR_NOOP("The comments of order %1 were changed and not saved. "
                                                 "Save them?"))
                .arg(m_order.key),
            [this] { return save(); }))
        return;
    QDialog::reject();
}

void GetDetails::createControls()
{
    const auto textBox = [this](const char* frameName, const char* caption, const char* boxName) {
        auto* frame = makeNamed<QGroupBox>(this, frameName, tr(caption));
        auto* box = makeNamed<LimitedTextEdit>(frame, boxName, kTextLimit);
        // Disabled until edit enables it.
        box->setEnabled(false);
        (new QVBoxLayout(frame))->addWidget(box);
        return std::pair{frame, box};
    };
    const auto [frame2, comment] =
        textBox("Frame2", QT_TR_NOOP("Your own comments ( Non visible to customer ) :   "), "txtComment");
    const auto [frame3, message] = textBox("Frame3", QT_TR_NOOP("Message to Customer:   "), "txtMessage");
    m_txtComment = comment;
    m_txtMessage = message;

    m_cmdEdit = makeNamed<QPushButton>(this, "cmdEdit", tr("&Add / Edit"));
    m_cmdSave = makeNamed<QPushButton>(this, "cmdSave", tr("&Save"));
    m_cmdSave->hide();
    m_cmdclose = makeNamed<QPushButton>(this, "cmdclose", tr("&Close"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(frame2, 0, 0, 1, 3);
    layout->addWidget(frame3, 1, 0, 1, 3);
    layout->addWidget(m_cmdEdit, 2, 0);
    // Save shares Add / Edit's cell; edit and save swap which of the two is shown.
    layout->addWidget(m_cmdSave, 2, 0);
    layout->addWidget(m_cmdclose, 2, 2);
    layout->setColumnStretch(1, 1);

    connect(m_cmdEdit, &QPushButton::clicked, this, &GetDetails::edit);
    connect(m_cmdSave, &QPushButton::clicked, this, &GetDetails::save);
    connect(m_cmdclose, &QPushButton::clicked, this, &QDialog::reject);
}

void GetDetails::edit()
{
    m_txtComment->setEnabled(true);
    // An iMagic booking's message is the names of its invoice lines: shown, never edited.
    m_txtMessage->setEnabled(m_order.source != Source::IMagic);
    m_txtComment->setFocus();
    // The cursor goes to the end, so typing adds to the existing comment.
    m_txtComment->moveCursor(QTextCursor::End);
    m_cmdEdit->hide();
    m_cmdSave->show();
}

bool GetDetails::save()
{
    // A box whose text holds an apostrophe is first rewritten through OwnRegister::storedText and
    // shown that way, so the box holds the form that is stored.
    for (LimitedTextEdit* box : {m_txtComment, m_txtMessage}) {
        if (box->toPlainText().contains(u'\''))
            box->showStoredText(OwnRegister::storedText(box->toPlainText()));
    }
    const auto saved = OrderComments::save(m_order, m_databasePassword,
                                           {m_txtComment->storedText(), m_txtMessage->storedText()});
    if (!saved) {
        // The edits stay in the boxes, so nothing the merchant typed is lost.
        m_context.prompt.warning(
            this, Message(staticMetaObject, QT_TR_NOOP("The comments of order %1 could not be saved: %2"))
                      .arg(m_order.key, saved.error()));
        // Edit mode stays on, so a close prompt that called save keeps the dialog open.
        return false;
    }
    // Copied only after a successful write, so changedSinceStored compares against what the order
    // now holds.
    m_storedComment = m_txtComment->storedText();
    m_storedMessage = m_txtMessage->storedText();
    m_txtComment->setEnabled(false);
    m_txtMessage->setEnabled(false);
    m_cmdclose->setFocus();
    m_cmdEdit->show();
    m_cmdSave->hide();
    return true;
}
