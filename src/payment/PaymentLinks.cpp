/*
 * Talks to the gateway's link service over HTTP: create() posts a new link as JSON, read() fetches
 * one by id, and cancel() posts its cancellation. Each call first asks refusal() whether the
 * service address and id may be used. A refused call still answers through a zero-delay timer, so
 * the answer always runs after the call has returned, just as a network answer does. await() turns
 * the finished reply into a Reply holding the link, a message, or both.
 */
#include "payment/PaymentLinks.h"

#include "payment/GatewayAddress.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

namespace {

const char* const kContext = "PaymentLinks";

Message unreadable()
{
    return Message(
        kContext,
        QT_TRANSLATE_NOOP("PaymentLinks", "The gateway's link service gave an answer VAZ Pay cannot read."));
}

// Any other state, or none, gives nullopt, and linkOf() then rejects the whole description.
std::optional<PaymentLinks::State> stateNamed(const QString& name)
{
    if (name == QLatin1String("open"))
        return PaymentLinks::State::Open;
    if (name == QLatin1String("paid"))
        return PaymentLinks::State::Paid;
    if (name == QLatin1String("expired"))
        return PaymentLinks::State::Expired;
    if (name == QLatin1String("cancelled"))
        return PaymentLinks::State::Cancelled;
    return std::nullopt;
}

// The link the service describes; nullopt when the description lacks what
// every link has.
std::optional<PaymentLinks::Link> linkOf(const QJsonObject& body)
{
    PaymentLinks::Link link;
    link.id = body.value("id").toString();
    link.url = QUrl(body.value("url").toString());
    const auto state = stateNamed(body.value("state").toString());
    const auto amount = Money::fromDecimalText(body.value("amount").toString());
    // An empty or missing url makes an invalid QUrl, so id, url, a known state and a readable
    // amount are all required. Reference, currency and expiry may be missing, and declinedAttempts
    // is 0 when absent.
    if (link.id.isEmpty() || !link.url.isValid() || !state || !amount)
        return std::nullopt;
    link.state = *state;
    link.amount = *amount;
    link.reference = body.value("reference").toString();
    link.currencyIso = body.value("currency").toString();
    link.expires = QDateTime::fromString(body.value("expires").toString(), Qt::ISODate);
    link.declinedAttempts = body.value("declinedAttempts").toInt();
    // A paid link must also say when it was paid and under which approval, or the description is
    // rejected.
    if (link.state == PaymentLinks::State::Paid) {
        link.paidAt = QDateTime::fromString(body.value("paidAt").toString(), Qt::ISODate);
        link.approval = body.value("approval").toString();
        if (!link.paidAt.isValid() || link.approval.isEmpty())
            return std::nullopt;
    }
    return link;
}

} // namespace

PaymentLinks::PaymentLinks(QUrl service, std::chrono::milliseconds deadline, QObject* parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
    , m_service(std::move(service))
    , m_deadline(deadline)
{}

std::optional<Message> PaymentLinks::refusal(const QString& id) const
{
    if (const auto address = GatewayAddress::refusal(m_service, 1))
        return address;
    // The id goes into the service's address: only an id as the service gives them.
    static const QRegularExpression idForm(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    // A null id skips this check. An empty one fails, because the pattern needs 1 to 64 letters,
    // digits, underscores or hyphens. An id such as "a/b" is therefore refused and cannot reach
    // another path of the service.
    if (!id.isNull() && !idForm.match(id).hasMatch())
        return Message(kContext,
                       QT_TRANSLATE_NOOP("PaymentLinks", "\"%1\" is no payment link of the gateway."))
            .arg(id);
    return std::nullopt;
}

void PaymentLinks::answerLater(Answer answer, const Reply& reply)
{
    // The reply is copied into the timer's function. With this as context, the answer is dropped
    // if the object is gone before the timer fires.
    QTimer::singleShot(0, this, [answer = std::move(answer), reply] { answer(reply); });
}

void PaymentLinks::create(const Request& request, Answer answer)
{
    if (const auto refused = refusal()) {
        answerLater(std::move(answer), {std::nullopt, refused});
        return;
    }
    // The expiry is sent in UTC, whatever time zone the request's date carries.
    const QJsonObject body{{"merchant", request.merchantId},
                           {"reference", request.reference},
                           {"amount", request.amount.toDecimalText()},
                           {"currency", request.currencyIso},
                           {"email", request.email},
                           {"language", request.language},
                           {"expires", request.expires.toUTC().toString(Qt::ISODate)}};
    // A path that begins with a slash replaces the service's own path, so a service address ending
    // in /base/ still sends to /api/links on the same host.
    QNetworkRequest post(m_service.resolved(QUrl(QStringLiteral("/api/links"))));
    post.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    // The transfer time-out aborts the request when nothing moves for this long, and await()
    // reports that as a late answer.
    post.setTransferTimeout(int(m_deadline.count()));
    await(m_network->post(post, QJsonDocument(body).toJson(QJsonDocument::Compact)), std::move(answer));
}

void PaymentLinks::read(const QString& id, Answer answer)
{
    if (const auto refused = refusal(id)) {
        answerLater(std::move(answer), {std::nullopt, refused});
        return;
    }
    QNetworkRequest get(m_service.resolved(QUrl(QStringLiteral("/api/links/") + id)));
    get.setTransferTimeout(int(m_deadline.count()));
    await(m_network->get(get), std::move(answer));
}

void PaymentLinks::cancel(const QString& id, Answer answer)
{
    if (const auto refused = refusal(id)) {
        answerLater(std::move(answer), {std::nullopt, refused});
        return;
    }
    QNetworkRequest post(m_service.resolved(QUrl(QStringLiteral("/api/links/%1/cancel").arg(id))));
    post.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    post.setTransferTimeout(int(m_deadline.count()));
    await(m_network->post(post, QByteArray("{}")), std::move(answer));
}

void PaymentLinks::await(QNetworkReply* reply, Answer answer)
{
    connect(reply, &QNetworkReply::finished, this, [reply, answer = std::move(answer)] {
        // deleteLater() only takes effect once control returns to the event loop, so the reply can
        // still be read below.
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Status 0 means no HTTP answer came at all. The time-out's abort can show as either a
        // cancelled operation or a time-out error, so both are reported as late.
        if (status == 0) {
            const bool late = reply->error() == QNetworkReply::OperationCanceledError ||
                              reply->error() == QNetworkReply::TimeoutError;
            answer({std::nullopt,
                    late ? Message(kContext, QT_TRANSLATE_NOOP("PaymentLinks",
                                                               "The gateway's link service did not answer in "
                                                               "time. Try again in a moment."))
                         : Message(kContext, QT_TRANSLATE_NOOP("PaymentLinks",
                                                               "The gateway's link service could not be "
                                                               "reached: %1"))
                               .arg(reply->errorString())});
            return;
        }
        const QJsonObject body = QJsonDocument::fromJson(reply->readAll()).object();
        const auto link = linkOf(body);
        if (status >= 200 && status < 300) {
            // A success whose body describes no link is still reported to the caller as a failure.
            answer(link ? Reply{link, std::nullopt} : Reply{std::nullopt, unreadable()});
            return;
        }
        // A refusal still carries the link when the body describes one. The message uses the
        // service's own error text, or Qt's error string when there is none. For example, 409 with
        // {"error":"already paid"} reads "refused: already paid (HTTP 409)".
        const QString reason = body.value("error").toString();
        answer(
            {link, Message(kContext, QT_TRANSLATE_NOOP("PaymentLinks",
                                                       "The gateway's link service refused: %1 (HTTP %2)."))
                       .arg(reason.isEmpty() ? reply->errorString() : reason)
                       .arg(status)});
    });
}
