/*
 * Tests the payment-link client against a gateway simulator process started through startGateway,
 * while the customer's side is played over HTTP against each link's own page. Caller turns the
 * client's asynchronous create, read and cancel into calls that return the one reply. It spins the
 * event loop until the reply arrives and counts every answer, so tests can assert that no call was
 * answered twice or synchronously. The cases cover paying after a decline, cancelling, expiry, a
 * slow, failing or absent service that must not hold the calling thread, and addresses or ids the
 * client must refuse before sending anything.
 */
#include "GatewayProcess.h"
#include "TestApp.h"
#include "ThreadTicks.h"

#include "payment/PaymentLinks.h"

#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// Passed to PaymentLinks as its second constructor argument by most tests; the slow-service case
// passes 1000ms instead.
constexpr auto kDeadline = 2000ms;

// Calls the service and waits, as a test may, for its one answer.
class Caller {
public:
    // Only a reference is kept, so the PaymentLinks must outlive its Caller.
    explicit Caller(PaymentLinks& links)
        : m_links(links)
    {}

    std::optional<PaymentLinks::Reply> create(const PaymentLinks::Request& request)
    {
        // The lambda hands PaymentLinks the answer callback that wait builds, so every public
        // method shares one counting and waiting path.
        return wait([&](PaymentLinks::Answer answer) { m_links.create(request, std::move(answer)); });
    }
    std::optional<PaymentLinks::Reply> read(const QString& id)
    {
        return wait([&](PaymentLinks::Answer answer) { m_links.read(id, std::move(answer)); });
    }
    std::optional<PaymentLinks::Reply> cancel(const QString& id)
    {
        return wait([&](PaymentLinks::Answer answer) { m_links.cancel(id, std::move(answer)); });
    }
    // How many answers came: never more than one per call.
    int answers() const { return m_answers; }

private:
    // Returns the reply, a made-up failure reply when the answer came before the call returned, or
    // nullopt when nothing came within 20 seconds.
    std::optional<PaymentLinks::Reply> wait(const std::function<void(PaymentLinks::Answer)>& call)
    {
        std::optional<PaymentLinks::Reply> got;
        // Every invocation counts, so a second answer to one call shows up in answers() even
        // though got keeps only the last reply.
        call([&, this](const PaymentLinks::Reply& reply) {
            ++m_answers;
            got = reply;
        });
        // Never within the call itself: the caller goes on first.
        if (got)
            return PaymentLinks::Reply{std::nullopt,
                                       Message::plain(QStringLiteral("answered within the call"))};
        // qWaitFor processes events while it waits, which lets queued network replies reach the
        // callback; 20 s is far beyond the deadlines given to PaymentLinks.
        QTest::qWaitFor([&] { return got.has_value(); }, 20000);
        return got;
    }

    PaymentLinks& m_links;
    int m_answers = 0;
};

// The amount text must parse, because the optional from fromDecimalText is dereferenced unchecked;
// "1234.50" becomes the amount sent as "1234.50".
PaymentLinks::Request requestFor(const QString& reference, const QString& amount)
{
    PaymentLinks::Request request;
    request.merchantId = QStringLiteral("MERCH-1");
    request.reference = reference;
    request.amount = *Money::fromDecimalText(amount);
    request.currencyIso = QStringLiteral("NOK");
    // A non-ASCII address, checked later to reach the simulator unchanged.
    request.email = QStringLiteral("åse@rørosmat.no");
    request.language = QStringLiteral("nb");
    // Seven days ahead of the test's own clock.
    request.expires = QDateTime::currentDateTime().addDays(7);
    return request;
}

// The customer's side: the link's page, and a card paid or declined on it.
QByteArray customerGets(const QUrl& url)
{
    // Each customer request uses its own network manager, separate from the client under test.
    QNetworkAccessManager network;
    QNetworkReply* reply = network.get(QNetworkRequest(url));
    QTest::qWaitFor([reply] { return reply->isFinished(); }, 10000);
    const QByteArray page = reply->readAll();
    delete reply;
    return page;
}

QByteArray customerAnswers(const QUrl& url, const char* decision)
{
    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QStringLiteral("application/x-www-form-urlencoded"));
    // The body is a form: a fixed card number and the decision text, "approve" or "decline",
    // appended as given.
    QNetworkReply* reply = network.post(request, QByteArray("card=4111111111111111&decision=") + decision);
    QTest::qWaitFor([reply] { return reply->isFinished(); }, 10000);
    const QByteArray page = reply->readAll();
    delete reply;
    return page;
}

} // namespace

class tst_PaymentLinks : public QObject {
    Q_OBJECT

private slots:
    void linkIsMadeForTheAmountAndPaidOnItsPage();
    void openLinkIsCancelledAndAPaidOneIsNot();
    void linkExpiresWhenItsTimeIsUp();
    void slowFailingOrAbsentServiceNeverHoldsTheWindow_data();
    void slowFailingOrAbsentServiceNeverHoldsTheWindow();
    void nothingGoesToAnAddressOrIdOutsideTheRules();

private:
    std::unique_ptr<GatewayProcess> startGateway(const QStringList& modes);
    // Dereferences m_gateway, so it is only valid after startGateway has been assigned.
    QUrl service() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_gateway->port(1))); }

    // Lives as long as the test object, so the logs of all runs stay side by side in one
    // directory.
    QTemporaryDir m_dir;
    QString m_logPath;
    int m_runs = 0;
    std::unique_ptr<GatewayProcess> m_gateway;
};

// m_runs numbers the logs gateway-1.log, gateway-2.log and so on, in the order the gateways are
// started.
std::unique_ptr<GatewayProcess> tst_PaymentLinks::startGateway(const QStringList& modes)
{
    // A log of its own for each run: what one test sent is never another's.
    m_logPath = m_dir.filePath(QStringLiteral("gateway-%1.log").arg(++m_runs));
    return std::make_unique<GatewayProcess>(QStringLiteral(VAZPAY_GATEWAY_SIM), m_logPath, modes);
}

void tst_PaymentLinks::linkIsMadeForTheAmountAndPaidOnItsPage()
{
    m_gateway = startGateway({});
    PaymentLinks links(service(), kDeadline);
    Caller caller(links);

    const auto made = caller.create(requestFor(QStringLiteral("0000000120-1"), QStringLiteral("1234.50")));
    QVERIFY(made && made->link);
    // The message is built only when a failure exists, since shown() needs one.
    QVERIFY2(!made->failure, made->failure ? qPrintable(made->failure->shown()) : "");
    const PaymentLinks::Link link = *made->link;
    QCOMPARE(link.state, PaymentLinks::State::Open);
    QCOMPARE(link.amount.toDecimalText(), QStringLiteral("1234.50"));
    QCOMPARE(link.reference, QStringLiteral("0000000120-1"));
    // Sent to the øre, with the customer's address as it is.
    const QJsonObject sent =
        m_gateway->requests(QStringLiteral("/api/links")).first().value("request").toObject();
    QCOMPARE(sent.value("amount").toString(), QStringLiteral("1234.50"));
    QCOMPARE(sent.value("email").toString(), QStringLiteral("åse@rørosmat.no"));
    QCOMPARE(sent.value("merchant").toString(), QStringLiteral("MERCH-1"));

    // The customer opens the link, is declined once, then pays.
    QVERIFY(customerGets(link.url).contains("1234.50 NOK"));
    QVERIFY(customerAnswers(link.url, "decline").contains("declined"));
    // After one decline the link is still Open, with declinedAttempts at 1.
    auto seen = caller.read(link.id);
    QVERIFY(seen && seen->link);
    QCOMPARE(seen->link->state, PaymentLinks::State::Open);
    QCOMPARE(seen->link->declinedAttempts, 1);
    QVERIFY(customerAnswers(link.url, "approve").contains("accepted"));
    seen = caller.read(link.id);
    QVERIFY(seen && seen->link);
    QCOMPARE(seen->link->state, PaymentLinks::State::Paid);
    QVERIFY(!seen->link->approval.isEmpty());
    QVERIFY(qAbs(seen->link->paidAt.secsTo(QDateTime::currentDateTime())) < 60);
    // Paid once: the page takes no second payment.
    QVERIFY(customerGets(link.url).contains("paid"));
    // Three calls, one create and two reads, and exactly one answer each.
    QCOMPARE(caller.answers(), 3);
}

void tst_PaymentLinks::openLinkIsCancelledAndAPaidOneIsNot()
{
    m_gateway = startGateway({});
    PaymentLinks links(service(), kDeadline);
    Caller caller(links);
    const auto open = caller.create(requestFor(QStringLiteral("10091"), QStringLiteral("20970.03")));
    QVERIFY(open && open->link);
    const auto cancelled = caller.cancel(open->link->id);
    QVERIFY(cancelled && cancelled->link && !cancelled->failure);
    QCOMPARE(cancelled->link->state, PaymentLinks::State::Cancelled);
    QVERIFY(customerGets(open->link->url).contains("cancelled"));
    QVERIFY(customerAnswers(open->link->url, "approve").contains("cannot be paid"));

    // A link paid meanwhile is not cancelled, and the answer says it is paid.
    const auto paid = caller.create(requestFor(QStringLiteral("10092"), QStringLiteral("100.00")));
    QVERIFY(paid && paid->link);
    // The page's answer is ignored here; the refused cancel below shows the payment went through.
    customerAnswers(paid->link->url, "approve");
    const auto refused = caller.cancel(paid->link->id);
    // A refused cancel still carries the link, here Paid, together with the HTTP 409 failure.
    QVERIFY(refused && refused->link && refused->failure);
    QCOMPARE(refused->link->state, PaymentLinks::State::Paid);
    QCOMPARE(
        refused->failure->english(),
        QStringLiteral("The gateway's link service refused: the link is paid and cannot be cancelled (HTTP "
                       "409)."));
}

void tst_PaymentLinks::linkExpiresWhenItsTimeIsUp()
{
    // The simulator is given a link lifetime of 1, and the read after the 1500 ms wait below finds
    // the link Expired.
    m_gateway = startGateway({QStringLiteral("--link-lifetime"), QStringLiteral("1")});
    PaymentLinks links(service(), kDeadline);
    Caller caller(links);
    const auto made = caller.create(requestFor(QStringLiteral("0000000121-1"), QStringLiteral("50.00")));
    QVERIFY(made && made->link);
    QTest::qWait(1500);
    const auto seen = caller.read(made->link->id);
    QVERIFY(seen && seen->link);
    QCOMPARE(seen->link->state, PaymentLinks::State::Expired);
    QVERIFY(customerAnswers(made->link->url, "approve").contains("cannot be paid"));
    const auto cancel = caller.cancel(made->link->id);
    QVERIFY(cancel && cancel->failure);
    // Cancelling an expired link fails, yet the reply still carries the link and its state.
    QCOMPARE(cancel->link->state, PaymentLinks::State::Expired);
}

void tst_PaymentLinks::slowFailingOrAbsentServiceNeverHoldsTheWindow_data()
{
    QTest::addColumn<QString>("mode");
    // Matched with startsWith, which is why the "down" row gives only the start of the message:
    // the reason text follows it.
    QTest::addColumn<QString>("said");
    QTest::newRow("slow") << "slow"
                          << "The gateway's link service did not answer in time. Try again in a moment.";
    QTest::newRow("failing") << "fail"
                             << "The gateway's link service refused: the link service is not available (HTTP "
                                "503).";
    QTest::newRow("nobody listens") << "down"
                                    << "The gateway's link service could not be reached: ";
}

void tst_PaymentLinks::slowFailingOrAbsentServiceNeverHoldsTheWindow()
{
    QFETCH(QString, mode);
    QFETCH(QString, said);
    QUrl address;
    if (mode == QLatin1String("down")) {
        // Listening only picks a free local port; the server is destroyed when this block ends, so
        // nothing answers there.
        QTcpServer unused;
        unused.listen(QHostAddress::LocalHost);
        address = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(unused.serverPort()));
    } else {
        m_gateway = startGateway({QStringLiteral("--links"), mode});
        address = service();
    }
    // A shorter deadline than kDeadline for this case.
    PaymentLinks links(address, 1000ms);
    Caller caller(links);
    // The window's thread goes on while the service is asked.
    const ThreadTicks ticks;
    const auto made = caller.create(requestFor(QStringLiteral("0000000122-1"), QStringLiteral("10.00")));
    QVERIFY(made && made->failure && !made->link);
    QVERIFY2(made->failure->english().startsWith(said), qPrintable(made->failure->english()));
    QVERIFY2(ticks.elapsedMs() < 4000, qPrintable(QString::number(ticks.elapsedMs())));
    QVERIFY(ticks.keptTicking());
    // Even a failure is answered exactly once.
    QCOMPARE(caller.answers(), 1);
}

void tst_PaymentLinks::nothingGoesToAnAddressOrIdOutsideTheRules()
{
    m_gateway = startGateway({});
    // The card page's rule holds for links: https, or http to this computer.
    PaymentLinks plain(QUrl(QStringLiteral("http://gateway.example")), kDeadline);
    Caller plainCaller(plain);
    const auto refused = plainCaller.create(requestFor(QStringLiteral("1"), QStringLiteral("10.00")));
    QVERIFY(refused && refused->failure);
    QVERIFY(refused->failure->english().contains(QStringLiteral("https://")));

    // An id read from elsewhere never changes the service's address.
    PaymentLinks links(service(), kDeadline);
    Caller caller(links);
    // Ids holding a path step, a slash or a query are refused, each with a message that quotes the
    // id as given.
    for (const QString& id :
         {QStringLiteral("../links"), QStringLiteral("L1/cancel"), QStringLiteral("L1?x=1")}) {
        const auto reply = caller.read(id);
        QVERIFY(reply && reply->failure);
        QCOMPARE(reply->failure->english(),
                 QStringLiteral("\"%1\" is no payment link of the gateway.").arg(id));
    }
    // The simulator heard nothing at all.
    QCOMPARE(QFileInfo(m_logPath).size(), 0);
    // Three refused reads, one answer each; the answers of plainCaller are counted separately.
    QCOMPARE(caller.answers(), 3);
}

VAZPAY_TEST_MAIN(tst_PaymentLinks)
#include "tst_paymentlinks.moc"
