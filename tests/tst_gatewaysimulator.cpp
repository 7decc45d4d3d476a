/*
 * Checks GatewaySimulator's static helpers for escaping and form decoding, runs the simulator as a
 * separate process and talks HTTP to it, and drives LinkService through creating, answering,
 * reading and cancelling a payment link. The simulator slot relies on the process printing its two
 * chosen ports on stdout and writing one JSON line per request to the log it is given. That log is
 * read only after the process has exited.
 */
#include "GatewaySimulator.h"
#include "LinkService.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

class tst_GatewaySimulator : public QObject {
    Q_OBJECT

private slots:
    void unescapesWhatEscapeWrote_data();
    void unescapesWhatEscapeWrote();
    void formFieldsInOrder();
    void simulatorAnswersProbeAndForm();
    void linkServiceTakesOnlyWhatAGatewayWould_data();
    void linkServiceTakesOnlyWhatAGatewayWould();

private:
    // Fetches a URL and waits up to five seconds. It returns an empty array on timeout and the
    // body otherwise, and it stores the Content-Type header when a place for it is given.
    QByteArray get(QNetworkAccessManager& network, const QUrl& url, QString* contentType = nullptr);
};

void tst_GatewaySimulator::unescapesWhatEscapeWrote_data()
{
    QTest::addColumn<QString>("escaped");
    QTest::addColumn<QString>("text");
    // Each row pairs an escaped text with what unescape must return for it.
    QTest::newRow("Latin-1 as %XX") << "%D8ya%20Kaf%E9"
                                    << "Øya Kafé";
    QTest::newRow("others as %uXXXX") << "%u2013%20%u20AC"
                                      << "– €";
    QTest::newRow("plain") << "abc-_.*+/@"
                           << "abc-_.*+/@";
    // A % with no hex digits after it is kept as it is.
    QTest::newRow("cut escape stays") << "100%"
                                      << "100%";
}

void tst_GatewaySimulator::unescapesWhatEscapeWrote()
{
    QFETCH(QString, escaped);
    QFETCH(QString, text);
    QCOMPARE(GatewaySimulator::unescape(escaped), text);
}

void tst_GatewaySimulator::formFieldsInOrder()
{
    // Fields keep their order, + becomes a space and %XX is read as UTF-8. Both c= and a bare d
    // count as fields, which gives four entries.
    const auto fields = GatewaySimulator::decodeForm("b=1+2&a=%C3%98&c=&d");
    QCOMPARE(fields.size(), 4);
    QCOMPARE(fields.at(0), qMakePair(QStringLiteral("b"), QStringLiteral("1 2")));
    QCOMPARE(fields.at(1), qMakePair(QStringLiteral("a"), QStringLiteral("Ø")));
    QCOMPARE(fields.at(2).second, QString());
    // This form lacks nearly every request field, and the first problem reported is a missing one.
    QCOMPARE(GatewaySimulator::problemsWith(fields).first(), QStringLiteral("missing vazIsoCharset"));

    QList<QPair<QString, QString>> complete;
    for (const QString& name : GatewaySimulator::requestFields())
        complete.append({name, QStringLiteral("x")});
    // Every request field present, in requestFields order, leaves no problems; swapping the first
    // two leaves only the complaint about order.
    QCOMPARE(GatewaySimulator::problemsWith(complete), QStringList());
    complete.swapItemsAt(0, 1);
    QCOMPARE(GatewaySimulator::problemsWith(complete), QStringList{"fields out of order"});
    QVERIFY(GatewaySimulator::isEscapedField(QStringLiteral("vazMsg")));
    QVERIFY(!GatewaySimulator::isEscapedField(QStringLiteral("vazRecipient")));
}

QByteArray tst_GatewaySimulator::get(QNetworkAccessManager& network, const QUrl& url, QString* contentType)
{
    QNetworkReply* reply = network.get(QNetworkRequest(url));
    QSignalSpy finished(reply, &QNetworkReply::finished);
    if (!finished.wait(5000))
        return {};
    if (contentType)
        *contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    // deleteLater defers the deletion to the event loop, so reading the reply right after it still
    // works.
    reply->deleteLater();
    return reply->readAll();
}

void tst_GatewaySimulator::simulatorAnswersProbeAndForm()
{
    QTemporaryDir dir;
    const QString logPath = dir.filePath(QStringLiteral("gateway.log"));
    QProcess simulator;
    // Port 0 lets the system pick free ports. With --probe2 garbage, the checks below expect the
    // second port's probe to answer text/plain instead of an image.
    simulator.start(QStringLiteral(VAZPAY_GATEWAY_SIM), {"--port1", "0", "--port2", "0", "--probe2",
                                                         "garbage", "--answer", "approve", "--log", logPath});
    QVERIFY(simulator.waitForStarted());
    QMap<QString, int> ports;
    // Reads lines of the form name=port until both ports are known or no output comes for five
    // seconds.
    while (ports.size() < 2 && simulator.waitForReadyRead(5000)) {
        while (simulator.canReadLine()) {
            const QString line = QString::fromLatin1(simulator.readLine()).trimmed();
            ports.insert(line.section(u'=', 0, 0), line.section(u'=', 1).toInt());
        }
    }
    QCOMPARE(ports.size(), 2);

    QNetworkAccessManager network;
    QString type;
    QVERIFY(!get(network, QUrl(QStringLiteral("http://127.0.0.1:%1/cgi-bin/vaz-on.gif").arg(ports["port1"])),
                 &type)
                 .isEmpty());
    QCOMPARE(type, QStringLiteral("image/gif"));
    get(network, QUrl(QStringLiteral("http://127.0.0.1:%1/cgi-bin/vaz-onX.gif").arg(ports["port2"])), &type);
    QCOMPARE(type, QStringLiteral("text/plain"));

    QUrlQuery form;
    for (const QString& name : GatewaySimulator::requestFields())
        form.addQueryItem(name, name == QLatin1String("vazMsg") ? QStringLiteral("Hei%20p%E5%20deg") : name);
    QNetworkRequest post(
        QUrl(QStringLiteral("http://127.0.0.1:%1/cgi-bin/prep_mimeVaz.pl").arg(ports["port1"])));
    post.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    QNetworkReply* reply = network.post(post, form.toString(QUrl::FullyEncoded).toLatin1());
    QSignalSpy finished(reply, &QNetworkReply::finished);
    QVERIFY(finished.wait(5000));
    QVERIFY(reply->readAll().contains("Card payment"));
    reply->deleteLater();

    // The simulator is stopped first so that its log is read only after it has exited.
    simulator.terminate();
    QVERIFY(simulator.waitForFinished(10000));
    QFile log(logPath);
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = log.readAll().trimmed().split('\n');
    // One log line for each of the three requests made above; the form request is the last one.
    QCOMPARE(lines.size(), 3);
    const QJsonObject request = QJsonDocument::fromJson(lines.last()).object();
    // A complete, ordered form must be logged with 33 fields and no problems.
    QCOMPARE(request.value("fields").toArray().size(), 33);
    QCOMPARE(request.value("problems").toArray().size(), 0);
    QCOMPARE(request.value("unescaped").toObject().value("vazMsg").toString(), QStringLiteral("Hei på deg"));
}

void tst_GatewaySimulator::linkServiceTakesOnlyWhatAGatewayWould_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<int>("status");
    // Only the first row is accepted with 201; every other row spoils one field and must be
    // refused with 400.
    QTest::newRow("as asked") << "amount" << QJsonValue("350.00") << 201;
    QTest::newRow("decimal comma") << "amount" << QJsonValue("350,00") << 400;
    QTest::newRow("one decimal") << "amount" << QJsonValue("350.0") << 400;
    QTest::newRow("nothing to pay") << "amount" << QJsonValue("0.00") << 400;
    QTest::newRow("a number, not a text") << "amount" << QJsonValue(350) << 400;
    QTest::newRow("currency in words") << "currency" << QJsonValue("kroner") << 400;
    QTest::newRow("no e-mail") << "email" << QJsonValue("") << 400;
    QTest::newRow("no reference") << "reference" << QJsonValue("") << 400;
    QTest::newRow("expired already") << "expires" << QJsonValue("2020-01-01T00:00:00Z") << 400;
}

void tst_GatewaySimulator::linkServiceTakesOnlyWhatAGatewayWould()
{
    QFETCH(QString, field);
    QFETCH(QJsonValue, value);
    QFETCH(int, status);
    LinkService links;
    QJsonObject request{{"merchant", "M-1"}, {"reference", "0000000120-1"}, {"amount", "350.00"},
                        {"currency", "NOK"}, {"email", "a@b.no"},           {"language", "nb"}};
    // insert replaces the field of the same name, so each row changes one field of an otherwise
    // valid request.
    request.insert(field, value);
    const LinkService::Answer made = links.create(request, QStringLiteral("http://127.0.0.1:1"));
    QCOMPARE(made.status, status);
    if (status != 201) {
        QVERIFY(!made.body.value("error").toString().isEmpty());
        // A refused request must not create a link, so the first link ID stays unknown.
        QCOMPARE(links.read(QStringLiteral("L000001")).status, 404);
        return;
    }
    // The link URL is the base passed to create, followed by /pay/ and the link ID.
    QCOMPARE(made.body.value("url").toString(), QStringLiteral("http://127.0.0.1:1/pay/L000001"));
    // Declined, then paid once; a paid link is neither paid again nor cancelled.
    QVERIFY(links.answer(QStringLiteral("L000001"), false).contains("declined"));
    QVERIFY(links.answer(QStringLiteral("L000001"), true).contains("accepted"));
    QVERIFY(links.answer(QStringLiteral("L000001"), true).contains("cannot be paid"));
    const LinkService::Answer paid = links.read(QStringLiteral("L000001"));
    QCOMPARE(paid.body.value("state").toString(), QStringLiteral("paid"));
    QCOMPARE(paid.body.value("declinedAttempts").toInt(), 1);
    // The first approval code is expected for the first paid link.
    QCOMPARE(paid.body.value("approval").toString(), QStringLiteral("A000001"));
    QCOMPARE(links.cancel(QStringLiteral("L000001")).status, 409);
}

QTEST_GUILESS_MAIN(tst_GatewaySimulator)
#include "tst_gatewaysimulator.moc"
