/*
 * Checks the program folder: its root from VAZPAY_HOME and the paths of its files, what a first
 * start puts in it and with which permissions, and that a first start keeps files that already
 * exist. It also checks how a first start reports an unusable folder, empties a payment page left
 * behind, survives being killed at any moment and deals with incomplete databases. The last test
 * shows that only one running copy holds a folder's lock. VAZPAY_CRASH_CHILD runs program steps as
 * a separate process that can be killed.
 */
#include "TestProgramFolder.h"

#include "app/FirstStart.h"
#include "app/ProgramFolderLock.h"
#include "core/ProgramFolder.h"
#include "data/Database.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class tst_ProgramFolder : public QObject {
    Q_OBJECT

private slots:
    void rootComesFromVazpayHome();
    void firstStartFillsTheFolder();
    void everythingCreatedIsOwnerOnly();
    void existingFilesAreNotOverwritten();
    void unusableFolderIsReported();
    void paymentPageLeftByACrashIsEmptied();
    void firstStartKilledAnywhereLeavesWholeDatabases();
    void incompleteDatabaseIsRebuiltOrReported();
    void oneRunningCopyPerFolder();

private:
    static QString databaseProblem(const QString& path, const QStringList& tables);
};

// What is wrong with a database: a missing table, or nothing.
QString tst_ProgramFolder::databaseProblem(const QString& path, const QStringList& tables)
{
    const auto database = Database::open(path);
    if (!database)
        return database.error();
    for (const QString& table : tables) {
        // The query only shows whether the table exists. Any failure counts as a missing table,
        // and the first missing table is reported.
        if (!database->query(QStringLiteral("SELECT * FROM %1").arg(table)))
            return table + QStringLiteral(" is missing");
    }
    return {};
}

void tst_ProgramFolder::rootComesFromVazpayHome()
{
    qputenv("VAZPAY_HOME", "/srv/merchant/vazpay");
    QCOMPARE(ProgramFolder::defaultRoot(), QStringLiteral("/srv/merchant/vazpay"));
    // An empty VAZPAY_HOME counts as unset: the root falls back to a path under .local/share.
    qputenv("VAZPAY_HOME", "");
    QVERIFY(ProgramFolder::defaultRoot().contains(QStringLiteral("/.local/share/")));

    // The trailing slash on the root is not doubled: "/srv/vaz/" with userdef.txt gives
    // "/srv/vaz/userdef.txt".
    const ProgramFolder folder(QStringLiteral("/srv/vaz/"));
    QCOMPARE(folder.userdefFile(), QStringLiteral("/srv/vaz/userdef.txt"));
    QCOMPARE(folder.templateFile(QStringLiteral("blank.html")),
             QStringLiteral("/srv/vaz/templates/blank.html"));
    QCOMPARE(folder.imageFile(QStringLiteral("okpay.gif")), QStringLiteral("/srv/vaz/image/okpay.gif"));
    QCOMPARE(folder.languageFile(QStringLiteral("Norsk"), QStringLiteral("flag.gif")),
             QStringLiteral("/srv/vaz/Languages/Norsk/flag.gif"));
    QCOMPARE(folder.tutorialIndex(), QStringLiteral("/srv/vaz/tutorial/index.htm"));
}

void tst_ProgramFolder::firstStartFillsTheFolder()
{
    TestProgramFolder program;
    QVERIFY(program.isValid());
    const ProgramFolder& folder = program.folder();
    const QStringList statusPictures{"okpay.gif",      "notpay.gif",   "denpay.gif",       "refpay.gif",
                                     "waitpay.gif",    "nostatus.gif", "firstwarning.gif", "secwarning.gif",
                                     "collection.gif", "shredding.gif"};
    for (const QString& picture : statusPictures)
        QVERIFY2(QFileInfo::exists(folder.imageFile(picture)), qPrintable(picture));
    for (const QString& language : {QStringLiteral("English"), QStringLiteral("Norsk")}) {
        QVERIFY(QFileInfo::exists(folder.languageFile(language, QStringLiteral("flag.gif"))));
        QVERIFY(QFileInfo::exists(folder.languageFile(language, QStringLiteral("lang.txt"))));
    }
    // The tutorial must have real content, not just exist.
    QVERIFY(QFileInfo(folder.tutorialIndex()).size() > 1000);
    QVERIFY(QFileInfo(folder.templatesFolder()).isDir());
    // The waiting page shows that something is going on.
    QFile waiting(folder.templateFile(QStringLiteral("process.html")));
    QVERIFY(waiting.open(QIODevice::ReadOnly));
    QVERIFY(waiting.readAll().contains("animation:turn"));
    // An empty configuration line, so the first start enters setup mode.
    QVERIFY(program.userdefBytes().endsWith(QByteArray(51, '~') + "\r\n"));
}

void tst_ProgramFolder::everythingCreatedIsOwnerOnly()
{
    TestProgramFolder program;
    const auto ownerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const auto ownerOnlyFolder = ownerOnlyFile | QFileDevice::ExeOwner;
    // The mask keeps all nine rwx bits, so any group or other bit fails the check, and so does an
    // execute bit on a plain file.
    const auto permissionMask = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    QCOMPARE(QFileInfo(program.folder().root()).permissions() & permissionMask, ownerOnlyFolder);
    QDirIterator entries(program.folder().root(), QDir::AllEntries | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    int count = 0;
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        QCOMPARE(entry.permissions() & permissionMask, entry.isDir() ? ownerOnlyFolder : ownerOnlyFile);
        ++count;
    }
    // Guards against a walk that finds nothing and so passes its loop without checking anything.
    QVERIFY(count > 20);
}

void tst_ProgramFolder::existingFilesAreNotOverwritten()
{
    TestProgramFolder program;
    const ProgramFolder& folder = program.folder();
    program.writeUserdef(configuredUserdef());
    const QByteArray userdef = program.userdefBytes();
    QFile tutorial(folder.tutorialIndex());
    QVERIFY(tutorial.open(QIODevice::WriteOnly | QIODevice::Truncate));
    tutorial.write("<p>the merchant's own notes</p>");
    tutorial.close();
    QVERIFY(QFile::remove(folder.imageFile(QStringLiteral("okpay.gif"))));

    // A first start over a folder that is already set up returns no failure. It must leave the
    // configured userdef and the edited tutorial byte for byte as they were, and only bring back
    // the removed picture.
    QVERIFY(!FirstStart::prepare(folder));
    QCOMPARE(program.userdefBytes(), userdef);
    QVERIFY(tutorial.open(QIODevice::ReadOnly));
    QCOMPARE(tutorial.readAll(), QByteArray("<p>the merchant's own notes</p>"));
    QVERIFY(QFileInfo::exists(folder.imageFile(QStringLiteral("okpay.gif"))));
}

void tst_ProgramFolder::unusableFolderIsReported()
{
    QTemporaryDir dir;
    // A plain file is used as the parent, so the program folder beneath it cannot be created.
    const QString blocker = dir.filePath(QStringLiteral("taken"));
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QString failure =
        FirstStart::prepare(ProgramFolder(blocker + QStringLiteral("/VAZ Pay")))->english();
    QVERIFY2(failure.contains(QStringLiteral("could not be created")), qPrintable(failure));
}

void tst_ProgramFolder::paymentPageLeftByACrashIsEmptied()
{
    TestProgramFolder program;
    const QString page = program.folder().templateFile(QStringLiteral("blank.html"));
    QFile leftOver(page);
    QVERIFY(leftOver.open(QIODevice::WriteOnly));
    leftOver.write("var vazRecipient = \"kari@nordmann.no\";");
    leftOver.close();
    // The left-over payment page, which still holds a customer's address, gets the blank
    // template's bytes.
    QVERIFY(!FirstStart::prepare(program.folder()));
    QFile empty(program.folder().templateFile(QStringLiteral("blank.htm")));
    QVERIFY(leftOver.open(QIODevice::ReadOnly) && empty.open(QIODevice::ReadOnly));
    QCOMPARE(leftOver.readAll(), empty.readAll());
}

void tst_ProgramFolder::firstStartKilledAnywhereLeavesWholeDatabases()
{
    const QStringList settingsTables{"tblSource", "tblPProvider", "tblCurrency", "tblLang"};
    const QStringList registerTables{"tblCustomer", "tblOrder"};
    // How long a whole first start takes here, to spread the kills over it.
    QTemporaryDir measured;
    QElapsedTimer clock;
    clock.start();
    // One full run, timed, so that each kill can fall anywhere from its start to its end.
    QCOMPARE(QProcess::execute(QStringLiteral(VAZPAY_CRASH_CHILD), {"first-start", measured.path()}), 0);
    const int wholeRunMs = int(clock.elapsed());

    for (int attempt = 0; attempt < 30; ++attempt) {
        QTemporaryDir root;
        const ProgramFolder folder(root.path() + QStringLiteral("/vazpay"));
        QProcess child;
        child.start(QStringLiteral(VAZPAY_CRASH_CHILD), {"first-start", folder.root()});
        QVERIFY(child.waitForStarted());
        // bounded(wholeRunMs + 1) gives 0 to wholeRunMs inclusive, so some kills come before any
        // work and some after a complete run.
        QTest::qSleep(int(QRandomGenerator::global()->bounded(wholeRunMs + 1)));
        child.kill();
        child.waitForFinished();

        // The next start finds whole databases, or builds them.
        QVERIFY(!FirstStart::prepare(folder));
        QCOMPARE(databaseProblem(folder.settingsDatabase(), settingsTables), QString());
        QCOMPARE(databaseProblem(folder.orderDatabase(), registerTables), QString());
        const auto sources = Database::open(folder.settingsDatabase())
                                 ->query(QStringLiteral("SELECT SourcePath FROM tblSource WHERE ID = 1"));
        QCOMPARE(sources->rowCount(), 1);
        // Source 1 must point at this folder's root, compared after native separators are turned
        // into slashes.
        QCOMPARE(QDir::fromNativeSeparators(sources->text(QStringLiteral("SourcePath"))), folder.root());
    }
}

void tst_ProgramFolder::incompleteDatabaseIsRebuiltOrReported()
{
    QTemporaryDir root;
    const ProgramFolder folder(root.path());
    // Left empty by an earlier version that was stopped while creating it.
    QFile(folder.orderDatabase()).open(QIODevice::WriteOnly);
    QVERIFY(!FirstStart::prepare(folder));
    QCOMPARE(databaseProblem(folder.orderDatabase(), {"tblCustomer", "tblOrder"}), QString());

    // One that holds a merchant's customers is never replaced.
    const auto bills = Database::open(folder.orderDatabase());
    QVERIFY(
        bills->execute(QStringLiteral("INSERT INTO tblCustomer (Name, Email) VALUES ('Kari', 'k@x.no')")));
    QVERIFY(bills->execute(QStringLiteral("DROP TABLE tblOrder")));
    // The database now holds a customer and lacks tblOrder, so prepare refuses and names the
    // missing table instead of rebuilding.
    const QString failure = FirstStart::prepare(folder)->english();
    QVERIFY2(failure.contains(QStringLiteral("is incomplete: its table tblOrder is missing")),
             qPrintable(failure));
    // The connection opened before prepare still finds the customer row.
    QCOMPARE(bills->query(QStringLiteral("SELECT * FROM tblCustomer"))->rowCount(), 1);
}

void tst_ProgramFolder::oneRunningCopyPerFolder()
{
    TestProgramFolder program;
    QProcess firstCopy;
    // The child prints "held" once it has taken the lock, and then keeps running.
    firstCopy.start(QStringLiteral(VAZPAY_CRASH_CHILD), {"hold-lock", program.folder().root()});
    QVERIFY(firstCopy.waitForReadyRead(10000));
    QCOMPARE(firstCopy.readAll().trimmed(), QByteArray("held"));

    {
        // Scoped so the refused lock is gone before the first copy is checked: dropping a refused
        // lock leaves the holder running.
        const ProgramFolderLock secondCopy(program.folder());
        QVERIFY(!secondCopy.isHeld());
        QVERIFY(secondCopy.refusal().startsWith(
            QStringLiteral("VAZ Pay is already running on the program folder %1.")
                .arg(program.folder().root())));
    }
    QCOMPARE(firstCopy.state(), QProcess::Running);

    // A copy that crashed leaves its lock behind; the next start takes it.
    firstCopy.kill();
    firstCopy.waitForFinished();
    // A fresh lock is held once the holder has been killed.
    QVERIFY(ProgramFolderLock(program.folder()).isHeld());
}

QTEST_GUILESS_MAIN(tst_ProgramFolder)
#include "tst_programfolder.moc"
