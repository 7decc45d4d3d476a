/*
 * Drives the mail settings window in widget tests, each slot building its own TestApp and
 * SharedState with a configured user definition. fillIn types the server fields, and the buttons
 * are then pressed as a user would. The test send goes to a local MailSink, whose refusal text and
 * received messages are read back. Saving is checked against the application's settings and
 * against every file under the program folder. initTestCase must run first, because pointing the
 * session bus at a socket that does not exist is what leaves the save test without a keyring.
 */
#include "MailSink.h"
#include "TestApp.h"

#include "core/AppSettings.h"
#include "core/ProgramFolder.h"
#include "core/SharedState.h"
#include "settings/GlobaleSettings.h"
#include "settings/MailSettings.h"

#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QSpinBox>
#include <QTest>

class tst_MailSettings : public QObject {
    Q_OBJECT

private slots:
    // Runs once before every other slot, so the keyring stays unreachable for the whole run.
    void initTestCase();
    void testMailShowsTheSettingsWork();
    void settingsAreKeptAndThePasswordNeverInAFile();
    void openedFromTheSettingsWindow();

private:
    // The merchant fills in the sink's address and login.
    void fillIn(QWidget& window, int port, const QString& password);
    // Test results, save results and failures all end up in this one label, so it is read both for
    // comparisons and as failure text.
    QString status(const QWidget& window) const { return child<QLabel>(window, "lblMailStatus")->text(); }
};

void tst_MailSettings::initTestCase()
{
    // No desktop keyring here: the session bus leads nowhere.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/vazpay-test-bus");
}

void tst_MailSettings::fillIn(QWidget& window, int port, const QString& password)
{
    // Loopback host, so the test send reaches the local sink and not a real server.
    type(window, "txtMailHost", QStringLiteral("127.0.0.1"));
    child<QSpinBox>(window, "txtMailPort")->setValue(port);
    auto* security = child<QComboBox>(window, "cboMailSecurity");
    // Picks the entry by its stored data, not its position, so reordering the combo's items does
    // not change which security is chosen.
    security->setCurrentIndex(security->findData(int(MailServer::Security::None)));
    // Uses the sink's own user name, so only the password decides whether the login is accepted.
    type(window, "txtMailUser", MailSink::kUser);
    type(window, "txtMailPassword", password);
}

void tst_MailSettings::testMailShowsTheSettingsWork()
{
    TestApp app;
    SharedState state;
    state.userdef = configuredUserdef();
    MailSink sink;
    MailSettings window(app.context(), state);
    window.show();

    // A wrong password is said as the mail server said it.
    fillIn(window, sink.port(), QStringLiteral("feil"));
    click(window, "cmdMailTest");
    // The button is disabled while a send runs, so its return to enabled marks the end of the
    // attempt; up to 30 seconds are allowed.
    QTRY_VERIFY_WITH_TIMEOUT(child<QPushButton>(window, "cmdMailTest")->isEnabled(), 30000);
    QVERIFY2(status(window).contains(QStringLiteral("refused the login of butikk")),
             qPrintable(status(window)));

    type(window, "txtMailPassword", MailSink::kPassword);
    click(window, "cmdMailTest");
    QTRY_VERIFY_WITH_TIMEOUT(child<QPushButton>(window, "cmdMailTest")->isEnabled(), 30000);
    QCOMPARE(status(window),
             QStringLiteral("A test e-mail was sent to ordre@fjordkaffe.no. Look for it in that mailbox."));
    // Exactly one message, which shows the refused login delivered nothing.
    const QList<QJsonObject> received = sink.received();
    QCOMPARE(received.size(), 1);
    QCOMPARE(received.first().value("subject").toString(), QStringLiteral("VAZ Pay test e-mail"));
    QCOMPARE(received.first().value("to").toString(), QStringLiteral("Fjord Kaffe <ordre@fjordkaffe.no>"));
}

void tst_MailSettings::settingsAreKeptAndThePasswordNeverInAFile()
{
    TestApp app;
    SharedState state;
    state.userdef = configuredUserdef();
    auto window = std::make_unique<MailSettings>(app.context(), state);
    window->show();
    // No sink is created in this slot, so port 2525 is only a value to save and is never connected
    // to.
    fillIn(*window, 2525, MailSink::kPassword);
    type(*window, "txtMailFrom", QStringLiteral("betaling@fjordkaffe.no"));

    // Without a keyring the password cannot be kept: nothing is saved as if it were.
    click(*window, "cmdMailSave");
    // Saving with a password waits on the keyring, so the test polls for the button to come back.
    QTRY_VERIFY_WITH_TIMEOUT(child<QPushButton>(*window, "cmdMailSave")->isEnabled(), 30000);
    QVERIFY2(
        status(*window).startsWith(QStringLiteral("The password could not be kept in the desktop's keyring")),
        qPrintable(status(*window)));
    // The host is still empty, which shows a failed keyring write stores none of the other fields
    // either.
    QVERIFY(app.context().settings.mailServer().host.isEmpty());

    // Saved without it, the rest is kept in vazpay.ini, and shown again.
    type(*window, "txtMailPassword", QString());
    click(*window, "cmdMailSave");
    QCOMPARE(status(*window), QStringLiteral("The mail settings are saved."));
    const MailServer kept = app.context().settings.mailServer();
    QCOMPARE(kept.host, QStringLiteral("127.0.0.1"));
    QCOMPARE(kept.port, 2525);
    QCOMPARE(kept.security, MailServer::Security::None);
    QCOMPARE(kept.user, MailSink::kUser);
    // Returns the saved sender, not the address passed in.
    QCOMPARE(app.context().settings.mailSender(QStringLiteral("ordre@fjordkaffe.no")),
             QStringLiteral("betaling@fjordkaffe.no"));
    // A fresh window reads the stored values back, and its password field stays empty because none
    // was stored.
    window = std::make_unique<MailSettings>(app.context(), state);
    QCOMPARE(child<QLineEdit>(*window, "txtMailHost")->text(), QStringLiteral("127.0.0.1"));
    QCOMPARE(child<QSpinBox>(*window, "txtMailPort")->value(), 2525);
    QVERIFY(child<QLineEdit>(*window, "txtMailPassword")->text().isEmpty());

    // The password is in no file of the program folder.
    QDirIterator files(app.context().folder.root(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        // Every file must open, so that an unreadable file cannot hide a copy.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY2(!file.readAll().contains(MailSink::kPassword.toUtf8()), qPrintable(file.fileName()));
    }
}

void tst_MailSettings::openedFromTheSettingsWindow()
{
    TestApp app;
    SharedState state;
    state.userdef = configuredUserdef();
    const auto settings = app.context().openSettings();
    // openSettings can return nothing, so it is checked before it is dereferenced.
    QVERIFY(settings);
    GlobaleSettings window(app.context(), state, *settings);
    window.show();
    // Registered before the click so that it is already waiting when the window named MailSettings
    // opens.
    ModalHandler mail(QStringLiteral("MailSettings"), [](QWidget& opened) {
        QCOMPARE(opened.windowTitle(), QStringLiteral("E-mail to Customers"));
        QVERIFY(shows(opened, "txtMailHost"));
    });
    click(window, "cmdMailSettings");
    QVERIFY(mail.handled());
}

VAZPAY_TEST_MAIN(tst_MailSettings)
#include "tst_mailsettings.moc"
