#include "FailingDisk.h"
#include "TestProgramFolder.h"

#include "core/UserdefFile.h"
#include "data/LegacyText.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

const QByteArray kHeader =
    "## 15 ## PLEASE DO NOT EDIT OR REMOVE THIS FILE SET. It is required to correct running of "
    "VAZ Payment Processor services ## ";

// A line in the file's layout with the given parts at their positions.
QByteArray lineWith(const QMap<int, QByteArray>& parts, int count = 52)
{
    QList<QByteArray> fields(count);
    for (auto it = parts.begin(); it != parts.end(); ++it)
        fields[it.key()] = it.value();
    return fields.join('~');
}

} // namespace

class tst_Userdef : public QObject {
    Q_OBJECT

private slots:
    void emptyValuesWriteHeaderAndFiftyOneSeparators();
    void writtenLineReadsBackTheSameValues();
    void fieldsComeFromTheirPositions();
    void ignoredPositionsAreReplacedOnTheNextSave_data();
    void ignoredPositionsAreReplacedOnTheNextSave();
    void shortOrMissingFileGivesEmptyFields_data();
    void shortOrMissingFileGivesEmptyFields();
    void windowsFileIsReadAsWindows1252();
    void valueWithSeparatorIsNotWritten();
    void failedWriteKeepsThePreviousFile();
};

void tst_Userdef::emptyValuesWriteHeaderAndFiftyOneSeparators()
{
    TestProgramFolder program;
    QVERIFY(program.isValid());
    QVERIFY(!UserdefFile::write(program.folder().userdefFile(), {}));
    QCOMPARE(program.userdefBytes(), kHeader + QByteArray(51, '~') + "\r\n");
}

void tst_Userdef::writtenLineReadsBackTheSameValues()
{
    TestProgramFolder program;
    UserDefinitions values = configuredUserdef();
    values.txtTempShopName = QStringLiteral("  Kafé O'Brien ´ Ærø Å  ");
    values.txtTempComFax = QStringLiteral(" ");
    values.txtDBpath = QStringLiteral("/home/shop/Hotel Reservation");
    QVERIFY(!UserdefFile::write(program.folder().userdefFile(), values));

    const QByteArray bytes = program.userdefBytes();
    QVERIFY(bytes.endsWith("~\r\n"));
    QCOMPARE(bytes.count('\n'), 1);
    QCOMPARE(QString::fromUtf8(bytes).chopped(2).split(u'~').size(), 52);
    QCOMPARE(UserdefFile::read(program.folder().userdefFile()), values);

    // An emoji is kept whole; half of one is not written at all.
    values.txtTempShopName = QStringLiteral("Kafé 😀");
    values.txtTempComCity = QStringLiteral("Bergen") + QChar(0xD83D);
    QVERIFY(!UserdefFile::write(program.folder().userdefFile(), values));
    const UserDefinitions read = UserdefFile::read(program.folder().userdefFile());
    QCOMPARE(read.txtTempShopName, QStringLiteral("Kafé 😀"));
    QCOMPARE(read.txtTempComCity, QStringLiteral("Bergen"));
}

void tst_Userdef::fieldsComeFromTheirPositions()
{
    TestProgramFolder program;
    QMap<int, QByteArray> parts;
    for (int position = 0; position < 52; ++position)
        parts[position] = "f" + QByteArray::number(position);
    program.writeUserdefBytes(lineWith(parts) + "\r\n");

    const UserDefinitions values = UserdefFile::read(program.folder().userdefFile());
    const QStringList expected{"f1",  "f2",  "f3",  "f4",  "f5",  "f6",  "f7",  "f8",
                               "f9",  "f10", "f11", "f12", "f13", "f15", "f16", "f17",
                               "f20", "f21", "f22", "f31", "f32", "f33", "f34"};
    const QStringList actual{
        values.txtTempShopName,   values.txtTempComName,    values.txtTempComCity, values.txtTempComZip,
        values.txtTempComCountry, values.txtTempComPh,      values.txtTempComFax,  values.txtTempComEmail,
        values.txtTempComNumb,    values.txtTempComAddress, values.txtDBid,        values.txtDataBase,
        values.txtDBpath,         values.txtPPNum,          values.txtPPid,        values.txtPP,
        values.txtCurrID,         values.txtCurrISO,        values.txtCurrSymb,    values.txtTempIsoCharset,
        values.txtTempLang,       values.txtTempISOname,    values.txtTempLangName};
    QCOMPARE(actual, expected);
}

void tst_Userdef::ignoredPositionsAreReplacedOnTheNextSave_data()
{
    QTest::addColumn<QByteArray>("fileContent");
    QTest::newRow("foreign header") << lineWith({{0, "my own header"}, {8, "a@b.no"}}) + "\r\n";
    QTest::newRow("always-empty positions filled")
        << lineWith({{0, kHeader}, {8, "a@b.no"}, {14, "y"}, {18, "z"}, {25, "w"}, {51, "v"}}) + "\r\n";
    QTest::newRow("second line") << lineWith({{0, kHeader}, {8, "a@b.no"}}) + "\r\nsecond~line~\r\n";
    QTest::newRow("more than 52 parts")
        << lineWith({{0, kHeader}, {8, "a@b.no"}, {55, "extra"}}, 60) + "\r\n";
    QTest::newRow("LF only") << lineWith({{0, kHeader}, {8, "a@b.no"}}) + "\n";
}

void tst_Userdef::ignoredPositionsAreReplacedOnTheNextSave()
{
    QFETCH(QByteArray, fileContent);
    TestProgramFolder program;
    program.writeUserdefBytes(fileContent);

    const UserDefinitions values = UserdefFile::read(program.folder().userdefFile());
    UserDefinitions expected;
    expected.txtTempComEmail = QStringLiteral("a@b.no");
    QCOMPARE(values, expected);

    QVERIFY(!UserdefFile::write(program.folder().userdefFile(), values));
    QCOMPARE(program.userdefBytes(), lineWith({{0, kHeader}, {8, "a@b.no"}}) + "\r\n");
}

void tst_Userdef::shortOrMissingFileGivesEmptyFields_data()
{
    QTest::addColumn<QByteArray>("fileContent");
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("provider");
    QTest::newRow("missing file") << QByteArray() << false << QString() << QString();
    QTest::newRow("empty file") << QByteArray() << true << QString() << QString();
    QTest::newRow("header only") << kHeader << true << QString() << QString();
    QTest::newRow("twenty parts") << lineWith({{8, "a@b.no"}, {17, "PayPal"}}, 20) << true << "a@b.no"
                                  << "PayPal";
    QTest::newRow("thirty-four parts") << lineWith({{8, "a@b.no"}, {17, "PayPal"}}, 34) << true << "a@b.no"
                                       << "PayPal";
}

void tst_Userdef::shortOrMissingFileGivesEmptyFields()
{
    QFETCH(QByteArray, fileContent);
    QFETCH(bool, fileExists);
    QFETCH(QString, email);
    QFETCH(QString, provider);
    TestProgramFolder program;
    if (fileExists)
        program.writeUserdefBytes(fileContent);
    else
        QVERIFY(QFile::remove(program.folder().userdefFile()));

    const UserDefinitions values = UserdefFile::read(program.folder().userdefFile());
    QCOMPARE(values.txtTempComEmail, email);
    QCOMPARE(values.txtPP, provider);
    QCOMPARE(values.txtTempLangName, QString());
}

void tst_Userdef::windowsFileIsReadAsWindows1252()
{
    TestProgramFolder program;
    // "Brød & Co" with ø as 0xF8, "€" as 0x80, and an en dash as 0x96.
    program.writeUserdefBytes(lineWith({{1, "Br\xF8"
                                            "d & Co"},
                                        {22, "\x80"},
                                        {3, "Troms\xF8 \x96 sentrum"}}) +
                              "\r\n");
    const UserDefinitions values = UserdefFile::read(program.folder().userdefFile());
    QCOMPARE(values.txtTempShopName, QStringLiteral("Brød & Co"));
    QCOMPARE(values.txtCurrSymb, QStringLiteral("€"));
    QCOMPARE(values.txtTempComCity, QStringLiteral("Tromsø – sentrum"));

    // Valid UTF-8 stays UTF-8.
    QCOMPARE(LegacyText::decode(QStringLiteral("Brød €").toUtf8()), QStringLiteral("Brød €"));
}

void tst_Userdef::valueWithSeparatorIsNotWritten()
{
    TestProgramFolder program;
    const QByteArray before = program.userdefBytes();
    for (const QString& value : {QStringLiteral("a~b"), QStringLiteral("a\r\nb"), QStringLiteral("a\nb")}) {
        UserDefinitions values;
        values.txtTempComCity = value;
        QVERIFY(UserdefFile::write(program.folder().userdefFile(), values).has_value());
    }
    QCOMPARE(program.userdefBytes(), before);
}

void tst_Userdef::failedWriteKeepsThePreviousFile()
{
    TestProgramFolder program;
    program.writeUserdef(configuredUserdef());
    const QByteArray before = program.userdefBytes();
    UserDefinitions changed = configuredUserdef();
    changed.txtTempShopName = QStringLiteral("Another name");

    std::optional<QString> failure;
    {
        FailingDisk disk;
        failure = UserdefFile::write(program.folder().userdefFile(), changed);
    }
    QVERIFY(failure.has_value());
    QVERIFY(!failure->isEmpty());
    QCOMPARE(program.userdefBytes(), before);
    QCOMPARE(QDir(program.folder().root()).entryList({QStringLiteral("userdef*")}, QDir::Files),
             QStringList{QStringLiteral("userdef.txt")});
}

QTEST_GUILESS_MAIN(tst_Userdef)
#include "tst_userdef.moc"
