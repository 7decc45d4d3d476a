/*
 * Starts the built program in a separate process and checks its command line: help and version,
 * the language of the help, unknown options, --home winning over the environment, and the three
 * headless jobs (the order export per source, the payment export and the closing PDF). Each test
 * makes its own temporary program folder, mostly a demo folder from DemoProgramFolder::prepare,
 * then runs the program with the display variables removed. It then reads the written CSV or PDF
 * and compares it with what the test works out itself, from the source databases, from the journal
 * through ConversationReader, or through Closing. Exit code 0 means success; the data rows expect
 * 1 or 2 for refused runs; 3 means payments were written but lie out of time order.
 */
#include "CsvReader.h"
#include "DemoProgramFolder.h"
#include "JournalFixture.h"
#include "PdfText.h"

#include "app/FirstStart.h"
#include "core/AppSettings.h"
#include "core/ProgramFolder.h"
#include "data/Database.h"
#include "data/SettingsDatabase.h"
#include "history/Closing.h"
#include "history/ConversationReader.h"
#include "history/PaymentHistoryModel.h"
#include "sources/OperateSource.h"
#include "sources/SourceProgram.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// The installed program as a merchant starts it, headless.
struct Run {
    // Starts the program at once with Qt's offscreen platform. VAZPAY_HOME is always set, to an
    // empty value when no folder is given.
    explicit Run(const QStringList& arguments, const QString& homeVariable = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("VAZPAY_HOME"), homeVariable);
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(VAZPAY_PROGRAM), arguments);
    }
    // A program still running when a test ends, for example after an early failure, is asked to
    // stop, then killed if it has not finished within five seconds.
    ~Run()
    {
        if (process.state() != QProcess::NotRunning) {
            process.terminate();
            if (!process.waitForFinished(5000))
                process.kill();
            process.waitForFinished(5000);
        }
    }
    QProcess process;
};

// The day the demo folders are prepared around; the exports ask for periods of 2026.
const QDate kToday(2026, 12, 12);

// An export as a script runs it: no display at all.
QProcess* startExport(QProcess& process, const QStringList& arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "VAZPAY_HOME"})
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VAZPAY_PROGRAM), arguments);
    return &process;
}

// A file that is missing or cannot be opened reads as empty bytes.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString textOf(const QString& path)
{
    return QString::fromUtf8(bytesOf(path));
}

// Finds the database file of a source by its number. The result of sourceNumbered is dereferenced
// without a check, so the number must name a source. The own register's database lies in the
// program folder; for any other source, the path comes from that source's entry in the settings
// database.
QString databaseOf(const ProgramFolder& folder, int number)
{
    const Source source = *sourceNumbered(number);
    if (source == Source::OwnRegister)
        return folder.orderDatabase();
    const auto settings = SettingsDatabase::open(folder.settingsDatabase(), {});
    return SourceProgram::databaseFile(source, *settings->sourceById(number)->path);
}

// The orders an export of the period holds, read by this test's own
// statement of the rule: each order once, by its order or invoice date (a
// booking by its day of arrival), from FROM's midnight up to, not including,
// the midnight after TO; in the order of their keys.
QStringList keysByDate(const ProgramFolder& folder, int number, const QDate& from, const QDate& to)
{
    // One statement per source number, indexed by number - 1, so only 1 to 4 are valid. Each joins
    // the customer, so an order without a customer row is not counted. A booking counts only when
    // it has an invoice line.
    static const char* const kStatements[] = {
        "SELECT tblOrder.OrderID FROM tblOrder JOIN tblCustomer ON tblCustomer.CustomerID = "
        "tblOrder.CustomerID "
        "WHERE OrderDate >= ? AND OrderDate < ? ORDER BY tblOrder.OrderID",
        "SELECT [Order].OrderID FROM [Order] JOIN Customer ON Customer.CustomerID = [Order].CustomerID WHERE "
        "OrderDate >= ? AND OrderDate < ? ORDER BY [Order].OrderID",
        "SELECT Fakturanr FROM Faktura JOIN Kunde ON Kunde.KundeID = Faktura.KundeID WHERE Fakturadato >= ? "
        "AND "
        "Fakturadato < ? ORDER BY Fakturanr",
        "SELECT Booking.ID FROM Booking JOIN Customer ON Customer.ID = Booking.CustomerID WHERE FromDate >= "
        "? AND "
        "FromDate < ? AND EXISTS (SELECT 1 FROM InvoiceLine WHERE BookingID = Booking.ID) ORDER BY "
        "Booking.ID"};
    // Bound as ISO date text, FROM and the day after TO: November binds 2026-11-01 and 2026-12-01,
    // which gives the half-open range the rule states.
    auto rows = Database::open(databaseOf(folder, number))
                    ->query(QString::fromLatin1(kStatements[number - 1]),
                            {from.toString(Qt::ISODate), to.addDays(1).toString(Qt::ISODate)});
    if (!rows)
        qFatal("%s", qPrintable(rows.error()));
    QStringList keys;
    for (rows->first(); !rows->atEnd(); rows->next())
        keys.append(rows->value(0).toString());
    return keys;
}

// Orders on the edges of November and December: one stamped at the
// midnight between them, one just before it, and a stay across it.
void addOrdersAtAMonthsEnd(const ProgramFolder& folder, int number)
{
    // Source 3 gets no added orders. Source 1 gets one order at midnight and one a second before
    // it; source 2 gets the midnight order, using the lowest customer id so the join finds it;
    // source 4 gets a stay from 29 November to 2 December.
    const auto database = Database::open(databaseOf(folder, number));
    // Any failing statement ends the test run, as a fixture that is only half written would make
    // every later comparison meaningless.
    const auto run = [&database](const QString& sql) {
        if (const auto done = database->execute(sql); !done)
            qFatal("%s", qPrintable(done.error()));
    };
    switch (number) {
    case 1:
        run(QStringLiteral(
            "INSERT INTO tblOrder (OrderNum, OrderID, OrderDate, CustomerID, CurrencyISO, Amount, "
            "PaymentProviderID, PaymentStatusID) VALUES (9000001, 'EDGE-MIDNIGHT', "
            "'2026-12-01 00:00:00', 1, 'NOK', 10, 1, 2), (9000002, 'EDGE-LATE', "
            "'2026-11-30 23:59:59', 1, 'NOK', 10, 1, 2)"));
        break;
    case 2:
        run(QStringLiteral(
            "INSERT INTO [Order] (OrderID, OrderDate, CustomerID, PaymentStatusID, TotalIncTax, "
            "Currency1) SELECT 'EDGE-MIDNIGHT', '2026-12-01 00:00:00', min(CustomerID), 2, 10, "
            "'NOK' FROM Customer"));
        break;
    case 4:
        run(QStringLiteral(
            "INSERT INTO Booking (ID, CustomerID, FromDate, ToDate, AmountPayed, PaymentMethod) "
            "SELECT 900001, min(ID), '2026-11-29', '2026-12-02', 0, 'VAZPay' FROM Customer"));
        // The invoice line is what lets keysByDate count the booking; the booking belongs to
        // November by its FromDate.
        run(QStringLiteral("INSERT INTO InvoiceLine (BookingID, Quantity, Amount, TaxRatePercentage, Name) "
                           "VALUES (900001, 3, 1000, 12, 'Across the month''s end')"));
        break;
    default:
        break;
    }
}

} // namespace

class tst_CommandLine : public QObject {
    Q_OBJECT

private slots:
    void helpAndVersionNeedNoDisplay();
    void helpSpeaksTheLanguageOfTheWindows_data();
    void helpSpeaksTheLanguageOfTheWindows();
    void unknownOptionIsRefused();
    void homeOptionWinsOverTheEnvironment();
    void exportOrdersWithoutADisplay_data();
    void exportOrdersWithoutADisplay();
    void exportRefusesWrongUse_data();
    void exportRefusesWrongUse();
    void monthsThatFollowEachOtherHoldEachOrderOnce_data();
    void monthsThatFollowEachOtherHoldEachOrderOnce();
    void exportNeverReplacesTheProgramsFiles_data();
    void exportNeverReplacesTheProgramsFiles();
    void semicolonsForEuropeanSpreadsheets();
    void exportPaymentsWithoutADisplay();
    void paymentsOutOfTimeOrderAreAllExported();
    void clockAheadHidesNoPaymentFromEitherMonth();
    void exportsAddUpInTheSpreadsheetOfTheirLanguage_data();
    void exportsAddUpInTheSpreadsheetOfTheirLanguage();
    void closingWithoutADisplay();
    void exportWhileTheProgramRuns();
};

// Help and version must print and exit 0 without any display, since neither opens a window.
void tst_CommandLine::helpAndVersionNeedNoDisplay()
{
    for (const char* option : {"--help", "--version"}) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(VAZPAY_PROGRAM), {QString::fromLatin1(option)});
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        const QString output = QString::fromUtf8(process.readAllStandardOutput());
        // The first line of the help names the program by the path it was started with, followed
        // by the three jobs as alternatives.
        if (qstrcmp(option, "--help") == 0) {
            // The two exports and the closing are told apart on one usage line.
            QVERIFY2(
                output.startsWith(QStringLiteral("Usage: %1 [options] [--export-orders SOURCE FROM TO FILE | "
                                                 "--export-payments FROM TO FILE | --closing FROM TO FILE]\n")
                                      .arg(QStringLiteral(VAZPAY_PROGRAM))),
                qPrintable(output));
            QVERIFY(output.contains(QStringLiteral("--home <DIR>")));
            QVERIFY(output.contains(QStringLiteral("--verbose")));
        } else {
            QVERIFY2(output.startsWith(QStringLiteral("vazpay 1.")), qPrintable(output));
        }
    }
}

// Each row gives the desktop's LANG, a ui/language setting (empty for none) and the word the help
// must start with.
void tst_CommandLine::helpSpeaksTheLanguageOfTheWindows_data()
{
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("usage");
    QTest::newRow("English desktop") << "C.UTF-8"
                                     << ""
                                     << "Usage:";
    QTest::newRow("Norwegian desktop") << "nb_NO.UTF-8"
                                       << ""
                                       << "Bruk:";
    QTest::newRow("Norwegian chosen in vazpay.ini") << "C.UTF-8"
                                                    << "nb"
                                                    << "Bruk:";
    QTest::newRow("English chosen on a Norwegian desktop") << "nb_NO.UTF-8"
                                                           << "en"
                                                           << "Usage:";
}

// A setting in the program folder's ini file decides the language of the help; without one, the
// desktop's LANG decides.
void tst_CommandLine::helpSpeaksTheLanguageOfTheWindows()
{
    QFETCH(QString, desktop);
    QFETCH(QString, setting);
    QFETCH(QString, usage);
    QTemporaryDir home;
    // The temporary QSettings writes the value to the file when it is destroyed at the end of the
    // statement, before the program starts.
    if (!setting.isEmpty())
        QSettings(ProgramFolder(home.path()).settingsFile(), QSettings::IniFormat)
            .setValue(QStringLiteral("ui/language"), setting);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LANGUAGE, LC_ALL and LC_MESSAGES are removed because they would take precedence over LANG
    // when the desktop's language is chosen.
    for (const char* name :
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LANG"), desktop);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VAZPAY_PROGRAM),
                  {QStringLiteral("--home"), home.path(), QStringLiteral("--help")});
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 0);
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    QVERIFY2(output.startsWith(usage), qPrintable(output));
    QVERIFY(output.contains(QStringLiteral("--home <DIR>")));
}

// A misspelt --home must be refused with a non-zero exit code and an error naming the option.
// VAZPAY_HOME points at the same folder, so the isEmpty check proves that nothing was created
// there, not even a lock.
void tst_CommandLine::unknownOptionIsRefused()
{
    QTemporaryDir home;
    Run run({QStringLiteral("--homme"), home.path()}, home.path());
    QVERIFY(run.process.waitForFinished(10000));
    QVERIFY(run.process.exitCode() != 0);
    const QString errors = QString::fromUtf8(run.process.readAllStandardError());
    QVERIFY2(errors.contains(QStringLiteral("Unknown option 'homme'")), qPrintable(errors));
    // Nothing was started on any folder.
    QVERIFY(QDir(home.path()).isEmpty());
}

void tst_CommandLine::homeOptionWinsOverTheEnvironment()
{
    QTemporaryDir scratch;
    const QString fromOption = scratch.filePath(QStringLiteral("from option"));
    const QString fromEnvironment = scratch.filePath(QStringLiteral("from environment"));
    Run run({QStringLiteral("--home"), fromOption}, fromEnvironment);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(fromOption + QStringLiteral("/vazpay.lock")), 20000);
    // The lock is taken first; the folder is filled after it.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(fromOption + QStringLiteral("/processset.mdb")), 20000);
    QVERIFY(!QFile::exists(fromEnvironment));
}

// Each source number with the header its CSV must start with.
void tst_CommandLine::exportOrdersWithoutADisplay_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QStringList>("header");
    QTest::newRow("own register") << 1 << QStringList{"Order",  "Date",     "Customer", "Status",
                                                      "Amount", "Currency", "Provider"};
    QTest::newRow("web shop") << 2
                              << QStringList{"Order", "Date", "Customer", "Status", "Amount", "Currency"};
    QTest::newRow("invoicing") << 3
                               << QStringList{"Invoice", "Date", "Customer", "Status", "Contact", "Amount"};
    QTest::newRow("reservations") << 4 << QStringList{"Booking", "From",        "To",      "Customer",
                                                      "Status",  "Left to pay", "Currency"};
}

// Exports one source's orders for the whole of 2026 and compares the keys, in order, with
// keysByDate. The file name holds a comma, a space and a non-ASCII letter.
void tst_CommandLine::exportOrdersWithoutADisplay()
{
    QFETCH(int, source);
    QFETCH(QStringList, header);
    QTemporaryDir home;
    const ProgramFolder folder(home.path());
    QCOMPARE(DemoProgramFolder::prepare(folder, 2026, kToday, {40, 600}), QString());
    const QString csv = home.filePath(QStringLiteral("orders, Æ.csv"));

    QProcess process;
    startExport(process,
                {QStringLiteral("--home"), home.path(), QStringLiteral("--export-orders"),
                 QString::number(source), QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31"), csv});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());

    const auto rows = readCsv(bytesOf(csv));
    QVERIFY(rows);
    QCOMPARE(rows->first(), header);
    // Every row of the list, in its order.
    QStringList keys;
    // Every data row has as many cells as the header; its first cell is the key and its second a
    // date.
    for (qsizetype row = 1; row < rows->size(); ++row) {
        QCOMPARE(rows->at(row).size(), header.size());
        keys.append(rows->at(row).first());
        // Dates as every spreadsheet reads them.
        static const QRegularExpression kIsoDate(
            QStringLiteral(R"(^\d{4}-\d{2}-\d{2}( \d{2}:\d{2}:\d{2})?$)"));
        QVERIFY2(kIsoDate.match(rows->at(row).at(1)).hasMatch(), qPrintable(rows->at(row).at(1)));
    }
    const QStringList expected = keysByDate(folder, source, QDate(2026, 1, 1), QDate(2026, 12, 31));
    // More than ten orders, so the comparison covers more than an almost empty list.
    QVERIFY(expected.size() > 10);
    QCOMPARE(keys, expected);

    // Values as the window shows them: no padding blanks, a booking's state
    // in words, an invoice's amount added up from its lines.
    const QStringList words{"Not Paid", "Partly Paid", "Paid", "Waiting for Auth", "Denied", "Refunded"};
    for (qsizetype row = 1; row < rows->size(); ++row) {
        for (const QString& cell : rows->at(row))
            QCOMPARE(cell, cell.trimmed());
        // For source 4 the fifth cell is the booking's state, which must be one of the words the
        // window shows.
        if (source == 4)
            QVERIFY2(words.contains(rows->at(row).at(4)), qPrintable(rows->at(row).at(4)));
    }
    // For invoicing, the first row's last cell must equal the amount that OperateSource::readOrder
    // adds up for that invoice, as decimal text.
    if (source == 3) {
        const auto invoice = OperateSource::readOrder(
            Source::EasyFaktura, rows->at(1).at(0), DemoProgramFolder::locations(folder).easyFaktura,
            AppSettings(folder.settingsFile()).easyFakturaPassword(), QStringLiteral("NOK"));
        QVERIFY2(invoice, qPrintable(invoice.error()));
        QCOMPARE(rows->at(1).last(), invoice->amount->toDecimalText());
    }
}

// One row per source number, 1 to 4.
void tst_CommandLine::monthsThatFollowEachOtherHoldEachOrderOnce_data()
{
    QTest::addColumn<int>("source");
    for (const int source : {1, 2, 3, 4})
        QTest::newRow(qPrintable(QStringLiteral("source %1").arg(source))) << source;
}

// Adds orders at the edge between November and December, exports each month on its own, and checks
// each export against keysByDate. It then checks that no key appears in both months, and that
// together they hold as many keys as the two months queried as one period.
void tst_CommandLine::monthsThatFollowEachOtherHoldEachOrderOnce()
{
    QFETCH(int, source);
    QTemporaryDir home;
    const ProgramFolder folder(home.path());
    QCOMPARE(DemoProgramFolder::prepare(folder, 2026, kToday, {40, 600}), QString());
    addOrdersAtAMonthsEnd(folder, source);
    QStringList exported;
    for (const auto& [from, to] : {std::pair(QStringLiteral("2026-11-01"), QStringLiteral("2026-11-30")),
                                   std::pair(QStringLiteral("2026-12-01"), QStringLiteral("2026-12-31"))}) {
        const QString csv = home.filePath(from + QStringLiteral(".csv"));
        QProcess process;
        startExport(process, {QStringLiteral("--home"), home.path(), QStringLiteral("--export-orders"),
                              QString::number(source), from, to, csv});
        QVERIFY(process.waitForFinished(60000));
        QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
        const auto rows = readCsv(bytesOf(csv));
        QVERIFY(rows);
        QStringList keys;
        for (qsizetype row = 1; row < rows->size(); ++row)
            keys.append(rows->at(row).first());
        QCOMPARE(keys, keysByDate(folder, source, QDate::fromString(from, Qt::ISODate),
                                  QDate::fromString(to, Qt::ISODate)));
        exported += keys;
    }
    // Each order of the two months once, those on the edge included.
    QCOMPARE(QSet<QString>(exported.begin(), exported.end()).size(), exported.size());
    QCOMPARE(exported.size(), keysByDate(folder, source, QDate(2026, 11, 1), QDate(2026, 12, 31)).size());
    // The midnight order lies in December only. Source 4's stay starts in November and is counted
    // there once, not again in December.
    if (source == 1 || source == 2)
        QCOMPARE(exported.count(QStringLiteral("EDGE-MIDNIGHT")), 1);
    if (source == 4)
        QCOMPARE(exported.count(QStringLiteral("900001")), 1);
}

// Exit code 2 for arguments that are wrong in themselves: a bad source, day or format, FROM after
// TO, a missing file, jobs or options that do not belong together. Exit code 1 for runs that are
// well formed but cannot be carried out: no program folder, a source never located, a folder given
// as the file, a CSV name given for the closing's PDF.
void tst_CommandLine::exportRefusesWrongUse_data()
{
    QTest::addColumn<QStringList>("arguments"); // FILE stands for the file to write
    QTest::addColumn<int>("exitCode");
    const QString orders = QStringLiteral("--export-orders");
    const QString payments = QStringLiteral("--export-payments");
    QTest::newRow("source 5") << QStringList{orders, "5", "2026-01-01", "2026-12-31", "FILE"} << 2;
    QTest::newRow("source word") << QStringList{orders, "shop", "2026-01-01", "2026-12-31", "FILE"} << 2;
    QTest::newRow("no such day") << QStringList{orders, "1", "2026-02-30", "2026-12-31", "FILE"} << 2;
    QTest::newRow("other format") << QStringList{orders, "1", "01.01.2026", "2026-12-31", "FILE"} << 2;
    QTest::newRow("from after to") << QStringList{orders, "1", "2026-12-31", "2026-01-01", "FILE"} << 2;
    QTest::newRow("no file") << QStringList{orders, "1", "2026-01-01"} << 2;
    QTest::newRow("source never located")
        << QStringList{orders, "3", "2026-01-01", "2026-12-31", "FILE"} << 1;
    QTest::newRow("no program folder") << QStringList{orders, "1", "2026-01-01", "2026-12-31", "FILE"} << 1;
    QTest::newRow("payments: no program folder")
        << QStringList{payments, "2026-01-01", "2026-12-31", "FILE"} << 1;
    QTest::newRow("payments: a source too")
        << QStringList{payments, "1", "2026-01-01", "2026-12-31", "FILE"} << 2;
    QTest::newRow("payments: no such day") << QStringList{payments, "2026-02-30", "2026-12-31", "FILE"} << 2;
    QTest::newRow("payments: from after to")
        << QStringList{payments, "2026-12-31", "2026-01-01", "FILE"} << 2;
    QTest::newRow("payments: no file") << QStringList{payments, "2026-01-01", "2026-12-31"} << 2;
    QTest::newRow("both exports") << QStringList{orders, payments, "2026-01-01", "2026-12-31", "FILE"} << 2;
    QTest::newRow("payments: a folder for a file")
        << QStringList{payments, "2026-01-01", "2026-12-31", "FOLDER"} << 1;
    const QString closing = QStringLiteral("--closing");
    QTest::newRow("closing: no program folder")
        << QStringList{closing, "2026-01-01", "2026-12-31", "FILE"} << 1;
    QTest::newRow("closing: a source too")
        << QStringList{closing, "1", "2026-01-01", "2026-12-31", "FILE"} << 2;
    QTest::newRow("closing: no such day") << QStringList{closing, "2026-02-30", "2026-12-31", "FILE"} << 2;
    QTest::newRow("closing: no file") << QStringList{closing, "2026-01-01", "2026-12-31"} << 2;
    QTest::newRow("closing with an export")
        << QStringList{payments, closing, "2026-01-01", "2026-12-31", "FILE"} << 2;
    QTest::newRow("closing: a CSV file for a PDF")
        << QStringList{closing, "2026-01-01", "2026-12-31", "FILE"} << 1;
    QTest::newRow("a separator of another name")
        << QStringList{payments, "--separator", "tab", "2026-01-01", "2026-12-31", "FILE"} << 2;
}

// Every refused run must exit with its code, print something on standard error, and leave the
// existing out.csv exactly as it was.
void tst_CommandLine::exportRefusesWrongUse()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QTemporaryDir home;
    // A folder as a first start leaves it, no source located yet; or a
    // folder that is none.
    const bool programFolder =
        !QString::fromLatin1(QTest::currentDataTag()).endsWith(QLatin1String("no program folder"));
    if (programFolder)
        QVERIFY(!FirstStart::prepare(ProgramFolder(home.path())));
    const QString csv = home.filePath(QStringLiteral("out.csv"));
    {
        QFile old(csv);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("kept\r\n");
    }
    // Only an argument that is exactly FILE or FOLDER is replaced.
    arguments.replaceInStrings(QRegularExpression(QStringLiteral("^FILE$")), csv);
    arguments.replaceInStrings(QRegularExpression(QStringLiteral("^FOLDER$")), home.path());
    QProcess process;
    startExport(process, QStringList{QStringLiteral("--home"), home.path()} + arguments);
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), exitCode);
    const QString errors = QString::fromUtf8(process.readAllStandardError());
    QVERIFY(!errors.isEmpty());
    // A folder that is none is named.
    if (!programFolder)
        QVERIFY2(errors.contains(QStringLiteral("%1 is no VAZ Pay program folder").arg(home.path())),
                 qPrintable(errors));
    QCOMPARE(textOf(csv), QStringLiteral("kept\r\n"));
}

// Targets that the exports must refuse to write: the program's own files, symbolic or hard links
// to them, a source's database, and a file whose name is not a CSV name.
void tst_CommandLine::exportNeverReplacesTheProgramsFiles_data()
{
    QTest::addColumn<QString>("target"); // in the program folder, or a link made to it
    QTest::addColumn<QString>("linkTo"); // empty: no link
    QTest::addColumn<bool>("hardLink");
    QTest::newRow("the payment journal") << "payments.journal"
                                         << "" << false;
    QTest::newRow("the bill register") << "order.mdb"
                                       << "" << false;
    QTest::newRow("the settings file") << "vazpay.ini"
                                       << "" << false;
    QTest::newRow("a link to the bill register") << "outside/register.csv"
                                                 << "order.mdb" << false;
    QTest::newRow("a hard link to the journal") << "outside/journal.csv"
                                                << "payments.journal" << true;
    QTest::newRow("a source's database") << "sources/ShopFactory/sm.mdb"
                                         << "" << false;
    QTest::newRow("a link to a source's database") << "outside/shop.csv"
                                                   << "sources/ShopFactory/sm.mdb" << false;
    QTest::newRow("a file that is no CSV file") << "outside/report.txt"
                                                << "" << false;
}

// Both the payment export and the order export are aimed at each target; each must exit 1 saying
// the file was not written, and the protected file's bytes must stay the same.
void tst_CommandLine::exportNeverReplacesTheProgramsFiles()
{
    QFETCH(QString, target);
    QFETCH(QString, linkTo);
    QFETCH(bool, hardLink);
    QTemporaryDir home;
    const ProgramFolder folder(home.path());
    QCOMPARE(DemoProgramFolder::prepare(folder, 2026, kToday, {40, 600}), QString());
    // Fills the journal so the payment export has payments it could write.
    QCOMPARE(JournalFixture::write(folder.paymentJournal(), {300, 100}, kToday, home.path()), QString());
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral("outside")));
    const QString targetPath = home.filePath(target);
    if (!linkTo.isEmpty()) {
        const QString linked = home.filePath(linkTo);
        // A hard link is made with POSIX link, since QFile::link makes only symbolic links.
        QVERIFY(hardLink ? ::link(QFile::encodeName(linked).constData(),
                                  QFile::encodeName(targetPath).constData()) == 0
                         : QFile::link(linked, targetPath));
    } else if (!QFile::exists(targetPath)) {
        QFile report(targetPath);
        QVERIFY(report.open(QIODevice::WriteOnly));
        report.write("The accountant's own notes\n");
    }
    // For a link, the file that must stay unchanged is the one it points at.
    const QString protectedFile = home.filePath(linkTo.isEmpty() ? target : linkTo);
    const QByteArray before = bytesOf(protectedFile);
    QVERIFY(!before.isEmpty());

    for (const QStringList& exportArguments :
         {QStringList{QStringLiteral("--export-payments"), QStringLiteral("2026-01-01"),
                      QStringLiteral("2026-12-31"), targetPath},
          QStringList{QStringLiteral("--export-orders"), QStringLiteral("1"), QStringLiteral("2026-01-01"),
                      QStringLiteral("2026-12-31"), targetPath}}) {
        QProcess process;
        startExport(process, QStringList{QStringLiteral("--home"), home.path()} + exportArguments);
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 1);
        QVERIFY(process.readAllStandardError().contains("was not written"));
        QCOMPARE(bytesOf(protectedFile), before);
    }
}

// With --separator semicolon, the order export has seven columns, and every amount in the fifth
// cell has a decimal comma and two decimals, for example 1234,50 or -10,00.
void tst_CommandLine::semicolonsForEuropeanSpreadsheets()
{
    QTemporaryDir home;
    const ProgramFolder folder(home.path());
    QCOMPARE(DemoProgramFolder::prepare(folder, 2026, kToday, {40, 600}), QString());
    const QString csv = home.filePath(QStringLiteral("regnskap.csv"));
    QProcess process;
    startExport(process, {QStringLiteral("--home"), home.path(), QStringLiteral("--separator"),
                          QStringLiteral("semicolon"), QStringLiteral("--export-orders"), QStringLiteral("1"),
                          QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31"), csv});
    QVERIFY(process.waitForFinished(60000));
    QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
    const auto rows = readCsv(bytesOf(csv), u';');
    QVERIFY(rows);
    QCOMPARE(rows->first().size(), 7);
    // Amounts with a decimal comma, as a Norwegian spreadsheet reads them.
    static const QRegularExpression kAmount(QStringLiteral(R"(^-?\d+,\d{2}$)"));
    for (qsizetype row = 1; row < rows->size(); ++row)
        QVERIFY2(kAmount.match(rows->at(row).at(4)).hasMatch(), qPrintable(rows->at(row).at(4)));
    QCOMPARE(rows->size() - 1, keysByDate(folder, 1, QDate(2026, 1, 1), QDate(2026, 12, 31)).size());
}

// Exports ten days of payments and compares each row's time and reference, in order, with what
// ConversationReader reads from the journal with the same filter.
void tst_CommandLine::exportPaymentsWithoutADisplay()
{
    QTemporaryDir home;
    const ProgramFolder folder(home.path());
    QCOMPARE(DemoProgramFolder::prepare(folder, 2026, kToday, {40, 600}), QString());
    QCOMPARE(JournalFixture::write(folder.paymentJournal(), {3000, 100}, kToday, home.path()), QString());
    const QString csv = home.filePath(QStringLiteral("betalinger, Æ.csv"));

    QProcess process;
    startExport(process, {QStringLiteral("--home"), home.path(), QStringLiteral("--export-payments"),
                          QStringLiteral("2026-12-01"), QStringLiteral("2026-12-10"), csv});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());

    const auto rows = readCsv(bytesOf(csv));
    QVERIFY(rows);
    // The CSV's columns are indexed by PaymentHistoryModel's column numbers, so the export follows
    // the model's column order.
    QCOMPARE(rows->first().size(), 10);
    QCOMPARE(rows->first().first(), QStringLiteral("Time"));
    // Every conversation of the ten days, newest first, as the history reads them.
    QStringList expected;
    // The callback adds each batch's conversations to expected in the order the reader delivers
    // them.
    ConversationReader::read(folder.paymentJournal(), {QDate(2026, 12, 1), QDate(2026, 12, 10), {}, {}, {}},
                             {}, [&expected](QList<PaymentConversation>&& batch) {
                                 for (const auto& conversation : batch)
                                     expected.append(
                                         conversation.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
                                         u' ' + conversation.reference);
                                 return true;
                             });
    QStringList written;
    for (qsizetype row = 1; row < rows->size(); ++row)
        written.append(rows->at(row).at(PaymentHistoryModel::Time) + u' ' +
                       rows->at(row).at(PaymentHistoryModel::Reference));
    // Exactly 1000 conversations of the fixture lie in these ten days, newest first: the first row
    // is from 10 December and the last from 1 December.
    QCOMPARE(written.size(), 1000);
    QCOMPARE(written, expected);
    QVERIFY(written.first().startsWith(QStringLiteral("2026-12-10 ")));
    QVERIFY(written.last().startsWith(QStringLiteral("2026-12-01 ")));
}

// Appends twelve declined conversations, one per day of December, but stamps day 3 as 20 November.
// That line then lies out of time order in the journal. The export must still write every December
// conversation, newest first and without SF3, and exit 3.
void tst_CommandLine::paymentsOutOfTimeOrderAreAllExported()
{
    QTemporaryDir home;
    const ProgramFolder folder(home.path());
    QCOMPARE(DemoProgramFolder::prepare(folder, 2026, kToday, {40, 600}), QString());
    // Twelve conversations of December; after the second, the computer's
    // clock stood a week behind for one of them.
    const PaymentJournal journal(folder.paymentJournal());
    QStringList references;
    for (int day = 1; day <= 12; ++day) {
        PaymentJournal::Entry entry;
        entry.id = PaymentJournal::newId();
        entry.time = QDateTime(QDate(2026, 12, day), QTime(10, 0));
        if (day == 3)
            entry.time = QDateTime(QDate(2026, 11, 20), QTime(10, 0));
        entry.context = Context::SalesManager;
        entry.reference = QStringLiteral("SF%1").arg(day);
        entry.outcome = PaymentJournal::Outcome::Unauthorised;
        entry.sent = true;
        QVERIFY(!journal.append(entry));
        // Prepending turns the order of the days into newest first, as the export writes them.
        if (day != 3)
            references.prepend(entry.reference);
    }
    const QString csv = home.filePath(QStringLiteral("desember.csv"));
    QProcess process;
    startExport(process, {QStringLiteral("--home"), home.path(), QStringLiteral("--export-payments"),
                          QStringLiteral("2026-12-01"), QStringLiteral("2026-12-31"), csv});
    QVERIFY(process.waitForFinished(60000));
    // Written whole, and said not to be in the order of time.
    QCOMPARE(process.exitCode(), 3);
    QVERIFY(process.readAllStandardError().contains("out of time order"));
    const auto rows = readCsv(bytesOf(csv));
    QVERIFY(rows);
    QStringList written;
    for (qsizetype row = 1; row < rows->size(); ++row)
        written.append(rows->at(row).at(PaymentHistoryModel::Reference));
    QCOMPARE(written, references);
}

// Writes the journal's lines by hand, opening it WriteOnly so the demo's journal is replaced,
// which lets the test put the lines in any order. Each month's export must exit 3, and its rows
// that were accepted and recorded must be exactly that month's payments. October, which lies far
// from the disorder, must export with exit code 0.
void tst_CommandLine::clockAheadHidesNoPaymentFromEitherMonth()
{
    QTemporaryDir home;
    const ProgramFolder folder(home.path());
    QCOMPARE(DemoProgramFolder::prepare(folder, 2026, kToday, {40, 600}), QString());
    // A November payment; then two accepted while the desk's clock stood a
    // month ahead; then, the clock put right, a busy end of November; then
    // December. A line out of time order in 2025 lies before them all.
    QFile file(folder.paymentJournal());
    QVERIFY(file.open(QIODevice::WriteOnly));
    const auto write = [&file](const QString& reference, const QDateTime& time, qint64 cents,
                               const QList<PaymentJournal::Outcome>& outcomes) {
        PaymentJournal::Entry entry;
        entry.id = PaymentJournal::newId();
        entry.time = time;
        entry.context = Context::SalesManager;
        entry.reference = reference;
        entry.provider = QStringLiteral("Nets");
        entry.request = {QStringLiteral("Kari"), {}, Money::fromCents(cents), QStringLiteral("NOK"), {}};
        entry.sent = true;
        for (const PaymentJournal::Outcome outcome : outcomes) {
            entry.outcome = outcome;
            file.write(PaymentJournal::lineOf(entry));
        }
    };
    const QList<PaymentJournal::Outcome> accepted{PaymentJournal::Outcome::Sent,
                                                  PaymentJournal::Outcome::Authorised,
                                                  PaymentJournal::Outcome::Recorded};
    // The 2025 lines are written later day first, so they are out of time order well before all
    // the others.
    write(QStringLiteral("SF-2025-late"), QDateTime(QDate(2025, 6, 2), QTime(9, 0)), 100, accepted);
    write(QStringLiteral("SF-2025-early"), QDateTime(QDate(2025, 5, 1), QTime(9, 0)), 100, accepted);
    write(QStringLiteral("SF-nov"), QDateTime(QDate(2026, 11, 10), QTime(9, 0)), 50000, accepted);
    for (const QString& ahead : {QStringLiteral("SF-ahead-1"), QStringLiteral("SF-ahead-2")})
        write(ahead, QDateTime(QDate(2026, 12, 3), QTime(11, 0)), 175000, accepted);
    // 1200 declined attempts every ten minutes from 20 November 08:00; the last one falls on 28
    // November at 15:50, after the two lines stamped 3 December.
    for (int line = 0; line < 1200; ++line)
        write(QStringLiteral("SF-busy-%1").arg(line),
              QDateTime(QDate(2026, 11, 20), QTime(8, 0)).addSecs(line * 600), 1000,
              {PaymentJournal::Outcome::Sent, PaymentJournal::Outcome::Unauthorised});
    write(QStringLiteral("SF-dec"), QDateTime(QDate(2026, 12, 10), QTime(9, 0)), 20000, accepted);
    file.close();

    struct Month {
        const char* from;
        const char* to;
        QStringList accepted;
    };
    for (const Month& month : {Month{"2026-11-01", "2026-11-30", {"SF-nov"}},
                               Month{"2026-12-01", "2026-12-31", {"SF-ahead-1", "SF-ahead-2", "SF-dec"}}}) {
        const QString csv = home.filePath(QStringLiteral("%1.csv").arg(QLatin1String(month.from)));
        QProcess process;
        startExport(process, {QStringLiteral("--home"), home.path(), QStringLiteral("--export-payments"),
                              QLatin1String(month.from), QLatin1String(month.to), csv});
        QVERIFY(process.waitForFinished(60000));
        // Each month says that lines lie out of time order: the merchant
        // looks for the two the clock put in the wrong one.
        QCOMPARE(process.exitCode(), 3);
        QVERIFY(process.readAllStandardError().contains("out of time order"));
        const auto rows = readCsv(bytesOf(csv));
        QVERIFY(rows);
        QStringList taken;
        for (qsizetype row = 1; row < rows->size(); ++row) {
            if (rows->at(row).at(PaymentHistoryModel::Outcome) == QLatin1String("accepted and recorded"))
                taken.append(rows->at(row).at(PaymentHistoryModel::Reference));
        }
        // Sorted, because the test checks which accepted references are in each month, not the
        // order they were written in.
        std::sort(taken.begin(), taken.end());
        QCOMPARE(taken, month.accepted);
    }

    // A month far from any disorder is exported without a word of it.
    const QString october = home.filePath(QStringLiteral("oktober.csv"));
    QProcess process;
    startExport(process, {QStringLiteral("--home"), home.path(), QStringLiteral("--export-payments"),
                          QStringLiteral("2026-10-01"), QStringLiteral("2026-10-31"), october});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
}

void tst_CommandLine::exportsAddUpInTheSpreadsheetOfTheirLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QChar>("separator");
    QTest::newRow("English windows") << "en" << QStringList() << QChar(u',');
    QTest::newRow("Norwegian windows") << "nb" << QStringList() << QChar(u';');
    QTest::newRow("Norwegian windows, semicolons chosen")
        << "nb" << QStringList{"--separator", "semicolon"} << QChar(u';');
    QTest::newRow("English windows, commas chosen")
        << "en" << QStringList{"--separator", "comma"} << QChar(u',');
}

// Writes four declined payments of 3 043,52, 1,00, 1 234 567,89 and 0,99 NOK, which add up to 1
// 237 613,40. Both exports must then add up to the same sum in cents, whether the file is read by
// the CSV format's own rules or as the spreadsheet of that language reads it.
void tst_CommandLine::exportsAddUpInTheSpreadsheetOfTheirLanguage()
{
    QFETCH(QString, language);
    QFETCH(QStringList, options);
    QFETCH(QChar, separator);
    QTemporaryDir home;
    const ProgramFolder folder(home.path());
    QCOMPARE(DemoProgramFolder::prepare(folder, 2026, kToday, {40, 600}), QString());
    QSettings(folder.settingsFile(), QSettings::IniFormat).setValue(QStringLiteral("ui/language"), language);
    // Payments of amounts with øre and thousands.
    const PaymentJournal journal(folder.paymentJournal());
    const QList<qint64> paid{304352, 100, 123456789, 99};
    for (const qint64 cents : paid) {
        PaymentJournal::Entry entry;
        entry.id = PaymentJournal::newId();
        entry.time = QDateTime(kToday, QTime(10, 0));
        entry.context = Context::SalesManager;
        entry.reference = QStringLiteral("SF%1").arg(cents);
        entry.request = {QStringLiteral("Kari"), {}, Money::fromCents(cents), QStringLiteral("NOK"), {}};
        entry.outcome = PaymentJournal::Outcome::Unauthorised;
        QVERIFY(!journal.append(entry));
    }
    // The spreadsheet of the windows' language, with its import as it comes.
    const QLocale spreadsheet(language == QLatin1String("nb")
                                  ? QLocale(QLocale::NorwegianBokmal, QLocale::Norway)
                                  : QLocale(QLocale::English, QLocale::UnitedStates));
    const QString from = kToday.addDays(-30).toString(Qt::ISODate);
    const QString to = kToday.toString(Qt::ISODate);
    struct Export {
        QStringList command;
        QStringList amountCaptions;
    };
    // The amount column is looked up by its English or Norwegian caption, because the header
    // follows the windows' language.
    for (const Export& run : {Export{{"--export-payments", from, to}, {"Amount", "Beløp"}},
                              Export{{"--export-orders", "1", from, to}, {"Amount", "Beløp"}}}) {
        const QString csv = home.filePath(QStringLiteral("export.csv"));
        QFile::remove(csv);
        QProcess process;
        startExport(process, QStringList{"--home", home.path()} + options + run.command + QStringList{csv});
        QVERIFY(process.waitForFinished(60000));
        QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
        // What the file holds, read by the format's own rules...
        const auto rows = readCsv(bytesOf(csv), separator);
        QVERIFY(rows && rows->size() > 1);
        qsizetype column = -1;
        for (const QString& caption : run.amountCaptions)
            column = std::max(column, rows->first().indexOf(caption));
        QVERIFY2(column >= 0, qPrintable(rows->first().join(u'|')));
        Money written;
        for (qsizetype row = 1; row < rows->size(); ++row)
            written =
                written + *Money::fromDecimalText(QString(rows->at(row).at(column)).replace(u',', u'.'));
        // ...is what the spreadsheet adds up, to the øre.
        const QList<QStringList> cells = readAsCalcDoes(bytesOf(csv));
        QCOMPARE(cells.size(), rows->size());
        double summed = 0;
        for (qsizetype row = 1; row < cells.size(); ++row) {
            QCOMPARE(cells.at(row).size(), rows->at(row).size());
            const auto number = spreadsheetNumber(cells.at(row).at(column), spreadsheet);
            QVERIFY2(number, qPrintable(cells.at(row).at(column)));
            summed += *number;
        }
        // Both sums are rounded to whole cents, so the float arithmetic of the spreadsheet's sum
        // does not matter.
        QCOMPARE(qRound64(summed * 100), qRound64(written.toDecimalText().toDouble() * 100));
    }
}

// Writes the closing from the command line twice: first from a Norwegian desktop, then with
// Norwegian chosen in the ini file on an English desktop. Both times the PDF's text must be
// Norwegian.
void tst_CommandLine::closingWithoutADisplay()
{
    QTemporaryDir home;
    const ProgramFolder folder(home.path());
    QCOMPARE(DemoProgramFolder::prepare(folder, 2026, kToday, {40, 600}), QString());
    QCOMPARE(JournalFixture::write(folder.paymentJournal(), {3000, 100}, kToday, home.path()), QString());
    const QString pdf = home.filePath(QStringLiteral("oppgjør, desember.pdf"));

    // From a Norwegian desktop: the closing in its language and locale.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Every variable that could override LANG for messages, numbers or times is removed, so LANG
    // alone decides.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "VAZPAY_HOME", "LANGUAGE",
                             "LC_ALL", "LC_MESSAGES", "LC_NUMERIC", "LC_TIME"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("nb_NO.UTF-8"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VAZPAY_PROGRAM),
                  {QStringLiteral("--home"), home.path(), QStringLiteral("--closing"),
                   QStringLiteral("2026-12-01"), QStringLiteral("2026-12-10"), pdf});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());

    QString text = pdfText(pdf);
    // No-break and narrow no-break spaces become plain spaces, so they compare with the amounts
    // built below.
    text.replace(QChar(0xa0), u' ').replace(QChar(0x202f), u' ');
    QVERIFY2(text.contains(QStringLiteral("Oppgjør 01.12.2026 – 10.12.2026")), qPrintable(text.left(2000)));
    // Each currency's total as the journal holds it, on a line of its own.
    const auto closing = Closing::read(ConversationSource::journal(folder.paymentJournal()),
                                       {QDate(2026, 12, 1), QDate(2026, 12, 10), {}, {}, {}});
    QVERIFY(closing);
    const CurrencyTotals totals = closing->acceptedTotals();
    QVERIFY(!totals.isEmpty());
    // toDisplayText follows the default locale, so it is set to Norwegian for the amounts and put
    // back to C afterwards.
    QLocale::setDefault(QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
    for (auto total = totals.begin(); total != totals.end(); ++total) {
        const QString amount =
            total.value().toDisplayText().replace(QChar(0xa0), u' ').replace(QChar(0x202f), u' ');
        // A currency's total line: the currency code, "Sum", one token for the count, then the
        // amount, on a line of its own.
        const QRegularExpression line(
            QStringLiteral("\\n\\s*%1\\s+Sum\\s+\\S+\\s+%2\\n")
                .arg(QRegularExpression::escape(total.key()), QRegularExpression::escape(amount)));
        QVERIFY2(text.contains(line), qPrintable(total.key() + u' ' + amount));
    }
    QLocale::setDefault(QLocale::c());
    // Every accepted payment of the period is listed once.
    for (const PaymentConversation& payment : closing->payments)
        QCOMPARE(text.count(payment.reference), 1);

    // Norwegian windows on an English desktop: Norwegian words, and dates
    // and amounts as Norway writes them.
    QSettings(folder.settingsFile(), QSettings::IniFormat).setValue(QStringLiteral("ui/language"), "nb");
    // The same process object is started again after its first run finished, and writes over the
    // same PDF.
    environment.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VAZPAY_PROGRAM),
                  {QStringLiteral("--home"), home.path(), QStringLiteral("--closing"),
                   QStringLiteral("2026-12-01"), QStringLiteral("2026-12-10"), pdf});
    QVERIFY(process.waitForFinished(60000));
    QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
    text = pdfText(pdf);
    QVERIFY2(text.contains(QStringLiteral("Oppgjør 01.12.2026 – 10.12.2026")), qPrintable(text.left(2000)));
    // No English month format may appear in the dates.
    QVERIFY2(!text.contains(QStringLiteral("Dec 2026")), qPrintable(text.left(2000)));
}

// With the program running and holding its lock, a headless export of source 2 and a payment
// export must both succeed, and the program must still be running afterwards.
void tst_CommandLine::exportWhileTheProgramRuns()
{
    QTemporaryDir home;
    const ProgramFolder folder(home.path());
    QCOMPARE(DemoProgramFolder::prepare(folder, 2026, kToday, {40, 600}), QString());
    Run program({QStringLiteral("--home"), home.path()});
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(home.filePath(QStringLiteral("vazpay.lock"))), 20000);

    const QString csv = home.filePath(QStringLiteral("shop.csv"));
    QProcess process;
    startExport(process,
                {QStringLiteral("--home"), home.path(), QStringLiteral("--export-orders"),
                 QStringLiteral("2"), QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31"), csv});
    QVERIFY(process.waitForFinished(60000));
    QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
    QVERIFY(readCsv(bytesOf(csv)));

    const QString payments = home.filePath(QStringLiteral("payments.csv"));
    startExport(process, {QStringLiteral("--home"), home.path(), QStringLiteral("--export-payments"),
                          QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31"), payments});
    QVERIFY(process.waitForFinished(60000));
    QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
    QVERIFY(readCsv(bytesOf(payments)));
    QCOMPARE(program.process.state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_commandline.moc"
