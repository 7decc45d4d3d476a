#pragma once

#include "data/Money.h"
#include "ui/Message.h"

#include <QDateTime>
#include <QObject>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

// The gateway's payment-link service, the one place that speaks its
// interface: a link made for an order's amount, its state read, an open
// link cancelled. Each call answers once, later, through its callback:
// nothing waits on the window's thread, and a service that does not answer
// within the deadline ends the call as failed.
class PaymentLinks : public QObject {
    Q_OBJECT

public:
    struct Request {
        QString merchantId;
        QString reference;
        Money amount;
        QString currencyIso;
        QString email;
        QString language;
        QDateTime expires;
    };

    enum class State { Open, Paid, Expired, Cancelled };
    struct Link {
        QString id;
        QUrl url;
        State state = State::Open;
        QString reference;
        Money amount;
        QString currencyIso;
        QDateTime expires;
        // When paid: when, and the gateway's approval reference.
        QDateTime paidAt;
        QString approval;
        int declinedAttempts = 0;
    };

    // What a call came to: the link as the service says it stands now, or
    // why there is no answer. A refused cancel gives both: the link (paid or
    // expired) and why it was not cancelled.
    struct Reply {
        std::optional<Link> link;
        std::optional<Message> failure;
    };
    using Answer = std::function<void(const Reply&)>;

    // service: the gateway's server 1, under the gateway address rules
    // (https, or http to this computer's simulator).
    PaymentLinks(QUrl service, std::chrono::milliseconds deadline, QObject* parent = nullptr);

    void create(const Request& request, Answer answer);
    void read(const QString& id, Answer answer);
    void cancel(const QString& id, Answer answer);

private:
    // Why no call may go out: the address, or a link id that is no id.
    std::optional<Message> refusal(const QString& id = {}) const;
    void answerLater(Answer answer, const Reply& reply);
    void await(QNetworkReply* reply, Answer answer);

    QNetworkAccessManager* m_network;
    QUrl m_service;
    std::chrono::milliseconds m_deadline;
};
