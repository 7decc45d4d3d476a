/*
 * Keeps payment links in memory and serves them as JSON answers and as HTML card pages. create
 * checks a request and stores a new open link. read, cancel, page and answer each take the mutex
 * and then go through find, which turns an open link past its expiry into an expired one at the
 * moment it is looked up. The state moves from open to paid (answer), cancelled (cancel) or
 * expired (find), and none of those steps leads back to open. describe builds every JSON body, and
 * pageWith wraps every page.
 */
#include "LinkService.h"

#include <QRegularExpression>

namespace {

constexpr int kDefaultLifetimeDays = 14;

QJsonObject error(const QString& text)
{
    return {{"error", text}};
}

QString html(const QString& text)
{
    return text.toHtmlEscaped();
}

// Only the title is escaped here; the body goes in as given, so callers escape any link values
// they put into it.
QByteArray pageWith(const QString& title, const QString& body)
{
    return QStringLiteral(
               "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title>"
               "<style>body{font-family:sans-serif;background:#f5f5fa;margin:12px}"
               "fieldset{border:1px solid #b9ad80;background:#fff}</style></head><body>%2</body></html>")
        .arg(html(title), body)
        .toUtf8();
}

} // namespace

LinkService::LinkService(std::optional<int> lifetimeSeconds)
    : m_lifetimeSeconds(lifetimeSeconds)
{}

// Callers must hold m_mutex, because this may change the stored link. It returns a pointer into
// m_links, which stays valid only while the lock is held and nothing is inserted.
LinkService::Link* LinkService::find(const QString& id)
{
    const auto link = m_links.find(id);
    if (link == m_links.end())
        return nullptr;
    // Expiry is applied lazily on lookup, so a link stays "open" in the hash until someone asks
    // for it. With a lifetime of 0 it reads as expired on its first lookup, because the check uses
    // >=.
    if (link->state == QLatin1String("open") && QDateTime::currentDateTimeUtc() >= link->expires)
        link->state = QStringLiteral("expired");
    return &*link;
}

QJsonObject LinkService::describe(const Link& link)
{
    QJsonObject body{{"id", link.id},
                     {"url", link.url},
                     {"state", link.state},
                     {"reference", link.reference},
                     {"amount", link.amount},
                     {"currency", link.currency},
                     {"expires", link.expires.toString(Qt::ISODate)},
                     {"declinedAttempts", link.declinedAttempts}};
    // paidAt and approval are only set by answer, so they appear only for paid links.
    if (link.state == QLatin1String("paid")) {
        body.insert("paidAt", link.paidAt.toString(Qt::ISODate));
        body.insert("approval", link.approval);
    }
    return body;
}

LinkService::Answer LinkService::create(const QJsonObject& request, const QString& pageBase)
{
    // One to eight digits, a point and exactly two decimals: "350.00" passes, while "350", "350.5"
    // and "123456789.00" fail.
    static const QRegularExpression amountForm(QStringLiteral("^[0-9]{1,8}\\.[0-9]{2}$"));
    static const QRegularExpression currencyForm(QStringLiteral("^[A-Z]{3}$"));
    Link link;
    link.merchant = request.value("merchant").toString();
    link.reference = request.value("reference").toString();
    link.amount = request.value("amount").toString();
    link.currency = request.value("currency").toString();
    link.email = request.value("email").toString();
    link.language = request.value("language").toString();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QString expires = request.value("expires").toString();
    // With no expires given, the link lasts kDefaultLifetimeDays (14) from now. Otherwise an
    // unparsable value gives an invalid QDateTime, which the check below rejects.
    link.expires =
        expires.isEmpty() ? now.addDays(kDefaultLifetimeDays) : QDateTime::fromString(expires, Qt::ISODate);
    if (link.merchant.isEmpty() || link.reference.isEmpty())
        return {400, error(QStringLiteral("merchant and reference are required"))};
    if (!amountForm.match(link.amount).hasMatch() || link.amount == QLatin1String("0.00"))
        return {400, error(QStringLiteral("amount is a positive number with two decimals, such as 350.00"))};
    if (!currencyForm.match(link.currency).hasMatch())
        return {400, error(QStringLiteral("currency is a three-letter code"))};
    if (!link.email.contains(u'@'))
        return {400, error(QStringLiteral("email is no e-mail address"))};
    if (!link.expires.isValid() || link.expires <= now)
        return {400, error(QStringLiteral("expires is a time in the future"))};
    // The override comes after validation, so a requested expires must still be valid and in the
    // future even though it is then replaced by now plus the configured seconds.
    if (m_lifetimeSeconds)
        link.expires = now.addSecs(*m_lifetimeSeconds);

    // Validation runs without the lock. Only numbering and insertion need it, so concurrent
    // creates get distinct ids.
    const std::lock_guard lock(m_mutex);
    // A counter zero-padded to six digits: the third link made is "L000003".
    link.id = QStringLiteral("L%1").arg(++m_made, 6, 10, QChar(u'0'));
    link.url = pageBase + QStringLiteral("/pay/") + link.id;
    link.created = now;
    link.state = QStringLiteral("open");
    m_links.insert(link.id, link);
    return {201, describe(link)};
}

LinkService::Answer LinkService::read(const QString& id)
{
    const std::lock_guard lock(m_mutex);
    const Link* link = find(id);
    if (!link)
        return {404, error(QStringLiteral("no such link"))};
    return {200, describe(*link)};
}

LinkService::Answer LinkService::cancel(const QString& id)
{
    const std::lock_guard lock(m_mutex);
    Link* link = find(id);
    if (!link)
        return {404, error(QStringLiteral("no such link"))};
    // Cancelling an already cancelled link succeeds again with 200. A paid or expired link gets
    // 409, with its description plus an error.
    if (link->state != QLatin1String("open") && link->state != QLatin1String("cancelled")) {
        QJsonObject body = describe(*link);
        body.insert("error", QStringLiteral("the link is %1 and cannot be cancelled").arg(link->state));
        return {409, body};
    }
    link->state = QStringLiteral("cancelled");
    return {200, describe(*link)};
}

QByteArray LinkService::page(const QString& id)
{
    const std::lock_guard lock(m_mutex);
    const Link* link = find(id);
    if (!link)
        return pageWith(QStringLiteral("No such payment link"),
                        QStringLiteral("<h3>No such payment link</h3>"));
    if (link->state != QLatin1String("open"))
        return pageWith(QStringLiteral("Payment link %1").arg(link->state),
                        QStringLiteral("<h3>This payment link is %1.</h3>").arg(html(link->state)));
    return pageWith(
        QStringLiteral("Card payment"),
        QStringLiteral("<h3>Secure card payment (gateway simulator)</h3>"
                       "<p><b>%1</b> asks for <b id=\"amount\">%2 %3</b> &mdash; order %4</p>"
                       "<form method=\"POST\" action=\"/pay/%5\"><fieldset>"
                       "Card number <input name=\"card\" value=\"4111 1111 1111 1111\" size=\"20\"> "
                       "<button id=\"pay\" name=\"decision\" value=\"approve\">Pay</button> "
                       "<button id=\"decline\" name=\"decision\" value=\"decline\">Decline</button>"
                       "</fieldset></form>")
            .arg(html(link->merchant), html(link->amount), html(link->currency), html(link->reference),
                 html(link->id)));
}

QByteArray LinkService::answer(const QString& id, bool approve)
{
    const std::lock_guard lock(m_mutex);
    Link* link = find(id);
    if (!link || link->state != QLatin1String("open"))
        return pageWith(QStringLiteral("unauthorised"),
                        QStringLiteral("<h3>This payment link cannot be paid.</h3>"));
    // A decline leaves the link open, so the customer can try again; only the count of declined
    // attempts grows.
    if (!approve) {
        ++link->declinedAttempts;
        return pageWith(QStringLiteral("unauthorised"), QStringLiteral("<h3>The card was declined.</h3>"));
    }
    link->state = QStringLiteral("paid");
    link->paidAt = QDateTime::currentDateTimeUtc();
    // Approval numbers come from their own counter, so the first paid link gets "A000001" whatever
    // its link id.
    link->approval = QStringLiteral("A%1").arg(++m_approvals, 6, 10, QChar(u'0'));
    return pageWith(QStringLiteral("authorised"), QStringLiteral("<h3>The payment was accepted.</h3>"));
}
