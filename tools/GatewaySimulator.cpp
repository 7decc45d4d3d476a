/*
 * Helpers of a payment gateway simulator. decodeForm turns a form-encoded POST body into name and
 * value pairs in arrival order, and problemsWith checks those names against requestFields, which
 * must match exactly and in order. Fields for which isEscapedField is true carry %uXXXX and %XX
 * escapes that unescape reverses. cardPage builds the card form from the request's values,
 * answerPage the page shown after approve or decline, and probeImage returns a fixed small image.
 */
#include "GatewaySimulator.h"

#include <QStringDecoder>

namespace GatewaySimulator {

namespace {

QString html(const QString& text)
{
    return text.toHtmlEscaped();
}

// Returns the first field with the name, or an empty string when none has it, so a missing field
// and an empty one look alike.
QString valueOf(const QList<QPair<QString, QString>>& fields, const char* name)
{
    for (const auto& [field, value] : fields) {
        if (field == QLatin1String(name))
            return value;
    }
    return {};
}

// Decodes strict UTF-8 and, on any invalid sequence, decodes the whole input as Latin-1 instead;
// so a lone byte 0xF8 becomes "ø".
QString fromBytes(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

} // namespace

// The order matters: problemsWith compares the received names with this list as a whole. Built
// once on first use.
const QStringList& requestFields()
{
    static const QStringList fields{
        "vazIsoCharset", "vazIsoName",    "vazOrderID",   "vazDBid",       "vazAmountVal",  "vazCurrIso",
        "vazCurrSymb",   "vazCompany",    "vazEmail",     "vazRecipient",  "vazMerchantID", "vazNode",
        "vazPPiD",       "vazMsg",        "vazPPName",    "vazAmount",     "vazAccept",     "vazConfAuth",
        "vazInstr",      "vazInstrAuth",  "vazInstrCont", "vazInstrFront", "vazIsOnHold",   "vazJS_err",
        "vazJS_req",     "vazNext",       "vazNoscript",  "vazNotice",     "vazOrder",      "vazOrderFrom",
        "vazRegarding",  "vazServerDown", "vazWait"};
    return fields;
}

// True only for names in requestFields that are not in plain: vazCompany and vazMsg are escaped,
// vazEmail is not, and any name outside requestFields, such as card, gives false.
bool isEscapedField(const QString& name)
{
    static const QStringList plain{"vazIsoCharset", "vazIsoName",    "vazOrderID",  "vazDBid",
                                   "vazAmountVal",  "vazCurrIso",    "vazCurrSymb", "vazEmail",
                                   "vazRecipient",  "vazMerchantID", "vazNode",     "vazPPiD",
                                   "vazPPName",     "vazIsOnHold"};
    return requestFields().contains(name) && !plain.contains(name);
}

QList<QPair<QString, QString>> decodeForm(const QByteArray& body)
{
    QList<QPair<QString, QString>> fields;
    // Empty pieces, as from "a=1&&b=2" or a trailing '&', are skipped.
    for (const QByteArray& pair : body.split('&')) {
        if (pair.isEmpty())
            continue;
        const qsizetype equals = pair.indexOf('=');
        // '+' becomes a space before percent-decoding, so an encoded plus survives: "a+b%2Bc"
        // becomes "a b+c".
        const auto decode = [](QByteArray part) {
            part.replace('+', ' ');
            return fromBytes(QByteArray::fromPercentEncoding(part));
        };
        // A piece without '=' gets a null value.
        fields.append({decode(pair.left(equals)), equals < 0 ? QString() : decode(pair.mid(equals + 1))});
    }
    return fields;
}

// Each %uXXXX becomes one UTF-16 unit and each %XX a character from 0 to 255; any '%' not followed
// by valid hex stays as it is. "%uZZZZ" fails both forms and keeps the '%' and the letters.
QString unescape(const QString& text)
{
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        bool ok = false;
        if (text.at(i) == u'%' && i + 5 < text.size() && text.at(i + 1) == u'u') {
            // Surrogate halves are appended one at a time, so a pair of escapes such as
            // %uD83D%uDE00 rebuilds one emoji.
            const char16_t unit = char16_t(text.mid(i + 2, 4).toUShort(&ok, 16));
            if (ok) {
                result.append(QChar(unit));
                i += 5;
                continue;
            }
        }
        if (text.at(i) == u'%' && i + 2 < text.size()) {
            const char16_t byte = char16_t(text.mid(i + 1, 2).toUShort(&ok, 16));
            if (ok) {
                result.append(QChar(byte));
                i += 2;
                continue;
            }
        }
        result.append(text.at(i));
    }
    return result;
}

// Empty when the names equal requestFields in order. Otherwise each missing name is reported; when
// none is missing, extra, repeated or reordered names give the single problem "fields out of
// order".
QStringList problemsWith(const QList<QPair<QString, QString>>& fields)
{
    QStringList problems;
    QStringList names;
    for (const auto& field : fields)
        names.append(field.first);
    if (names != requestFields()) {
        for (const QString& expected : requestFields()) {
            if (!names.contains(expected))
                problems.append(QStringLiteral("missing %1").arg(expected));
        }
        if (problems.isEmpty())
            problems.append(QStringLiteral("fields out of order"));
    }
    return problems;
}

QByteArray probeImage()
{
    // A 1 x 1 GIF.
    return QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw==");
}

QByteArray cardPage(const QList<QPair<QString, QString>>& fields, bool autoAnswer, bool approve)
{
    const QString order = valueOf(fields, "vazOrderID");
    const QString amount = valueOf(fields, "vazAmountVal") + u' ' + valueOf(fields, "vazCurrIso");
    // The merchant name is unescaped because vazCompany is an escaped field; the order and amount
    // are used as they came.
    const QString merchant = unescape(valueOf(fields, "vazCompany"));
    // The message arrives with ";" as "&#59 " and line breaks as "<br>".
    QString message = unescape(valueOf(fields, "vazMsg"));
    // Done after unescaping; html() below escapes the message and then turns only these line
    // breaks back into <br>.
    message.replace(QStringLiteral("&#59 "), QStringLiteral(";"))
        .replace(QStringLiteral("<br>"), QStringLiteral("\n"));
    // When autoAnswer is set, a script clicks Pay or Decline after 300 ms, posting the form with
    // that decision.
    const QString autoScript =
        autoAnswer
            ? QStringLiteral(
                  "<script>setTimeout(function(){document.getElementById('%1').click();}, 300);</script>")
                  .arg(approve ? QStringLiteral("pay") : QStringLiteral("decline"))
            : QString();
    // The values are HTML-escaped before insertion, and the multi-argument arg fills %1 to %5 in
    // one pass, so a '%' inside a merchant name is not replaced again.
    return QStringLiteral(
               "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Card payment</title>"
               "<style>body{font-family:sans-serif;background:#f5f5fa;margin:12px}"
               "fieldset{border:1px solid #b9ad80;background:#fff}input{margin:2px}</style></head><body>"
               "<h3>Secure card payment (gateway simulator)</h3>"
               "<p><b>%1</b> asks for <b>%2</b> &mdash; order %3</p><p>%4</p>"
               "<form method=\"POST\" action=\"/cgi-bin/answer\"><fieldset>"
               "Card number <input name=\"card\" value=\"4111 1111 1111 1111\" size=\"20\"> "
               "Expires <input name=\"expires\" value=\"12/29\" size=\"5\"> "
               "<button id=\"pay\" name=\"decision\" value=\"approve\">Pay</button> "
               "<button id=\"decline\" name=\"decision\" value=\"decline\">Decline</button>"
               "</fieldset></form>%5</body></html>")
        .arg(html(merchant), html(amount), html(order), html(message).replace(u'\n', QStringLiteral("<br>")),
             autoScript)
        .toUtf8();
}

QByteArray answerPage(bool approved)
{
    // The title tells approval apart from decline.
    const QString title = approved ? QStringLiteral("authorised") : QStringLiteral("unauthorised");
    const QString text = approved ? QStringLiteral("The payment request was accepted.")
                                  : QStringLiteral("The payment request was declined.");
    return QStringLiteral(
               "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
               "<body style=\"font-family:sans-serif;background:#f5f5fa\"><h3>%2</h3></body></html>")
        .arg(title, text)
        .toUtf8();
}

} // namespace GatewaySimulator
