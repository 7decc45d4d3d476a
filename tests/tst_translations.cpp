/*
 * Checks the Norwegian translation. The tests cover which language is chosen from the ini setting
 * and the desktop locale, and whether the translators' .ts file matches the texts lupdate finds in
 * the sources. They also check that every translation is finished and keeps its placeholders and &
 * mnemonics, and that the daily windows and Qt's own dialogs show the chosen language. entriesOf
 * parses .ts XML into Entry values for comparison. cleanup() switches back to English after each
 * test, so the next test does not start in the language a previous one chose.
 */
#include "Mnemonics.h"
#include "TestApp.h"

#include "app/PayProc_index.h"
#include "app/WindowLanguage.h"
#include "core/SharedState.h"
#include "customers/CustomerDetails.h"
#include "history/PaymentHistory.h"
#include "orders/OperatePayment.h"
#include "orders/PrepPayment.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

// A compile-time define, which must be a string literal because it is passed to QStringLiteral.
const QString kSourceRoot = QStringLiteral(VAZPAY_SOURCE_ROOT);

// One message of a .ts file. context together with source identifies it when sets are compared.
struct Entry {
    QString context;
    QString source;
    // The translation; of a text that counts (%n), each of its forms.
    QStringList translations;
    QString type; // "unfinished", "obsolete", "vanished", or empty
};

// A missing or unreadable file gives an empty list, so callers check for emptiness. A name element
// sets the context for the messages that follow it.
QList<Entry> entriesOf(const QString& tsFile)
{
    QList<Entry> entries;
    QFile file(tsFile);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            Entry entry{context, {}, {}, {}};
            // A plural message holds one form per plural rule inside its translation, and each
            // form becomes one item of translations.
            const bool numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
            // Reads on until the end of this message, collecting its source and translation, and
            // stops at end of input.
            while (!(xml.isEndElement() && xml.name() == QLatin1String("message")) && !xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement() && xml.name() == QLatin1String("source")) {
                    entry.source = xml.readElementText();
                } else if (xml.isStartElement() && xml.name() == QLatin1String("translation")) {
                    // The type attribute is read before readElementText moves the reader past the
                    // element.
                    entry.type = xml.attributes().value(QLatin1String("type")).toString();
                    if (numerus) {
                        // readNextStartElement returns false at the end of the translation
                        // element, which ends the loop over the forms.
                        while (xml.readNextStartElement())
                            entry.translations.append(xml.readElementText());
                    } else {
                        entry.translations.append(xml.readElementText());
                    }
                }
            }
            entries.append(entry);
        }
    }
    return entries;
}

QStringList placeholdersOf(const QString& text)
{
    // Matches %1, %2 and so on but not %n, which is checked separately. Sorting lets a translation
    // reorder them: "%2 of %1" gives ["%1", "%2"]. Repeats are kept, so "%1 %1" gives two entries.
    static const QRegularExpression placeholder(QStringLiteral("%\\d+"));
    QStringList found;
    for (auto match = placeholder.globalMatch(text); match.hasNext();)
        found.append(match.next().captured());
    found.sort();
    return found;
}

} // namespace

// The windows in Norwegian: the translators' file holds every shown text of
// the sources and a whole translation of each, and the windows speak it.
class tst_Translations : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void languageFollowsTheSettingsThenTheDesktop_data();
    void languageFollowsTheSettingsThenTheDesktop();
    void everyShownTextIsInTheTranslatorsFile();
    void everyTranslationIsWhole_data();
    void everyTranslationIsWhole();
    void dailyWindowsSpeakNorwegian_data();
    void dailyWindowsSpeakNorwegian();
};

void tst_Translations::cleanup()
{
    WindowLanguage::use(WindowLanguage::Choice::English);
}

void tst_Translations::languageFollowsTheSettingsThenTheDesktop_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<bool>("norwegian");
    // With no setting the desktop decides, and only nb_NO is Norwegian. A setting is trimmed and
    // compared without case, as " NB " shows, and an unknown one such as de falls back to the
    // desktop.
    QTest::newRow("Norwegian desktop") << ""
                                       << "nb_NO" << true;
    QTest::newRow("English desktop") << ""
                                     << "en_GB" << false;
    QTest::newRow("Swedish desktop") << ""
                                     << "sv_SE" << false;
    QTest::newRow("nb on an English desktop") << "nb"
                                              << "en_US" << true;
    QTest::newRow("en on a Norwegian desktop") << "en"
                                               << "nb_NO" << false;
    QTest::newRow("NB, spaced") << " NB "
                                << "C" << true;
    QTest::newRow("unknown: the desktop's") << "de"
                                            << "nb_NO" << true;
}

void tst_Translations::languageFollowsTheSettingsThenTheDesktop()
{
    QFETCH(QString, setting);
    QFETCH(QString, desktop);
    QFETCH(bool, norwegian);
    QTemporaryDir folder;
    const QString ini = folder.filePath(QStringLiteral("vazpay.ini"));
    // With an empty setting no key is written at all. The temporary QSettings writes the value to
    // disk when it is destroyed at the end of the statement, before AppSettings reads the file.
    if (!setting.isEmpty())
        QSettings(ini, QSettings::IniFormat).setValue(QStringLiteral("ui/language"), setting);
    const auto chosen = WindowLanguage::chosen(AppSettings(ini), QLocale(desktop));
    QCOMPARE(chosen == WindowLanguage::Choice::NorwegianBokmal, norwegian);
}

void tst_Translations::everyShownTextIsInTheTranslatorsFile()
{
    // What lupdate finds in the sources now, beside what the file holds.
    QTemporaryDir scratch;
    const QString found = scratch.filePath(QStringLiteral("found.ts"));
    QProcess lupdate;
    lupdate.setWorkingDirectory(kSourceRoot);
    // lupdate scans src into a scratch .ts without source locations and is given up to two
    // minutes.
    lupdate.start(QStringLiteral(VAZPAY_LUPDATE),
                  {QStringLiteral("-recursive"), QStringLiteral("src"), QStringLiteral("-I"),
                   QStringLiteral("src"), QStringLiteral("-locations"), QStringLiteral("none"),
                   QStringLiteral("-ts"), found});
    QVERIFY(lupdate.waitForFinished(120000));
    QCOMPARE(lupdate.exitCode(), 0);
    // Only context and source count, so a change of translation alone does not show up here. The
    // two set differences report texts missing from the file and texts no longer in the sources.
    const auto key = [](const Entry& entry) { return entry.context + QStringLiteral(" | ") + entry.source; };
    QSet<QString> inSources;
    for (const Entry& entry : entriesOf(found))
        inSources.insert(key(entry));
    QSet<QString> inFile;
    for (const Entry& entry : entriesOf(kSourceRoot + QStringLiteral("/resources/translations/vazpay_nb.ts")))
        inFile.insert(key(entry));
    // Guards against an empty scan, which would otherwise let the untranslated check pass with
    // nothing compared.
    QVERIFY(!inSources.isEmpty());
    const QStringList untranslated = (inSources - inFile).values();
    QVERIFY2(untranslated.isEmpty(),
             qPrintable(QStringLiteral("not in the translators' file:\n") + untranslated.join(u'\n')));
    const QStringList lost = (inFile - inSources).values();
    QVERIFY2(lost.isEmpty(), qPrintable(QStringLiteral("no longer in the sources:\n") + lost.join(u'\n')));
}

void tst_Translations::everyTranslationIsWhole_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("the program's") << "vazpay_nb.ts";
    // Qt's own dialogs use a separate file.
    QTest::newRow("Qt's own dialogs'") << "qt_nb.ts";
}

void tst_Translations::everyTranslationIsWhole()
{
    QFETCH(QString, file);
    const auto entries = entriesOf(kSourceRoot + QStringLiteral("/resources/translations/") + file);
    QVERIFY(!entries.isEmpty());
    QStringList faults;
    for (const Entry& entry : entries) {
        const QString where = entry.context + QStringLiteral(" \"") + entry.source + u'"';
        // A type of unfinished, obsolete or vanished, no translation at all, or any empty form is
        // a fault. continue then skips the placeholder checks for that entry.
        if (!entry.type.isEmpty() || entry.translations.isEmpty() || entry.translations.contains(QString())) {
            faults.append(where + QStringLiteral(": ") +
                          (entry.type.isEmpty() ? QStringLiteral("empty") : entry.type));
            continue;
        }
        for (const QString& translation : entry.translations) {
            // Each plural form is checked by itself. The & check runs only when the placeholders
            // agree, and it compares only whether each text has a mnemonic, not which letter.
            if (placeholdersOf(entry.source) != placeholdersOf(translation) ||
                entry.source.contains(QLatin1String("%n")) != translation.contains(QLatin1String("%n")))
                faults.append(where + QStringLiteral(": its placeholders differ"));
            else if (mnemonicOf(entry.source).isNull() != mnemonicOf(translation).isNull())
                faults.append(where + QStringLiteral(": its & differs"));
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void tst_Translations::dailyWindowsSpeakNorwegian_data()
{
    QTest::addColumn<bool>("norwegian");
    QTest::newRow("English") << false;
    QTest::newRow("Norwegian") << true;
}

void tst_Translations::dailyWindowsSpeakNorwegian()
{
    QFETCH(bool, norwegian);
    // The language is chosen before TestApp and the windows are built, so every window is created
    // in that language.
    WindowLanguage::use(norwegian ? WindowLanguage::Choice::NorwegianBokmal
                                  : WindowLanguage::Choice::English);
    TestApp app;
    app.programFolder.writeUserdef(configuredUserdef());
    const auto mainWindow = app.launch();
    QStringList faults;
    QCOMPARE(child<QAbstractButton>(*mainWindow, "cmdGetPrepare")->text(),
             norwegian ? QStringLiteral("&Lag faktura") : QStringLiteral("&Prepare Bill"));
    // mnemonicFaults gives one text per window, and empty texts are dropped before the check.
    faults.append(mnemonicFaults(*mainWindow));

    SharedState state;
    state.userdef = configuredUserdef();
    PrepPayment bill(app.context(), state);
    bill.show();
    QCOMPARE(bill.windowTitle(),
             norwegian ? QStringLiteral("Betaling") : QStringLiteral("Payment Processing"));
    faults.append(mnemonicFaults(bill));

    OperatePayment orders(app.context(), state, Source::OwnRegister);
    orders.show();
    QCOMPARE(child<QAbstractButton>(orders, "cmdProcess")->text(),
             norwegian ? QStringLiteral("&Ta betalt") : QStringLiteral("&Process Payment"));
    faults.append(mnemonicFaults(orders));
    PaymentHistory payments(app.context(), state);
    payments.show();
    QCOMPARE(payments.windowTitle(), norwegian ? QStringLiteral("Betalinger") : QStringLiteral("Payments"));
    faults.append(mnemonicFaults(payments));

    CustomerDetails customers(app.context(), state);
    customers.show();
    QCOMPARE(child<QAbstractButton>(customers, "cmdAddCust")->text(),
             norwegian ? QStringLiteral("Legg til &ny") : QStringLiteral("&Add New"));
    faults.append(mnemonicFaults(customers));
    faults.removeAll(QString());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    // Qt's own buttons speak it too, and the print dialog of Print….
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"),
             norwegian ? QStringLiteral("&Ja") : QStringLiteral("&Yes"));
    QPrinter printer;
    // Parented to the payments window. Only visible buttons count, since the dialog may hold
    // hidden ones; labels are all taken.
    QPrintDialog printDialog(&printer, &payments);
    printDialog.show();
    QStringList buttons;
    for (const QAbstractButton* button : printDialog.findChildren<QAbstractButton*>())
        if (button->isVisible())
            buttons.append(button->text());
    QVERIFY2(buttons.contains(norwegian ? QStringLiteral("&Valg >>") : QStringLiteral("&Options >>")),
             qPrintable(buttons.join(u' ')));
    QVERIFY2(buttons.contains(norwegian ? QStringLiteral("&Skriv ut") : QStringLiteral("&Print")),
             qPrintable(buttons.join(u' ')));
    QStringList labels;
    for (const QLabel* label : printDialog.findChildren<QLabel*>())
        labels.append(label->text());
    QVERIFY2(labels.contains(norwegian ? QStringLiteral("&Navn:") : QStringLiteral("&Name:")),
             qPrintable(labels.join(u' ')));
}

VAZPAY_TEST_MAIN(tst_Translations)
#include "tst_translations.moc"
