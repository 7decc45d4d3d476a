/*
 * Renders QR codes for three links of different lengths and module sizes, then reads each one back
 * with zbarimg and compares the decoded bytes with the input.
 */
#include "ui/QrCode.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Each code is read back by a reader of its own (zbarimg), as a phone would.
class tst_QrCode : public QObject {
    Q_OBJECT

private slots:
    void aReaderGetsTheLinkBack_data();
    void aReaderGetsTheLinkBack();
};

void tst_QrCode::aReaderGetsTheLinkBack_data()
{
    QTest::addColumn<QByteArray>("text");
    // The module size is the number of pixels per module. The last row tests a link of more than
    // 300 characters.
    QTest::addColumn<int>("moduleSize");
    QTest::newRow("a link") << QByteArray("https://pay.example.no/pay/L000001") << 6;
    QTest::newRow("small modules") << QByteArray("http://127.0.0.1:8481/pay/L000002") << 3;
    QTest::newRow("a long link") << QByteArray("https://gateway.example.no/pay/") + QByteArray(300, 'x') << 4;
}

void tst_QrCode::aReaderGetsTheLinkBack()
{
    QFETCH(QByteArray, text);
    QFETCH(int, moduleSize);
    const QImage code = qrCodeImage(text, moduleSize);
    QVERIFY(!code.isNull());
    QCOMPARE(code.width(), code.height());
    // The quiet zone: the first rows and columns are white.
    QCOMPARE(code.pixelColor(moduleSize * 2, moduleSize * 2), QColor(Qt::white));

    const QString reader = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    // A missing zbarimg fails the test instead of skipping it.
    QVERIFY2(!reader.isEmpty(), "zbarimg (zbar-tools) reads the codes back");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("code.png"));
    QVERIFY(code.save(file));
    QProcess read;
    // --raw prints only the decoded data and -q drops the summary. The output is trimmed to remove
    // its trailing newline.
    read.start(reader, {QStringLiteral("--raw"), QStringLiteral("-q"), file});
    QVERIFY(read.waitForFinished(20000));
    QCOMPARE(read.readAllStandardOutput().trimmed(), text);
}

QTEST_GUILESS_MAIN(tst_QrCode)
#include "tst_qrcode.moc"
