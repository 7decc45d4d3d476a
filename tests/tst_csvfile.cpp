#include "CsvReader.h"

#include "data/CsvFile.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// What an export writes reads back to the same rows, with a reader of its
// own and with Python's csv module where one is installed, whatever the
// values hold; and a value never runs as a spreadsheet formula.
class tst_CsvFile : public QObject {
    Q_OBJECT

private slots:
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
    {QStringLiteral("SF1"), QStringLiteral("Øya Kafé, Tromsø"), QStringLiteral("12.50")},
    {QStringLiteral("SF2"), QStringLiteral("Sean \"The Baker\" O'Brien"), QStringLiteral("-3.00")},
    {QStringLiteral("SF3"), QStringLiteral("Line one\r\nLine two\nÆØÅ æøå"), QStringLiteral("0.00")},
    {QStringLiteral("SF4"), QString(), QStringLiteral("19999999.99")},
};

QString written(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Python's csv module, as an accountant's script would read the file.
std::optional<QList<QStringList>> readWithPython(const QString& path)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(python, {QStringLiteral("-c"),
                           QStringLiteral("import csv, json, sys\n"
                                          "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                                          "    print(json.dumps(list(csv.reader(f))))"),
                           path});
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

} // namespace

void tst_CsvFile::valuesReadBackWhole()
{
    const QString path = m_dir.filePath(QStringLiteral("awkward.csv"));
    CsvFile csv(path);
    QCOMPARE(csv.open(), std::nullopt);
    for (const QStringList& row : kAwkwardRows) {
        csv.addText(row.at(0));
        csv.addText(row.at(1));
        csv.addNumber(row.at(2));
        csv.endRow();
    }
    QCOMPARE(csv.commit(), std::nullopt);

    const QString text = written(path);
    QVERIFY(!text.startsWith(QChar(0xfeff)));
    QCOMPARE(readCsv(text), std::optional(kAwkwardRows));
    if (const auto python = readWithPython(path))
        QCOMPARE(*python, kAwkwardRows);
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
                         << "'\t=1";
    QTest::newRow("plain") << "Kari Nordmann"
                           << "Kari Nordmann";
    QTest::newRow("inside") << "a=b"
                            << "a=b";
}

void tst_CsvFile::formulasStayText()
{
    QFETCH(QString, value);
    QFETCH(QString, readBack);
    const QString path = m_dir.filePath(QStringLiteral("formula.csv"));
    CsvFile csv(path);
    QCOMPARE(csv.open(), std::nullopt);
    csv.addText(value);
    csv.addNumber(QStringLiteral("-12.50"));
    csv.endRow();
    QCOMPARE(csv.commit(), std::nullopt);
    // Numbers are numbers, even below zero; text never begins a formula.
    QCOMPARE(readCsv(written(path)), std::optional(QList<QStringList>{{readBack, QStringLiteral("-12.50")}}));
}

void tst_CsvFile::failedWriteKeepsTheOldFile()
{
    const QString path = m_dir.filePath(QStringLiteral("kept.csv"));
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

    CsvFile nowhere(m_dir.filePath(QStringLiteral("missing/folder/x.csv")));
    QVERIFY(nowhere.open().has_value());
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("missing"))));
}

QTEST_GUILESS_MAIN(tst_CsvFile)
#include "tst_csvfile.moc"
