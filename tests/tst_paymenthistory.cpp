/*
 * Tests the payment history window and its conversation reader against a journal that init fills
 * with one conversation per kind of outcome. writeCases turns each entry of kCases into journal
 * lines (an optional sent line, then its ends), and the tests check either the reader's output
 * directly or the window built on it. The window loads its list asynchronously, so every test that
 * changes a filter or reloads calls waitForList before it reads the model. Each test starts from a
 * fresh TestApp, journal and Norwegian locale, and cleanup destroys the window before the app
 * whose context it uses.
 */
#include "CsvReader.h"
#include "HeldDatabase.h"
#include "JournalFixture.h"
#include "PdfText.h"
#include "TestApp.h"

#include "app/PayProc_index.h"
#include "core/SharedState.h"
#include "data/Database.h"
#include "history/ConversationReader.h"
#include "history/PaymentHistory.h"
#include "history/PaymentHistoryModel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

using Line = PaymentJournal::Outcome;
using Shown = PaymentConversation::Outcome;

// Every case time and the default period are placed relative to this day. The window's default
// start is 14 days earlier, so only a line dated more than 14 days back, like "outside" at 20,
// falls out of the period.
const QDate kToday(2026, 12, 12);

// One conversation as the payment window writes it, and how the history
// should show it.
struct Case {
    // Written as the journal id, and used by the tests to find the conversation again in the model
    // and the reader's output.
    QString id;
    Context context;
    QString customer;
    // Amount in hundredths: 125050 becomes Money 1250.50, which is what the export later shows.
    qint64 cents;
    QString currency;
    bool sentLine;          // a line as the request was posted
    QList<Line> lines;      // its ends, in order
    QString detail;         // of its first end
    bool oldFormat = false; // written before the journal kept the request
    // Only "outside" leaves this unset, and it is never compared because it lies outside every
    // period the tests read.
    Shown shown = Shown::AbandonedBeforeSending;
};

// The index of a case is also its minute past 08:00 in lineOf, so this list is in time order and
// the reader's newest-first output is its reverse. Nine accepted ends are spread over NOK and EUR,
// and "outside" (also accepted, 10000 NOK) must not be counted because it lies 20 days back.
const QList<Case> kCases = {
    {"outside",
     Context::SalesManager,
     "Kari Nordmann",
     10000,
     "NOK",
     true,
     {Line::Authorised, Line::Recorded},
     {}},
    {"recorded",
     Context::SalesManager,
     "Kari, \"Kaffe\" Nordmann",
     125050,
     "NOK",
     true,
     {Line::Authorised, Line::Recorded},
     {},
     false,
     Shown::AcceptedAndRecorded},
    {"later",
     Context::EasyFaktura,
     "Øyvind Ås",
     20000,
     "EUR",
     true,
     {Line::Authorised, Line::RecordingFailed},
     "database is locked",
     false,
     Shown::RecordedLater},
    {"settled",
     Context::IMagic,
     "=SUM(A1:A9)",
     5000,
     "NOK",
     true,
     {Line::Authorised, Line::Settled},
     "changed by hand since; not marked",
     false,
     Shown::SettledByHand},
    {"declined",
     Context::SalesManager,
     "Åse Bjørnstad\r\nAvd. Sør",
     7000,
     "NOK",
     true,
     {Line::Unauthorised},
     {},
     false,
     Shown::Declined},
    {"no server",
     Context::OwnRegister,
     "+47 Kiosk",
     1000,
     "NOK",
     false,
     {Line::NoServer},
     {},
     false,
     Shown::NoServer},
    {"time-out",
     Context::OwnRegister,
     "-Rabatt",
     1000,
     "NOK",
     false,
     {Line::TimedOut},
     {},
     false,
     Shown::TimedOut},
    {"script",
     Context::BillPreparation,
     "@hjem",
     1000,
     "NOK",
     true,
     {Line::ScriptFailure},
     {},
     false,
     Shown::ScriptFailure},
    {"page",
     Context::BillPreparation,
     "Marit Ærø",
     1000,
     "NOK",
     false,
     {Line::PageNotWritten},
     "no payment language chosen",
     false,
     Shown::PageNotWritten},
    {"gateway",
     Context::SalesManager,
     "Hans Lie",
     1000,
     "USD",
     true,
     {Line::GatewayError},
     "HTTP 500",
     false,
     Shown::GatewayError},
    {"abandoned sent",
     Context::SalesManager,
     "Hans Lie",
     1000,
     "NOK",
     true,
     {Line::Abandoned},
     "closed at the page \"Card payment\" after the request was sent",
     false,
     Shown::AbandonedAfterSending},
    {"abandoned",
     Context::SalesManager,
     "Hans Lie",
     1000,
     "NOK",
     false,
     {Line::Abandoned},
     "closed before the request was sent",
     false,
     Shown::AbandonedBeforeSending},
    {"old",
     Context::SalesManager,
     {},
     0,
     {},
     false,
     {Line::Authorised, Line::Recorded},
     {},
     true,
     Shown::AcceptedAndRecorded},
    {"old abandoned",
     Context::SalesManager,
     {},
     0,
     {},
     false,
     {Line::Abandoned},
     "closed at the page \"Card payment\" after the request was sent",
     true,
     Shown::AbandonedAfterSending},
    {"cut off",
     Context::SalesManager,
     "Kari Nordmann",
     3000,
     "NOK",
     true,
     {},
     {},
     false,
     Shown::AbandonedAfterSending},
    {"waiting",
     Context::BillPreparation,
     "Sean O´Brien",
     99900,
     "NOK",
     true,
     {Line::Authorised, Line::RecordingFailed},
     "database is locked",
     false,
     Shown::AcceptedWaiting},
};

PaymentJournal::Entry lineOf(const Case& conversation, int number, const QString& databasePath)
{
    PaymentJournal::Entry entry;
    entry.id = conversation.id;
    // "outside" is put 20 days back so it lies before the 14-day default period; every other case
    // lands on kToday.
    entry.time = conversation.id == QLatin1String("outside") ? QDateTime(kToday.addDays(-20), QTime(9, 0))
                                                             : QDateTime(kToday, QTime(8, number));
    entry.context = conversation.context;
    // "waiting" gets the order id that waitingAcceptanceIsRecordedNow adds as an unpaid bill and
    // that acceptanceThatCannotBeRecordedIsSettledByHand deletes, so recording and settling act on
    // a real row. The other cases get "R-" plus their id, which the search and closing tests look
    // for.
    entry.reference = conversation.id == QLatin1String("waiting")
                          ? QStringLiteral("0000000004-1")
                          : QStringLiteral("R-%1").arg(conversation.id);
    entry.provider = QStringLiteral("Cardia");
    entry.node = 1;
    entry.databasePath = databasePath;
    // Old-format lines carry no request, so the reader must report no customer and no amount for
    // them. An absent amount is what the export writes as an empty cell.
    if (!conversation.oldFormat)
        entry.request = {conversation.customer, QStringLiteral("%1@example.no").arg(number),
                         Money::fromCents(conversation.cents), conversation.currency, QStringLiteral("***")};
    return entry;
}

// Writes the cases in the order of time, the late recording of "later" last.
void writeCases(const PaymentJournal& journal, const QString& databasePath)
{
    // Appends every case in list order, which is also time order because the minutes grow with the
    // index.
    for (int number = 0; number < kCases.size(); ++number) {
        const Case& conversation = kCases.at(number);
        PaymentJournal::Entry entry = lineOf(conversation, number, databasePath);
        // The sent line is written with sent set, and the flag stays set on the ends that follow.
        // This is what separates "abandoned sent" from "abandoned", whose lines are otherwise the
        // same.
        if (conversation.sentLine) {
            entry.outcome = Line::Sent;
            entry.sent = true;
            // A failing append only ends this helper, because QVERIFY returns from the function it
            // is in, but the failure is still recorded against the running test.
            QVERIFY(!journal.append(entry));
        }
        for (const Line end : conversation.lines) {
            entry.outcome = end;
            // The case's detail goes on its first end and on a Settled end. A RecordingFailed end
            // always gets "database is locked", and other ends get none. For "settled", both
            // Authorised and Settled carry "changed by hand since; not marked"; for "recorded",
            // both ends stay empty.
            entry.detail = end == conversation.lines.first() || end == Line::Settled ? conversation.detail
                           : end == Line::RecordingFailed ? QStringLiteral("database is locked")
                                                          : QString();
            QVERIFY(!journal.append(entry));
        }
    }
    // The late Recorded line for "later" (index 2) is dated 09:30, after the last case at 08:15.
    // Appending it last keeps the journal in time order while still giving that conversation two
    // recording ends.
    PaymentJournal::Entry recordedLater = lineOf(kCases.at(2), 2, databasePath);
    recordedLater.time = QDateTime(kToday, QTime(9, 30));
    recordedLater.outcome = Line::Recorded;
    recordedLater.sent = true;
    QVERIFY(!journal.append(recordedLater));
}

// Lists the ids in the model's current row order, so a comparison checks both which conversations
// are shown and how they are ordered.
QStringList shownIds(const PaymentHistoryModel& list)
{
    QStringList ids;
    for (int row = 0; row < list.rowCount(); ++row)
        ids.append(list.conversation(row).id);
    return ids;
}

} // namespace

// Each slot gets a fresh app and journal from init. m_window is kept as a member so that cleanup
// can destroy it before m_app.
class tst_PaymentHistory : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void everyConversationOnceWithHowItEnded();
    void headersSortTheList();
    void filtersSearchAndTotals();
    void waitingAcceptanceIsRecordedNow();
    void acceptanceThatCannotBeRecordedIsSettledByHand();
    void linesOutOfTimeOrderAreSaid();
    void exportWritesEveryRowShown();
    void closingIsWrittenAndPrinted();
    void paymentsButtonOpensTheHistory();

private:
    PaymentHistory* openHistory();
    void waitForList(PaymentHistory& window);

    std::unique_ptr<TestApp> m_app;
    // Passed to every history window this test opens.
    SharedState m_state;
    std::unique_ptr<PaymentHistory> m_window;
};

// The Norwegian locale shapes the display texts the tests compare, such as Money::toDisplayText
// and the date edits. The configuration is written before the journal, and the cases carry the
// register's path as their database.
void tst_PaymentHistory::init()
{
    QLocale::setDefault(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
    m_app = std::make_unique<TestApp>();
    m_app->programFolder.writeUserdef(configuredUserdef());
    writeCases(PaymentJournal(m_app->context().folder.paymentJournal()), m_app->context().ownRegister());
}

// The window goes first because it was built from the app's context; the default locale is then
// restored so later test objects do not inherit it.
void tst_PaymentHistory::cleanup()
{
    m_window.reset();
    m_app.reset();
    QLocale::setDefault(QLocale::c());
}

// Replaces any window opened before in the same test, then waits until the first load is done, so
// callers can read the model at once.
PaymentHistory* tst_PaymentHistory::openHistory()
{
    m_window = std::make_unique<PaymentHistory>(m_app->context(), m_state);
    m_window->show();
    // With the register on a server the window shows every desk's payments;
    // these cases write this desk's journal, which its own choice shows.
    if (auto* desks = child<QComboBox>(*m_window, "cboDesk"); desks->isVisible())
        desks->setCurrentIndex(1);
    waitForList(*m_window);
    return m_window.get();
}

// Loading runs off the GUI thread, so this spins the event loop for up to 20 seconds until the
// model says it has finished. A reload started by a filter change must be waited for the same way.
void tst_PaymentHistory::waitForList(PaymentHistory& window)
{
    QVERIFY(QTest::qWaitFor([&window] { return !window.list().isLoading(); }, 20000));
}

// Reads the journal straight through ConversationReader for the default 14-day period, with no
// other filter. The callback gathers each batch and returns true so that reading goes on to the
// end.
void tst_PaymentHistory::everyConversationOnceWithHowItEnded()
{
    QList<PaymentConversation> read;
    const auto summary = ConversationReader::read(m_app->context().folder.paymentJournal(),
                                                  {kToday.addDays(-14), kToday, {}, {}, {}}, {2, 3},
                                                  [&read](QList<PaymentConversation>&& batch) {
                                                      read.append(batch);
                                                      return true;
                                                  });
    QVERIFY(summary);
    // Newest first, each once, and none from before the period.
    QStringList expectedIds;
    for (const Case& conversation : kCases) {
        if (conversation.id != QLatin1String("outside"))
            expectedIds.prepend(conversation.id);
    }
    QStringList ids;
    for (const auto& conversation : read)
        ids.append(conversation.id);
    QCOMPARE(ids, expectedIds);
    QCOMPARE(summary->conversations, read.size());

    for (const PaymentConversation& conversation : read) {
        // Every id read must be one of the cases; otherwise the earlier id comparison has already
        // failed.
        const Case& expected = *std::find_if(kCases.begin(), kCases.end(),
                                             [&](const Case& one) { return one.id == conversation.id; });
        QCOMPARE(PaymentConversation::outcomeText(conversation.outcome),
                 PaymentConversation::outcomeText(expected.shown));
        QCOMPARE(conversation.request.customer, expected.customer);
        QCOMPARE(conversation.provider, QStringLiteral("Cardia"));
        // Only an accepted conversation whose recording has not yet succeeded carries an
        // acceptance. "later" also failed to record, but its 09:30 Recorded line makes it
        // RecordedLater with none.
        QCOMPARE(bool(conversation.acceptance), expected.shown == Shown::AcceptedWaiting);
        if (expected.oldFormat)
            QCOMPARE(conversation.request.amount, std::nullopt);
        else
            QCOMPARE(conversation.request.amount, Money::fromCents(expected.cents));
    }
    const auto failureOf = [&read](const char* id) {
        return std::find_if(read.begin(), read.end(),
                            [id](const auto& one) { return one.id == QLatin1String(id); })
            ->failure;
    };
    QCOMPARE(failureOf("gateway"), QStringLiteral("HTTP 500"));
    QCOMPARE(failureOf("waiting"), QStringLiteral("database is locked"));
    // "cut off" has only its sent line, so the reader reports the missing end itself rather than a
    // journal detail.
    QVERIFY(failureOf("cut off").startsWith(QStringLiteral("no end was kept")));
    QCOMPARE(failureOf("recorded"), QString());

    // The accepted amounts per currency: recorded, recorded later, settled and waiting.
    QCOMPARE(summary->accepted.value(QStringLiteral("NOK")), Money::fromCents(125050 + 5000 + 99900));
    QCOMPARE(summary->accepted.value(QStringLiteral("EUR")), Money::fromCents(20000));
    // The only USD case, "gateway", ended in a gateway error, so that currency gets no entry at
    // all.
    QVERIFY(!summary->accepted.contains(QStringLiteral("USD")));
}

// Checks the default newest-first order, then sorting by the Amount header, which must keep the
// current row and survive a reload.
void tst_PaymentHistory::headersSortTheList()
{
    PaymentHistory* window = openHistory();
    const PaymentHistoryModel& list = window->list();
    auto* header = child<QTableView>(*window, "grdPayments")->horizontalHeader();
    // How it ended stands next to when.
    QCOMPARE(list.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Outcome"));
    // Newest first, as read.
    for (int row = 1; row < list.rowCount(); ++row)
        QVERIFY(list.conversation(row - 1).time >= list.conversation(row).time);

    // Collects the amounts in row order. Old-format rows give an empty optional, which sorts
    // before any amount under std::optional's ordering.
    const auto amounts = [&list] {
        QList<std::optional<Money>> shown;
        for (int row = 0; row < list.rowCount(); ++row)
            shown.append(list.conversation(row).request.amount);
        return shown;
    };
    // A click on Amount sorts by it, the row picked staying picked; a
    // second click the other way round.
    auto* grid = child<QTableView>(*window, "grdPayments");
    // Row 3 is picked and the grid is scrolled to the Amount column so the header section is on
    // screen where the click lands.
    grid->setCurrentIndex(list.index(3, 0));
    grid->scrollTo(list.index(3, PaymentHistoryModel::Amount));
    const QString picked = list.conversation(3).id;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(PaymentHistoryModel::Amount) + 5, 5));
    const QList<std::optional<Money>> ascending = amounts();
    QVERIFY(std::is_sorted(ascending.begin(), ascending.end()));
    // The picked conversation is looked up again by its new row, so this passes only if the
    // selection followed the row through the sort.
    QCOMPARE(list.conversation(grid->currentIndex().row()).id, picked);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(PaymentHistoryModel::Amount) + 5, 5));
    const QList<std::optional<Money>> descending = amounts();
    // The reverse iterators check that the second click gave a descending order.
    QVERIFY(std::is_sorted(descending.rbegin(), descending.rend()));
    // Read again (another outcome chosen and back), the list keeps its order.
    auto* outcome = child<QComboBox>(*window, "cboOutcome");
    // Changing the outcome filter and setting it back makes the model read the journal twice; the
    // sort column and direction must be applied again to the new rows.
    outcome->setCurrentIndex(1);
    waitForList(*window);
    outcome->setCurrentIndex(0);
    waitForList(*window);
    QCOMPARE(amounts(), descending);
}

// Walks the filter bar by keyboard, checking which ids remain and what the totals label says at
// each step.
void tst_PaymentHistory::filtersSearchAndTotals()
{
    PaymentHistory* window = openHistory();
    QCOMPARE(window->windowTitle(), QStringLiteral("Payments"));
    QCOMPARE(child<QDateEdit>(*window, "dtpFrom")->date(), kToday.addDays(-14));
    QCOMPARE(child<QDateEdit>(*window, "dtpTo")->date(), kToday);
    // 16 cases less "outside", which lies 20 days back, gives 15 rows.
    QCOMPARE(window->list().rowCount(), kCases.size() - 1);
    // The EUR total is "later" alone (20000 cents). The NOK total is 229950 cents, the same sum
    // the reader test checks, formatted in the Norwegian locale.
    QCOMPARE(child<QLabel>(*window, "lblTotals")->text(),
             QStringLiteral("15 payments. Accepted in what is shown: %1 EUR, %2 NOK")
                 .arg(Money::fromCents(20000).toDisplayText(), Money::fromCents(229950).toDisplayText()));
    // The acceptance waiting for its order stands out.
    const int waitingRow = int(shownIds(window->list()).indexOf(QStringLiteral("waiting")));
    // "waiting" is the newest case, so its row is 0 and the next row is "cut off", which must have
    // no font set at all.
    QVERIFY(window->list().data(window->list().index(waitingRow, 0), Qt::FontRole).value<QFont>().bold());
    QVERIFY(!window->list().data(window->list().index(waitingRow + 1, 0), Qt::FontRole).isValid());

    // Tab goes from box to box, the date boxes too.
    auto* from = child<QDateEdit>(*window, "dtpFrom");
    from->setFocus();
    QTest::keyClick(from, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), findNamed(*window, "dtpTo"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), findNamed(*window, "cboOutcome"));

    // Outcome: the keys pick "declined" in the list.
    auto* outcome = child<QComboBox>(*window, "cboOutcome");
    // Down keys change the combo's current item directly, so this stops on "declined" without
    // opening the popup.
    while (outcome->currentText() != QLatin1String("declined"))
        QTest::keyClick(outcome, Qt::Key_Down);
    waitForList(*window);
    QCOMPARE(shownIds(window->list()), QStringList{"declined"});
    QCOMPARE(child<QLabel>(*window, "lblTotals")->text(),
             QStringLiteral("1 payment. No accepted payments in what is shown."));
    // Home returns to the first item, which shows every outcome again before the next filter is
    // tried.
    QTest::keyClick(outcome, Qt::Key_Home);
    waitForList(*window);

    // Source: the web shop's conversations only.
    auto* source = child<QComboBox>(*window, "cboSource");
    source->setFocus();
    while (source->currentText() != QLatin1String("Sales Manager"))
        QTest::keyClick(source, Qt::Key_Down);
    waitForList(*window);
    for (const auto& id : shownIds(window->list())) {
        const auto conversation =
            std::find_if(kCases.begin(), kCases.end(), [&id](const Case& one) { return one.id == id; });
        QCOMPARE(conversation->context, Context::SalesManager);
    }
    // Eight cases in the period are in the SalesManager context: recorded, declined, gateway, the
    // two abandoned cases, the two old ones and cut off.
    QCOMPARE(window->list().rowCount(), 8);
    QTest::keyClick(source, Qt::Key_Home);
    waitForList(*window);

    // Search: in customers, references and e-mails, by typing; Enter does not wait.
    QTest::keyClick(window, Qt::Key_Tab); // from the source to the search box
    QCOMPARE(QApplication::focusWidget(), findNamed(*window, "txtSearch"));
    // Typing alone must filter, which QTRY waits for. The match is case-insensitive: "ÆRØ" finds
    // only the "page" case's customer.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ÆRØ"));
    QTRY_COMPARE(shownIds(window->list()), QStringList{"page"});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    // "R-settled" matches only the reference of "settled". Ctrl+A first makes the typed text
    // replace the old search.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("R-settled"));
    // Return must reload at once and must not close the window, as a default button would.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(window->isVisible());
    waitForList(*window);
    QCOMPARE(shownIds(window->list()), QStringList{"settled"});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    // Only case number 15 has "15@example" in its e-mail.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("15@example"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    waitForList(*window);
    QCOMPARE(shownIds(window->list()), QStringList{"waiting"});

    // The period: Up on the month part moves the start a month on, after
    // the end: nothing to show.
    from->setFocus();
    from->setSelectedSection(QDateTimeEdit::MonthSection);
    // The month section goes up by one, so the start becomes 14 days back plus one month, which is
    // after kToday. The period is then empty.
    QTest::keyClick(from, Qt::Key_Up);
    QCOMPARE(from->date(), kToday.addDays(-14).addMonths(1));
    waitForList(*window);
    QCOMPARE(window->list().rowCount(), 0);
    // With the search still typed, the list says so rather than that the
    // period is empty; without it, that the period is.
    QCOMPARE(child<QLabel>(*window, "lblTotals")->text(),
             QStringLiteral("No payment of the period matches the outcome, source or search chosen."));
    auto* search = child<QLineEdit>(*window, "txtSearch");
    search->setFocus();
    // Clearing the search and pressing Return reloads with no filter, so the only reason left for
    // no rows is the period.
    QTest::keyClick(search, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(search, Qt::Key_Delete);
    QTest::keyClick(search, Qt::Key_Return);
    waitForList(*window);
    QCOMPARE(child<QLabel>(*window, "lblTotals")->text(),
             QStringLiteral("There is no payment on this period."));

    // Escape closes the window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!window->isVisible());
}

// Follows the "waiting" acceptance from a failed attempt to a successful one. Its bill is created
// here with order id "0000000004-1", the reference lineOf gave it.
void tst_PaymentHistory::waitingAcceptanceIsRecordedNow()
{
    const QString bills = m_app->context().ownRegister();
    // An empty string from addUnpaidBill means the bill was written.
    QCOMPARE(m_app->programFolder.addUnpaidBill(4, QDateTime(QDate(2026, 12, 12), QTime(8, 0)), 999),
             QString());
    // Reads the bill's PaymentStatusID afresh each time, so the checks see what the window wrote
    // to the database.
    const auto status = [&bills] {
        auto bill = Database::open(bills)->query(
            QStringLiteral("SELECT PaymentStatusID FROM tblOrder WHERE OrderID = '0000000004-1'"));
        bill->first();
        return bill->integer(QStringLiteral("PaymentStatusID"));
    };
    PaymentHistory* window = openHistory();
    auto* recordNow = child<QPushButton>(*window, "cmdRecordNow");
    auto* grid = child<QTableView>(*window, "grdPayments");
    grid->setFocus();
    // Home puts the current row on row 0, the newest conversation, "waiting"; the next row down is
    // "cut off".
    QTest::keyClick(grid, Qt::Key_Home);
    QCOMPARE(window->list().conversation(grid->currentIndex().row()).id, QStringLiteral("waiting"));
    // Record now is enabled only for the waiting acceptance; for "cut off" it must be disabled.
    QVERIFY(recordNow->isEnabled());
    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(window->list().conversation(grid->currentIndex().row()).id, QStringLiteral("cut off"));
    QVERIFY(!recordNow->isEnabled());

    // First the database is held by another program: it says so, and nothing changes.
    HeldDatabase otherProgram(bills, HeldDatabase::Hold::Everything);
    QCOMPARE(otherProgram.failure(), QString());
    QTest::keyClick(grid, Qt::Key_Up);
    QCOMPARE(window->list().conversation(grid->currentIndex().row()).id, QStringLiteral("waiting"));
    QVERIFY(recordNow->isEnabled());
    // Return on the grid starts recording the current row. The key press is handled before it
    // returns, so the attempt has already met the held database when the hold is released on the
    // next line.
    QTest::keyClick(grid, Qt::Key_Return);
    otherProgram.release();
    QCOMPARE(m_app->prompt.shown().size(), 1);
    QVERIFY2(m_app->prompt.texts().first().startsWith(
                 QStringLiteral("Order 0000000004-1 could not be marked yet (")),
             qPrintable(m_app->prompt.texts().first()));
    // The failed attempt leaves the status as the bill was created, 2.
    QCOMPARE(status(), 2);
    waitForList(*window);

    // Then it can be written.
    m_app->prompt.clear();
    const int row = int(shownIds(window->list()).indexOf(QStringLiteral("waiting")));
    QCOMPARE(window->list().conversation(row).outcome, Shown::AcceptedWaiting);
    grid->setCurrentIndex(window->list().index(row, 0));
    // The same action, this time from the button, now succeeds: the status becomes 5, the
    // conversation becomes RecordedLater, and the journal has nothing pending.
    click(*window, "cmdRecordNow");
    QCOMPARE(m_app->prompt.texts(),
             QStringList{"Order 0000000004-1 is now marked as waiting for authorization."});
    QCOMPARE(status(), 5);
    waitForList(*window);
    const int after = int(shownIds(window->list()).indexOf(QStringLiteral("waiting")));
    QCOMPARE(window->list().conversation(after).outcome, Shown::RecordedLater);
    QVERIFY(PaymentJournal(m_app->context().folder.paymentJournal()).pending().isEmpty());
}

// Deletes the waiting acceptance's bill, so it can no longer be recorded and has to be settled by
// hand with a reason.
void tst_PaymentHistory::acceptanceThatCannotBeRecordedIsSettledByHand()
{
    // The waiting acceptance's bill was deleted in the meantime.
    QVERIFY(Database::open(m_app->context().ownRegister())
                ->execute(QStringLiteral("DELETE FROM tblOrder WHERE OrderID = '0000000004-1'")));
    PaymentHistory* window = openHistory();
    auto* settle = child<QPushButton>(*window, "cmdSettle");
    auto* grid = child<QTableView>(*window, "grdPayments");
    // Sets the current row to the conversation with the given id, whichever row it is now in.
    const auto select = [&](const QString& id) {
        grid->setCurrentIndex(window->list().index(int(shownIds(window->list()).indexOf(id)), 0));
    };
    select(QStringLiteral("cut off"));
    QVERIFY(!settle->isEnabled());
    select(QStringLiteral("waiting"));
    QVERIFY(settle->isEnabled());
    const QString journalPath = m_app->context().folder.paymentJournal();
    // Journal size is compared later to prove that a refused settle wrote no line.
    const qint64 journalSize = QFileInfo(journalPath).size();

    // Cancelled, and then without a reason: nothing is written.
    click(*window, "cmdSettle");
    QVERIFY(m_app->prompt.askedText().contains(QStringLiteral("order 0000000004-1")));
    QVERIFY(m_app->prompt.shown().isEmpty());
    // A reason of blanks only counts as none and is refused with a message.
    m_app->prompt.enterText(QStringLiteral("   "));
    click(*window, "cmdSettle");
    QCOMPARE(m_app->prompt.texts(),
             QStringList{"Please give a short reason, at most 200 letters. Nothing was changed."});
    QCOMPARE(QFileInfo(journalPath).size(), journalSize);

    m_app->prompt.clear();
    m_app->prompt.enterText(QStringLiteral("The bill was deleted; the customer paid by card at the desk"));
    click(*window, "cmdSettle");
    QCOMPARE(m_app->prompt.texts(),
             QStringList{"The payment of order 0000000004-1 is settled by hand. VAZ Pay "
                         "will not mark the order, nor refuse it or warn of it again."});
    const PaymentJournal journal(journalPath);
    // Settling appends a Settled line for "waiting" at the app clock's time, and leaves the
    // journal with nothing pending.
    const PaymentJournal::Entry settled = journal.entries().last();
    QCOMPARE(settled.id, QStringLiteral("waiting"));
    QCOMPARE(settled.outcome, PaymentJournal::Outcome::Settled);
    QCOMPARE(settled.time, m_app->clock.now());
    QVERIFY(journal.pending().isEmpty());

    // The history shows it settled by hand, with the reason.
    waitForList(*window);
    const PaymentConversation& shown =
        window->list().conversation(int(shownIds(window->list()).indexOf(QStringLiteral("waiting"))));
    QCOMPARE(shown.outcome, Shown::SettledByHand);
    // The reason comes back as the conversation's failure text, after a "settled by hand: "
    // prefix.
    QCOMPARE(shown.failure,
             QStringLiteral("settled by hand: The bill was deleted; the customer paid by card at the desk"));
    select(QStringLiteral("waiting"));
    // Once settled, the conversation can neither be settled again nor recorded.
    QVERIFY(!settle->isEnabled());
    QVERIFY(!child<QPushButton>(*window, "cmdRecordNow")->isEnabled());
}

// init has already written the cases. This appends a line dated 30 days back after them and then
// writes the cases again, so an older line follows newer ones in the journal.
void tst_PaymentHistory::linesOutOfTimeOrderAreSaid()
{
    // A line written while the clock stood two weeks behind, between the cases.
    const PaymentJournal journal(m_app->context().folder.paymentJournal());
    PaymentJournal::Entry behind;
    behind.id = QStringLiteral("behind");
    behind.time = QDateTime(kToday.addDays(-30), QTime(9, 0));
    behind.context = Context::SalesManager;
    behind.reference = QStringLiteral("SF9");
    behind.outcome = PaymentJournal::Outcome::Unauthorised;
    QVERIFY(!journal.append(behind));
    writeCases(journal, m_app->context().ownRegister());
    PaymentHistory* window = openHistory();
    // The finding goes into the totals label; the whole label is printed if the check fails.
    QVERIFY2(child<QLabel>(*window, "lblTotals")->text().contains(QStringLiteral("out of time order")),
             qPrintable(child<QLabel>(*window, "lblTotals")->text()));
}

// Puts more than 200 conversations ahead of the cases so the export must include rows beyond the
// first loaded batch.
void tst_PaymentHistory::exportWritesEveryRowShown()
{
    // Two days of a busy shop before the cases: more rows than the first batch.
    const QString journal = m_app->context().folder.paymentJournal();
    QFile cases(journal);
    QVERIFY(cases.open(QIODevice::ReadOnly));
    QByteArray caseLines;
    while (!cases.atEnd()) {
        // The journal stays in the order of time.
        const QByteArray line = cases.readLine();
        // "outside" is dated 20 days back, before the fixture's lines from the day before, so it
        // is dropped to keep the kept lines in time order when they are added after the fixture's.
        if (!line.contains("\"id\":\"outside\""))
            caseLines += line;
    }
    cases.close();
    // An empty string from JournalFixture::write means the fixture lines were written.
    QCOMPARE(JournalFixture::write(journal, {200, 100}, kToday.addDays(-1), m_app->context().folder.root()),
             QString());
    // The case lines go after the fixture's, since they are dated on kToday.
    QVERIFY(cases.open(QIODevice::Append));
    cases.write(caseLines);
    cases.close();

    PaymentHistory* window = openHistory();
    const PaymentHistoryModel& list = window->list();
    QVERIFY(list.rowCount() > 200);

    // The comma and non-ASCII letters in the name check that the chosen path is written to and
    // reported as given.
    const QString file = QDir(m_app->context().folder.root()).filePath(QStringLiteral("betalinger, æøå.csv"));
    m_app->prompt.chooseFile(file);
    click(*window, "cmdExport");
    QVERIFY(m_app->prompt.suggestedFile().endsWith(QStringLiteral("Payments 2026-11-28 to 2026-12-12.csv")));
    // Export runs asynchronously; the status label appears when it has finished, and shows the row
    // count and the native path.
    QTRY_VERIFY_WITH_TIMEOUT(shows(*window, "lblStatus"), 20000);
    QCOMPARE(child<QLabel>(*window, "lblStatus")->text(), QStringLiteral("%1 payments exported to %2")
                                                              .arg(list.rowCount())
                                                              .arg(QDir::toNativeSeparators(file)));

    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const auto rows = readCsv(written.readAll());
    QVERIFY(rows);
    QCOMPARE(rows->first(), (QStringList{"Time", "Outcome", "Source", "Reference", "Customer", "E-mail",
                                         "Amount", "Currency", "Provider", "Failure"}));
    // One header row plus one row per model row.
    QCOMPARE(rows->size(), list.rowCount() + 1);
    for (int row = 0; row < list.rowCount(); ++row) {
        QStringList expected;
        // One desk's own payments: no desk column.
        for (int column = 0; column < PaymentHistoryModel::Desk; ++column) {
            QString text = PaymentHistoryModel::exportedText(list.conversation(row), column);
            // A text a spreadsheet would run as a formula is written as text.
            if (column != PaymentHistoryModel::Amount && !text.isEmpty() &&
                QStringLiteral("=+-@").contains(text.front()))
                text.prepend(u'\'');
            expected.append(text);
        }
        QCOMPARE(rows->at(row + 1), expected);
    }
    // Maps an id to its CSV row: the model row plus one for the header.
    const auto rowOf = [&](const QString& id) { return rows->at(shownIds(list).indexOf(id) + 1); };
    QCOMPARE(rowOf("recorded").at(PaymentHistoryModel::Time), QStringLiteral("2026-12-12 08:01:00"));
    QCOMPARE(rowOf("recorded").at(PaymentHistoryModel::Customer), QStringLiteral("Kari, \"Kaffe\" Nordmann"));
    // 125050 cents is written as "1250.50", with a point, although the locale is Norwegian.
    QCOMPARE(rowOf("recorded").at(PaymentHistoryModel::Amount), QStringLiteral("1250.50"));
    // The CR LF inside the customer must survive the CSV quoting and readCsv, and so must the
    // comma and quotes of "recorded".
    QCOMPARE(rowOf("declined").at(PaymentHistoryModel::Customer),
             QStringLiteral("Åse Bjørnstad\r\nAvd. Sør"));
    QCOMPARE(rowOf("settled").at(PaymentHistoryModel::Customer), QStringLiteral("'=SUM(A1:A9)"));
    QCOMPARE(rowOf("old").at(PaymentHistoryModel::Amount), QString());
    QVERIFY(m_app->prompt.shown().isEmpty());
}

// Closings cover only the rows the filters leave, here the SalesManager context in the default
// period, and are checked through the text of the PDFs written or printed.
void tst_PaymentHistory::closingIsWrittenAndPrinted()
{
    PaymentHistory* window = openHistory();
    const QDir folder(m_app->context().folder.root());
    // The web shop's payments of the period only.
    auto* source = child<QComboBox>(*window, "cboSource");
    source->setFocus();
    while (source->currentText() != QLatin1String("Sales Manager"))
        QTest::keyClick(source, Qt::Key_Down);
    waitForList(*window);
    // QVERIFY and QCOMPARE inside this lambda return only from the lambda, but a failure is still
    // recorded against the test.
    const auto saysTheShopsAcceptances = [](const QString& text) {
        QVERIFY2(text.contains(QStringLiteral("Closing 28.11.2026 – 12.12.2026")), qPrintable(text));
        // "recorded" and "old" are the only accepted SalesManager conversations in the period;
        // each reference must appear exactly once.
        for (const char* accepted : {"R-recorded", "R-old"})
            QCOMPARE(text.count(QLatin1String(accepted)), 1);
        // Another source's acceptance, a refusal, one outside the period: none.
        for (const char* other : {"R-later", "R-waiting", "R-declined", "R-abandoned", "R-outside"})
            QVERIFY2(!text.contains(QLatin1String(other)), other);
        // The locale's group mark may come back as a plain blank.
        QString amount = Money::fromCents(125050).toDisplayText();
        // The Norwegian locale groups thousands with a no-break or narrow no-break space, which
        // the extracted PDF text may give back as a plain blank. Both sides are normalised before
        // comparing.
        amount.replace(QChar(0xa0), u' ').replace(QChar(0x202f), u' ');
        QVERIFY(QString(text).replace(QChar(0xa0), u' ').replace(QChar(0x202f), u' ').contains(amount));
    };

    // A target the program lives by, or a file that is no PDF, is refused
    // and left as it was.
    const QString notes = folder.filePath(QStringLiteral("notater.pdf"));
    QFile notesFile(notes);
    QVERIFY(notesFile.open(QIODevice::WriteOnly));
    notesFile.write("Not a PDF");
    notesFile.close();
    // Both the program's own journal and an existing non-PDF file must be refused, each with
    // exactly one message, and the notes file must keep its content.
    for (const QString& refused : {m_app->context().folder.paymentJournal(), notes}) {
        m_app->prompt.chooseFile(refused);
        click(*window, "cmdClosing");
        QCOMPARE(m_app->prompt.shown().size(), 1);
        QVERIFY2(
            m_app->prompt.shown().first().text.startsWith(QStringLiteral("The closing was not written: ")),
            qPrintable(m_app->prompt.shown().first().text));
        m_app->prompt.clear();
    }
    QVERIFY(notesFile.open(QIODevice::ReadOnly));
    QCOMPARE(notesFile.readAll(), QByteArray("Not a PDF"));
    notesFile.close();

    // Closing… writes the file the merchant names.
    const QString pdf = folder.filePath(QStringLiteral("oppgjør, nettbutikk.pdf"));
    m_app->prompt.chooseFile(pdf);
    click(*window, "cmdClosing");
    // The file name offered spans the shown period; the merchant's chosen name is used instead.
    QVERIFY(m_app->prompt.suggestedFile().endsWith(QStringLiteral("Closing 2026-11-28 to 2026-12-12.pdf")));
    QTRY_VERIFY_WITH_TIMEOUT(shows(*window, "lblStatus"), 20000);
    QCOMPARE(child<QLabel>(*window, "lblStatus")->text(),
             QStringLiteral("The closing was written to %1").arg(QDir::toNativeSeparators(pdf)));
    // The button is enabled again once writing has finished.
    QVERIFY(child<QPushButton>(*window, "cmdClosing")->isEnabled());
    saysTheShopsAcceptances(pdfText(pdf));

    // Print… with the dialog cancelled prints nothing; chosen, the same pages.
    child<QLabel>(*window, "lblStatus")->hide();
    // No print target has been set up, so the print dialog is cancelled. After a short wait, no
    // status may have appeared.
    click(*window, "cmdPrint");
    QTest::qWait(50);
    QVERIFY(!shows(*window, "lblStatus"));
    const QString printed = folder.filePath(QStringLiteral("printed.pdf"));
    m_app->prompt.printTo(printed);
    click(*window, "cmdPrint");
    QTRY_VERIFY_WITH_TIMEOUT(shows(*window, "lblStatus"), 20000);
    QCOMPARE(child<QLabel>(*window, "lblStatus")->text(), QStringLiteral("The closing went to the printer."));
    QVERIFY(child<QPushButton>(*window, "cmdPrint")->isEnabled());
    saysTheShopsAcceptances(pdfText(printed));
    QVERIFY(m_app->prompt.shown().isEmpty());

    // Closed a moment after Print…: the pages are drawn and printed all the same.
    const QString late = folder.filePath(QStringLiteral("late.pdf"));
    m_app->prompt.printTo(late);
    click(*window, "cmdPrint");
    // The window is destroyed right after the click. The PDF must still be completed, which is
    // polled for up to 20 seconds.
    m_window.reset();
    QTRY_VERIFY_WITH_TIMEOUT(pdfText(late).contains(QLatin1String("R-recorded")), 20000);
    saysTheShopsAcceptances(pdfText(late));
}

// Opens the history through the main window's button. The handler runs while the dialog is modal,
// picks this desk when the desk choice is visible, records the row count once loading ends, and
// closes the dialog with Escape.
void tst_PaymentHistory::paymentsButtonOpensTheHistory()
{
    const auto mainWindow = m_app->launch();
    QVERIFY(shows(*mainWindow, "cmdPayments"));
    // Stays -1 if loading does not end within 20 seconds, so the final comparison fails then.
    int rows = -1;
    ModalHandler history("PaymentHistory", [&rows](QWidget& window) {
        auto& shown = static_cast<PaymentHistory&>(window);
        if (auto* desks = child<QComboBox>(window, "cboDesk"); desks->isVisible())
            desks->setCurrentIndex(1);
        if (QTest::qWaitFor([&shown] { return !shown.list().isLoading(); }, 20000))
            rows = shown.list().rowCount();
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    click(*mainWindow, "cmdPayments");
    QVERIFY(history.handled());
    // The same 15 rows as the directly opened window: every case except "outside".
    QCOMPARE(rows, kCases.size() - 1);
}

VAZPAY_TEST_MAIN(tst_PaymentHistory)
#include "tst_paymenthistory.moc"
