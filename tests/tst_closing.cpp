/*
 * Tests the closing report, in which Closing::read sums the accepted payments of a period from a
 * payment journal and ClosingPdf::write lays that sum out as a PDF. Before each test, init writes
 * a fixed journal of conversations that covers the period and the days on either side of it, with
 * Norwegian Bokmål as the default locale. After each test, cleanup puts back English windows and
 * the C locale. The tests check Closing's figures against the payment history model, read the text
 * back out of the written PDFs to find lines, pages and references, and check that a write which
 * fails leaves the earlier PDF as it was.
 */
#include "FailingDisk.h"
#include "JournalFixture.h"
#include "PdfText.h"
#include "TestApp.h"
#include "TestProgramFolder.h"
#include "app/WindowLanguage.h"
#include "history/Closing.h"
#include "history/ClosingPdf.h"
#include "history/PaymentHistoryModel.h"

#include <QDir>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Line = PaymentJournal::Outcome;

// First day of the closed period; the period includes both kFirst and kLast, so R-before (the
// evening of 30 November) falls outside it.
const QDate kFirst(2026, 12, 1);
// Last day of the period; R-after, stamped at midnight after this day, falls outside it.
const QDate kLast(2026, 12, 3);

// One conversation of the fixture: when, from where, what was asked and how
// it ended.
struct Conversation {
    QString reference;
    QDateTime time;
    Context context;
    QString provider;
    QString customer;
    qint64 cents; // none asked when negative: written before the journal kept the request
    QString currency;
    QList<Line> lines;
};

// A local time on the given day of December 2026, on the full hour; for example at(3, 15) is 3
// December at 15:00.
QDateTime at(int day, int hour)
{
    return QDateTime(QDate(2026, 12, day), QTime(hour, 0));
}

// Each conversation becomes one journal entry, appended once for each of its lines, so its last
// line is how it ended. Against the period, this gives five accepted payments (R-paid, R-euro,
// R-old, R-waiting, R-settled), one declined, one abandoned and two failed (R-noserver,
// R-gateway); R-before and R-after lie outside the period.
const QList<Conversation> kConversations = {
    {"R-before",
     QDateTime(QDate(2026, 11, 30), QTime(23, 0)),
     Context::SalesManager,
     "Nets",
     "Kari Nordmann",
     99900,
     "NOK",
     {Line::Sent, Line::Authorised, Line::Recorded}},
    {"R-paid",
     at(1, 9),
     Context::SalesManager,
     "Nets",
     "Kari Nordmann",
     125050,
     "NOK",
     {Line::Sent, Line::Authorised, Line::Recorded}},
    {"R-euro",
     at(1, 10),
     Context::EasyFaktura,
     "Cardia",
     "Øyvind Ås",
     20000,
     "EUR",
     {Line::Sent, Line::Authorised, Line::Recorded}},
    {"R-old", at(2, 8), Context::SalesManager, "Cardia", {}, -1, {}, {Line::Authorised, Line::Recorded}},
    {"R-waiting",
     at(2, 11),
     Context::IMagic,
     "Nets",
     "Sean O´Brien",
     9990,
     "NOK",
     {Line::Sent, Line::Authorised, Line::RecordingFailed}},
    {"R-declined",
     at(2, 12),
     Context::SalesManager,
     "Nets",
     "Kari Nordmann",
     500000,
     "NOK",
     {Line::Sent, Line::Unauthorised}},
    {"R-abandoned",
     at(3, 13),
     Context::OwnRegister,
     "Cardia",
     "Hans Lie",
     70000,
     "NOK",
     {Line::Sent, Line::Abandoned}},
    {"R-noserver", at(3, 14), Context::BillPreparation, "Cardia", "Hans Lie", 30000, "NOK", {Line::NoServer}},
    {"R-settled",
     at(3, 15),
     Context::SalesManager,
     "Cardia",
     "Marit Ærø",
     1000,
     "NOK",
     {Line::Sent, Line::Authorised, Line::Settled}},
    {"R-gateway",
     at(3, 16),
     Context::SalesManager,
     "Cardia",
     "Marit Ærø",
     40000,
     "NOK",
     {Line::Sent, Line::GatewayError}},
    {"R-after",
     QDateTime(QDate(2026, 12, 4), QTime(0, 0)),
     Context::SalesManager,
     "Nets",
     "Kari Nordmann",
     77700,
     "NOK",
     {Line::Sent, Line::Authorised, Line::Recorded}},
};

// All appends of one conversation share a single new id, so the journal holds them as steps of the
// same conversation. A failing QVERIFY records the failure and returns only from this helper.
void writeConversations(const QString& journalPath)
{
    const PaymentJournal journal(journalPath);
    for (const Conversation& conversation : kConversations) {
        PaymentJournal::Entry entry;
        entry.id = PaymentJournal::newId();
        entry.time = conversation.time;
        entry.context = conversation.context;
        entry.reference = conversation.reference;
        entry.provider = conversation.provider;
        entry.node = 1;
        // R-old has cents -1 and so gets no request: the closing then sees it with an empty
        // currency and no amount.
        if (conversation.cents >= 0)
            entry.request = {conversation.customer, QStringLiteral("kunde@example.no"),
                             Money::fromCents(conversation.cents), conversation.currency,
                             QStringLiteral("***")};
        for (const Line line : conversation.lines) {
            entry.outcome = line;
            // Once a Sent line has been written, sent stays true for every later line of the same
            // conversation.
            entry.sent = entry.sent || line == Line::Sent;
            // append reports an error as a value that tests true; every line here is expected to
            // go in without one.
            QVERIFY(!journal.append(entry));
        }
    }
}

Money cents(qint64 amount)
{
    return Money::fromCents(amount);
}

PaymentFilter period()
{
    // From kFirst to kLast, with no outcome, no source and no search text; the last three fields
    // are filled in by rows of totalsEqualTheHistorys_data.
    return {kFirst, kLast, std::nullopt, std::nullopt, {}};
}

QStringList referencesOf(const QList<PaymentConversation>& payments)
{
    QStringList references;
    for (const PaymentConversation& payment : payments)
        references.append(payment.reference);
    return references;
}

// The text's lines that hold every one of words, in order, with blanks
// between; a blank in a word (a grouped amount) is any blank.
qsizetype linesWith(const QString& text, const QStringList& words)
{
    // Group separators in a locale's amounts may be a no-break space or a narrow no-break space,
    // so both are named next to \s.
    static const QRegularExpression kBlanks(QStringLiteral("[\\s\\x{a0}\\x{202f}]+"));
    QStringList escaped;
    // The words are joined and then split again on blanks, so a grouped amount turns into several
    // parts. For example, {"NOK", "2", "1 350,40"} gives NOK, 2, 1 and 350,40, and each part is
    // escaped.
    for (const QString& part : words.join(u' ').split(kBlanks, Qt::SkipEmptyParts))
        escaped.append(QRegularExpression::escape(part));
    // The pattern has no anchors: a line counts when the parts appear in order, with only blanks
    // between them, anywhere in that line.
    const QRegularExpression line(escaped.join(QStringLiteral("[\\s\\x{a0}\\x{202f}]+")));
    qsizetype count = 0;
    for (const QString& one : text.split(u'\n'))
        count += line.match(one).hasMatch() ? 1 : 0;
    return count;
}

} // namespace

// All tests share one temporary folder, m_folder; init rewrites the journal in it before each
// test, but the PDFs written by earlier tests stay there.
class tst_Closing : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void onlyAcceptedPaymentsAreIncome();
    void totalsEqualTheHistorys_data();
    void totalsEqualTheHistorys();
    void pagesSayWhatCameIn_data();
    void pagesSayWhatCameIn();
    void aLongPeriodRunsOverPages();
    void referencesAndTotalsAreNeverCut_data();
    void referencesAndTotalsAreNeverCut();
    void writtenWholeOrNotAtAll();

private:
    QString journalPath() const { return m_folder.filePath(QStringLiteral("payments.journal")); }

    QTemporaryDir m_folder;
};

void tst_Closing::init()
{
    // With this default locale, amounts and dates in the closing come out Norwegian, for example
    // 01.12.2026, even for English windows.
    QLocale::setDefault(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
    // writeConversations only appends, so an earlier journal (such as the month written by
    // aLongPeriodRunsOverPages) has to go first, or its lines would be counted as well.
    QFile::remove(journalPath());
    writeConversations(journalPath());
}

void tst_Closing::cleanup()
{
    // Undoes the Norwegian windows that the data rows of the PDF tests choose, so each test starts
    // with English windows.
    WindowLanguage::use(WindowLanguage::Choice::English);
    QLocale::setDefault(QLocale::c());
}

void tst_Closing::onlyAcceptedPaymentsAreIncome()
{
    const auto closing = Closing::read(ConversationSource::journal(journalPath()), period());
    QVERIFY2(closing, qPrintable(closing.error()));

    // Accepted: recorded, recorded by an older version, waiting, settled by
    // hand; each once, oldest first, none of the days around.
    QCOMPARE(referencesOf(closing->payments),
             (QStringList{"R-paid", "R-euro", "R-old", "R-waiting", "R-settled"}));
    // The expected keys are in sorted order, so R-old's empty currency comes before EUR and NOK.
    QCOMPARE(closing->byCurrency.keys(), (QStringList{"", "EUR", "NOK"}));
    QCOMPARE(closing->byCurrency.value("NOK").count, 3);
    // The NOK total is 1 250,50 (R-paid) + 99,90 (R-waiting) + 10,00 (R-settled) = 1 360,40; the
    // declined, abandoned and failed NOK attempts add nothing.
    QCOMPARE(closing->byCurrency.value("NOK").total, cents(125050 + 9990 + 1000));
    QCOMPARE(closing->byCurrency.value("EUR").total, cents(20000));
    // The older version's payment is counted, with no amount to add.
    QCOMPARE(closing->byCurrency.value("").count, 1);
    QCOMPARE(closing->byCurrency.value("").total, Money());
    // Within NOK, the first provider holds R-paid and R-waiting, and the other provider only
    // R-settled.
    QCOMPARE(closing->byProvider.value("NOK").value("Nets").count, 2);
    QCOMPARE(closing->byProvider.value("NOK").value("Nets").total, cents(125050 + 9990));
    QCOMPARE(closing->byProvider.value("NOK").value("Cardia").total, cents(1000));
    QCOMPARE(closing->byProvider.value("EUR").keys(), QStringList{"Cardia"});

    // A declined, abandoned or failed attempt is counted, never added.
    QCOMPARE(closing->declined, 1);
    QCOMPARE(closing->abandoned, 1);
    // The two failures are R-noserver and R-gateway. R-waiting ended in RecordingFailed, but it
    // was authorised, so it counts as accepted and waiting, not as failed.
    QCOMPARE(closing->failed, 2);
    QCOMPARE(closing->waiting.keys(), QStringList{"NOK"});
    QCOMPARE(closing->waiting.value("NOK").count, 1);
    QCOMPARE(closing->waiting.value("NOK").total, cents(9990));

    // The chart's days.
    const QMap<QDate, Money> nok{
        {kFirst, cents(125050)}, {kFirst.addDays(1), cents(9990)}, {kLast, cents(1000)}};
    // Only days that have an amount are present: 2 December holds just R-waiting, because R-old
    // has no amount.
    QCOMPARE(closing->byDay.value("NOK"), nok);
    QCOMPARE(closing->byDay.value("EUR"), (QMap<QDate, Money>{{kFirst, cents(20000)}}));
    // The empty currency has a count but no amounts, so it gets no chart.
    QVERIFY(!closing->byDay.contains(""));
}

// Filters that narrow by day, source, outcome or search text, plus one period that holds nothing,
// where both sides must come out empty.
void tst_Closing::totalsEqualTheHistorys_data()
{
    QTest::addColumn<PaymentFilter>("filter");
    QTest::newRow("the period") << period();
    QTest::newRow("one day") << PaymentFilter{kLast, kLast, {}, {}, {}};
    QTest::newRow("a wide period") << PaymentFilter{kFirst.addDays(-10), kLast.addDays(10), {}, {}, {}};
    QTest::newRow("one source") << PaymentFilter{kFirst, kLast, {}, Source::SalesManager, {}};
    QTest::newRow("declined only") << PaymentFilter{
        kFirst, kLast, PaymentConversation::Outcome::Declined, {}, {}};
    QTest::newRow("waiting only") << PaymentFilter{
        kFirst, kLast, PaymentConversation::Outcome::AcceptedWaiting, {}, {}};
    QTest::newRow("a search") << PaymentFilter{kFirst, kLast, {}, {}, QStringLiteral("kari")};
    QTest::newRow("nothing") << PaymentFilter{kLast.addDays(5), kLast.addDays(6), {}, {}, {}};
}

// Loads the same journal with the same filter into the history model and into Closing. The
// accepted totals must match, the closing's payments must be exactly the history's accepted rows,
// and every history row must fall into one of the closing's four groups.
void tst_Closing::totalsEqualTheHistorys()
{
    QFETCH(PaymentFilter, filter);
    PaymentHistoryModel history;
    QSignalSpy loaded(&history, &PaymentHistoryModel::loaded);
    history.load(ConversationSource::journal(journalPath()), filter);
    // load works in the background; the loaded signal is awaited for up to 20 seconds before the
    // model is read.
    QVERIFY(loaded.wait(20000));
    const auto closing = Closing::read(ConversationSource::journal(journalPath()), filter);
    QVERIFY(closing);
    QCOMPARE(closing->acceptedTotals(), history.totals());
    qsizetype accepted = 0;
    for (int row = 0; row < history.rowCount(); ++row)
        accepted += history.conversation(row).isAccepted() ? 1 : 0;
    QCOMPARE(closing->payments.size(), accepted);
    // Accepted, declined, abandoned and failed together must equal the history's row count, so no
    // conversation is counted twice or left out.
    QCOMPARE(closing->payments.size() + closing->declined + closing->abandoned + closing->failed,
             qsizetype(history.rowCount()));
}

void tst_Closing::pagesSayWhatCameIn_data()
{
    QTest::addColumn<bool>("norwegian");
    QTest::newRow("English") << false;
    QTest::newRow("Norwegian") << true;
}

void tst_Closing::pagesSayWhatCameIn()
{
    QFETCH(bool, norwegian);
    WindowLanguage::use(norwegian ? WindowLanguage::Choice::NorwegianBokmal
                                  : WindowLanguage::Choice::English);
    // A file name with a space and a non-ASCII letter, written into the shared temporary folder.
    const QString pdf = m_folder.filePath(QStringLiteral("oppgjør desember.pdf"));
    const auto written =
        ClosingPdf::write(ConversationSource::journal(journalPath()), period(), configuredUserdef(),
                          QDateTime(QDate(2026, 12, 4), QTime(7, 30)), pdf);
    QVERIFY2(written, qPrintable(written.error()));
    // The same five accepted payments that onlyAcceptedPaymentsAreIncome lists.
    QCOMPARE(written->acceptedPayments, 5);
    const QString text = pdfText(pdf);
    QVERIFY2(!text.isEmpty(), "pdftotext read nothing");

    // The company, the period in the user's short format, one page.
    for (const char* detail :
         {"Fjord Kaffe AS", "Storgata 12", "9008 Tromsø", "+47 77 60 00 00", "987 654 321"})
        QVERIFY2(text.contains(QString::fromUtf8(detail)), detail);
    // The period is shown in the short date format of the default locale, which init set to
    // Norwegian, so the English row expects 01.12.2026 as well.
    QVERIFY2(text.contains(norwegian ? QStringLiteral("Oppgjør 01.12.2026 – 03.12.2026")
                                     : QStringLiteral("Closing 01.12.2026 – 03.12.2026")),
             qPrintable(text));
    // The extracted text ends each page with a form feed, so the number of form feeds is the page
    // count, and the last page's footer reads N of N.
    const qsizetype pages = text.count(u'\f');
    QVERIFY(pages >= 1);
    QVERIFY(text.contains(norwegian ? QStringLiteral("Side %1 av %1").arg(pages)
                                    : QStringLiteral("Page %1 of %1").arg(pages)));

    // The totals per currency and provider, in the user's locale.
    const QString total = norwegian ? QStringLiteral("Sum") : QStringLiteral("Total");
    // Per provider in NOK: two payments adding up to 1 350,40 (125050 + 9990 cents), found on
    // exactly one line.
    QCOMPARE(linesWith(text, {"NOK", "Nets", "2", cents(125050 + 9990).toDisplayText()}), 1);
    QCOMPARE(linesWith(text, {"NOK", "Cardia", "1", cents(1000).toDisplayText()}), 1);
    // The NOK total row: three payments, 136040 cents, which is 1 360,40.
    QCOMPARE(linesWith(text, {"NOK", total, "3", cents(136040).toDisplayText()}), 1);
    QCOMPARE(linesWith(text, {"EUR", total, "1", cents(20000).toDisplayText()}), 1);

    // The attempts that brought nothing, counted.
    QCOMPARE(linesWith(text, {norwegian ? "Avvist" : "Declined", "1"}), 1);
    QCOMPARE(linesWith(text, {norwegian ? "Avbrutt" : "Abandoned", "1"}), 1);
    QCOMPARE(linesWith(text, {norwegian ? "Mislyktes" : "Failed"}), 1);
    // The failed count 2 is expected at the end of a line, right after a closing parenthesis.
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("\\)\\s+2\\n"))));

    // The acceptance still waiting for its order is told.
    QVERIFY2(text.contains(norwegian ? QStringLiteral("1 godkjent betaling venter ennå på å bli merket i "
                                                      "ordren sin: %1 NOK")
                                           .arg(cents(9990).toDisplayText())
                                     : QStringLiteral("1 accepted payment is still waiting to be recorded in "
                                                      "its order: %1 NOK")
                                           .arg(cents(9990).toDisplayText())),
             qPrintable(text));

    // Every accepted payment once in the list; nothing else.
    for (const QString& reference : {"R-paid", "R-euro", "R-old", "R-waiting", "R-settled"})
        QCOMPARE(text.count(reference), 1);
    // R-before and R-after fall outside the period; the rest never were accepted.
    for (const QString& reference :
         {"R-before", "R-declined", "R-abandoned", "R-noserver", "R-gateway", "R-after"})
        QVERIFY2(!text.contains(reference), qPrintable(reference));
    // One payment row: time, source name, reference, customer, amount and currency, all on one
    // line.
    QCOMPARE(linesWith(text, {"01.12.2026 09:00", "Sales Manager", "R-paid", "Kari Nordmann",
                              cents(125050).toDisplayText(), "NOK"}),
             1);
    // The one still waiting is in bold, and bold does not cut it short.
    QCOMPARE(linesWith(text, {"02.12.2026 11:00", "iMagic Software", "R-waiting", "Sean O´Brien",
                              cents(9990).toDisplayText(), "NOK"}),
             1);
    // The chart of each currency with an amount.
    QVERIFY(text.contains(norwegian ? QStringLiteral("Godkjent per dag, NOK")
                                    : QStringLiteral("Accepted per day, NOK")));
    // Both currencies that have amounts get a chart; the empty currency of R-old gets none.
    QVERIFY(text.contains(norwegian ? QStringLiteral("Godkjent per dag, EUR")
                                    : QStringLiteral("Accepted per day, EUR")));
}

void tst_Closing::referencesAndTotalsAreNeverCut_data()
{
    QTest::addColumn<bool>("norwegian");
    QTest::newRow("English") << false;
    QTest::newRow("Norwegian") << true;
}

// Writes its own journal in a folder of its own, so the shared fixture plays no part here. Amounts
// of 9 000 000,00 and 21 370 922,45 make every amount and total column as wide as it gets, and the
// two references differ only near their end, so a cut reference could not be told apart from the
// other.
void tst_Closing::referencesAndTotalsAreNeverCut()
{
    QFETCH(bool, norwegian);
    WindowLanguage::use(norwegian ? WindowLanguage::Choice::NorwegianBokmal
                                  : WindowLanguage::Choice::English);
    // Bills of the own register whose keys differ in their last digits, for
    // amounts that take every column's width, and a customer's long name.
    QTemporaryDir folder;
    const QString journalPath = folder.filePath(QStringLiteral("payments.journal"));
    const PaymentJournal journal(journalPath);
    const QList<std::pair<QString, qint64>> bills{{QStringLiteral("0000000120-1"), 900000000},
                                                  {QStringLiteral("0000000121-1"), 2137092245}};
    for (const auto& [reference, amount] : bills) {
        PaymentJournal::Entry entry;
        entry.id = PaymentJournal::newId();
        entry.time = at(2, 10);
        entry.context = Context::BillPreparation;
        entry.reference = reference;
        entry.provider = QStringLiteral("Cardia");
        entry.request = {QStringLiteral("Anne-Marie Bjørnstad-Kristiansen Holmsen-Østby"),
                         QStringLiteral("anne@example.no"),
                         cents(amount),
                         QStringLiteral("NOK"),
                         {}};
        // Each bill is sent, authorised and recorded, so both are accepted payments of 2 December,
        // inside period().
        for (const Line line : {Line::Sent, Line::Authorised, Line::Recorded}) {
            entry.outcome = line;
            entry.sent = true;
            QVERIFY(!journal.append(entry));
        }
    }
    const QString pdf = folder.filePath(QStringLiteral("closing.pdf"));
    QVERIFY(ClosingPdf::write(ConversationSource::journal(journalPath), period(), configuredUserdef(),
                              at(4, 7), pdf));
    static const QRegularExpression kBlanks(QStringLiteral("[\\s\\x{a0}\\x{202f}]+"));
    // Collapses every run of blanks, no-break ones included, into a single space, so an amount
    // matches whichever separator the PDF used.
    const auto plain = [](QString text) { return text.replace(kBlanks, QStringLiteral(" ")).trimmed(); };
    const QString text = plain(pdfText(pdf));
    // An ellipsis in the text would mean a cell was cut short.
    QVERIFY2(!text.contains(u'…'), qPrintable(text));
    for (const auto& [reference, amount] : bills) {
        QCOMPARE(text.count(reference), 1);
        QVERIFY2(text.contains(plain(cents(amount).toDisplayText())), qPrintable(text));
    }
    // The cast makes the sum 64-bit: 900000000 + 2137092245 = 3037092245 cents does not fit in an
    // int. The total is 30 370 922,45.
    const QString total = plain(cents(qint64(900000000) + 2137092245).toDisplayText());
    // In the totals per provider and currency, and under the list.
    QVERIFY2(text.count(total) >= 3, qPrintable(text));
}

// Replaces the fixture with a journal that JournalFixture generates, then checks how a long list
// is split over pages.
void tst_Closing::aLongPeriodRunsOverPages()
{
    // A busy month: far more payments than one page holds.
    QFile::remove(journalPath());
    QCOMPARE(JournalFixture::write(journalPath(), {600, 20}, kLast, m_folder.path()), QString());
    // Thirty-one days ending on kLast, both days included.
    const PaymentFilter month{kLast.addDays(-30), kLast, {}, {}, {}};
    const auto closing = Closing::read(ConversationSource::journal(journalPath()), month);
    QVERIFY(closing);
    // More than 200 accepted payments, so the list cannot fit on one page.
    QVERIFY(closing->payments.size() > 200);

    const QString pdf = m_folder.filePath(QStringLiteral("month.pdf"));
    QVERIFY(ClosingPdf::write(ConversationSource::journal(journalPath()), month, configuredUserdef(),
                              at(4, 7), pdf));
    const QString text = pdfText(pdf);
    // Form feeds end the pages, so the empty piece after the last one is dropped.
    const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
    QVERIFY(pages.size() > 3);
    for (int page = 1; page <= pages.size(); ++page) {
        const QString footer = QStringLiteral("Page %1 of %2").arg(page).arg(pages.size());
        // Every page, the first included, carries its page number out of the total.
        QVERIFY2(pages.at(page - 1).contains(footer), qPrintable(footer));
        // After the first, each page is headed with the company and the period.
        if (page > 1)
            QVERIFY(pages.at(page - 1).contains(QStringLiteral("Fjord Kaffe AS · Closing")));
    }
    // Each accepted payment on a line of its own, under the list's header on
    // every page it runs over.
    static const QRegularExpression kPaymentLine(QStringLiteral("^\\s*\\d\\d\\.\\d\\d\\.2026 \\d\\d:\\d\\d"));
    // A payment row starts with its date and time, so counting such lines checks that each payment
    // is one line: none wrapped onto a second line, none repeated.
    qsizetype listed = 0;
    for (const QString& line : text.split(u'\n'))
        listed += kPaymentLine.match(line).hasMatch() ? 1 : 0;
    QCOMPARE(listed, closing->payments.size());
    // The list's column header must appear at least on every page after the first, because the
    // list runs over them.
    QVERIFY(linesWith(text, {"Time", "Source", "Reference", "Customer", "Amount", "Currency"}) >=
            pages.size() - 1);
}

// Writes one closing, then attempts two writes that must fail. After each, the earlier file must
// be byte for byte the same, and the folder must hold exactly the same files.
void tst_Closing::writtenWholeOrNotAtAll()
{
    const QString pdf = m_folder.filePath(QStringLiteral("closing.pdf"));
    QVERIFY(ClosingPdf::write(ConversationSource::journal(journalPath()), period(), configuredUserdef(),
                              at(4, 7), pdf));
    const QByteArray before = [&pdf] {
        QFile file(pdf);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    QVERIFY(before.startsWith("%PDF-"));
    // Hidden files are listed as well, so a temporary file left beside the PDF would be caught
    // even if its name starts with a dot.
    const QStringList files = QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden);
    // A failing QVERIFY or QCOMPARE in this lambda returns only from the lambda; the failure is
    // still recorded for the test.
    const auto unchanged = [&] {
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        QCOMPARE(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden), files);
    };

    // A full disk: the closing before stays, and nothing is left beside it.
    {
        // The FailingDisk object lives only inside this block, so the writes after the block run
        // on a working disk.
        FailingDisk full;
        const auto written = ClosingPdf::write(ConversationSource::journal(journalPath()), period(),
                                               configuredUserdef(), at(5, 7), pdf);
        QVERIFY(!written);
    }
    unchanged();

    // A journal that cannot be read: nothing is written.
    const auto unreadable = ClosingPdf::write(ConversationSource::journal(m_folder.path()), period(),
                                              configuredUserdef(), at(5, 7), pdf);
    QVERIFY(!unreadable);
    QVERIFY2(unreadable.error().contains(QStringLiteral("payment journal")), qPrintable(unreadable.error()));
    unchanged();
}

VAZPAY_TEST_MAIN(tst_Closing)
#include "tst_closing.moc"
