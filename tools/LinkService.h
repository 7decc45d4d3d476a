#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QString>

#include <mutex>
#include <optional>

// The gateway's payment-link service as the simulator plays it: links made
// for an order, paid or declined on their own card page, read, cancelled,
// and expired when their time is up. Safe to call from the web server's
// threads at once.
class LinkService {
public:
    // An answer of the JSON interface: its HTTP status and body.
    struct Answer {
        int status = 200;
        QJsonObject body;
    };

    // lifetimeSeconds: every link expires that soon after it is made,
    // whatever expiry it asked for (links that expire early).
    explicit LinkService(std::optional<int> lifetimeSeconds = std::nullopt);

    // request: merchant, reference, amount ("350.00"), currency, email,
    // language, expires (ISO 8601, in the future). pageBase: the address the
    // link's page is reached at, "/pay/<id>" added.
    Answer create(const QJsonObject& request, const QString& pageBase);
    Answer read(const QString& id);
    // Only an open link can be cancelled.
    Answer cancel(const QString& id);

    // The customer's card page of the link, and what paying or declining on
    // it gives.
    QByteArray page(const QString& id);
    QByteArray answer(const QString& id, bool approve);

private:
    struct Link {
        QString id;
        QString merchant;
        QString reference;
        QString amount;
        QString currency;
        QString email;
        QString language;
        QString url;
        QDateTime created;
        QDateTime expires;
        QString state; // open, paid, expired, cancelled
        QDateTime paidAt;
        QString approval;
        int declinedAttempts = 0;
    };

    // The link as of now: an open link past its expiry has expired.
    Link* find(const QString& id);
    static QJsonObject describe(const Link& link);

    std::mutex m_mutex;
    QHash<QString, Link> m_links;
    int m_made = 0;
    int m_approvals = 0;
    std::optional<int> m_lifetimeSeconds;
};
