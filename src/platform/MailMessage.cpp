/*
 * Builds an RFC 5322 message as bytes. envelopeForm checks and normalises a mailbox, refusal uses
 * it to reject a message, and encoded writes the headers and a base64 UTF-8 body. Header text that
 * is not plain ASCII becomes UTF-8 encoded words folded onto continuation lines, while plain text
 * is copied as it is. encoded() returns empty unless refusal() passes, because it dereferences
 * envelopeForm of the sender.
 */
#include "platform/MailMessage.h"

#include <QLocale>
#include <QRegularExpression>
#include <QUrl>
#include <QUuid>

namespace {

// Base64 body lines of 76 characters, the MIME limit, each followed by CRLF.
constexpr qsizetype kBase64LineLength = 76;
// 39 bytes of UTF-8 make an encoded word of 64 characters, which keeps a
// header's line, its name in front, under 78.
constexpr qsizetype kBytesPerEncodedWord = 39;

bool isPlainAscii(const QString& text)
{
    for (const QChar c : text) {
        // Control characters, tab included, and anything past '~' count as not plain and force
        // encoding.
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    }
    return true;
}

// A header text as encoded words where it is not plain ASCII, split on
// whole characters so that every word is valid UTF-8 by itself.
QByteArray headerText(const QString& text)
{
    if (isPlainAscii(text))
        return text.toUtf8();
    QList<QByteArray> words;
    QByteArray chunk;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is taken whole so a character is never split across words; a lone high
        // surrogate at the end is taken alone.
        const qsizetype width = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray character = text.mid(i, width).toUtf8();
        i += width - 1;
        // 39 bytes encode to 52 base64 characters, and the =?UTF-8?B? and ?= marks add 12, which
        // makes 64. A character that would push the chunk past 39 bytes starts a new word.
        if (chunk.size() + character.size() > kBytesPerEncodedWord) {
            words.append(chunk);
            chunk.clear();
        }
        chunk += character;
    }
    if (!chunk.isEmpty())
        words.append(chunk);
    QByteArray encoded;
    for (const QByteArray& word : std::as_const(words)) {
        // Words after the first go on a folded line, CRLF and a space, which readers join back
        // into one header.
        if (!encoded.isEmpty())
            encoded += "\r\n ";
        encoded += "=?UTF-8?B?" + word.toBase64() + "?=";
    }
    return encoded;
}

QByteArray mailbox(const MailAddress& party)
{
    // encoded() calls this only after refusal() passed, so the address is valid here.
    const QByteArray address = '<' + MailMessage::envelopeForm(party.address).value_or(QByteArray()) + '>';
    if (party.name.trimmed().isEmpty())
        return address;
    // A plain name is quoted, so that its commas and dots stay part of it.
    QString name = party.name.simplified();
    // simplified() turns a line break in a name into one space, so the name cannot start a new
    // header. Backslashes and quotes are escaped inside the quotes, so Ann "A" Lee is written "Ann
    // \"A\" Lee".
    if (isPlainAscii(name))
        return '"' +
               name.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\"")).toUtf8() +
               "\" " + address;
    return headerText(name) + ' ' + address;
}

QByteArray dateText(const QDateTime& date)
{
    // The offset in minutes: 3600 seconds gives 60 and +0100, and -16200 gives -270 and -0430.
    const int offset = date.offsetFromUtc() / 60;
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(QChar(offset < 0 ? u'-' : u'+'))
                             .arg(qAbs(offset) / 60, 2, 10, QChar(u'0'))
                             .arg(qAbs(offset) % 60, 2, 10, QChar(u'0'));
    // The C locale keeps day and month names in English whatever the user's language.
    return (QLocale::c().toString(date, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss ")) + zone).toLatin1();
}

QByteArray base64Lines(const QByteArray& bytes)
{
    const QByteArray encoded = bytes.toBase64();
    QByteArray lines;
    for (qsizetype at = 0; at < encoded.size(); at += kBase64LineLength)
        lines += encoded.mid(at, kBase64LineLength) + "\r\n";
    return lines;
}

QString withCrLf(const QString& text)
{
    QString lines = text;
    // CRLF first becomes LF so it is not doubled, then lone CRs do too; every LF then becomes
    // CRLF.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return lines.replace(u'\n', QStringLiteral("\r\n"));
}

} // namespace

std::optional<QByteArray> MailMessage::envelopeForm(const QString& address)
{
    static const QRegularExpression localPart(QStringLiteral("^[A-Za-z0-9!#$%&'*+/=?^_`{|}~.-]+$"));
    const qsizetype at = address.lastIndexOf(u'@');
    // No @ gives -1 and a leading @ gives 0, while a trailing @ leaves no host; all three are
    // refused.
    if (at <= 0 || at == address.size() - 1)
        return std::nullopt;
    const QString local = address.left(at);
    // A non-ASCII host turns into its ASCII xn-- form. The host pattern then demands at least two
    // labels, so a bare name such as localhost is refused.
    const QByteArray host = QUrl::toAce(address.mid(at + 1));
    static const QRegularExpression hostForm(QStringLiteral("^[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+$"));
    if (!localPart.match(local).hasMatch() || host.isEmpty() ||
        !hostForm.match(QString::fromLatin1(host)).hasMatch())
        return std::nullopt;
    // The local pattern allows only ASCII, so toLatin1 loses nothing.
    return local.toLatin1() + '@' + host;
}

std::optional<QString> MailMessage::refusal() const
{
    // The sender is checked before the recipient, and only the first bad address is named.
    for (const MailAddress* party : {&from, &to}) {
        if (!envelopeForm(party->address))
            return QStringLiteral("\"%1\" is no e-mail address").arg(party->address);
    }
    return std::nullopt;
}

QByteArray MailMessage::encoded() const
{
    // Empty output on refusal; the dereference below depends on this check.
    if (refusal())
        return {};
    const QByteArray sender = *envelopeForm(from.address);
    // The Message-ID puts the sender's host after a random UUID.
    const QByteArray domain = sender.mid(sender.lastIndexOf('@') + 1);
    QByteArray message;
    message += "Date: " + dateText(date) + "\r\n";
    message += "From: " + mailbox(from) + "\r\n";
    message += "To: " + mailbox(to) + "\r\n";
    message += "Subject: " + headerText(subject.simplified()) + "\r\n";
    message += "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + '@' +
               domain + ">\r\n";
    message += "MIME-Version: 1.0\r\n";
    message += "Content-Type: text/plain; charset=UTF-8\r\n";
    message += "Content-Transfer-Encoding: base64\r\n";
    message += "\r\n";
    message += base64Lines(withCrLf(body).toUtf8());
    return message;
}
