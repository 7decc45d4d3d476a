/*
 * Writes the payment-link e-mail from an editable template and sends it off the caller's thread.
 * compose makes line breaks uniform and takes the text after "Subject:" on the first line as the
 * subject. It fills the {name} places in subject and body with filled, then has the message
 * checked by refusal. failureText turns each MailFailure kind into the merchant's text.
 * LinkMailer::send checks refusal again, then runs sendMail on a detached std::thread and posts
 * the outcome to the application object. There, went runs on success, and done runs only while the
 * mailer still exists.
 */
#include "payment/LinkMail.h"

#include "core/ProgramFolder.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocale>
#include <QPointer>

#include <thread>

namespace LinkMail {

namespace {

const char* const kContext = "LinkMail";
const QString kSubjectLine = QStringLiteral("Subject:");

// Every {name} of the template replaced in one pass: a fact that holds
// braces itself (a customer named "{link}") is never read as one.
QString filled(const QString& text, const QHash<QString, QString>& facts)
{
    // The result is built in one left-to-right scan. E.g. "Hi {customer}, {x} {link" with customer
    // as "Ann" gives "Hi Ann, {x} {link".
    QString result;
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype open = text.indexOf(u'{', at);
        const qsizetype close = open < 0 ? -1 : text.indexOf(u'}', open);
        // No brace pair is left: the rest is copied as it is, including an unclosed "{".
        if (close < 0) {
            result += text.mid(at);
            break;
        }
        // The name runs from the first "{" to the next "}", so "{a{b}" yields the name "a{b".
        const QString name = text.mid(open + 1, close - open - 1);
        const auto fact = facts.find(name);
        result += text.mid(at, open - at);
        // An unknown name is kept with its braces.
        result += fact != facts.end() ? *fact : text.mid(open, close - open + 1);
        // The scan goes on after the closing brace, so text just put in is never scanned again.
        at = close + 1;
    }
    return result;
}

} // namespace

QString templatePath(const ProgramFolder& folder)
{
    // The file name itself is translatable, so each language names its own template.
    return folder.inWindowLanguage(QStringLiteral("templates"),
                                   QCoreApplication::translate("LinkMail", "link-mail.en.txt",
                                                               "the link e-mail's template in this language"),
                                   QStringLiteral("link-mail.en.txt"));
}

std::variant<MailMessage, Message> compose(const QString& templateText, const Facts& facts,
                                           const QDateTime& now)
{
    QString text = templateText;
    // Only CRLF is turned into LF, so the first-line search and the trimming see one kind of
    // break.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const qsizetype firstBreak = text.indexOf(u'\n');
    const QString firstLine = text.left(firstBreak);
    // A template of one line has no break; left(-1) then gives the whole text, and it is refused
    // even if it starts with "Subject:".
    if (firstBreak < 0 || !firstLine.startsWith(kSubjectLine, Qt::CaseInsensitive))
        return Message(kContext,
                       QT_TRANSLATE_NOOP("LinkMail", "The e-mail template does not begin with a line "
                                                     "\"Subject: …\"."));
    // The default locale formats the amount and the expiry time.
    const QLocale locale;
    const QHash<QString, QString> values{
        {QStringLiteral("shop"), facts.shop.name},
        {QStringLiteral("order"), facts.reference},
        {QStringLiteral("customer"), facts.customer.name},
        {QStringLiteral("amount"), facts.amount.toDisplayText(locale) + u' ' + facts.currencyIso},
        {QStringLiteral("expires"), locale.toString(facts.expires.toLocalTime(), QLocale::ShortFormat)},
        {QStringLiteral("link"), facts.link.toString(QUrl::FullyEncoded)}};
    MailMessage message;
    message.from = facts.shop;
    message.to = facts.customer;
    // E.g. "Subject:  Order {order}" with reference "1001" gives "Order 1001".
    message.subject = filled(firstLine.mid(kSubjectLine.size()).trimmed(), values);
    // Trimming drops the blank line after the subject; the body ends with exactly one newline.
    message.body = filled(text.mid(firstBreak + 1).trimmed() + u'\n', values);
    message.date = now;
    // The check runs on the filled message, so a fact that cannot be written is reported through
    // unwritable.
    if (const auto refused = message.refusal())
        return unwritable(*refused);
    return message;
}

Message unwritable(const QString& reason)
{
    return Message(kContext, QT_TRANSLATE_NOOP("LinkMail", "The e-mail cannot be written: %1.")).arg(reason);
}

Message failureText(const MailFailure& failure, const QString& recipient, const MailServer& server)
{
    // E.g. host h and port 587 give "h:587".
    const QString where = QStringLiteral("%1:%2").arg(server.host).arg(server.port);
    switch (failure.kind) {
    case MailFailure::Kind::Insecure:
        return Message(kContext,
                       QT_TRANSLATE_NOOP("LinkMail",
                                         "The e-mail to %1 was not sent: the mail server %2 is set up "
                                         "without encryption, which only a server on this computer may "
                                         "be. Choose starttls or tls in the mail settings."))
            .arg(recipient, where);
    case MailFailure::Kind::Unreachable:
        return Message(kContext,
                       QT_TRANSLATE_NOOP("LinkMail",
                                         "The e-mail to %1 was not sent: the mail server %2 cannot be "
                                         "reached (%3)."))
            .arg(recipient, where)
            .arg(failure.detail);
    case MailFailure::Kind::TimedOut:
        return Message(kContext, QT_TRANSLATE_NOOP(
                                     "LinkMail", "The e-mail to %1 was not sent: the mail server %2 did not "
                                                 "answer in time."))
            .arg(recipient, where);
    case MailFailure::Kind::LoginRefused:
        return Message(kContext,
                       QT_TRANSLATE_NOOP("LinkMail",
                                         "The e-mail to %1 was not sent: the mail server %2 refused the "
                                         "login of %3. Check the user and the password in the mail "
                                         "settings."))
            .arg(recipient, where)
            .arg(server.user);
    case MailFailure::Kind::RecipientRefused:
        return Message(kContext,
                       QT_TRANSLATE_NOOP("LinkMail",
                                         "The e-mail to %1 was not sent: the mail server %2 does not "
                                         "take that address (%3). Check the customer's e-mail address."))
            .arg(recipient, where)
            .arg(failure.detail);
    // Refused, like any kind not listed, falls to the general text that quotes the server.
    case MailFailure::Kind::Refused:
        break;
    }
    return Message(kContext, QT_TRANSLATE_NOOP("LinkMail",
                                               "The e-mail to %1 was not sent: the mail server %2 said: %3"))
        .arg(recipient, where)
        .arg(failure.detail);
}

} // namespace LinkMail

LinkMailer::LinkMailer(std::chrono::seconds deadline, QObject* parent)
    : QObject(parent)
    , m_deadline(deadline)
{}

void LinkMailer::send(const MailServer& server, const QString& password, const MailMessage& message,
                      Went went, Done done)
{
    // done is queued, not called, so the caller is answered only after send has returned, as it is
    // on the thread path.
    if (const auto refused = message.refusal()) {
        QMetaObject::invokeMethod(
            this, [done = std::move(done), reason = *refused] { done(LinkMail::unwritable(reason)); },
            Qt::QueuedConnection);
        return;
    }
    // Dereferenced only after refusal found nothing to object to.
    const QByteArray sender = *MailMessage::envelopeForm(message.from.address);
    const QByteArray recipient = *MailMessage::envelopeForm(message.to.address);
    // The conversation with the mail server takes its own thread; its answer
    // comes back to this object's, if it is still there.
    QPointer<LinkMailer> self(this);
    // Everything the thread needs is captured by value, including the encoded bytes, so the thread
    // does not touch the message or the mailer.
    std::thread([self, server, password, bytes = message.encoded(), from = sender, to = recipient,
                 deadline = m_deadline, went = std::move(went), done = std::move(done),
                 shownTo = message.to.address]() mutable {
        // Blocks this thread for up to the deadline.
        const auto failure = sendMail(server, password, from, to, bytes, deadline);
        // Looked at on the application's thread, where the mailer lives and dies.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, failure, server, shownTo, went = std::move(went), done = std::move(done)] {
                // went runs even when the mailer is gone; done runs only while it exists.
                if (!failure && went)
                    went();
                if (self)
                    done(failure ? std::optional(LinkMail::failureText(*failure, shownTo, server))
                                 : std::nullopt);
            },
            Qt::QueuedConnection);
    }).detach();
}
