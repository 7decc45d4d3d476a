#include "CsvReader.h"
#include "FailingDisk.h"

#include "data/CsvFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// What an export writes reads back to the same rows, with a reader of its
// own and with Python's csv module where one is installed, whatever the
// values hold; and a value never runs as a spreadsheet formula.
Q_DECLARE_METATYPE(CsvSeparator)

class tst_CsvFile : public QObject {
    Q_OBJECT

private slots:
    void valuesReadBackWhole_data();
    void valuesReadBackWhole();
    void formulasStayText_data();
    void formulasStayText();
    void failedWriteKeepsTheOldFile();

private:
    QTemporaryDir m_dir;
};

namespace {

const QList<QStringList> kAwkwardRows{
    {QStringLiteral("Ref."), QStringLiteral("Customer"), QStringLiteral("1")},
    {QStringLiteral("SF1"), QStringLiteral("Øya Kafé, Tromsø; Norge"), QStringLiteral("12.50")},
    {QStringLiteral("SF2"), QStringLiteral("Sean \"The Baker\" O'Brien\tjr."), QStringLiteral("-3.00")},
    {QStringLiteral("SF3"), QStringLiteral("Line one\r\nLine two\nÆØÅ æøå"), QStringLiteral("0.00")},
    {QStringLiteral("SF4"), QString(), QStringLiteral("19999999.99")},
};

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString written(const QString& path)
{
    return QString::fromUtf8(bytesOf(path));
}

QChar separatorOf(CsvSeparator separator)
{
    return separator == CsvSeparator::Semicolon ? u';' : u',';
}

// Python's csv module, as an accountant's script would read the file.
std::optional<QList<QStringList>> readWithPython(const QString& path, QChar separator)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(python, {QStringLiteral("-c"),
                           QStringLiteral("import csv, json, sys\n"
                                          "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                                          "    print(json.dumps(list(csv.reader(f, delimiter=sys.argv[2]))))"),
                           path, separator});
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        return QList<QStringList>{
            {QStringLiteral("python failed: ") + QString::fromUtf8(process.readAllStandardError())}};
    QList<QStringList> rows;
    const auto document = QJsonDocument::fromJson(process.readAllStandardOutput());
    for (const QJsonValue& row : document.array()) {
        QStringList fields;
        for (const QJsonValue& field : row.toArray())
            fields.append(field.toString());
        rows.append(fields);
    }
    return rows;
}

// A spreadsheet program converting the file headless, where one is
// installed: the cells it read, one row per line.
std::optional<QString> convertWithSpreadsheet(const QString& path, QChar separator, const QString& outFolder)
{
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty())
        return std::nullopt;
    // The filter's options: the separator, the quote (34) and UTF-8 (76);
    // the cells come out separated by tabs (9).
    const QString filter = QStringLiteral("Text - txt - csv (StarCalc):%1,34,76");
    QProcess process;
    process.start(office, {QStringLiteral("--headless"),
                           QStringLiteral("--infilter=") + filter.arg(int(separator.unicode())),
                           QStringLiteral("--convert-to"), QStringLiteral("csv:") + filter.arg(9),
                           QStringLiteral("--outdir"), outFolder, path});
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return QStringLiteral("spreadsheet failed");
    return written(QDir(outFolder).filePath(QFileInfo(path).completeBaseName() + QStringLiteral(".csv")));
}

// The parts a reader would see that splits the text at separator without
// minding quotes, as a spreadsheet does when its list separator is not the
// file's.
QStringList naiveParts(const QString& line, QChar separator)
{
    QStringList parts;
    for (QString part : line.split(separator)) {
        part = part.trimmed();
        if (part.startsWith(u'"'))
            part.remove(0, 1);
        parts.append(part.trimmed());
    }
    return parts;
}

} // namespace

void tst_CsvFile::valuesReadBackWhole_data()
{
    QTest::addColumn<CsvSeparator>("separator");
    QTest::newRow("comma") << CsvSeparator::Comma;
    QTest::newRow("semicolon with decimal comma") << CsvSeparator::Semicolon;
}

void tst_CsvFile::valuesReadBackWhole()
{
    QFETCH(CsvSeparator, separator);
    const QString path = m_dir.filePath(QStringLiteral("awkward.csv"));
    CsvFile csv(path, separator);
    QCOMPARE(csv.open(), std::nullopt);
    for (const QStringList& row : kAwkwardRows) {
        csv.addText(row.at(0));
        csv.addText(row.at(1));
        csv.addNumber(row.at(2));
        csv.endRow();
    }
    QCOMPARE(csv.commit(), std::nullopt);

    // The byte-order mark tells a spreadsheet that the letters are UTF-8.
    QVERIFY(bytesOf(path).startsWith("\xEF\xBB\xBF"));
    QList<QStringList> expected = kAwkwardRows;
    if (separator == CsvSeparator::Semicolon) {
        for (QStringList& row : expected)
            row.last().replace(u'.', u',');
    }
    QCOMPARE(readCsv(bytesOf(path), separatorOf(separator)), std::optional(expected));
    if (const auto python = readWithPython(path, separatorOf(separator)))
        QCOMPARE(*python, expected);
    const QTemporaryDir converted;
    if (const auto cells = convertWithSpreadsheet(path, separatorOf(separator), converted.path()))
        QVERIFY2(cells->contains(QStringLiteral("Øya Kafé, Tromsø; Norge")), qPrintable(*cells));
}

void tst_CsvFile::formulasStayText_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("readBack");
    QTest::newRow("equals") << "=HYPERLINK(\"http://x\")"
                            << "'=HYPERLINK(\"http://x\")";
    QTest::newRow("plus") << "+47 77 60 12 34"
                          << "'+47 77 60 12 34";
    QTest::newRow("minus") << "-2+3"
                           << "'-2+3";
    QTest::newRow("at") << "@SUM(A1)"
                        << "'@SUM(A1)";
    QTest::newRow("tab") << "\t=1"
                         << "'\t'=1";
    QTest::newRow("plain") << "Kari Nordmann"
                           << "Kari Nordmann";
    QTest::newRow("inside") << "a=b"
                            << "a=b";
    // Where spreadsheets split at ';', the part after it is a field of its own.
    QTest::newRow("after a semicolon") << "Kari;=cmd|' /C calc'!A0;"
                                       << "Kari;'=cmd|' /C calc'!A0;";
    QTest::newRow("after a comma and blanks") << "Kari,  +1+1"
                                              << "Kari,  '+1+1";
    QTest::newRow("after a tab") << "Kari\t@SUM(A1)"
                                 << "Kari\t'@SUM(A1)";
    QTest::newRow("on a line of its own") << "Kari\r\n-1+1"
                                          << "Kari\r\n'-1+1";
}

void tst_CsvFile::formulasStayText()
{
    QFETCH(QString, value);
    QFETCH(QString, readBack);
    for (const CsvSeparator separator : {CsvSeparator::Comma, CsvSeparator::Semicolon}) {
        const QString path = m_dir.filePath(QStringLiteral("formula.csv"));
        CsvFile csv(path, separator);
        QCOMPARE(csv.open(), std::nullopt);
        csv.addText(value);
        csv.addNumber(QStringLiteral("-12.50"));
        csv.endRow();
        QCOMPARE(csv.commit(), std::nullopt);
        // Numbers are numbers, even below zero; text never begins a formula.
        const QString number = separator == CsvSeparator::Semicolon ? QStringLiteral("-12,50")
                                                                    : QStringLiteral("-12.50");
        QCOMPARE(readCsv(bytesOf(path), separatorOf(separator)),
                 std::optional(QList<QStringList>{{readBack, number}}));

        // Read by a spreadsheet that splits at any separator and line break,
        // quotes or not.
        const QString textPath = m_dir.filePath(QStringLiteral("text.csv"));
        CsvFile text(textPath, separator);
        QCOMPARE(text.open(), std::nullopt);
        text.addText(value);
        text.endRow();
        QCOMPARE(text.commit(), std::nullopt);
        for (const QChar splitter : {u',', u';', u'\t'}) {
            for (const QString& line :
                 written(textPath).remove(QChar(0xfeff)).split(QRegularExpression(QStringLiteral("[\r\n]+")))) {
                for (const QString& part : naiveParts(line, splitter))
                    QVERIFY2(part.isEmpty() || !QStringLiteral("=+-@").contains(part.front()),
                             qPrintable(QStringLiteral("'%1' split at '%2'").arg(part, splitter)));
            }
        }
    }
}

void tst_CsvFile::failedWriteKeepsTheOldFile()
{
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("kept.csv"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old,file\r\n");
    }
    {
        // Given up before the commit: the old file stays as it was.
        CsvFile csv(path);
        QCOMPARE(csv.open(), std::nullopt);
        csv.addText(QStringLiteral("new"));
        csv.endRow();
    }
    QCOMPARE(written(path), QStringLiteral("old,file\r\n"));
    {
        // The disk fills up while the rows are written: the commit says so,
        // and neither the old file nor the folder keeps a trace of the new one.
        CsvFile csv(path);
        QCOMPARE(csv.open(), std::nullopt);
        std::optional<QString> failure;
        {
            const FailingDisk full;
            for (int row = 0; row < 1000; ++row) {
                csv.addText(QStringLiteral("a row of the new file that does not fit"));
                csv.endRow();
            }
            failure = csv.commit();
        }
        QVERIFY(failure.has_value());
    }
    QCOMPARE(written(path), QStringLiteral("old,file\r\n"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("kept.csv")});

    CsvFile nowhere(m_dir.filePath(QStringLiteral("missing/folder/x.csv")));
    QVERIFY(nowhere.open().has_value());
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("missing"))));
}

QTEST_GUILESS_MAIN(tst_CsvFile)
#include "tst_csvfile.moc"
