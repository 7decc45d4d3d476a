#pragma once

#include "data/Money.h"
#include "platform/MailMessage.h"
#include "platform/MailTransport.h"
#include "ui/Message.h"

#include <QDateTime>
#include <QObject>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>
#include <variant>

class ProgramFolder;

// The e-mail that brings a customer a payment link, written from a template
// the merchant may edit (templates/link-mail.en.txt and link-mail.nb.txt in
// the program folder) in the windows' language: a first line "Subject: …",
// a blank line, then the text. {shop}, {order}, {customer}, {amount},
// {expires} and {link} stand for the link's facts.
namespace LinkMail {

struct Facts {
    MailAddress shop;     // its name and the sender's address
    MailAddress customer; // the customer's name and address
    QString reference;
    Money amount;
    QString currencyIso;
    QDateTime expires;
    QUrl link;
};

// The template of the windows' language in the program folder.
QString templatePath(const ProgramFolder& folder);
// The message made of the template and the facts, or why none can be made.
std::variant<MailMessage, Message> compose(const QString& templateText, const Facts& facts,
                                           const QDateTime& now);
// Why a message cannot be written, as the merchant is told.
Message unwritable(const QString& reason);
// What the merchant is told when the mail did not go.
Message failureText(const MailFailure& failure, const QString& recipient, const MailServer& server);

} // namespace LinkMail

// Sends one e-mail through the merchant's server off the window's thread and
// answers once, on the window's thread, with why it did not go (none when it
// went). A window closed meanwhile gets no answer; the mail still goes.
class LinkMailer : public QObject {
    Q_OBJECT

public:
    using Done = std::function<void(const std::optional<Message>& failure)>;
    using Went = std::function<void()>;

    explicit LinkMailer(std::chrono::seconds deadline, QObject* parent = nullptr);

    // went: run on the application's thread once the mail went, also when
    // the mailer is gone by then.
    void send(const MailServer& server, const QString& password, const MailMessage& message, Went went,
              Done done);
    void send(const MailServer& server, const QString& password, const MailMessage& message, Done done)
    {
        send(server, password, message, {}, std::move(done));
    }

private:
    std::chrono::seconds m_deadline;
};
