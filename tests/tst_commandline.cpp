#include <QDir>
#include <QFile>
#include <QProcess>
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

} // namespace

class tst_CommandLine : public QObject {
    Q_OBJECT

private slots:
    void helpAndVersionNeedNoDisplay();
    void unknownOptionIsRefused();
    void homeOptionWinsOverTheEnvironment();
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

QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_commandline.moc"
