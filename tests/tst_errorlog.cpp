/*
 * Checks ErrorLog and LoggingPrompt: which prompts reach the error log, in what form, and what
 * stays out. LoggingPrompt wraps the test app's prompt, shows every request through it, and passes
 * some of them to ErrorLog. ErrorLog stamps each line with the clock's time and the caption of the
 * window involved, and masks the texts returned by its third argument. Several tests switch the
 * window language to Norwegian and back, because the shown text and the logged text can differ in
 * language.
 */
#include "TestApp.h"

#include "app/ErrorLog.h"
#include "app/FirstStart.h"
#include "app/LoggingPrompt.h"
#include "app/PayProc_index.h"
#include "app/Startup.h"
#include "app/WindowLanguage.h"
#include "core/Secrets.h"
#include "data/Database.h"
#include "data/SettingsDatabase.h"
#include "orders/ChangeStatus.h"
#include "payment/AmountCheck.h"
#include "payment/PaymentGuard.h"
#include "sources/ExportTarget.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSettings>

namespace {

// Reads the log as lines and returns none when the file cannot be opened. Empty parts, such as the
// one after the final newline, are dropped.
QStringList logLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

class tst_ErrorLog : public QObject {
    Q_OBJECT

private slots:
    void warningsAndErrorsAreLoggedWithTheirWindow();
    void failingDatabaseOpenLeavesOneLineAndNoSecret();
    void norwegianWindowsLogInEnglish();
    void refusalsBelowTheWindowsSpeakBothLanguages();
    void sizeStaysBounded();
    void serversOwnWordsGoToTheLogOnly();
};

void tst_ErrorLog::warningsAndErrorsAreLoggedWithTheirWindow()
{
    TestApp app;
    const QString path = app.context().folder.errorLog();
    // An empty list of secret texts, so nothing is masked here.
    const ErrorLog log(path, app.clock, [] { return QStringList(); });
    LoggingPrompt prompt(app.prompt, log);
    QWidget window;
    window.setObjectName(QStringLiteral("GlobaleSettings"));
    // The prompts name the child widget, yet the log shows the top window's object name.
    auto* box = new QWidget(&window);

    // information and confirm are shown but not logged. The warning, the Critical ask and the
    // failure give the three expected lines.
    prompt.information(box, QStringLiteral("The file was found at:"));
    prompt.confirm(box, QStringLiteral("Would you like to save changes? "));
    // The CR LF inside this text becomes " | " in the log, keeping each entry on one line.
    prompt.warning(box, QStringLiteral("The database of Easy Faktura could not be prepared for VAZ Pay:\r\n"
                                       "database is locked"));
    // With no parent, the log names the program itself as the window.
    prompt.ask(nullptr, {Prompt::Icon::Critical,
                         {},
                         QStringLiteral("The program folder cannot be written"),
                         Prompt::Buttons::Ok});
    // A failure shown as a plain message counts too.
    prompt.failure(box, QStringLiteral("No current record. Please select a Language."));
    // Every request is still shown.
    QCOMPARE(app.prompt.shown().size(), 5);
    // The failure was shown as a plain message, with no icon.
    QCOMPARE(app.prompt.shown().last().icon, Prompt::Icon::None);
    QCOMPARE(
        logLines(path),
        (QStringList{"2026-12-12T10:30:00 [GlobaleSettings] The database of Easy Faktura could not be "
                     "prepared for VAZ Pay: | database is locked",
                     "2026-12-12T10:30:00 [VAZ Pay] The program folder cannot be written",
                     "2026-12-12T10:30:00 [GlobaleSettings] No current record. Please select a Language."}));
    // Group and others may neither read nor write the log.
    QCOMPARE(QFileInfo(path).permissions() &
                 (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
             QFile::Permissions());
}

void tst_ErrorLog::failingDatabaseOpenLeavesOneLineAndNoSecret()
{
    TestApp app;
    const ProgramFolder& folder = app.context().folder;
    // Writes a configured setup, a settings password to the INI file and a merchant ID to the
    // settings database, so secretTexts has two texts to find.
    app.programFolder.writeUserdef(configuredUserdef());
    {
        QSettings ini(folder.settingsFile(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("database/settingsPassword"), QStringLiteral("Tr0ll-og-Troll"));
    }
    QVERIFY(SettingsDatabase::open(folder.settingsDatabase(), {})
                ->saveMerchantAccount(1, true, false, QStringLiteral("MERCH-SECRET-42")));
    const AppSettings settings(folder.settingsFile());
    // The lambda runs when a line is written, so it sees the secrets saved up to then.
    const ErrorLog log(folder.errorLog(), app.clock, [&] { return secretTexts(folder, settings); });
    LoggingPrompt prompt(app.prompt, log);

    // A failure report that quotes the secrets keeps them out of the log.
    prompt.warning(nullptr, QStringLiteral("Login MERCH-SECRET-42 / Tr0ll-og-Troll refused"));
    // Both secrets are written as ***.
    QCOMPARE(logLines(folder.errorLog()),
             QStringList{"2026-12-12T10:30:00 [VAZ Pay] Login *** / *** refused"});
    // Removed, so the next part counts only its own lines.
    QFile::remove(folder.errorLog());

    // The settings database is damaged; the Settings button reports it.
    QFile database(folder.settingsDatabase());
    // Overwritten with 4096 bytes of 'x', so the settings database no longer opens.
    QVERIFY(database.open(QIODevice::WriteOnly | QIODevice::Truncate));
    database.write(QByteArray(4096, 'x'));
    database.close();
    const AppContext context{folder, settings, prompt, app.clock, app.desktop, app.processes};
    // The main window gets the logging prompt through the context, so its messages reach the log.
    const auto mainWindow = startMainWindow(context);
    click(*mainWindow, "cmdGlobalSet");
    // Two prompts have been shown: the earlier warning and the report from the Settings button.
    QCOMPARE(app.prompt.shown().size(), 2);
    const QStringList lines = logLines(folder.errorLog());
    QCOMPARE(lines.size(), 1);
    // The window's caption follows its object name, in quotes. The logged text is exactly the text
    // shown.
    QCOMPARE(lines.first(),
             QStringLiteral("2026-12-12T10:30:00 [PayProc_index \"VAZ Pay\"] ") + app.prompt.texts().last());
    const QByteArray written = [&] {
        QFile file(folder.errorLog());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // The raw bytes are searched too, so neither secret appears anywhere in what was written.
    QVERIFY(!written.contains("Tr0ll-og-Troll"));
    QVERIFY(!written.contains("MERCH-SECRET-42"));
}

void tst_ErrorLog::norwegianWindowsLogInEnglish()
{
    WindowLanguage::use(WindowLanguage::Choice::NorwegianBokmal);
    TestApp app;
    const ProgramFolder& folder = app.context().folder;
    const ErrorLog log(folder.errorLog(), app.clock, [] { return QStringList(); });
    LoggingPrompt prompt(app.prompt, log);
    const AppContext context{folder, app.settings, prompt, app.clock, app.desktop, app.processes};
    SelectedOrder gone;
    gone.source = Source::OwnRegister;
    gone.key = QStringLiteral("0000000099-1");
    gone.referenceText = QStringLiteral("Ref. No.: 0000000099-1");
    gone.databasePath = app.context().ownRegister();
    {
        // The dialog cannot open; its opener, the list, says why.
        QWidget opener;
        opener.setObjectName(QStringLiteral("OperatePayment_1"));
        // Translated while Norwegian is active, so the title is Norwegian, and the log quotes it
        // that way.
        opener.setWindowTitle(QCoreApplication::translate("OperatePayment", "Operate  - Current Source: ") +
                              QStringLiteral("VAZ Pay Processor"));
        ChangeStatus dialog(context, gone, {}, QStringLiteral("Not Paid"), QStringLiteral("notpay.gif"),
                            &opener);
        // No order with that key exists in the register, so the dialog reports that it cannot read
        // the order instead of opening.
        QVERIFY(dialog.unreadable());
        prompt.warning(&opener, *dialog.unreadable());
    }
    WindowLanguage::use(WindowLanguage::Choice::English);
    // The merchant reads Norwegian; support reads English, under the caption
    // the merchant saw.
    QCOMPARE(app.prompt.texts(), QStringList{"Ordre 0000000099-1 kunne ikke leses: No current record"});
    // The text is logged in English, while the caption stays as the merchant saw it.
    QCOMPARE(
        logLines(folder.errorLog()),
        QStringList{"2026-12-12T10:30:00 [OperatePayment_1 \"Ordrer  - nåværende kilde: VAZ Pay Processor\"] "
                    "Order 0000000099-1 could not be read: No current record"});
}

void tst_ErrorLog::refusalsBelowTheWindowsSpeakBothLanguages()
{
    WindowLanguage::use(WindowLanguage::Choice::NorwegianBokmal);
    TestApp app;
    const ProgramFolder& folder = app.context().folder;
    const auto settings = SettingsDatabase::open(folder.settingsDatabase(), {});
    // Two blanks count as no merchant ID, so account 2 is refused.
    QVERIFY(settings->saveMerchantAccount(2, true, false, QStringLiteral("  ")));
    // A file where the program folder would have to be.
    const QString blocker = folder.path(QStringLiteral("blocker.csv"));
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // Each refusal is built while Norwegian is active and paired with a piece of its Norwegian
    // text.
    const QList<std::pair<Message, QString>> refusals{
        {PaymentGuard::account(settings, 2).refusal(), QStringLiteral("brukerstedsnummer for PayPal")},
        {*AmountCheck::refusal(QStringLiteral("SF1"), Money()), QStringLiteral("Beløpet for ordre SF1 er")},
        {*ExportTarget::refusal(folder.errorLog(), app.context()),
         QStringLiteral("en eksport erstatter den aldri")},
        {*FirstStart::prepare(ProgramFolder(blocker + QStringLiteral("/VAZ Pay"))),
         QStringLiteral("kunne ikke opprettes")},
    };
    // Switched to English before logging, so each line must come out in English even though the
    // refusal was built earlier. A Message carries both texts.
    WindowLanguage::use(WindowLanguage::Choice::English);
    const ErrorLog log(folder.errorLog(), app.clock, [] { return QStringList(); });
    LoggingPrompt prompt(app.prompt, log);
    for (const auto& [refusal, norwegian] : refusals) {
        QVERIFY2(refusal.shown().contains(norwegian), qPrintable(refusal.shown()));
        prompt.warning(nullptr, refusal);
    }
    const QStringList lines = logLines(folder.errorLog());
    // One log line per refusal, in order.
    QCOMPARE(lines.size(), refusals.size());
    QVERIFY2(
        lines.at(0).endsWith(QStringLiteral("There is no merchant ID for PayPal. Please enter it in Settings "
                                            "before you send a payment request.")),
        qPrintable(lines.at(0)));
    QVERIFY2(lines.at(1).contains(QStringLiteral("a payment request for 0,00 or less is never sent")),
             qPrintable(lines.at(1)));
    QVERIFY2(lines.at(2).contains(QStringLiteral("an export never replaces it")), qPrintable(lines.at(2)));
    QVERIFY2(lines.at(3).contains(QStringLiteral("could not be created")), qPrintable(lines.at(3)));
}

void tst_ErrorLog::sizeStaysBounded()
{
    TestApp app;
    const QString path = app.context().folder.errorLog();
    const ErrorLog log(path, app.clock, [] { return QStringList(); });
    // 10,000 'Ø' characters take 20,000 bytes in UTF-8, so 400 such lines write about 8 MB and
    // force rotation.
    const QString text(10'000, u'Ø');
    for (int line = 0; line < 400; ++line)
        log.append(QStringLiteral("OperatePayment_2"), text);
    // The log rotates into .1 and no further: .1 holds more than half the limit, and no .2 exists.
    QVERIFY(QFileInfo(path).size() <= ErrorLog::kLimitBytes);
    QVERIFY(QFileInfo(path + QStringLiteral(".1")).size() <= ErrorLog::kLimitBytes);
    QVERIFY(QFileInfo(path + QStringLiteral(".1")).size() > ErrorLog::kLimitBytes / 2);
    QVERIFY(!QFile::exists(path + QStringLiteral(".2")));
    // The newest line is kept whole.
    QVERIFY(logLines(path).last().endsWith(text));
}

void tst_ErrorLog::serversOwnWordsGoToTheLogOnly()
{
    WindowLanguage::use(WindowLanguage::Choice::NorwegianBokmal);
    TestApp app;
    const QString path = app.context().folder.errorLog();
    const ErrorLog log(path, app.clock, [] { return QStringList(); });
    QString shown;
    {
        // While serverWords lives, warnings in the server log category go to the log.
        const ServerWordsInLog serverWords(log);
        // Nobody listens on the port: libpq's own words go to the log, the
        // merchant reads a sentence in the windows' language.
        shown = Database::open(QStringLiteral("postgresql:host=127.0.0.1 port=1 dbname=kasse user=vazpay"))
                    .error();
    }
    WindowLanguage::use(WindowLanguage::Choice::English);
    // The shown sentence is Norwegian and is built from the host, port and database name.
    QCOMPARE(shown,
             QStringLiteral("Registerets server (127.0.0.1:1, database kasse) kan ikke nås. Sjekk at den "
                            "kjører og at denne datamaskinen når den, og prøv igjen."));
    const QStringList lines = logLines(path);
    QCOMPARE(lines.size(), 1);
    // The log line names the server and quotes the library's own text.
    QVERIFY2(lines.first().startsWith(
                 QStringLiteral("2026-12-12T10:30:00 [register's server] 127.0.0.1:1, database kasse: ")),
             qPrintable(lines.first()));
    QVERIFY2(lines.first().contains(QStringLiteral("Connection refused")), qPrintable(lines.first()));
    // Once the route is gone, nothing more reaches the log.
    const QLoggingCategory category(Database::kServerLogCategory);
    qCWarning(category) << "after the route";
    QCOMPARE(logLines(path).size(), 1);
}

VAZPAY_TEST_MAIN(tst_ErrorLog)
#include "tst_errorlog.moc"
