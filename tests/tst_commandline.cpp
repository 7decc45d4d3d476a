#include "CsvReader.h"
#include "DemoProgramFolder.h"
#include "JournalFixture.h"

#include "core/ProgramFolder.h"
#include "data/Database.h"
#include "data/SettingsDatabase.h"
#include "history/ConversationReader.h"
#include "sources/OperateSource.h"
#include "sources/SourceProgram.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The installed program as a merchant starts it, headless.
struct Run {
    explicit Run(const QStringList& arguments, const QString& homeVariable = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("VAZPAY_HOME"), homeVariable);
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(VAZPAY_PROGRAM), arguments);
    }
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

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString textOf(const QString& path)
{
    return QString::fromUtf8(bytesOf(path));
}

// The first column of every row of the source's Show All list, read as the
// operate window reads it.
QStringList listedKeys(const ProgramFolder& folder, int number, const QDate& from, const QDate& to)
{
    const Source source = *sourceNumbered(number);
    QString file = folder.orderDatabase();
    if (source != Source::OwnRegister) {
        const auto settings = SettingsDatabase::open(folder.settingsDatabase(), {});
        file = SourceProgram::databaseFile(source, *settings->sourceById(number)->path);
    }
    const auto statement = OperateSource::statement(source, {from, to}, 0, file, QStringLiteral("NOK"));
    auto rows = Database::open(file)->query(statement->sql, statement->values);
    QStringList keys;
    for (rows->first(); !rows->atEnd(); rows->next())
        keys.append(rows->value(0).toString());
    return keys;
}

} // namespace

class tst_CommandLine : public QObject {
    Q_OBJECT

private slots:
    void helpAndVersionNeedNoDisplay();
    void unknownOptionIsRefused();
    void homeOptionWinsOverTheEnvironment();
    void exportOrdersWithoutADisplay_data();
    void exportOrdersWithoutADisplay();
    void exportRefusesWrongUse_data();
    void exportRefusesWrongUse();
    void exportPaymentsWithoutADisplay();
    void exportWhileTheProgramRuns();
};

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
        if (qstrcmp(option, "--help") == 0) {
            QVERIFY2(output.contains(QStringLiteral("Usage:")), qPrintable(output));
            QVERIFY(output.contains(QStringLiteral("--home <DIR>")));
            QVERIFY(output.contains(QStringLiteral("--verbose")));
        } else {
            QVERIFY2(output.startsWith(QStringLiteral("vazpay 1.")), qPrintable(output));
        }
    }
}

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

void tst_CommandLine::exportOrdersWithoutADisplay_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QStringList>("header");
    QTest::newRow("own register") << 1 << QStringList{"OrderID",          "OrderDate", "Name",
                                                      "PaymentStatusID",  "Amount",    "CurrencyISO",
                                                      "PaymentProviderID"};
    QTest::newRow("web shop") << 2 << QStringList{"OrderID",         "OrderDate",   "Name",
                                                  "PaymentStatusID", "TotalIncTax", "Currency1"};
    QTest::newRow("invoicing") << 3 << QStringList{"Fakturanr", "Fakturadato", "KundeNavn", "Status"};
    QTest::newRow("reservations") << 4 << QStringList{"ID",   "FromDate",  "ToDate",  "CustomerName",
                                                      "Word", "RestToPay", "Currency"};
}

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
    for (qsizetype row = 1; row < rows->size(); ++row) {
        QCOMPARE(rows->at(row).size(), header.size());
        keys.append(rows->at(row).first());
        // Dates in ISO 8601.
        static const QRegularExpression kIsoDate(
            QStringLiteral(R"(^\d{4}-\d{2}-\d{2}(T\d{2}:\d{2}:\d{2})?$)"));
        QVERIFY2(kIsoDate.match(rows->at(row).at(1)).hasMatch(), qPrintable(rows->at(row).at(1)));
    }
    const QStringList listed = listedKeys(folder, source, QDate(2026, 1, 1), QDate(2026, 12, 31));
    QVERIFY(listed.size() > 10);
    QCOMPARE(keys, listed);
}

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
    QTest::newRow("folder never set up") << QStringList{orders, "3", "2026-01-01", "2026-12-31", "FILE"} << 1;
    QTest::newRow("payments: a source too")
        << QStringList{payments, "1", "2026-01-01", "2026-12-31", "FILE"} << 2;
    QTest::newRow("payments: no such day") << QStringList{payments, "2026-02-30", "2026-12-31", "FILE"} << 2;
    QTest::newRow("payments: from after to")
        << QStringList{payments, "2026-12-31", "2026-01-01", "FILE"} << 2;
    QTest::newRow("payments: no file") << QStringList{payments, "2026-01-01", "2026-12-31"} << 2;
    QTest::newRow("both exports") << QStringList{orders, payments, "2026-01-01", "2026-12-31", "FILE"} << 2;
    QTest::newRow("payments: a folder for a file")
        << QStringList{payments, "2026-01-01", "2026-12-31", "FOLDER"} << 1;
}

void tst_CommandLine::exportRefusesWrongUse()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QTemporaryDir home;
    // A folder as a first start leaves it: no source located yet.
    const QString csv = home.filePath(QStringLiteral("out.csv"));
    {
        QFile old(csv);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("kept\r\n");
    }
    arguments.replaceInStrings(QRegularExpression(QStringLiteral("^FILE$")), csv);
    arguments.replaceInStrings(QRegularExpression(QStringLiteral("^FOLDER$")), home.path());
    QProcess process;
    startExport(process, QStringList{QStringLiteral("--home"), home.path()} + arguments);
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), exitCode);
    QVERIFY(!process.readAllStandardError().isEmpty());
    QCOMPARE(textOf(csv), QStringLiteral("kept\r\n"));
}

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
    QCOMPARE(rows->first().size(), 10);
    QCOMPARE(rows->first().first(), QStringLiteral("Time"));
    // Every conversation of the ten days, newest first, as the history reads them.
    QStringList expected;
    ConversationReader::read(folder.paymentJournal(), {QDate(2026, 12, 1), QDate(2026, 12, 10), {}, {}, {}},
                             {}, [&expected](QList<PaymentConversation>&& batch) {
                                 for (const auto& conversation : batch)
                                     expected.append(conversation.time.toString(Qt::ISODate) + u' ' +
                                                     conversation.reference);
                                 return true;
                             });
    QStringList written;
    for (qsizetype row = 1; row < rows->size(); ++row)
        written.append(rows->at(row).at(0) + u' ' + rows->at(row).at(2));
    QCOMPARE(written.size(), 1000);
    QCOMPARE(written, expected);
    QVERIFY(written.first().startsWith(QStringLiteral("2026-12-10T")));
    QVERIFY(written.last().startsWith(QStringLiteral("2026-12-01T")));
}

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
