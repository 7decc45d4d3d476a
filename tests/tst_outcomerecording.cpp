/*
 * Exercises OutcomeRecording and AcceptedPayments against fixture databases built fresh for every
 * test. init creates a new program folder and writes four source databases into it. Each test then
 * marks an order as accepted and reads back the source's status and note columns, its history rows
 * and the payment journal. The row and execute helpers open their own connection per call, so
 * every check reads what the code under test left in the file. The journal tests feed
 * AcceptedPayments::record a locked database, a crashed child process or a journal that cannot be
 * written, then check that retryPending stamps each order at most once, settles orders changed by
 * hand and reports failures truthfully.
 */
#include "DemoProgramFolder.h"
#include "HeldDatabase.h"
#include "SourceFixtures.h"
#include "TestProgramFolder.h"

#include "data/Database.h"
#include "payment/AcceptedPayments.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

using OutcomeRecording::PaidOrder;

namespace {

// kToday and kNow are fixed so every stamp, status time and history date the tests compare is
// known in advance, whatever the real clock says.
const QDate kToday(2026, 12, 12);
const QDateTime kNow(kToday, QTime(15, 30, 45));
const QLocale kNorwegian(QLocale::NorwegianBokmal, QLocale::Norway);
// The stamp expected for kToday with the provider text used throughout: short date, slash,
// provider, then a backslash and a space. Marking puts it in front of the existing note, so a note
// "X" becomes kStamp + "X".
const QString kStamp = QStringLiteral("12.12.2026/Cardia\\ ");

// Runs a query on its own connection and returns the result positioned on its first record, which
// is the only one callers read. A failing query stops the whole run through qFatal, so a broken
// fixture query is never reported as an ordinary assertion failure.
RowSet row(const QString& path, const QString& sql, const QVariantList& values = {})
{
    const auto database = Database::open(path);
    auto rows = database->query(sql, values);
    if (!rows)
        qFatal("%s", qPrintable(rows.error()));
    rows->first();
    return *rows;
}

// Same as row, for statements that return nothing; a failure also ends the run through qFatal.
void execute(const QString& path, const QString& sql, const QVariantList& values = {})
{
    const auto database = Database::open(path);
    if (const auto done = database->execute(sql, values); !done)
        qFatal("%s", qPrintable(done.error()));
}

// The recording of an acceptance, for an order as it stands now.
DbResult<OutcomeRecording::Marking> mark(const PaidOrder& order, const QDateTime& acceptedAt = kNow)
{
    // The snapshot is taken first because markedState derives the target state from it, and
    // ConnSucessStatus gets both the state before and the marked state. A missing order or
    // database file fails already here, and that failure is what missingOrderChangesNothing
    // checks.
    const auto before = OutcomeRecording::snapshot(order);
    if (!before)
        return DbResult<OutcomeRecording::Marking>::failureOf(before);
    return OutcomeRecording::ConnSucessStatus(
        order, before->state(), OutcomeRecording::markedState(order, *before, acceptedAt, kNorwegian),
        acceptedAt, kNorwegian);
}

} // namespace

// Every slot starts from the folder and fixtures that init builds, so tests cannot see each
// other's changes.
class tst_OutcomeRecording : public QObject {
    Q_OBJECT

private slots:
    void init();
    void stampCarriesShortDateAndProvider();
    void ownRegister_data();
    void ownRegister();
    void salesManagerLosesNulCharacters();
    void easyFakturaGetsStatusAndHistory();
    void easyFakturaFirstHistoryRowIsZero();
    void iMagicNewestStampFirst();
    void missingOrderChangesNothing();
    void lockedDatabaseKeepsTheAcceptancePending();
    void journalLinesAndTheirOutcomes();
    void crashBeforeTheRecordedLineStampsOnce_data();
    void crashBeforeTheRecordedLineStampsOnce();
    void orderChangedByHandIsSettledNotOverwritten_data();
    void orderChangedByHandIsSettledNotOverwritten();
    void failedRecordedLineIsNotReportedAsSuccess();
    void failedJournalIsNotReportedAsKept();

private:
    void addOrderColumns();
    PaidOrder orderOf(int context) const;
    QString noteOf(const PaidOrder& order) const;
    int historyRows() const;

    // Owns the temporary program folder; init replaces it before each test, which disposes of the
    // previous folder.
    std::unique_ptr<TestProgramFolder> m_program;
    // Paths of the per-source databases inside m_program's folder, read again in init because the
    // folder is new for each test.
    DemoProgramFolder::Locations m_at;
};

// Each fixture writer returns an error text, empty on success, so comparing with an empty QString
// both checks success and prints the reason on failure.
void tst_OutcomeRecording::init()
{
    m_program = std::make_unique<TestProgramFolder>();
    m_at = DemoProgramFolder::locations(m_program->folder());
    SourceFixtures fixtures(3, kToday);
    const SourceFixtures::Scale scale{10, 30};
    QCOMPARE(fixtures.fillOwnRegister(m_program->ownRegister(), scale), QString());
    QCOMPARE(fixtures.writeSalesManager(m_at.salesManager, scale), QString());
    QCOMPARE(fixtures.writeEasyFaktura(m_at.easyFaktura, scale), QString());
    QCOMPARE(fixtures.writeHotelReservation(m_at.hotelReservation, scale), QString());
}

void tst_OutcomeRecording::stampCarriesShortDateAndProvider()
{
    // The provider text goes between the date and the separator unchanged, whatever it is; the
    // second case shows single-digit days and months padded to two digits.
    QCOMPARE(OutcomeRecording::stamp(kToday, QStringLiteral("Cardia"), kNorwegian), kStamp);
    QCOMPARE(OutcomeRecording::stamp(QDate(2004, 4, 30), QStringLiteral("netaxept.no"), kNorwegian),
             QStringLiteral("30.04.2004/netaxept.no\\ "));
}

// Contexts 0 and 1 both map through contextNumbered onto the own register; the rows differ in
// whether HiddenComment starts out null or holds a sentence.
void tst_OutcomeRecording::ownRegister_data()
{
    QTest::addColumn<int>("context");
    QTest::addColumn<QVariant>("note");
    QTest::newRow("bill preparation, no note") << 0 << QVariant();
    QTest::newRow("own list, a note") << 1 << QVariant(QStringLiteral("Kunden ringer tilbake."));
}

void tst_OutcomeRecording::ownRegister()
{
    QFETCH(int, context);
    QFETCH(QVariant, note);
    const QString path = m_program->ownRegister();
    // The note is set before the before-row is read, so the comparison below starts from a known
    // HiddenComment for each data row.
    execute(path, QStringLiteral("UPDATE tblOrder SET HiddenComment = ? WHERE OrderID = '0000000007-1'"),
            {note});
    const RowSet before = row(path, QStringLiteral("SELECT * FROM tblOrder WHERE OrderID = '0000000007-1'"));

    // The fields are context, reference, database path, password (empty here) and the provider
    // text that ends up in the stamp.
    QVERIFY(mark({*contextNumbered(context), "0000000007-1", path, {}, "Cardia"}));
    const RowSet after = row(path, QStringLiteral("SELECT * FROM tblOrder WHERE OrderID = '0000000007-1'"));
    // Status 5 is what the own register holds after marking; the same value is expected for
    // context 2 below.
    QCOMPARE(after.integer("PaymentStatusID"), 5);
    // A null QVariant converts to an empty string, so in the null-note row the comment after
    // marking is kStamp alone.
    QCOMPARE(after.text("HiddenComment"), kStamp + note.toString());
    // Marking touches only status and comment; Amount and PublicComment must come out exactly as
    // they were.
    QCOMPARE(after.value("Amount"), before.value("Amount"));
    QCOMPARE(after.text("PublicComment"), before.text("PublicComment"));
}

void tst_OutcomeRecording::salesManagerLosesNulCharacters()
{
    // The comment holds two NUL characters, one inside and one at the end, to check how the stamp
    // treats them.
    const QString comment = QStringLiteral("Ring") + QChar(u'\0') + QStringLiteral(" først") + QChar(u'\0');
    execute(m_at.salesManager,
            QStringLiteral("UPDATE [Order] SET PaymentComment = ? WHERE OrderID = 'SF100003'"), {comment});
    QVERIFY(mark({Context::SalesManager, "SF100003", m_at.salesManager, {}, "Cardia"}));
    const RowSet after =
        row(m_at.salesManager, QStringLiteral("SELECT * FROM [Order] WHERE OrderID = 'SF100003'"));
    QCOMPARE(after.integer("PaymentStatusID"), 5);
    // Both NUL characters are gone from the stored comment, and the stamp sits in front of what
    // remains.
    QCOMPARE(after.text("PaymentComment"), kStamp + QStringLiteral("Ring først"));
    // The status update time keeps kNow to the second, written as SQL-style date text.
    QCOMPARE(after.text("PaymentStatusUpdateDateTime"), QStringLiteral("2026-12-12 15:30:45"));
}

void tst_OutcomeRecording::easyFakturaGetsStatusAndHistory()
{
    // The highest StatusId before marking; the new history row must take the next number.
    const int highest =
        row(m_at.easyFaktura, QStringLiteral("SELECT max(StatusId) AS n FROM FakturaStatus")).integer("n");
    // Only this source receives a password, in the fourth field.
    QVERIFY(mark({Context::EasyFaktura, "10004", m_at.easyFaktura, "kortal", "Cardia"}));
    const RowSet invoice =
        row(m_at.easyFaktura, QStringLiteral("SELECT * FROM Faktura WHERE Fakturanr = 10004"));
    QCOMPARE(invoice.integer("Status"), 11);
    QVERIFY(invoice.text("EgneNotater").startsWith(kStamp));
    // StatusDato carries the day at midnight, unlike the seconds-precise time that context 2
    // stores.
    QCOMPARE(invoice.text("StatusDato"), QStringLiteral("2026-12-12 00:00:00"));
    const RowSet history =
        row(m_at.easyFaktura, QStringLiteral("SELECT * FROM FakturaStatus ORDER BY StatusId DESC LIMIT 1"));
    // Worked case: if the table's highest StatusId is 41, the new row is 42 and points to the
    // marked invoice's FakturaID.
    QCOMPARE(history.integer("StatusId"), highest + 1);
    QCOMPARE(history.integer("FakturaId"), invoice.integer("FakturaID"));
    QCOMPARE(history.text("Status"), QStringLiteral("Online Sendt"));
    QCOMPARE(history.text("StatusDato"), QStringLiteral("2026-12-12 00:00:00"));
}

void tst_OutcomeRecording::easyFakturaFirstHistoryRowIsZero()
{
    // With the history table emptied, the first row written gets StatusId 0, not 1.
    execute(m_at.easyFaktura, QStringLiteral("DELETE FROM FakturaStatus"));
    QVERIFY(mark({Context::EasyFaktura, "10002", m_at.easyFaktura, "kortal", "Cardia"}));
    QCOMPARE(row(m_at.easyFaktura, QStringLiteral("SELECT * FROM FakturaStatus")).integer("StatusId"), 0);
}

void tst_OutcomeRecording::iMagicNewestStampFirst()
{
    // This source has no status column; the note alone shows the waiting state.
    execute(m_at.hotelReservation, QStringLiteral("UPDATE Booking SET Notes = 'Late arrival.' WHERE ID = 2"));
    const PaidOrder booking{Context::IMagic, "2", m_at.hotelReservation, {}, "Cardia"};
    QVERIFY(mark(booking));
    // A second marking three days later goes in front of the first, so the note reads newest stamp
    // first and the original note last, each stamp with its own date.
    QVERIFY(mark(booking, kNow.addDays(3)));
    const RowSet after = row(m_at.hotelReservation, QStringLiteral("SELECT * FROM Booking WHERE ID = 2"));
    QCOMPARE(after.text("Notes"),
             QStringLiteral("WAIT 15.12.2026/Cardia\\ WAIT 12.12.2026/Cardia\\ Late arrival."));
}

void tst_OutcomeRecording::missingOrderChangesNothing()
{
    // The error text is passed through from the database layer unchanged, both for an absent row
    // and for an absent file.
    const auto failed = mark({Context::EasyFaktura, "99999999", m_at.easyFaktura, "kortal", "Cardia"});
    QCOMPARE(failed.error(), QStringLiteral("No current record"));
    const auto missingFile =
        mark({Context::SalesManager, "SF100001", m_at.salesManager + QStringLiteral(".gone"), {}, "Cardia"});
    QVERIFY(missingFile.error().startsWith(QStringLiteral("Could not find file")));
}

void tst_OutcomeRecording::lockedDatabaseKeepsTheAcceptancePending()
{
    // Records an acceptance while another connection holds a write lock, then retries it once the
    // lock is gone.
    const PaymentJournal journal(m_program->folder().paymentJournal());
    const PaidOrder order{Context::SalesManager, "SF100005", m_at.salesManager, {}, "Cardia"};
    // The state before marking is read outside the lock, since reading it under the lock is not
    // what this test is about.
    const auto before = *OutcomeRecording::snapshot(order);
    {
        // The back office holds a write lock while the gateway answers.
        const auto backOffice = Database::open(m_at.salesManager);
        // BEGIN IMMEDIATE takes a write lock at once, so the write inside record meets a locked
        // database.
        QVERIFY(backOffice->execute(QStringLiteral("BEGIN IMMEDIATE")));
        // The fifth argument of record becomes the journal entry's node, as
        // journalLinesAndTheirOutcomes checks with the value 2.
        const auto outcome =
            AcceptedPayments::record(journal, QStringLiteral("c1"), order, before, 1, kNow, kNorwegian);
        // Marking fails, and the failure text names the lock; the message still opens by saying
        // the gateway accepted the payment.
        QVERIFY(!outcome.recorded);
        QVERIFY2(outcome.failure.contains(QStringLiteral("locked")), qPrintable(outcome.failure));
        QVERIFY(
            AcceptedPayments::message(order.reference, outcome)
                ->english()
                .startsWith(QStringLiteral("The gateway accepted the payment request of order SF100005")));
        // Rolling back releases the lock so the retries below can write.
        QVERIFY(backOffice->execute(QStringLiteral("ROLLBACK")));
    }
    // The acceptance line stays in the journal as pending, and the order's status is still not 5.
    QCOMPARE(journal.pending().size(), 1);
    QCOMPARE(row(m_at.salesManager, QStringLiteral("SELECT * FROM [Order] WHERE OrderID = 'SF100005'"))
                     .integer("PaymentStatusID") == 5,
             false);

    // A retry for another source leaves it; one for its source marks it.
    QCOMPARE(AcceptedPayments::retryPending(journal, "kortal", kNow, Context::EasyFaktura, kNorwegian)
                 .stillPending,
             QStringList());
    QCOMPARE(journal.pending().size(), 1);
    // A retry for the entry's own source marks the order and clears it from the pending list.
    QCOMPARE(AcceptedPayments::retryPending(journal, "kortal", kNow, Context::SalesManager, kNorwegian)
                 .stillPending,
             QStringList());
    QCOMPARE(journal.pending().size(), 0);
    const RowSet after =
        row(m_at.salesManager, QStringLiteral("SELECT * FROM [Order] WHERE OrderID = 'SF100005'"));
    QCOMPARE(after.integer("PaymentStatusID"), 5);
    QVERIFY(after.text("PaymentComment").startsWith(kStamp));
}

void tst_OutcomeRecording::journalLinesAndTheirOutcomes()
{
    const PaymentJournal journal(m_program->folder().paymentJournal());
    // A successful record writes two journal lines, authorised then recorded, so nothing is left
    // pending.
    const PaidOrder bill{Context::BillPreparation, "0000000003-1", m_program->ownRegister(), {}, "Cardia"};
    QVERIFY(AcceptedPayments::record(journal, QStringLiteral("c2"), bill, *OutcomeRecording::snapshot(bill),
                                     2, kNow, kNorwegian)
                .recorded);
    // A line cut short by a crash is reported and hides nothing after it.
    QFile file(m_program->folder().paymentJournal());
    QVERIFY(file.open(QIODevice::Append));
    // Appends half a JSON line with no newline, as a crash in mid-write would leave it.
    file.write("{\"id\":\"c4\",\"outc");
    file.close();
    PaymentJournal::Entry refused;
    refused.id = QStringLiteral("c3");
    refused.time = kNow;
    refused.reference = QStringLiteral("0000000004-1");
    refused.outcome = PaymentJournal::Outcome::Unauthorised;
    // append returns an error text only on failure, so an empty optional means the entry was
    // written after the broken line.
    QVERIFY(!journal.append(refused));

    const PaymentJournal::Contents contents = journal.read();
    const QList<PaymentJournal::Entry>& entries = contents.entries;
    QStringList outcomes;
    for (const auto& entry : entries)
        outcomes.append(PaymentJournal::outcomeName(entry.outcome));
    QCOMPARE(outcomes, (QStringList{"authorised", "recorded", "unauthorised"}));
    QCOMPARE(contents.unreadableLines, QList<int>{3});
    QCOMPARE(entries.last().reference, QStringLiteral("0000000004-1"));
    // retryMessage with nothing retried still lists the unreadable line numbers for the user.
    QVERIFY(AcceptedPayments::retryMessage({}, contents.unreadableLines)
                ->english()
                .contains(QStringLiteral("cannot be read: 3.")));
    QCOMPARE(entries.first().node, 2);
    QCOMPARE(entries.first().reference, QStringLiteral("0000000003-1"));
    QCOMPARE(entries.first().time, kNow);
    QVERIFY(journal.pending().isEmpty());
    // The journal file must give no read permission to group or others.
    QCOMPARE(QFileInfo(file).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
             QFileDevice::Permissions());
}

// Shared data rows for the two tests that run over every source; rows 0 and 1 both reach the own
// register through orderOf's default branch.
void tst_OutcomeRecording::addOrderColumns()
{
    QTest::addColumn<int>("context");
    QTest::newRow("bill preparation") << 0;
    QTest::newRow("own register") << 1;
    QTest::newRow("SalesManager") << 2;
    QTest::newRow("Easy Faktura") << 3;
    QTest::newRow("iMagic") << 4;
}

// Maps a data row's context number onto an order that exists in that source's fixture; any number
// other than 2, 3 or 4 uses order 0000000007-1 in the own register.
PaidOrder tst_OutcomeRecording::orderOf(int context) const
{
    switch (context) {
    case 2:
        return {Context::SalesManager, "SF100005", m_at.salesManager, {}, "Cardia"};
    case 3:
        return {Context::EasyFaktura, "10004", m_at.easyFaktura, "kortal", "Cardia"};
    case 4:
        return {Context::IMagic, "2", m_at.hotelReservation, {}, "Cardia"};
    default:
        return {*contextNumbered(context), "0000000007-1", m_program->ownRegister(), {}, "Cardia"};
    }
}

// The note column as the snapshot reads it for the order's source.
QString tst_OutcomeRecording::noteOf(const PaidOrder& order) const
{
    return OutcomeRecording::snapshot(order)->note;
}

// Counts history rows in the database at m_at.easyFaktura; only context 3 writes there, so for the
// other contexts the count must not change.
int tst_OutcomeRecording::historyRows() const
{
    return row(m_at.easyFaktura, QStringLiteral("SELECT count(*) AS n FROM FakturaStatus")).integer("n");
}

void tst_OutcomeRecording::crashBeforeTheRecordedLineStampsOnce_data()
{
    addOrderColumns();
}

void tst_OutcomeRecording::crashBeforeTheRecordedLineStampsOnce()
{
    QFETCH(int, context);
    const PaidOrder order = orderOf(context);
    const int history = historyRows();
    const QString journalPath = m_program->folder().paymentJournal();

    // The child process records the acceptance for the given journal, database, context,
    // reference, password and time, and exits by crashing; the checks below show it stamped the
    // order but left the acceptance pending.
    QProcess child;
    child.start(QStringLiteral(VAZPAY_CRASH_CHILD),
                {"record", journalPath, order.databasePath, QString::number(context), order.reference,
                 order.password, kNow.toString(Qt::ISODate)});
    // The 20-second wait bounds a child that neither finishes nor crashes.
    QVERIFY(child.waitForFinished(20000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QCOMPARE(noteOf(order).count(kStamp), 1);
    const PaymentJournal journal(journalPath);
    QCOMPARE(journal.pending().size(), 1);

    // Every later start tries again; none stamps a second time.
    for (int start = 0; start < 2; ++start) {
        const auto retried =
            AcceptedPayments::retryPending(journal, "kortal", kNow.addDays(1), {}, kNorwegian);
        QCOMPARE(retried.stillPending, QStringList());
        QCOMPARE(retried.settled, QStringList());
    }
    QCOMPARE(noteOf(order).count(kStamp), 1);
    QVERIFY(!noteOf(order).contains(QStringLiteral("13.12.2026")));
    // Context 3 keeps the one history row the child wrote and gains none from the retries.
    QCOMPARE(historyRows(), history + (context == 3 ? 1 : 0));
    QVERIFY(journal.pending().isEmpty());
    // The retry closes the pending entry with an entry whose detail says the order was marked
    // already, rather than stamping it again.
    QCOMPARE(journal.entries().last().detail, QStringLiteral("marked already"));
}

void tst_OutcomeRecording::orderChangedByHandIsSettledNotOverwritten_data()
{
    addOrderColumns();
}

void tst_OutcomeRecording::orderChangedByHandIsSettledNotOverwritten()
{
    QFETCH(int, context);
    const PaidOrder order = orderOf(context);
    const PaymentJournal journal(m_program->folder().paymentJournal());
    // The state read here is what record compares against; the hand change below happens after it.
    const auto before = *OutcomeRecording::snapshot(order);
    {
        // The order's program holds its database when the gateway answers.
        const HeldDatabase otherProgram(order.databasePath);
        QCOMPARE(otherProgram.failure(), QString());
        QVERIFY(!AcceptedPayments::record(journal, QStringLiteral("c5"), order, before, 1, kNow, kNorwegian)
                     .recorded);
    }
    // Meanwhile the merchant marks the order paid by hand.
    const QString paidNote = QStringLiteral("PAYD Betalt kontant. ") + before.note;
    // The expected state after the hand change: status 3 where the source has a status, none for
    // context 4, and the note with its own prefix in front.
    const OutcomeRecording::Snapshot paid{context == 4 ? QString() : QStringLiteral("3"), paidNote};
    const QMap<int, QString> byHand{
        {0, "UPDATE tblOrder SET PaymentStatusID = 3, HiddenComment = ? WHERE OrderID = '0000000007-1'"},
        {1, "UPDATE tblOrder SET PaymentStatusID = 3, HiddenComment = ? WHERE OrderID = '0000000007-1'"},
        {2, "UPDATE [Order] SET PaymentStatusID = 3, PaymentComment = ? WHERE OrderID = 'SF100005'"},
        {3, "UPDATE Faktura SET Status = 3, EgneNotater = ? WHERE Fakturanr = 10004"},
        {4, "UPDATE Booking SET Notes = ? WHERE ID = 2"}};
    // Each context's hand change sets status 3 where there is one and writes the paid note, the
    // same way another program would.
    execute(order.databasePath, byHand.value(context), {paidNote});
    const int history = historyRows();

    // Finding the order changed since the acceptance, retryPending reports it as settled and
    // leaves the merchant's state standing instead of stamping it.
    const auto retried = AcceptedPayments::retryPending(journal, "kortal", kNow, {}, kNorwegian);
    QCOMPARE(retried.settled, QStringList{order.reference});
    QVERIFY(AcceptedPayments::retryMessage(retried, {})->english().contains(order.reference));
    QCOMPARE(OutcomeRecording::snapshot(order)->state(), paid.state());
    // No history row is added for a settled order.
    QCOMPARE(historyRows(), history);
    // Told once: the acceptance is no longer pending.
    QVERIFY(journal.pending().isEmpty());
    // A second retry finds nothing pending, so the merchant is told about the order only once.
    QCOMPARE(AcceptedPayments::retryPending(journal, "kortal", kNow, {}, kNorwegian).settled, QStringList());
}

namespace {

// A journal on a disk that fills up after the acceptance line.
class JournalFullAfterAcceptance : public PaymentJournal {
public:
    using PaymentJournal::PaymentJournal;
    // Writes only the Authorised line and fails every later entry, as a disk that fills right
    // after the acceptance would.
    std::optional<QString> append(const Entry& entry) const override
    {
        if (entry.outcome != Outcome::Authorised)
            return QStringLiteral("the journal could not be written; the disk may be full");
        return PaymentJournal::append(entry);
    }
};

// A journal that cannot be written at all.
class UnwritableJournal : public PaymentJournal {
public:
    using PaymentJournal::PaymentJournal;
    // Fails every entry, so not even the acceptance reaches the journal.
    std::optional<QString> append(const Entry&) const override
    {
        return QStringLiteral("the journal could not be written; the disk may be full");
    }
};

} // namespace

// Marking succeeds here but the recorded line cannot be written, so the outcome must say both.
void tst_OutcomeRecording::failedRecordedLineIsNotReportedAsSuccess()
{
    const PaidOrder order = orderOf(2);
    const QString path = m_program->folder().paymentJournal();
    const auto outcome =
        AcceptedPayments::record(JournalFullAfterAcceptance(path), QStringLiteral("c6"), order,
                                 *OutcomeRecording::snapshot(order), 1, kNow, kNorwegian);
    // recorded is true while journalFailure is set; the message must mention the journal failure
    // and ask the user to note the order.
    QVERIFY(outcome.recorded);
    QVERIFY(!outcome.journalFailure.isEmpty());
    const QString message = AcceptedPayments::message(order.reference, outcome)->english();
    QVERIFY2(message.contains(QStringLiteral("journal could not be written")), qPrintable(message));
    QVERIFY(message.contains(QStringLiteral("note order SF100005")));

    const PaymentJournal journal(path);
    // Only the Authorised line exists, so the entry is pending; the retry finds the order marked
    // already and does not add a second stamp.
    QCOMPARE(journal.pending().size(), 1);
    QCOMPARE(AcceptedPayments::retryPending(journal, "kortal", kNow, {}, kNorwegian).stillPending,
             QStringList());
    QCOMPARE(noteOf(order).count(kStamp), 1);
    QVERIFY(journal.pending().isEmpty());
}

void tst_OutcomeRecording::failedJournalIsNotReportedAsKept()
{
    const PaidOrder order = orderOf(0);
    const auto before = *OutcomeRecording::snapshot(order);
    // The held database makes marking fail, and the unwritable journal keeps the acceptance
    // nowhere.
    HeldDatabase otherProgram(order.databasePath);
    QCOMPARE(otherProgram.failure(), QString());
    const auto outcome = AcceptedPayments::record(UnwritableJournal(m_program->folder().paymentJournal()),
                                                  QStringLiteral("c7"), order, before, 1, kNow, kNorwegian);
    // The hold is released right after record, as soon as it has served its purpose.
    otherProgram.release();
    QVERIFY(!outcome.recorded);
    const QString message = AcceptedPayments::message(order.reference, outcome)->english();
    // The message must not claim the journal keeps the acceptance; it says the journal could not
    // keep it either and asks the user to note the order.
    QVERIFY2(!message.contains(QStringLiteral("keeps it")), qPrintable(message));
    QVERIFY(message.contains(QStringLiteral("payment journal could not keep it either")));
    QVERIFY(message.contains(QStringLiteral("Please note order 0000000007-1")));
}

// Runs the tests without a GUI application object, since nothing here opens windows.
QTEST_GUILESS_MAIN(tst_OutcomeRecording)
#include "tst_outcomerecording.moc"
