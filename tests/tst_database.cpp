/*
 * Exercises the data layer against real database files kept in one temporary folder: creating and
 * opening files, bound statements, the RowSet cursor, locking and cancellation, transactions,
 * identifier quoting, whole-character text and day numbers. Most tests build a fresh four-row
 * customer register through createRegister, query it through Database and walk the results with
 * RowSet's cursor. Results of create, open, query and execute are tested as booleans and read
 * through error() and isLocked(). Any Qt warning fails the test in which it is raised.
 */
#include "data/Cancellation.h"
#include "data/Database.h"
#include "data/DayNumber.h"
#include "data/WholeText.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Two statements in one text, the table and an index on Name, so create has to run a script of
// several statements, comment line included.
const QString kSchema = QStringLiteral(R"(
-- a small register
CREATE TABLE Customer (
  ID INTEGER PRIMARY KEY,
  Name TEXT,
  Email TEXT
);
CREATE INDEX Customer_Name ON Customer (Name);
)");

} // namespace

class tst_Database : public QObject {
    Q_OBJECT

private slots:
    void init();
    void createdFileIsOwnerOnlyWithItsTables();
    void failedCreationLeavesNoFile();
    void mappedReadsReadTheSameRows();
    void statementBegunAfterTheCancelStops();
    void filesThatAreNotDatabasesAreRefused_data();
    void filesThatAreNotDatabasesAreRefused();
    void valuesAreBoundNeverSpliced();
    void rowSetMovesLikeACursor();
    void columnsAreFoundWithoutCaseAndNullsAreNull();
    void findFirstAndNext();
    void deletingARowByItsKey();
    void textsAreStoredInWholeCharacters_data();
    void textsAreStoredInWholeCharacters();
    void cuttingAndLineEnds();
    void lockedIsToldApartFromNotADatabase();
    void failingStatementCarriesTheDatabaseText();
    void transactionRollsBackUnlessCommitted();
    void transactionThatCannotBeginWritesNothing();
    void transactionInsideAnotherJoinsIt();
    void identifiersFromDataAreQuoted();
    void connectionsComeAndGoCleanly();
    void dayNumbers_data();
    void dayNumbers();

private:
    // Builds the register most tests use. It aborts the whole run with qFatal rather than failing
    // one test, since nothing after it could work.
    Database createRegister();

    // One folder for the whole test object, shared by every test function. Files from earlier
    // tests stay in it, which is why createRegister removes its file first.
    QTemporaryDir m_dir;
};

// QTest runs init before each test function, so the warning guard is armed anew for every one.
void tst_Database::init()
{
    // A query outliving its connection, or a connection name used twice,
    // makes Qt warn; neither may happen.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

Database tst_Database::createRegister()
{
    // Outside data-driven tests the tag is empty, so all of them share one file name. The remove
    // is needed because create refuses a path that already exists.
    const QString path = m_dir.filePath(QStringLiteral("register-%1.db").arg(QTest::currentDataTag()));
    QFile::remove(path);
    auto database = Database::create(path, kSchema);
    if (!database)
        qFatal("%s", qPrintable(database.error()));
    // The rows hold a quote, percent and underscore signs, non-ASCII letters and one null Email
    // (ID 3). The binding, case and null tests below rely on these.
    const QList<QVariantList> rows{{1, "Kari Nordmann", "kari@nordmann.no"},
                                   {2, "Sean O'Brien", "sean@obrien.ie"},
                                   {3, "Ærlig Øvre Ås", QVariant()},
                                   {4, "100% Kaffe_AS", "post@kaffe.no"}};
    // All four rows go through one statement with one value list per row. A failure aborts the
    // run, as for create.
    if (const auto inserted = database->executeForEach(
            QStringLiteral("INSERT INTO Customer (ID, Name, Email) VALUES (?, ?, ?)"), rows);
        !inserted)
        qFatal("%s", qPrintable(inserted.error()));
    // Moves the Database out of the result, so the caller owns the connection.
    return std::move(*database);
}

void tst_Database::createdFileIsOwnerOnlyWithItsTables()
{
    const QString path = m_dir.filePath(QStringLiteral("created.db"));
    {
        auto created = Database::create(path, kSchema);
        QVERIFY2(created, qPrintable(created.error()));
        // hasColumn returns a result that must be dereferenced. The lookup ignores case, so email
        // finds the Email column.
        QCOMPARE(*created->hasColumn(QStringLiteral("Customer"), QStringLiteral("email")), true);
        QCOMPARE(*created->hasColumn(QStringLiteral("Customer"), QStringLiteral("Phone")), false);
    }
    // The inner scope has closed the connection by now. Only the group and other read bits are
    // checked, and both must be clear.
    QCOMPARE(QFileInfo(path).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
             QFileDevice::Permissions());

    // A second create on the same path fails rather than overwriting. The file stays and still
    // opens.
    const auto again = Database::create(path, kSchema);
    QVERIFY(!again);
    QVERIFY(again.error().contains(QStringLiteral("already exists")));
    QVERIFY(Database::open(path));
}

void tst_Database::mappedReadsReadTheSameRows()
{
    const Database database = createRegister();
    // After mapForReading the connection reports a positive mmap_size. Zero would mean the file is
    // not mapped.
    QVERIFY(database.mapForReading());
    auto mapped = database.queryRow(QStringLiteral("PRAGMA mmap_size"));
    QVERIFY(mapped);
    QVERIFY2(mapped->value(0).toLongLong() > 0, "the file is not mapped");
    auto rows = database.query(QStringLiteral("SELECT Name FROM Customer ORDER BY ID"));
    QVERIFY(rows);
    QStringList names;
    for (rows->first(); !rows->atEnd(); rows->next())
        names.append(rows->value(0).toString());
    // Mapped or not, the rows come back in ID order with their non-ASCII text intact.
    QCOMPARE(names, (QStringList{"Kari Nordmann", "Sean O'Brien", "Ærlig Øvre Ås", "100% Kaffe_AS"}));
}

void tst_Database::statementBegunAfterTheCancelStops()
{
    // The temporary Database from createRegister is destroyed at the end of this statement and
    // only its path is kept. The cancellable connection below is therefore the only one open.
    const QString path = createRegister().path();
    // Shared, so the test and the connection hold the same cancellation.
    auto cancellation = std::make_shared<Cancellation>();
    const auto database = Database::open(path, {}, Database::Access::ReadWrite, cancellation);
    QVERIFY(database);
    // Cancelled while nothing runs on the connection: the read that follows
    // (one that never ends by itself) still stops.
    cancellation->cancel();
    // The recursive query counts up without end and x < 0 never holds, so no row reaches the
    // callback; only the cancellation can end the read. The batch size is 50.
    const auto read = database->readInBatches(
        QStringLiteral(
            "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT x FROM n WHERE x < 0"),
        {}, 50, [](const QStringList&, Database::Batch&&) { return true; });
    // The error carries the database's interrupt text, which tells a cancelled read apart from
    // other failures.
    QVERIFY(!read);
    QVERIFY2(read.error().contains(QStringLiteral("interrupt")), qPrintable(read.error()));
}

void tst_Database::failedCreationLeavesNoFile()
{
    const QString path = m_dir.filePath(QStringLiteral("broken.db"));
    // The appended statement creates Customer a second time, so the script fails partway through,
    // after the first table already exists.
    const auto created =
        Database::create(path, kSchema + QStringLiteral("CREATE TABLE Customer (ID INTEGER);\n"));
    QVERIFY(!created);
    QVERIFY2(created.error().contains(QStringLiteral("already exists")), qPrintable(created.error()));
    // The half-built file is removed, so a later create on the same path is not refused.
    QVERIFY(!QFileInfo::exists(path));
}

void tst_Database::filesThatAreNotDatabasesAreRefused_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("expected");
    // 2048 zero bytes with the signature text written at byte offset 4. open must recognise this
    // kind of file from that header.
    QByteArray jet(2048, '\0');
    jet.replace(4, 15, "Standard Jet DB");
    // No file is written for this row. open must report it missing and, as the last check shows,
    // must not create it.
    QTest::newRow("missing") << QByteArray() << false << "Could not find file";
    QTest::newRow("Access file") << jet << true << "is a Microsoft Access (Jet) file";
    // Semicolon-separated text repeated 100 times: long enough to fill a header, yet not a
    // database.
    QTest::newRow("text file") << QByteArray("OrderID;Amount\n1;12,50\n").repeated(100) << true
                               << "is not a database file";
}

void tst_Database::filesThatAreNotDatabasesAreRefused()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, exists);
    QFETCH(QString, expected);
    // The file name follows the row tag, so rows never see each other's files.
    const QString path = m_dir.filePath(QStringLiteral("source-%1.mdb").arg(QTest::currentDataTag()));
    if (exists) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // Opened with a non-empty second argument. The refusal must still come from the file's
    // content.
    const auto opened = Database::open(path, QStringLiteral("kortal"));
    QVERIFY(!opened);
    QVERIFY2(opened.error().contains(expected), qPrintable(opened.error()));
    // Every refusal names the path, so the user can tell which file was rejected.
    QVERIFY2(opened.error().contains(path), qPrintable(opened.error()));
    // open neither creates a missing file nor removes a foreign one.
    QCOMPARE(QFileInfo::exists(path), exists);
}

void tst_Database::valuesAreBoundNeverSpliced()
{
    const Database database = createRegister();
    // Both names hold characters that would matter if spliced into SQL: a quote ends a literal,
    // and % and _ are LIKE wildcards. Bound and compared with =, each matches exactly one row.
    for (const QString& name : {QStringLiteral("Sean O'Brien"), QStringLiteral("100% Kaffe_AS")}) {
        const auto rows = database.query(QStringLiteral("SELECT * FROM Customer WHERE Name = ?"), {name});
        QVERIFY(rows);
        QCOMPARE(rows->rowCount(), 1);
    }
    // Bound as a value, this is just a name no row has, so the query returns zero rows, not all
    // four.
    const auto injected = database.query(QStringLiteral("SELECT * FROM Customer WHERE Name = ?"),
                                         {QStringLiteral("x' OR '1'='1")});
    QVERIFY(injected);
    QCOMPARE(injected->rowCount(), 0);
    // Row 1's Email becomes that text. The table survives, as the count of 4 below shows.
    QVERIFY(database.execute(QStringLiteral("UPDATE Customer SET Email = ? WHERE ID = ?"),
                             {QStringLiteral("'; DROP TABLE Customer; --"), 1}));
    QCOMPARE(database.query(QStringLiteral("SELECT * FROM Customer"))->rowCount(), 4);
}

void tst_Database::rowSetMovesLikeACursor()
{
    const Database database = createRegister();
    auto rows = database.query(QStringLiteral("SELECT * FROM Customer ORDER BY ID"));
    QVERIFY(rows);
    QCOMPARE(rows->rowCount(), 4);
    // Trace: first is ID 1, two nexts give 3, previous gives 2, last gives 4, and one more next
    // passes the end.
    rows->first();
    QVERIFY(!rows->atEnd());
    QCOMPARE(rows->integer(QStringLiteral("ID")), 1);
    rows->next();
    rows->next();
    QCOMPARE(rows->integer(QStringLiteral("ID")), 3);
    rows->previous();
    QCOMPARE(rows->integer(QStringLiteral("ID")), 2);
    rows->last();
    QCOMPARE(rows->integer(QStringLiteral("ID")), 4);
    rows->next();
    QVERIFY(rows->atEnd());
    // Past the end, value returns an invalid QVariant instead of the last row's value.
    QVERIFY(!rows->value(QStringLiteral("ID")).isValid());
    rows->first();
    // previous from the first row moves before it, to atStart.
    rows->previous();
    QVERIFY(rows->atStart());

    auto empty = database.query(QStringLiteral("SELECT * FROM Customer WHERE ID > ?"), {99});
    QVERIFY(empty);
    // On an empty set, first leaves the cursor both atEnd and atStart.
    empty->first();
    QVERIFY(empty->atEnd());
    QVERIFY(empty->atStart());
    QCOMPARE(empty->rowCount(), 0);
}

void tst_Database::columnsAreFoundWithoutCaseAndNullsAreNull()
{
    const Database database = createRegister();
    // ID 3 is the row inserted with a null Email.
    auto rows = database.query(QStringLiteral("SELECT * FROM Customer WHERE ID = ?"), {3});
    rows->first();
    // Column names are matched without regard to case.
    QCOMPARE(rows->text(QStringLiteral("NAME")), QStringLiteral("Ærlig Øvre Ås"));
    QCOMPARE(rows->text(QStringLiteral("name")), QStringLiteral("Ærlig Øvre Ås"));
    QVERIFY(rows->isNull(QStringLiteral("Email")));
    // A null column gives a null QVariant, while a column that does not exist, checked last, gives
    // an invalid one.
    QVERIFY(rows->value(QStringLiteral("Email")).isNull());
    QVERIFY(rows->hasColumn(QStringLiteral("eMail")));
    QVERIFY(!rows->hasColumn(QStringLiteral("Phone")));
    QVERIFY(!rows->value(QStringLiteral("Phone")).isValid());
}

void tst_Database::findFirstAndNext()
{
    const Database database = createRegister();
    auto rows = database.query(QStringLiteral("SELECT * FROM Customer ORDER BY ID"));
    // IDs 1, 2 and 4 have an Email; ID 3 does not.
    const auto hasEmail = [](const RowSet& row) { return !row.isNull(QStringLiteral("Email")); };
    QVERIFY(rows->findFirst(hasEmail));
    QCOMPARE(rows->integer(QStringLiteral("ID")), 1);
    // findNext searches from the row after the current one and skips ID 3 on the way to 4.
    QVERIFY(rows->findNext(hasEmail));
    QCOMPARE(rows->integer(QStringLiteral("ID")), 2);
    QVERIFY(rows->findNext(hasEmail));
    QCOMPARE(rows->integer(QStringLiteral("ID")), 4);
    // A failed findNext leaves the cursor where it was, on ID 4.
    QVERIFY(!rows->findNext(hasEmail));
    QCOMPARE(rows->integer(QStringLiteral("ID")), 4);
    // No name is empty, so findFirst reports false.
    QVERIFY(!rows->findFirst([](const RowSet& row) { return row.text(QStringLiteral("Name")).isEmpty(); }));
}

void tst_Database::deletingARowByItsKey()
{
    const Database database = createRegister();
    auto rows = database.query(QStringLiteral("SELECT * FROM Customer ORDER BY ID"));
    // Moves the cursor to ID 2, whose key the delete then takes.
    QVERIFY(rows->findFirst(
        [](const RowSet& row) { return row.text(QStringLiteral("Name")) == "Sean O'Brien"; }));
    QVERIFY(database.deleteRows(QStringLiteral("Customer"), QStringLiteral("ID"),
                                rows->value(QStringLiteral("ID"))));
    // A name that holds a quote is still only a name.
    QVERIFY(database.deleteRows(QStringLiteral("Customer"), QStringLiteral("Name"),
                                QStringLiteral("x' OR '1'='1")));
    // Only ID 2 is gone. The delete by a quoted name matched nothing, leaving 3 rows.
    auto after = database.query(QStringLiteral("SELECT Name FROM Customer ORDER BY ID"));
    QCOMPARE(after->rowCount(), 3);
    QVERIFY(!after->findFirst(
        [](const RowSet& row) { return row.text(QStringLiteral("Name")) == "Sean O'Brien"; }));
}

void tst_Database::textsAreStoredInWholeCharacters_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("plain") << QStringLiteral("Kari ´s") << QStringLiteral("Kari ´s");
    QTest::newRow("emoji") << QStringLiteral("Takk 😀") << QStringLiteral("Takk 😀");
    // A high half followed by a low half forms one character. Alone, or in the reverse order,
    // neither half pairs, and each unpaired half is dropped from what is stored.
    const QChar high(0xD83D);
    const QChar low(0xDE00);
    QTest::newRow("lone high half") << QStringLiteral("Takk ") + high << QStringLiteral("Takk ");
    QTest::newRow("lone low half") << low + QStringLiteral("Takk") << QStringLiteral("Takk");
    QTest::newRow("halves the wrong way round")
        << QStringLiteral("a") + low + high + QStringLiteral("b") << QStringLiteral("ab");
}

void tst_Database::textsAreStoredInWholeCharacters()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    const Database database = createRegister();
    // The text goes in as a bound value and comes back unchanged, apart from unpaired halves.
    QVERIFY(database.execute(QStringLiteral("UPDATE Customer SET Name = ? WHERE ID = 1"), {typed}));
    auto rows = database.query(QStringLiteral("SELECT Name FROM Customer WHERE ID = 1"));
    rows->first();
    QCOMPARE(rows->text(QStringLiteral("Name")), stored);
}

void tst_Database::lockedIsToldApartFromNotADatabase()
{
    const Database database = createRegister();
    {
        // Another program writes, holding out readers too.
        const auto otherProgram = Database::open(database.path());
        // BEGIN EXCLUSIVE followed by a write leaves the other connection holding a lock that
        // keeps readers out too, so even opening the file fails.
        QVERIFY(otherProgram->execute(QStringLiteral("BEGIN EXCLUSIVE")));
        QVERIFY(otherProgram->execute(QStringLiteral("UPDATE Customer SET Name = Name")));
        const auto opened = Database::open(database.path());
        QVERIFY(!opened);
        // isLocked separates this failure from a bad file. The garbage file below must not report
        // it.
        QVERIFY(opened.isLocked());
        QVERIFY2(opened.error().contains(QStringLiteral("is locked by another program")),
                 qPrintable(opened.error()));
        // The register's own, already open connection reports the same lock when it writes.
        const auto written = database.execute(QStringLiteral("UPDATE Customer SET Name = 'x'"));
        QVERIFY(written.isLocked());
        // ROLLBACK releases the lock before both connections close at the end of the scope.
        QVERIFY(otherProgram->execute(QStringLiteral("ROLLBACK")));
    }
    const QString garbage = m_dir.filePath(QStringLiteral("garbage.db"));
    QFile file(garbage);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x': a file as large as one with a header, but with no valid content.
    file.write(QByteArray(4096, 'x'));
    file.close();
    const auto opened = Database::open(garbage);
    QVERIFY(!opened.isLocked());
    QVERIFY2(opened.error().contains(QStringLiteral("is not a database file")), qPrintable(opened.error()));
}

void tst_Database::cuttingAndLineEnds()
{
    const QString emoji = QStringLiteral("😀");
    // left counts UTF-16 units but never splits a surrogate pair. ab plus the emoji is 4 units, so
    // a cut at 3 would halve the pair and drops it whole, while a cut at 4 keeps it.
    QCOMPARE(WholeText::left(QStringLiteral("ab") + emoji, 3), QStringLiteral("ab"));
    QCOMPARE(WholeText::left(QStringLiteral("ab") + emoji, 4), QStringLiteral("ab") + emoji);
    QCOMPARE(WholeText::left(QStringLiteral("abc"), 2), QStringLiteral("ab"));
    // A lone LF and a lone CR each become CRLF, and an existing CRLF is not doubled.
    QCOMPARE(WholeText::withCrLf(QStringLiteral("a\nb\r\nc\rd")), QStringLiteral("a\r\nb\r\nc\r\nd"));
}

void tst_Database::failingStatementCarriesTheDatabaseText()
{
    const Database database = createRegister();
    // The failure text includes the database's own message, here about the missing table.
    const auto missingTable = database.query(QStringLiteral("SELECT * FROM tblNothing"));
    QVERIFY(!missingTable);
    QVERIFY2(missingTable.error().contains(QStringLiteral("no such table")),
             qPrintable(missingTable.error()));
    const auto missingColumn = database.execute(QStringLiteral("UPDATE Customer SET Phone = ?"), {1});
    QVERIFY(!missingColumn);
    // For a missing column, the message names the column.
    QVERIFY2(missingColumn.error().contains(QStringLiteral("Phone")), qPrintable(missingColumn.error()));
}

void tst_Database::transactionRollsBackUnlessCommitted()
{
    const Database database = createRegister();
    {
        // A Transaction destroyed without commit rolls back, so the delete of every row is undone.
        Database::Transaction transaction(database);
        QVERIFY(database.execute(QStringLiteral("DELETE FROM Customer")));
    }
    QCOMPARE(database.query(QStringLiteral("SELECT * FROM Customer"))->rowCount(), 4);
    // A row that fails in the middle of a batch leaves none of the batch.
    const auto batch =
        database.executeForEach(QStringLiteral("INSERT INTO Customer (ID, Name) VALUES (?, ?)"),
                                {{10, "Ny kunde"}, {1, "Duplicate key"}});
    // ID 10 would insert, but ID 1 clashes with the primary key. executeForEach fails and takes
    // the ID 10 row back with it, leaving 4 rows.
    QVERIFY(!batch);
    QCOMPARE(database.query(QStringLiteral("SELECT * FROM Customer"))->rowCount(), 4);
}

void tst_Database::transactionThatCannotBeginWritesNothing()
{
    const Database database = createRegister();
    // Another program is writing the file when the transaction begins.
    const auto other = Database::open(database.path());
    // BEGIN IMMEDIATE plus a write gives the other connection the write lock, so this connection's
    // transaction cannot begin.
    QVERIFY(other->execute(QStringLiteral("BEGIN IMMEDIATE")));
    QVERIFY(other->execute(QStringLiteral("UPDATE Customer SET Name = Name")));
    {
        Database::Transaction transaction(database);
        // begun() holds the outcome of beginning: false, with a message about the lock.
        QVERIFY(!transaction.begun());
        QVERIFY2(transaction.begun().error().contains(QStringLiteral("locked")),
                 qPrintable(transaction.begun().error()));
        // The other program is done: still nothing is written outside the transaction.
        QVERIFY(other->execute(QStringLiteral("COMMIT")));
        // While the failed Transaction lives, statements on its connection fail with the same
        // error as begun(), even after the lock is gone.
        const auto deleted = database.execute(QStringLiteral("DELETE FROM Customer"));
        QVERIFY(!deleted);
        QCOMPARE(deleted.error(), transaction.begun().error());
        QVERIFY(!database.executeForEach(QStringLiteral("INSERT INTO Customer (ID, Name) VALUES (?, ?)"),
                                         {{10, "Ny kunde"}}));
        // commit on a transaction that never began also fails.
        QVERIFY(!transaction.commit());
    }
    // Read through the other connection: all 4 rows remain.
    QCOMPARE(other->query(QStringLiteral("SELECT * FROM Customer"))->rowCount(), 4);
    // Once it ended the connection works again.
    QVERIFY(database.execute(QStringLiteral("DELETE FROM Customer WHERE ID = 1")));
    // The delete made after the Transaction ended removed ID 1, leaving 3.
    QCOMPARE(other->query(QStringLiteral("SELECT * FROM Customer"))->rowCount(), 3);
}

void tst_Database::transactionInsideAnotherJoinsIt()
{
    const Database database = createRegister();
    {
        Database::Transaction outer(database);
        QVERIFY(outer.begun());
        // executeForEach joins the outer transaction instead of committing on its own.
        QVERIFY(database.executeForEach(QStringLiteral("INSERT INTO Customer (ID, Name) VALUES (?, ?)"),
                                        {{10, "Ny kunde"}}));
        // The outer one decides: not committed, nothing stays.
    }
    QCOMPARE(database.query(QStringLiteral("SELECT * FROM Customer"))->rowCount(), 4);
}

void tst_Database::identifiersFromDataAreQuoted()
{
    QCOMPARE(Database::quoteIdentifier(QStringLiteral("CARDIA")), QStringLiteral("\"CARDIA\""));
    // The identifier is wrapped in double quotes, and an inner double quote is doubled.
    QCOMPARE(Database::quoteIdentifier(QStringLiteral("a\"b")), QStringLiteral("\"a\"\"b\""));
    const Database database = createRegister();
    // A name that tries to close the quote and add a condition is treated as one odd column name,
    // which does not exist.
    QCOMPARE(*database.hasColumn(QStringLiteral("Customer"), QStringLiteral("Name\" = 1 OR \"1")), false);
    const auto rows = database.query(QStringLiteral("SELECT * FROM Customer WHERE %1 = ?")
                                         .arg(Database::quoteIdentifier(QStringLiteral("Name"))),
                                     {QStringLiteral("Kari Nordmann")});
    QCOMPARE(rows->rowCount(), 1);
}

void tst_Database::connectionsComeAndGoCleanly()
{
    const QString path = m_dir.filePath(QStringLiteral("shared.db"));
    // Create's connection closes at the end of this statement; only the file is kept.
    QVERIFY(Database::create(path, kSchema));
    // Several windows hold the same file at once; what one writes the others read.
    auto first = Database::open(path);
    auto second = Database::open(path);
    QVERIFY(first && second);
    QVERIFY(
        first->execute(QStringLiteral("INSERT INTO Customer (Name) VALUES (?)"), {QStringLiteral("Ola")}));
    QCOMPARE(second->query(QStringLiteral("SELECT * FROM Customer"))->rowCount(), 1);
    // A moved Database keeps its connection working under the new owner.
    Database moved = std::move(*first);
    QCOMPARE(moved.query(QStringLiteral("SELECT * FROM Customer"))->rowCount(), 1);
    // Each open is destroyed at the end of its iteration. A reused connection name would raise a
    // Qt warning, which fails the test.
    for (int i = 0; i < 50; ++i)
        QVERIFY(Database::open(path));
}

void tst_Database::dayNumbers_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<qint64>("day");
    // Day 0 is the origin row's date, and the last row's date is two days later, hence 2. The two
    // April rows are 14 days apart, as are 38107 and 38093.
    QTest::newRow("origin") << QDate(1899, 12, 30) << qint64(0);
    QTest::newRow("30.04.2004") << QDate(2004, 4, 30) << qint64(38107);
    QTest::newRow("16.04.2004") << QDate(2004, 4, 16) << qint64(38093);
    QTest::newRow("1 January 1900") << QDate(1900, 1, 1) << qint64(2);
}

void tst_Database::dayNumbers()
{
    QFETCH(QDate, date);
    QFETCH(qint64, day);
    // Each row is checked both ways, so fromDate and toDate stay inverse.
    QCOMPARE(DayNumber::fromDate(date), day);
    QCOMPARE(DayNumber::toDate(day), date);
    // isoText writes the day as yyyy-MM-dd followed by a midnight time of 00:00:00.
    QCOMPARE(DayNumber::isoText(day),
             date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"));
}

QTEST_GUILESS_MAIN(tst_Database)
#include "tst_database.moc"
