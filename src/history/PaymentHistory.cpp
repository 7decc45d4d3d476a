/*
 * A dialog that lists payment conversations for a chosen period, outcome, source, search and desk,
 * and acts on the one picked. Every filter change calls reload, which builds a ConversationSource
 * and a PaymentFilter from the controls and hands them to the model. The model's signals call
 * listChanged, which writes the count and totals and, through rowChanged, enables the buttons the
 * picked row allows. Record now, settle by hand, remind and cancel ask the journal, the shop's
 * record or the gateway, tell the merchant the result and reload. Export, closing and print read
 * the whole period on a background thread.
 */
#include "history/PaymentHistory.h"

#include "core/AppContext.h"
#include "core/AppSettings.h"
#include "core/Clock.h"
#include "core/ProgramFolder.h"
#include "core/SharedState.h"
#include "core/UserdefFile.h"
#include "history/Closing.h"
#include "history/ClosingPages.h"
#include "history/ClosingPdf.h"
#include "history/PaymentExport.h"
#include "history/PaymentHistoryModel.h"
#include "payment/AcceptedPayments.h"
#include "payment/LinkEnds.h"
#include "payment/PaymentGuard.h"
#include "payment/PaymentLinks.h"
#include "payment/SendPaymentLink.h"
#include "sources/ExportTarget.h"
#include "sources/SourceProgram.h"
#include "ui/BackgroundWrite.h"
#include "ui/DateBox.h"
#include "ui/ListTable.h"
#include "ui/NamedWidget.h"
#include "ui/Prompt.h"
#include "ui/WindowSize.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

namespace {

// The order lists' period.
constexpr int kDaysShown = 14;
// How long the gateway is given to cancel a payment link.
constexpr std::chrono::seconds kGatewayDeadline(20);
// The least size, in pixels, that WindowSize::fit gives the window.
constexpr QSize kSmallest(860, 420);
// A search waits for a pause in the typing.
constexpr int kSearchPauseMs = 300;
// A reason for settling by hand is a short note, not a letter.
constexpr int kLongestReason = 200;
// The desk filter's second entry; the first is every desk, those after it
// the other desks by name.
constexpr int kThisDeskOnly = 1;

// Only marked here; tr translates them where the combo boxes are filled, so they follow the
// language in force then.
const char* const kAllOutcomes = QT_TRANSLATE_NOOP("PaymentHistory", "All outcomes");
const char* const kAllSources = QT_TRANSLATE_NOOP("PaymentHistory", "All sources");

// One "amount currency" pair per currency, in the map's order of currency codes, joined by commas.
// Each pair is trimmed, so an empty code leaves no trailing space.
QString totalsText(const CurrencyTotals& totals)
{
    if (totals.isEmpty())
        return QCoreApplication::translate("PaymentHistory", "No accepted payments in what is shown.");
    QStringList amounts;
    for (auto total = totals.begin(); total != totals.end(); ++total)
        amounts.append(QStringLiteral("%1 %2").arg(total.value().toDisplayText(), total.key()).trimmed());
    return QCoreApplication::translate("PaymentHistory", "Accepted in what is shown: ") +
           amounts.join(QStringLiteral(", "));
}

// Turns the result of a retry into what the merchant is told. Recorded and Settled name the order,
// and PaidTwice passes on the retry's own message. StillPending breaks out of the switch to the
// text at the end.
Message retryText(const QString& reference, const AcceptedPayments::Retry& retry)
{
    switch (retry.result) {
    case AcceptedPayments::Retry::Result::Recorded:
        return Message("PaymentHistory",
                       QT_TRANSLATE_NOOP("PaymentHistory",
                                         "Order %1 is now marked as waiting for authorization."))
            .arg(reference);
    case AcceptedPayments::Retry::Result::Settled:
        return Message("PaymentHistory",
                       QT_TRANSLATE_NOOP(
                           "PaymentHistory",
                           "Order %1 was changed by hand since the gateway accepted its payment, so "
                           "VAZ Pay left it as it is. Please check its status."))
            .arg(reference);
    case AcceptedPayments::Retry::Result::PaidTwice:
        // The retry brings its own wording for a payment that may have been taken twice.
        return *retry.paidTwice;
    case AcceptedPayments::Retry::Result::StillPending:
        break;
    }
    // StillPending, or any result not handled above: the failure, then a line telling the merchant
    // not to send the payment again.
    return Message("PaymentHistory",
                   QT_TRANSLATE_NOOP("PaymentHistory", "Order %1 could not be marked yet (%2)."))
               .arg(reference, retry.failure) +
           kLineBreak +
           Message(
               "PaymentHistory",
               QT_TRANSLATE_NOOP("PaymentHistory",
                                 "Do not send it again: VAZ Pay keeps it in its payment journal and marks it "
                                 "when the order list is refreshed or VAZ Pay starts again."));
}

} // namespace

// Controls are made and laid out before any signal is connected, and reload comes last so that the
// first reading uses the filters' starting values. The links client asks gateway server 1 and
// gives each call kGatewayDeadline.
PaymentHistory::PaymentHistory(const AppContext& context, const SharedState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMaximizeButtonHint)
    , m_context(context)
    , m_state(state)
    , m_shop(ShopPayments::of(context))
    , m_links(new PaymentLinks(context.settings.gatewayServer(1), kGatewayDeadline, this))
    , m_list(new PaymentHistoryModel(this))
    , m_searchPause(new QTimer(this))
{
    setObjectName(QStringLiteral("PaymentHistory"));
    setWindowTitle(tr("Payments"));
    setSizeGripEnabled(true);
    createControls();
    layOut();
    WindowSize::fit(*this, kSmallest, m_context.folder.windowSizesFile());

    // Typing restarts the single-shot timer, so reload runs once the typing pauses for
    // kSearchPauseMs. For example, five keys 100 ms apart give one reload 300 ms after the last
    // key.
    m_searchPause->setSingleShot(true);
    m_searchPause->setInterval(kSearchPauseMs);
    connect(m_searchPause, &QTimer::timeout, this, &PaymentHistory::reload);
    connect(m_txtSearch, &QLineEdit::textEdited, m_searchPause, qOverload<>(&QTimer::start));
    // Dates and combo boxes reload at once; only the search waits for a pause.
    connect(m_dtpFrom, &QDateEdit::dateChanged, this, &PaymentHistory::reload);
    connect(m_dtpTo, &QDateEdit::dateChanged, this, &PaymentHistory::reload);
    connect(m_cboOutcome, &QComboBox::currentIndexChanged, this, &PaymentHistory::reload);
    connect(m_cboSource, &QComboBox::currentIndexChanged, this, &PaymentHistory::reload);
    connect(m_cboDesk, &QComboBox::currentIndexChanged, this, &PaymentHistory::reload);
    // Rows arriving in batches, a reset and the end of loading all refresh the totals line and the
    // row buttons.
    connect(m_list, &QAbstractItemModel::rowsInserted, this, &PaymentHistory::listChanged);
    connect(m_list, &QAbstractItemModel::modelReset, this, &PaymentHistory::listChanged);
    connect(m_list, &PaymentHistoryModel::loaded, this, &PaymentHistory::listChanged);
    // The row buttons follow the current row.
    connect(m_grdPayments->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &PaymentHistory::rowChanged);
    connect(m_cmdRecordNow, &QPushButton::clicked, this, &PaymentHistory::recordNow);
    connect(m_cmdSettle, &QPushButton::clicked, this, &PaymentHistory::settleByHand);
    connect(m_cmdLinkReminder, &QPushButton::clicked, this, &PaymentHistory::sendReminder);
    connect(m_cmdLinkCancel, &QPushButton::clicked, this, &PaymentHistory::cancelLink);
    connect(m_cmdExport, &QPushButton::clicked, this, &PaymentHistory::exportShown);
    connect(m_cmdClosing, &QPushButton::clicked, this, &PaymentHistory::writeClosing);
    connect(m_cmdPrint, &QPushButton::clicked, this, &PaymentHistory::printClosing);
    connect(m_cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    reload();
}

PaymentHistory::~PaymentHistory() = default;

void PaymentHistory::createControls()
{
    // The period ends today and starts kDaysShown days earlier: with today the 14th, it runs from
    // the 30th of the month before, fifteen days counting both ends.
    const QDate today = m_context.clock.today();
    const auto dateEdit = [this](const char* name, const QDate& date) {
        auto* edit = makeNamed<DateBox>(this, name);
        edit->setCalendarPopup(true);
        edit->setDate(date);
        return edit;
    };
    m_dtpFrom = dateEdit("dtpFrom", today.addDays(-kDaysShown));
    m_dtpTo = dateEdit("dtpTo", today);

    m_cboOutcome = makeNamed<QComboBox>(this, "cboOutcome");
    // Item data -1 stands for every outcome, since filter() sets an outcome only for data 0 or
    // more. Each outcome's data is its number in the enum.
    m_cboOutcome->addItem(tr(kAllOutcomes), -1);
    for (int outcome = 0; outcome < PaymentConversation::kOutcomes; ++outcome)
        m_cboOutcome->addItem(PaymentConversation::outcomeText(PaymentConversation::Outcome(outcome)),
                              outcome);

    m_cboSource = makeNamed<QComboBox>(this, "cboSource");
    // Data 0 stands for every source. Each source from OwnRegister to IMagic, both included,
    // follows in number order, and filter() turns the data back through sourceNumbered.
    m_cboSource->addItem(tr(kAllSources), 0);
    for (int number = numberOf(Source::OwnRegister); number <= numberOf(Source::IMagic); ++number)
        m_cboSource->addItem(SourceProgram::name(*sourceNumbered(number)), number);

    // Every desk's payments, this desk's own from its journal, or one
    // other desk's.
    m_cboDesk = makeNamed<QComboBox>(this, "cboDesk");
    // Entry 0 is every desk and entry 1 (kThisDeskOnly) is this desk. source() reads the index,
    // and the text of any later entry.
    m_cboDesk->addItem(tr("Every desk"));
    m_cboDesk->addItem(tr("This desk only (%1)").arg(m_shop.desk()));
    if (m_shop.isShared()) {
        // The other desks are listed only when the register answers; otherwise only the first two
        // entries are there.
        if (const auto desks = ShopPayments::desks(m_context.ownRegister())) {
            for (const QString& desk : *desks) {
                // This desk is left out here, as entry 1 already stands for it.
                if (desk != m_shop.desk())
                    m_cboDesk->addItem(desk);
            }
        }
    }

    m_txtSearch = makeNamed<QLineEdit>(this, "txtSearch");
    m_txtSearch->setPlaceholderText(tr("Reference, customer or e-mail"));
    m_txtSearch->setClearButtonEnabled(true);

    m_grdPayments = makeNamed<ListTable>(this, "grdPayments");
    m_grdPayments->setAccessibleName(tr("Payments"));
    m_grdPayments->setModel(m_list);
    m_grdPayments->setAlternatingRowColors(true);
    m_grdPayments->verticalHeader()->hide();
    m_grdPayments->horizontalHeader()->setStretchLastSection(true);
    // Newest first; a click on a header sorts by its column, a second click
    // the other way round.
    m_grdPayments->horizontalHeader()->setSortIndicator(PaymentHistoryModel::Time, Qt::DescendingOrder);
    m_grdPayments->setSortingEnabled(true);
    // The desk, where the shop's payments are shown, stands next to how
    // each ended.
    m_grdPayments->horizontalHeader()->moveSection(PaymentHistoryModel::Desk,
                                                   PaymentHistoryModel::SourceName);

    m_lblTotals = makeNamed<QLabel>(this, "lblTotals");
    m_lblTotals->setWordWrap(true);
    m_lblStatus = makeNamed<QLabel>(this, "lblStatus");
    m_lblStatus->setWordWrap(true);
    // Stays hidden until the first showStatus.
    m_lblStatus->hide();

    m_cmdRecordNow = makeNamed<QPushButton>(this, "cmdRecordNow", tr("&Record now"));
    m_cmdRecordNow->setToolTip(tr("Mark the order of an accepted payment that is waiting to be recorded"));
    m_cmdSettle = makeNamed<QPushButton>(this, "cmdSettle", tr("Settle by &hand…"));
    m_cmdSettle->setToolTip(tr("Close an accepted payment that can never be recorded (its order "
                               "was deleted, say), with the reason"));
    m_cmdLinkReminder = makeNamed<QPushButton>(this, "cmdLinkReminder", tr("Send remin&der…"));
    m_cmdLinkReminder->setToolTip(tr("Send the customer the open payment link again: by e-mail, as a QR "
                                     "code, or copied"));
    m_cmdLinkCancel = makeNamed<QPushButton>(this, "cmdLinkCancel", tr("Cancel lin&k…"));
    m_cmdLinkCancel->setToolTip(tr("Cancel the open payment link at the gateway, and give its order back "
                                   "the state it had before"));
    m_cmdExport = makeNamed<QPushButton>(this, "cmdExport", tr("&Export…"));
    m_cmdExport->setToolTip(tr("Write the payments shown, every row, to a CSV file"));
    m_cmdClosing = makeNamed<QPushButton>(this, "cmdClosing", tr("C&losing…"));
    m_cmdClosing->setToolTip(tr("Write the closing of the payments shown to a PDF file for the accountant: "
                                "the totals per currency and provider and every accepted payment"));
    m_cmdPrint = makeNamed<QPushButton>(this, "cmdPrint", tr("&Print…"));
    m_cmdPrint->setToolTip(tr("Print the closing of the payments shown"));
    m_cmdClose = makeNamed<QPushButton>(this, "cmdClose", tr("&Close"));
    // Enter presses the button the merchant put the focus on, nothing else.
    for (QPushButton* button : {m_cmdRecordNow, m_cmdSettle, m_cmdLinkReminder, m_cmdLinkCancel, m_cmdExport,
                                m_cmdClosing, m_cmdPrint, m_cmdClose})
        button->setAutoDefault(false);
    // The four row buttons start off; rowChanged turns on those the picked row allows.
    for (QPushButton* button : {m_cmdRecordNow, m_cmdSettle, m_cmdLinkReminder, m_cmdLinkCancel})
        button->setEnabled(false);
}

void PaymentHistory::layOut()
{
    auto* filters = new QGridLayout;
    const auto label = [this](const char* name, const QString& text, QWidget* buddy) {
        auto* shown = makeNamed<QLabel>(this, name, text);
        shown->setBuddy(buddy);
        return shown;
    };
    // Each label's mnemonic gives the focus to the control beside it.
    filters->addWidget(label("lblFrom", tr("&From:"), m_dtpFrom), 0, 0);
    filters->addWidget(m_dtpFrom, 0, 1);
    filters->addWidget(label("lblTo", tr("&To:"), m_dtpTo), 0, 2);
    filters->addWidget(m_dtpTo, 0, 3);
    filters->addWidget(label("lblOutcome", tr("O&utcome:"), m_cboOutcome), 0, 4);
    filters->addWidget(m_cboOutcome, 0, 5);
    filters->addWidget(label("lblSource", tr("S&ource:"), m_cboSource), 0, 6);
    filters->addWidget(m_cboSource, 0, 7);
    filters->addWidget(label("lblSearch", tr("&Search:"), m_txtSearch), 1, 0);
    // The search spans columns 1 to 5 of the second row, leaving 6 and 7 for the desk.
    filters->addWidget(m_txtSearch, 1, 1, 1, 5);
    m_lblDesk = label("lblDesk", tr("&Desk:"), m_cboDesk);
    filters->addWidget(m_lblDesk, 1, 6);
    filters->addWidget(m_cboDesk, 1, 7);
    // One desk has only its own.
    m_lblDesk->setVisible(m_shop.isShared());
    m_cboDesk->setVisible(m_shop.isShared());
    // Column 7 takes the spare width, so the source and desk boxes stretch with the window.
    filters->setColumnStretch(7, 1);

    // What is done to the payment picked, on the left; to the list, on the right.
    auto* buttons = new QGridLayout;
    buttons->addWidget(m_cmdRecordNow, 0, 0);
    buttons->addWidget(m_cmdSettle, 0, 1);
    buttons->addWidget(m_cmdLinkReminder, 1, 0);
    buttons->addWidget(m_cmdLinkCancel, 1, 1);
    // The empty column 2 takes the spare width between the two groups of buttons.
    buttons->setColumnStretch(2, 1);
    buttons->addWidget(m_cmdExport, 0, 3);
    buttons->addWidget(m_cmdClosing, 0, 4);
    buttons->addWidget(m_cmdPrint, 1, 3);
    buttons->addWidget(m_cmdClose, 1, 4);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(m_grdPayments, 1);
    layout->addWidget(m_lblTotals);
    layout->addWidget(m_lblStatus);
    layout->addLayout(buttons);
    // The two link buttons are not in this chain.
    const QList<QWidget*> tabOrder{m_dtpFrom,    m_dtpTo,       m_cboOutcome,   m_cboSource, m_txtSearch,
                                   m_cboDesk,    m_grdPayments, m_cmdRecordNow, m_cmdSettle, m_cmdExport,
                                   m_cmdClosing, m_cmdPrint,    m_cmdClose};
    // Each widget is chained to the one before it, from From through to Close.
    for (qsizetype next = 1; next < tabOrder.size(); ++next)
        setTabOrder(tabOrder.at(next - 1), tabOrder.at(next));
}

// Enter is taken here, so it never reaches the dialog's own handling. A focused, enabled button is
// clicked. In the search box it reloads at once, without waiting for the pause. On the list it
// records the picked payment when Record now is enabled. Anywhere else it does nothing.
void PaymentHistory::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button && button->isEnabled())
            button->click();
        else if (focusWidget() == m_txtSearch)
            reload();
        else if (focusWidget() == m_grdPayments && m_cmdRecordNow->isEnabled())
            m_cmdRecordNow->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Whether a filter beyond the dates is set. This lets an empty list say that the chosen outcome,
// source or search matched nothing, rather than that the period holds no payment.
bool PaymentHistory::narrowsThePeriod() const
{
    const PaymentFilter chosen = filter();
    return chosen.outcome || chosen.source || !chosen.search.trimmed().isEmpty();
}

PaymentFilter PaymentHistory::filter() const
{
    // The search is passed as typed; admits trims it.
    PaymentFilter filter{m_dtpFrom->date(), m_dtpTo->date(), std::nullopt, std::nullopt, m_txtSearch->text()};
    if (const int outcome = m_cboOutcome->currentData().toInt(); outcome >= 0)
        filter.outcome = PaymentConversation::Outcome(outcome);
    filter.source = sourceNumbered(m_cboSource->currentData().toInt());
    return filter;
}

// The journal path is always set, while thisDesk is named only when the shop is shared. With a
// shared shop and any entry but kThisDeskOnly, the register server is set, which makes it a shop
// source, and an entry after it narrows to the desk of that text. Entry 0 gives every desk's
// record, entry 1 this desk's journal, and entry 3 the record of the desk it names.
ConversationSource PaymentHistory::source() const
{
    // One desk's own journal names no desk.
    ConversationSource source{
        m_context.folder.paymentJournal(), {}, {}, m_shop.isShared() ? m_shop.desk() : QString()};
    if (m_shop.isShared() && m_cboDesk->currentIndex() != kThisDeskOnly) {
        source.shopRegister = m_context.ownRegister();
        if (m_cboDesk->currentIndex() > kThisDeskOnly)
            source.desk = m_cboDesk->currentText();
    }
    return source;
}

// Stops a pending search pause so that it does not reload again. The columns are sized anew on the
// new reading's first rows. The Desk column shows only for the shop's record.
void PaymentHistory::reload()
{
    m_searchPause->stop();
    m_columnsSized = false;
    const ConversationSource read = source();
    m_grdPayments->setColumnHidden(PaymentHistoryModel::Desk, !read.isShop());
    m_list->load(read, filter());
}

void PaymentHistory::listChanged()
{
    // Columns are sized once per reading, on the first change that brings rows, not on every
    // batch.
    if (!m_columnsSized && m_list->rowCount() > 0) {
        m_columnsSized = true;
        m_grdPayments->resizeColumnsToContents();
    }
    const int rows = m_list->rowCount();
    const QString count = rows == 1 ? tr("1 payment") : tr("%1 payments").arg(rows);
    const bool shop = source().isShop();
    // While loading, only the running count is shown; the totals wait for the end of the reading.
    if (m_list->isLoading()) {
        m_lblTotals->setText(shop ? tr("%1 so far; reading the shop's payments…").arg(count)
                                  : tr("%1 so far; reading the payment journal…").arg(count));
        return;
    }
    // Failures come first, then the two empty cases, told apart by whether a filter beyond the
    // dates is set.
    if (!m_list->failure().isEmpty() && shop)
        m_lblTotals->setText(tr("The shop's payments could not be read from the register's server: %1")
                                 .arg(m_list->failure()));
    else if (!m_list->failure().isEmpty())
        m_lblTotals->setText(tr("The payment journal could not be read: %1").arg(m_list->failure()));
    else if (rows == 0 && narrowsThePeriod())
        m_lblTotals->setText(tr("No payment of the period matches the outcome, source or search chosen."));
    else if (rows == 0)
        m_lblTotals->setText(tr("There is no payment on this period."));
    else
        m_lblTotals->setText(count + QStringLiteral(". ") + totalsText(m_list->totals()));
    // The note on disorder goes under whatever line was chosen above, a failure included.
    if (m_list->outOfTimeOrder())
        m_lblTotals->setText(m_lblTotals->text() + u'\n' +
                             tr("Some lines of the payment journal are out of time order (the "
                                "computer's clock was wrong when they were written): the whole "
                                "journal was read, so that none of the period is missing."));
    // The picked row may be gone or changed, so the buttons are set again.
    rowChanged();
}

// Gives the acceptance line of a waiting payment. It is the row's own when the row came from the
// journal. Otherwise it is looked up by id among this desk's pending journal entries, and only for
// a waiting row sent from this desk. When pendingIfQuick gives nothing, nothing is returned.
std::optional<PaymentJournal::Entry>
PaymentHistory::acceptanceOf(const PaymentConversation& conversation) const
{
    if (conversation.acceptance)
        return conversation.acceptance;
    // A row of the shared record: this desk's journal holds its acceptance.
    if (conversation.outcome != PaymentConversation::Outcome::AcceptedWaiting ||
        conversation.desk != m_shop.desk())
        return std::nullopt;
    const auto pending = PaymentJournal(m_context.folder.paymentJournal()).pendingIfQuick();
    if (!pending)
        return std::nullopt;
    // Matched by conversation id; the first match is returned.
    for (const PaymentJournal::Entry& entry : pending->entries) {
        if (entry.id == conversation.id)
            return entry;
    }
    return std::nullopt;
}

void PaymentHistory::rowChanged()
{
    const QModelIndex current = m_grdPayments->currentIndex();
    if (!current.isValid()) {
        for (QPushButton* button : {m_cmdRecordNow, m_cmdSettle, m_cmdLinkReminder, m_cmdLinkCancel})
            button->setEnabled(false);
        return;
    }
    const PaymentConversation& conversation = m_list->conversation(current.row());
    const bool waiting = conversation.outcome == PaymentConversation::Outcome::AcceptedWaiting;
    // ours: the row came from this desk's journal, or the shared record says this desk sent it.
    const bool ours = conversation.acceptance || conversation.desk == m_shop.desk();
    // An open link can be acted on only when the row holds the link's line.
    const bool openLink = conversation.outcome == PaymentConversation::Outcome::LinkOpen && conversation.link;
    // An open link is asked about at once: the customer may have just paid it.
    m_cmdRecordNow->setEnabled((waiting && ours) || openLink);
    // Another desk's conversation left open may be settled from any desk.
    m_cmdSettle->setEnabled(waiting ||
                            conversation.outcome == PaymentConversation::Outcome::WaitingForAnswer);
    // Reminder needs the link line: an open link is sent again, and an expired one leads
    // sendReminder to a new link.
    m_cmdLinkReminder->setEnabled(
        openLink || (conversation.outcome == PaymentConversation::Outcome::LinkExpired && conversation.link));
    m_cmdLinkCancel->setEnabled(openLink);
}

// The button stays off until rowChanged runs again. The reply comes later, so the window is held
// by a QPointer and the conversation is copied into the callback; a reply after the window was
// closed is dropped.
void PaymentHistory::recordLinkNow(const PaymentConversation& conversation)
{
    m_cmdRecordNow->setEnabled(false);
    showStatus(tr("Asking the gateway about the payment link of order %1…").arg(conversation.reference));
    QPointer<PaymentHistory> self(this);
    // link is set here: recordNow calls this only for an open link with its line.
    m_links->read(conversation.link->link.id, [self, conversation](const PaymentLinks::Reply& reply) {
        if (self)
            self->linkLookedAt(conversation, reply);
    });
}

// Hands the gateway's state of the link to LinkEnds, then tells the merchant which case came out
// and reads the list again.
void PaymentHistory::linkLookedAt(const PaymentConversation& conversation, const PaymentLinks::Reply& reply)
{
    showStatus({});
    // Without a link in the reply nothing is settled and no reload follows; rowChanged turns the
    // button back on.
    if (!reply.link) {
        m_context.prompt.warning(
            this,
            Message(staticMetaObject, QT_TR_NOOP("The gateway said nothing of the payment link of order "
                                                 "%1: %2"))
                .arg(conversation.reference)
                .arg(reply.failure.value_or(Message::plain(QString()))));
        rowChanged();
        return;
    }
    // journalHolds tells LinkEnds whether this desk's journal holds the link's line.
    const auto settled = LinkEnds::settle(
        PaymentJournal(m_context.folder.paymentJournal()), *conversation.link, journalHolds(conversation),
        *reply.link, m_context.settings.easyFakturaPassword(), m_context.clock.now(), m_shop);
    // catchUpOrLog runs whatever LinkEnds returned, before the merchant is told.
    m_shop.catchUpOrLog();
    // No result means the link is not paid yet. A message from LinkEnds is shown in place of any
    // text for its kind.
    if (!settled)
        m_context.prompt.information(
            this,
            Message(staticMetaObject, QT_TR_NOOP("The customer has not paid the payment link of order %1 "
                                                 "yet."))
                .arg(conversation.reference));
    else if (settled->message)
        m_context.prompt.warning(this, *settled->message);
    else if (settled->kind == LinkEnds::Result::Kind::Recorded)
        m_context.prompt.information(
            this, Message(staticMetaObject, QT_TR_NOOP("The customer paid the payment link of order %1, and "
                                                       "the payment is recorded."))
                      .arg(conversation.reference));
    else if (settled->kind == LinkEnds::Result::Kind::GivenBack)
        m_context.prompt.information(
            this, Message(staticMetaObject, QT_TR_NOOP("The payment link of order %1 ended unpaid, and the "
                                                       "order has the state it had before the link again."))
                      .arg(conversation.reference));
    else if (settled->kind == LinkEnds::Result::Kind::InHand)
        m_context.prompt.information(
            this, Message(staticMetaObject, QT_TR_NOOP("VAZ Pay has already taken up the end of the payment "
                                                       "link of order %1."))
                      .arg(conversation.reference));
    else if (settled->kind == LinkEnds::Result::Kind::AnotherDesk)
        m_context.prompt.information(
            this,
            Message(staticMetaObject, QT_TR_NOOP("Another desk has recorded the end of the payment link "
                                                 "of order %1 already."))
                .arg(conversation.reference));
    reload();
}

// True for rows read from this desk's journal, and for rows of the shop's record that this desk
// sent.
bool PaymentHistory::journalHolds(const PaymentConversation& conversation) const
{
    return !source().isShop() || conversation.desk == m_shop.desk();
}

// An expired link gets a new link. An open one is handed, with its line from the list, to
// SendPaymentLink to send again.
void PaymentHistory::sendReminder()
{
    const QModelIndex current = m_grdPayments->currentIndex();
    if (!current.isValid())
        return;
    const PaymentConversation conversation = m_list->conversation(current.row());
    if (conversation.outcome == PaymentConversation::Outcome::LinkExpired && conversation.link) {
        sendNewLink(*conversation.link);
        return;
    }
    // Only a row with its link line goes on to the window.
    if (!m_list->conversation(current.row()).link)
        return;
    SendPaymentLink window(m_context, m_state, *m_list->conversation(current.row()).link, this);
    window.exec();
}

void PaymentHistory::sendNewLink(const PaymentJournal::Entry& expired)
{
    // A new link, for what the order says now, through a first payment's checks.
    const auto order = PaymentGuard::orderForNewLink(expired, m_context, m_state.userdef.txtCurrISO,
                                                     m_state.userdef.txtPPNum.toInt());
    // A refusal from the checks is shown, and no window opens.
    if (!order) {
        m_context.prompt.warning(this, order.refusal());
        return;
    }
    SendPaymentLink window(m_context, m_state, *order, this, SendPaymentLink::Handing::Reminder);
    window.exec();
    // Read again after the window closes, so the list reflects what the window did.
    reload();
}

// Nothing is asked of the gateway until the merchant confirms. The button stays off while the
// gateway answers, and the window is held by a QPointer as in recordLinkNow.
void PaymentHistory::cancelLink()
{
    const QModelIndex current = m_grdPayments->currentIndex();
    if (!current.isValid())
        return;
    const PaymentConversation conversation = m_list->conversation(current.row());
    if (!conversation.link ||
        !m_context.prompt.confirmRisky(
            this, Message(staticMetaObject, QT_TR_NOOP("Cancel the payment link of order %1? The customer "
                                                       "can no longer pay it, and the order is given back "
                                                       "the state it had before the link."))
                      .arg(conversation.reference)))
        return;
    m_cmdLinkCancel->setEnabled(false);
    showStatus(tr("Asking the gateway to cancel the payment link of order %1…").arg(conversation.reference));
    QPointer<PaymentHistory> self(this);
    m_links->cancel(conversation.link->link.id, [self, conversation](const PaymentLinks::Reply& reply) {
        if (!self)
            return;
        // A refused cancel may come with the link already paid, and that is told with the refusal.
        const bool paid = reply.link && reply.link->state == PaymentLinks::State::Paid;
        self->linkCancelled(conversation, reply.failure, paid);
    });
}

// On a refusal, the journal and the order are left alone and the list is read again. Otherwise
// LinkEnds writes the cancel and gives the order back, or reports NotNow when the shop's record
// could not be reached.
void PaymentHistory::linkCancelled(const PaymentConversation& conversation,
                                   const std::optional<Message>& refused, bool paid)
{
    showStatus({});
    if (refused) {
        Message said = Message(staticMetaObject, QT_TR_NOOP("The gateway did not cancel the payment link of "
                                                            "order %1: %2"))
                           .arg(conversation.reference)
                           .arg(*refused);
        // A paid link is only told about here; nothing is recorded.
        if (paid)
            said =
                said + kLineBreak +
                Message(staticMetaObject, QT_TR_NOOP("The customer has paid it: VAZ Pay records the payment "
                                                     "at its next look at the open links."));
        m_context.prompt.warning(this, said);
        reload();
        return;
    }
    const auto ended =
        LinkEnds::ended(PaymentJournal(m_context.folder.paymentJournal()), *conversation.link,
                        journalHolds(conversation), PaymentJournal::Outcome::LinkCancelled,
                        m_context.settings.easyFakturaPassword(), m_context.clock.now(), m_shop);
    m_shop.catchUpOrLog();
    if (ended.message)
        m_context.prompt.warning(this, *ended.message);
    else if (ended.kind == LinkEnds::Result::Kind::NotNow)
        m_context.prompt.warning(
            this,
            Message(staticMetaObject, QT_TR_NOOP("The payment link of order %1 is cancelled at the "
                                                 "gateway, but the shop's payment record could not be "
                                                 "reached. VAZ Pay gives the order back at its next look "
                                                 "at the open links."))
                .arg(conversation.reference));
    else if (ended.kind == LinkEnds::Result::Kind::InHand)
        // The watcher heard of the cancel first, and gives the order back.
        m_context.prompt.information(
            this, Message(staticMetaObject, QT_TR_NOOP("The payment link of order %1 is cancelled."))
                      .arg(conversation.reference));
    else
        m_context.prompt.information(
            this, Message(staticMetaObject, QT_TR_NOOP("The payment link of order %1 is cancelled, and the "
                                                       "order has the state it had before the link again."))
                      .arg(conversation.reference));
    reload();
}

// Open links go to the gateway. Otherwise the acceptance line is found and AcceptedPayments::retry
// tries to mark the order again, given the earlier failure. Recorded is shown as information, and
// every other result as a warning.
void PaymentHistory::recordNow()
{
    const QModelIndex current = m_grdPayments->currentIndex();
    if (!current.isValid())
        return;
    const PaymentConversation conversation = m_list->conversation(current.row());
    if (conversation.outcome == PaymentConversation::Outcome::LinkOpen && conversation.link) {
        recordLinkNow(conversation);
        return;
    }
    const auto acceptance = acceptanceOf(conversation);
    // No acceptance: the row is another desk's, or this desk's pending entries could not be read
    // quickly.
    if (!acceptance) {
        m_context.prompt.warning(
            this,
            Message(staticMetaObject, QT_TR_NOOP("The payment of order %1 is not waiting in this desk's "
                                                 "payment journal: the desk that sent it records it."))
                .arg(conversation.reference));
        return;
    }
    const ShopPayments& shop = m_shop;
    const auto retry = AcceptedPayments::retry(PaymentJournal(m_context.folder.paymentJournal()), *acceptance,
                                               conversation.failure, m_context.settings.easyFakturaPassword(),
                                               m_context.clock.now(), QLocale(), shop);
    shop.catchUpOrLog();
    const Message said = retryText(conversation.reference, retry);
    if (retry.result == AcceptedPayments::Retry::Result::Recorded)
        m_context.prompt.information(this, said);
    else
        m_context.prompt.warning(this, said);
    reload();
}

// A cancelled prompt, a blank reason or one longer than kLongestReason gives nothing. The reason
// is simplified before it is measured and kept, so "  order   deleted " becomes "order deleted",
// 13 letters.
std::optional<QString> PaymentHistory::reasonFor(const QString& question)
{
    const auto reason = m_context.prompt.textToEnter(this, tr("Settle by hand"), question);
    if (!reason)
        return std::nullopt;
    if (reason->simplified().isEmpty() || reason->simplified().size() > kLongestReason) {
        m_context.prompt.warning(
            this, Message(staticMetaObject,
                          QT_TR_NOOP("Please give a short reason, at most %1 letters. Nothing was changed."))
                      .arg(kLongestReason));
        return std::nullopt;
    }
    return reason->simplified();
}

// A waiting acceptance found in this desk's journal is settled there. Anything else, such as
// another desk's acceptance or a request still waiting for its answer, goes to the shop's record
// through settleOpenConversation.
void PaymentHistory::settleByHand()
{
    const QModelIndex current = m_grdPayments->currentIndex();
    if (!current.isValid())
        return;
    const PaymentConversation conversation = m_list->conversation(current.row());
    const auto acceptance = acceptanceOf(conversation);
    if (!acceptance) {
        settleOpenConversation(conversation);
        return;
    }
    const auto reason = reasonFor(
        tr("The gateway accepted the payment of order %1, but VAZ Pay cannot mark the order.\nWhy is "
           "it settled by hand (for example: the order was deleted in the back office)?")
            .arg(conversation.reference));
    if (!reason)
        return;
    // If the journal could not keep the settlement, the warning is shown, with no catch-up and no
    // reload.
    if (const auto failure = AcceptedPayments::settleByHand(PaymentJournal(m_context.folder.paymentJournal()),
                                                            *acceptance, *reason, m_context.clock.now())) {
        m_context.prompt.warning(
            this,
            Message(staticMetaObject, QT_TR_NOOP("The payment journal could not keep the settlement (%1). "
                                                 "Nothing was changed."))
                .arg(*failure));
        return;
    }
    // The shop's record is caught up only after the journal kept the settlement.
    m_shop.catchUpOrLog();
    m_context.prompt.information(
        this,
        Message(staticMetaObject,
                QT_TR_NOOP("The payment of order %1 is settled by hand. VAZ Pay will not mark the order, "
                           "nor refuse it or warn of it again."))
            .arg(conversation.reference));
    reload();
}

// Asks twice, first a risky confirmation naming the desk and the time it was sent, then the
// reason. Declining either leaves the conversation as it was. The question's first line depends on
// whether the gateway had accepted the payment.
void PaymentHistory::settleOpenConversation(const PaymentConversation& conversation)
{
    const QString sent = QLocale().toString(conversation.time, QLocale::ShortFormat);
    const Message question =
        (conversation.outcome == PaymentConversation::Outcome::AcceptedWaiting
             ? Message(staticMetaObject,
                       QT_TR_NOOP("The gateway accepted the payment of order %1 sent from %2 at %3, and that "
                                  "desk has not recorded it in the order yet."))
             : Message(staticMetaObject,
                       QT_TR_NOOP("The payment request of order %1 was sent from %2 at %3, and that desk has "
                                  "not seen its answer.")))
            .arg(conversation.reference, conversation.desk)
            .arg(sent) +
        kLineBreak +
        Message(
            staticMetaObject,
            QT_TR_NOOP("Settle it by hand only when that desk is gone for good and you have checked in the "
                       "gateway's own record whether the customer paid: the order can then be sent to "
                       "payment again. Settle it by hand?"));
    if (!m_context.prompt.confirmRisky(this, question))
        return;
    const auto reason = reasonFor(tr("Why is the payment of order %1 settled by hand (for example: the "
                                     "reception's computer broke down; the gateway shows it was not paid)?")
                                      .arg(conversation.reference));
    if (!reason)
        return;
    // The shop's record settles it under this conversation's id. A refusal is shown and the list
    // is read again.
    if (const auto settled = m_shop.settleByHand(conversation.id, *reason, m_context.clock.now()); !settled) {
        m_context.prompt.warning(
            this, Message(staticMetaObject, QT_TR_NOOP("The payment of order %1 was not settled: %2"))
                      .arg(conversation.reference, settled.error()));
        reload();
        return;
    }
    m_context.prompt.information(
        this,
        Message(staticMetaObject,
                QT_TR_NOOP("The payment of order %1 is settled by hand, with your reason and this desk's "
                           "name. The order can be sent to payment again."))
            .arg(conversation.reference));
    reload();
}

void PaymentHistory::exportShown()
{
    // The suggested file name carries the period's from and to dates in ISO form, in the home
    // folder.
    const PaymentFilter shown = filter();
    const QString suggested = QDir::home().filePath(
        tr("Payments %1 to %2.csv").arg(shown.from.toString(Qt::ISODate), shown.to.toString(Qt::ISODate)));
    const auto file = m_context.prompt.csvFileToWrite(this, tr("Export the payments"), suggested);
    if (!file)
        return;
    // ExportTarget may refuse the chosen path; then nothing is read or written.
    if (const auto refused = ExportTarget::refusal(file->path, m_context)) {
        m_context.prompt.warning(
            this, Message(staticMetaObject, QT_TR_NOOP("The payments were not exported: %1.")).arg(*refused));
        return;
    }
    m_cmdExport->setEnabled(false);
    // The source, filter, path and separator are captured by value, so changing the filters during
    // the export does not touch it. The second function turns the button back on and tells how it
    // went.
    BackgroundWrite::start(
        *this,
        [source = source(), shown, path = file->path, separator = file->separator] {
            return PaymentExport::write(source, shown, path, separator);
        },
        [this, path = file->path](const DbResult<PaymentExport::Written>& written) {
            m_cmdExport->setEnabled(true);
            if (!written) {
                m_context.prompt.warning(
                    this, Message(staticMetaObject, QT_TR_NOOP("The payments were not exported to %1: %2"))
                              .arg(QDir::toNativeSeparators(path), written.error()));
                return;
            }
            const qsizetype count = written->conversations;
            const QString payments = count == 1 ? tr("1 payment") : tr("%1 payments").arg(count);
            showStatus(tr("%1 exported to %2").arg(payments, QDir::toNativeSeparators(path)));
        });
}

// The label is shown on the first status. An empty text keeps it shown, but blank.
void PaymentHistory::showStatus(const QString& text)
{
    m_lblStatus->setText(text);
    m_lblStatus->show();
}

void PaymentHistory::writeClosing()
{
    const PaymentFilter shown = filter();
    const QString suggested = QDir::home().filePath(
        tr("Closing %1 to %2.pdf").arg(shown.from.toString(Qt::ISODate), shown.to.toString(Qt::ISODate)));
    const auto path = m_context.prompt.pdfFileToWrite(this, tr("Write the closing"), suggested);
    if (!path)
        return;
    if (const auto refused = ExportTarget::refusal(*path, m_context, ExportTarget::Kind::Pdf)) {
        m_context.prompt.warning(
            this, Message(staticMetaObject, QT_TR_NOOP("The closing was not written: %1.")).arg(*refused));
        return;
    }
    // As with export: the company's data and the time of making are read here, on the window's
    // thread, and captured by value for the worker.
    m_cmdClosing->setEnabled(false);
    BackgroundWrite::start(
        *this,
        [source = source(), shown, company = UserdefFile::read(m_context.folder.userdefFile()),
         made = m_context.clock.now(),
         path = *path] { return ClosingPdf::write(source, shown, company, made, path); },
        [this, path = *path](const DbResult<ClosingPdf::Written>& written) {
            m_cmdClosing->setEnabled(true);
            if (!written) {
                m_context.prompt.warning(
                    this, Message(staticMetaObject, QT_TR_NOOP("The closing was not written to %1: %2"))
                              .arg(QDir::toNativeSeparators(path), written.error()));
                return;
            }
            showStatus(tr("The closing was written to %1").arg(QDir::toNativeSeparators(path)));
        });
}

void PaymentHistory::printClosing()
{
    const PaymentFilter shown = filter();
    // Set to A4 before the printer dialog, so the merchant's choice starts from the closing's
    // page. It is shared by the worker and the finishing function, so it lives until both are
    // done.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    ClosingPages::useA4(*printer);
    if (!m_context.prompt.choosePrinter(this, *printer))
        return;
    m_cmdPrint->setEnabled(false);
    // Read and drawn away from the window, as many pages as the period
    // takes; the printer is the thread's until it is done. The result is
    // whether the pages were drawn, or why the journal could not be read.
    BackgroundWrite::start(
        *this,
        [source = source(), shown, printer, company = UserdefFile::read(m_context.folder.userdefFile()),
         made = m_context.clock.now()]() -> DbResult<bool> {
            const auto closing = Closing::read(source, shown);
            if (!closing)
                return DbResult<bool>::failureOf(closing);
            // The document is named before its pages are drawn.
            printer->setDocName(ClosingPages::title(*closing));
            return ClosingPages::draw(*printer, *closing, company, made);
        },
        [this, printer](const DbResult<bool>& drawn) {
            m_cmdPrint->setEnabled(true);
            if (!drawn) {
                m_context.prompt.warning(
                    this, Message(staticMetaObject, QT_TR_NOOP("The closing was not printed: %1"))
                              .arg(drawn.error()));
                return;
            }
            // The read worked but the pages were not drawn. The message names the printer, or the
            // output file when the printer has no name.
            if (!drawn.value()) {
                m_context.prompt.warning(
                    this, Message(staticMetaObject, QT_TR_NOOP("The closing could not be printed on %1."))
                              .arg(printer->printerName().isEmpty()
                                       ? QDir::toNativeSeparators(printer->outputFileName())
                                       : printer->printerName()));
                return;
            }
            showStatus(tr("The closing went to the printer."));
        });
}
