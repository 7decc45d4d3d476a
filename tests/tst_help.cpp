/*
 * Opens the VazHelp window with a TestApp and a fresh SharedState and checks its labels, size and
 * close button. It also checks the tutorial window it opens in English and in Norwegian, the click
 * on the web link, and the defaults of the settings it reads. Settings are changed by writing the
 * TestApp folder's INI file directly before the code that reads them runs.
 */
#include "TestApp.h"

#include "app/WindowLanguage.h"
#include "core/SharedState.h"
#include "help/VazHelp.h"
#include "ui/Twips.h"

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QSettings>
#include <QTest>
#include <QWebEngineView>

class tst_Help : public QObject {
    Q_OBJECT

private slots:
    void showsTitleVersionAndEmail_data();
    void showsTitleVersionAndEmail();
    void tutorialInItsOwnWindowAndWebLinkOnTheDesktop();
    void settingsHaveDefaults();
};

void tst_Help::showsTitleVersionAndEmail_data()
{
    QTest::addColumn<QString>("email");
    QTest::newRow("saved e-mail") << "ordre@fjordkaffe.no";
    // An empty saved e-mail must show as an empty label.
    QTest::newRow("no e-mail yet") << "";
}

void tst_Help::showsTitleVersionAndEmail()
{
    QFETCH(QString, email);
    TestApp app;
    SharedState state;
    state.userdef.txtTempComEmail = email;
    VazHelp window(app.context(), state);
    window.show();
    QCOMPARE(window.objectName(), QStringLiteral("VazHelp"));
    QCOMPARE(window.windowTitle(), QStringLiteral(" VAZ Help"));
    // The expected size is given in twips and converted with Twips::size.
    QCOMPARE(window.size(), Twips::size(6375, 3495));
    QCOMPARE(child<QLabel>(window, "lbSwV")->text(), QStringLiteral("VAZ Pay V 1.17"));
    QCOMPARE(child<QLabel>(window, "lbUserM")->text(), QStringLiteral("Email:"));
    QCOMPARE(child<QLabel>(window, "lbEmail")->text(), email);
    QVERIFY(child<QLabel>(window, "lbEmail")->toolTip().startsWith(QStringLiteral("Your company's e-mail")));
    QVERIFY(child<QLabel>(window, "imgQwlogo"));
    QVERIFY(child<QLabel>(window, "Image2"));
    QVERIFY(child<QLabel>(window, "lbQWWeb")->font().underline());
    // The file to send along when asking for help.
    QCOMPARE(child<QLabel>(window, "lbLogFile")->text(),
             QDir::toNativeSeparators(app.context().folder.errorLog()));

    click(window, "cmdClose");
    QVERIFY(!window.isVisible());
}

void tst_Help::tutorialInItsOwnWindowAndWebLinkOnTheDesktop()
{
    TestApp app;
    {
        // The QSettings lives only in this block, so its destructor writes the value to the file
        // before VazHelp reads it.
        QSettings ini(app.context().folder.settingsFile(), QSettings::IniFormat);
        ini.setValue("help/makerWebSite", "https://merchant-tools.example/vazpay");
    }
    SharedState state;
    VazHelp window(app.context(), state);
    window.show();
    QCOMPARE(child<QLabel>(window, "lbQWWeb")->text(),
             QStringLiteral("https://merchant-tools.example/vazpay"));

    click(window, "cmdTutorial");
    // The tutorial opens in a window of the program's own, over the help window.
    auto* tutorial = window.findChild<QWidget*>(QStringLiteral("TutorialWindow"));
    QVERIFY(tutorial && tutorial->isVisible());
    QTRY_COMPARE(child<QWebEngineView>(*tutorial, "TutorialPage")->url(),
                 QUrl::fromLocalFile(app.context().folder.tutorialIndex()));
    // Escape closes the tutorial and leaves the help window open.
    QPointer<QWidget> tutorialWindow = tutorial;
    tutorial->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(tutorial));
    // The key goes to whichever widget has focus, or to the tutorial window itself when none does.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : tutorial, Qt::Key_Escape);
    // The QPointer turns null once the window is deleted, so this passes whether Escape hid the
    // window or destroyed it.
    QTRY_VERIFY(!tutorialWindow || !tutorialWindow->isVisible());
    QVERIFY(window.isVisible());
    // Norwegian windows open the Norwegian tutorial.
    QTRY_VERIFY(!tutorialWindow);
    // Waiting above for the QPointer to turn null makes sure findChild below finds the new
    // tutorial window and not the old one.
    WindowLanguage::use(WindowLanguage::Choice::NorwegianBokmal);
    click(window, "cmdTutorial");
    auto* norwegian = window.findChild<QWidget*>(QStringLiteral("TutorialWindow"));
    QVERIFY(norwegian);
    QTRY_COMPARE(child<QWebEngineView>(*norwegian, "TutorialPage")->url(),
                 QUrl::fromLocalFile(app.context().folder.path(QStringLiteral("tutorial/index.nb.htm"))));
    QTRY_COMPARE(child<QWebEngineView>(*norwegian, "TutorialPage")->title(),
                 QStringLiteral("Innføring i VAZ Pay"));
    norwegian->close();
    // The language goes back to English so the rest of the slot and later slots use the default.
    WindowLanguage::use(WindowLanguage::Choice::English);
    QTest::mouseClick(findNamed(window, "lbQWWeb"), Qt::LeftButton);
    // The fake desktop records each URL it is asked to open, and the web-site link must be the
    // only one.
    QCOMPARE(app.desktop.opened(),
             (QList<QUrl>{QUrl(QStringLiteral("https://merchant-tools.example/vazpay"))}));
    QVERIFY(window.isVisible());
}

void tst_Help::settingsHaveDefaults()
{
    TestApp app;
    // With nothing in the INI file, these defaults apply.
    QCOMPARE(app.settings.makerWebSite(), QUrl(QStringLiteral("https://www.vazpay.com/")));
    QCOMPARE(app.settings.settingsDatabasePassword(), QStringLiteral("Morvel631kdT"));
    QCOMPARE(app.settings.easyFakturaPassword(), QStringLiteral("kortal"));
    {
        QSettings ini(app.context().folder.settingsFile(), QSettings::IniFormat);
        ini.setValue("database/easyFakturaPassword", "changed");
    }
    // A value written to the INI file after the TestApp exists is picked up on the next call.
    QCOMPARE(app.settings.easyFakturaPassword(), QStringLiteral("changed"));
}

VAZPAY_TEST_MAIN(tst_Help)
#include "tst_help.moc"
