/*
 * Checks how the payment page is built from order values: the message rules, the amount text for a
 * locale, reading language tag files, a whole page compared byte for byte with a stored page,
 * quoting of hostile values as JavaScript strings, and writing and emptying the page file.
 * knownOrder gives one fixed set of values that several tests share, and fileBytes reads files
 * back for comparison. Tests that need language files or templates first create a
 * TestProgramFolder, which supplies them.
 */
#include "TestProgramFolder.h"

#include "payment/PaymentPage.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

namespace {

// One fixed order. The whole-page test compares the page composed from these values with a stored
// file byte for byte, so changing any value here means that file must change too.
PaymentPage::Values knownOrder()
{
    PaymentPage::Values values;
    values.isoCharset = QStringLiteral("UTF-8");
    values.isoName = QStringLiteral("nb-NO");
    values.orderId = QStringLiteral("0000000042-1");
    values.dbId = QStringLiteral("0");
    values.amount = Money::fromCents(123450);
    values.currencyIso = QStringLiteral("NOK");
    values.currencySymbol = QStringLiteral("kr");
    values.company = QStringLiteral("Øya Kafé");
    values.email = QStringLiteral("ordre@oyakafe.no");
    values.recipient = QStringLiteral("sean@kaffe.no");
    values.merchantId = QStringLiteral("DEMO-CARDIA");
    values.providerCode = QStringLiteral("CARDIA");
    // Holds a semicolon, a CRLF and a non-ASCII letter, so the page shows the message rules and
    // the escaping together.
    values.message = QStringLiteral("Takk for handelen; velkommen igjen!\r\nHilsen Øya");
    values.providerName = QStringLiteral("Cardia");
    values.isOnHold = 0;
    values.node = 1;
    values.server = QStringLiteral("http://127.0.0.1:8081/cgi-bin/prep_mimeVaz.pl");
    return values;
}

// Gives an empty array when the file cannot be opened, so a missing file reads as empty bytes.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class tst_PaymentPage : public QObject {
    Q_OBJECT

private slots:
    void messageRules_data();
    void messageRules();
    void amountWithTheLocalesSeparator();
    void languageTagsInFileOrder();
    void suppliedLanguagesDefineEveryTag();
    void knownOrderGivesTheExpectedPage();
    void hostileValuesStayInsideTheirLiterals_data();
    void hostileValuesStayInsideTheirLiterals();
    void writtenOwnerOnlyAndErased();
};

// The rules as the rows show them: a semicolon becomes "&#59 " with a blank and no closing
// semicolon. CRLF, a lone LF and a lone CR each become one <br>, so "\r\n" gives one break but
// "\n\n" gives two. NUL becomes a blank.
void tst_PaymentPage::messageRules_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("ruled");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("semicolon") << "a;b"
                               << "a&#59 b";
    QTest::newRow("two lines") << "one\r\ntwo"
                               << "one<br>two";
    QTest::newRow("lone line feed") << "one\ntwo"
                                    << "one<br>two";
    QTest::newRow("lone carriage return") << "one\rtwo"
                                          << "one<br>two";
    QTest::newRow("typed lines, then a blank line") << "one\n\ntwo"
                                                    << "one<br><br>two";
    QTest::newRow("NUL") << QString("a") + QChar(u'\0') + "b"
                         << "a b";
    // All rules in one value: "x;\r\n" plus NUL gives "x", then "&#59 ", then "<br>", then a
    // blank.
    QTest::newRow("all rules, in order") << QString("x;\r\n") + QChar(u'\0') << "x&#59 <br> ";
}

void tst_PaymentPage::messageRules()
{
    QFETCH(QString, message);
    QFETCH(QString, ruled);
    QCOMPARE(PaymentPage::applyMessageRules(message), ruled);
    // The page carries the ruled message, and a second composition from the
    // same values carries it again: the rules are not applied twice.
    PaymentPage::Values values;
    values.message = message;
    // The expected line is the ruled text passed through javaScriptString, so the page applies the
    // rules first and escapes the result afterwards.
    const QByteArray messageLine =
        "var vazMsg = " + PaymentPage::javaScriptString(ruled).toLatin1() + ";\r\n";
    // An empty tag list is enough for compose to write the message line.
    QVERIFY(PaymentPage::compose(values, {}).contains(messageLine));
    QVERIFY(PaymentPage::compose(values, {}).contains(messageLine));
}

// amountText uses the locale's decimal sign and no group separator: 123450 cents gives "1234,50"
// in Norwegian, not "1 234,50". Five cents gives "0,05", with a leading zero and two decimals.
void tst_PaymentPage::amountWithTheLocalesSeparator()
{
    const QLocale norwegian(QLocale::NorwegianBokmal, QLocale::Norway);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    QCOMPARE(PaymentPage::amountText(Money::fromCents(1250), norwegian), QStringLiteral("12,50"));
    QCOMPARE(PaymentPage::amountText(Money::fromCents(123450), norwegian), QStringLiteral("1234,50"));
    QCOMPARE(PaymentPage::amountText(Money::fromCents(123450), english), QStringLiteral("1234.50"));
    QCOMPARE(PaymentPage::amountText(Money::fromCents(5), norwegian), QStringLiteral("0,05"));
}

void tst_PaymentPage::languageTagsInFileOrder()
{
    TestProgramFolder program;
    const QString path = program.folder().path(QStringLiteral("lang.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Blank lines separate the entries, and "Beløp" is written as UTF-8 bytes. The reader must
    // skip the blanks, decode the UTF-8 and keep the order of the file.
    file.write("vazWait = \"Vent\"\r\n\r\nvazAmount = \"Bel\xC3\xB8p\"\r\n\r\n");
    file.close();
    // Each `name = "text"` line turns into `var name = "text";`.
    QCOMPARE(*PaymentPage::readLanguageTags(path),
             (QStringList{"var vazWait = \"Vent\";", "var vazAmount = \"Beløp\";"}));
    // A missing file gives an empty result, not an empty list.
    QVERIFY(!PaymentPage::readLanguageTags(path + QStringLiteral(".missing")));
}

void tst_PaymentPage::suppliedLanguagesDefineEveryTag()
{
    TestProgramFolder program;
    for (const QString& language : {QStringLiteral("English"), QStringLiteral("Norsk")}) {
        const auto tags = PaymentPage::readLanguageTags(program.folder().languageFile(language, "lang.txt"));
        QVERIFY(tags);
        QStringList defined;
        for (const QString& tag : *tags)
            defined.append(tag.section(u' ', 1, 1));
        // Every supplied language must define exactly the expected tag names, in the same order.
        QCOMPARE(defined, PaymentPage::languageTagNames());
    }
}

void tst_PaymentPage::knownOrderGivesTheExpectedPage()
{
    TestProgramFolder program;
    const auto tags = PaymentPage::readLanguageTags(program.folder().languageFile("Norsk", "lang.txt"));
    const QByteArray page =
        PaymentPage::compose(knownOrder(), *tags, QLocale(QLocale::NorwegianBokmal, QLocale::Norway));
    const QByteArray expected = fileBytes(QStringLiteral(VAZPAY_TEST_DATA "/payment-page-0000000042.html"));
    QVERIFY(!expected.isEmpty());
    QCOMPARE(page, expected);

    // The shape the gateway relies on: 33 fields in order, posted to the server.
    QStringList fields;
    // Collects the vaz field names in the order they appear in the page, so the count and the
    // positions can be checked.
    static const QRegularExpression field(QStringLiteral(R"re(name="(vaz\w+)")re"));
    for (auto match = field.globalMatch(QString::fromLatin1(page)); match.hasNext();)
        fields.append(match.next().captured(1));
    QCOMPARE(fields.size(), 33);
    QCOMPARE(fields.first(), QStringLiteral("vazIsoCharset"));
    QCOMPARE(fields.at(11), QStringLiteral("vazNode"));
    QCOMPARE(fields.last(), QStringLiteral("vazWait"));
    QVERIFY(page.contains("var vazDBid = \"0\";\r\n"));
    QVERIFY(page.contains("var vazAmountVal = \"1234,50\";\r\n"));
    QVERIFY(page.contains(
        "var vazMsg = \"Takk for handelen\\u0026#59  velkommen igjen!\\u003cbr\\u003eHilsen \\u00d8ya\";"));
}

void tst_PaymentPage::hostileValuesStayInsideTheirLiterals_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("literal");
    QTest::newRow("double quote") << "Kafé \"Ø\""
                                  << R"("Kaf\u00e9 \"\u00d8\"")";
    QTest::newRow("backslash") << "a\\b"
                               << R"("a\\b")";
    QTest::newRow("script end") << "</script><script>alert(1)</script>"
                                << R"("\u003c/script\u003e\u003cscript\u003ealert(1)\u003c/script\u003e")";
    QTest::newRow("line breaks") << "a\r\nb\nc"
                                 << R"("a\u000d\u000ab\u000ac")";
    QTest::newRow("tilde and blank") << "a ~ b"
                                     << R"("a ~ b")";
    QTest::newRow("NUL") << QString("a") + QChar(u'\0') << R"("a\u0000")";
    QTest::newRow("apostrophe and ampersand") << "O'Brien & Co"
                                              << R"("O\u0027Brien \u0026 Co")";
    QTest::newRow("line separator") << QString("a") + QChar(0x2028) << R"("a\u2028")";
}

void tst_PaymentPage::hostileValuesStayInsideTheirLiterals()
{
    QFETCH(QString, value);
    QFETCH(QString, literal);
    QCOMPARE(PaymentPage::javaScriptString(value), literal);

    PaymentPage::Values values = knownOrder();
    values.recipient = value;
    values.company = value;
    values.message = value;
    // The same value goes into three fields at once.
    const QByteArray page = PaymentPage::compose(values, {});
    // The page's own three script elements stay the only ones, so no value opens or closes a
    // script element.
    QCOMPARE(page.count("</script>"), 3);
    QCOMPARE(page.count("<script"), 3);
    QVERIFY(page.contains("var vazRecipient = " + literal.toLatin1() + ";\r\n"));
    // Every byte is printable ASCII or CR, LF or tab, which shows that every non-ASCII character
    // in the values was escaped.
    for (const char byte : page)
        QVERIFY2(static_cast<unsigned char>(byte) < 0x80 &&
                     (byte >= 0x20 || byte == '\r' || byte == '\n' || byte == '\t'),
                 "the page is plain ASCII");
}

void tst_PaymentPage::writtenOwnerOnlyAndErased()
{
    TestProgramFolder program;
    const QString pageFile = program.folder().templateFile(QStringLiteral("blank.html"));
    // write returns nothing on success. The file it leaves must not be readable by the group or by
    // others.
    QVERIFY(!PaymentPage::write(pageFile, PaymentPage::compose(knownOrder(), {})));
    QCOMPARE(QFileInfo(pageFile).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
             QFileDevice::Permissions());
    QVERIFY(fileBytes(pageFile).contains("0000000042-1"));

    // erase copies the given blank template over the page, so afterwards the page holds the
    // template's bytes. With a template that does not exist, it returns a failure.
    QVERIFY(!PaymentPage::erase(pageFile, program.folder().templateFile(QStringLiteral("blank.htm"))));
    QCOMPARE(fileBytes(pageFile), fileBytes(program.folder().templateFile(QStringLiteral("blank.htm"))));
    QVERIFY(PaymentPage::erase(pageFile, program.folder().templateFile(QStringLiteral("missing.htm"))));
}

QTEST_GUILESS_MAIN(tst_PaymentPage)
#include "tst_paymentpage.moc"
