/*
 * Builds the payment page's bytes and keeps the page file on disk. compose puts the order's values
 * and the language file's script lines between the two HTML resources. Each value goes through
 * valueLine, which makes it a JavaScript variable holding an escaped string literal. The message
 * goes through applyMessageRules first, and the amount through amountText. write and erase both go
 * through AtomicFile, and erase copies the empty template over the page.
 */
#include "payment/PaymentPage.h"

#include "data/LegacyText.h"
#include "platform/AtomicFile.h"

#include <QFile>

namespace PaymentPage {

namespace {

// A resource that cannot be opened gives empty bytes, so compose then has only its own lines for
// that part.
QByteArray resource(const QString& name)
{
    QFile file(QStringLiteral(":/payment/%1").arg(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Example: valueLine("vazOrderID", "A1") gives var vazOrderID = "A1"; followed by CR LF.
QString valueLine(const char* name, const QString& value)
{
    return QStringLiteral("var %1 = %2;\r\n").arg(QLatin1String(name), javaScriptString(value));
}

// Characters outside printable ASCII written as JavaScript escapes, for
// script text that is not a value of ours (the language files' lines).
QString asciiScript(const QString& script)
{
    QString result;
    for (const QChar c : script) {
        if (c.unicode() >= 0x80)
            result += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QChar(u'0'));
        else
            result += c;
    }
    return result;
}

} // namespace

const QStringList& languageTagNames()
{
    static const QStringList names{
        "vazAmount",     "vazAccept",    "vazConfAuth",  "vazInstr",      "vazInstrAuth", "vazInstrCont",
        "vazInstrFront", "vazJS_err",    "vazJS_req",    "vazNext",       "vazNoscript",  "vazNotice",
        "vazOrder",      "vazOrderFrom", "vazRegarding", "vazServerDown", "vazWait"};
    return names;
}

QString applyMessageRules(QString message)
{
    // Semicolons go first, and the later replacements add none. CR LF is replaced before the lone
    // CR and LF so that it gives one <br>, not two. Example: "a;b\r\nc" becomes "a&#59 b<br>c".
    message.replace(u';', QStringLiteral("&#59 "));
    // A line break typed on this system is a lone LF; one from elsewhere may
    // be a lone CR. Each is a line break like CR LF.
    message.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    message.replace(u'\r', QStringLiteral("<br>"));
    message.replace(u'\n', QStringLiteral("<br>"));
    message.replace(QChar(u'\0'), u' ');
    return message;
}

QString amountText(Money amount, const QLocale& locale)
{
    // Example: where the locale's decimal point is a comma, a decimal text of 12.50 becomes 12,50.
    return amount.toDecimalText().replace(u'.', locale.decimalPoint());
}

std::optional<QStringList> readLanguageTags(const QString& langFile)
{
    QFile file(langFile);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QStringList lines;
    // Lines are split at LF and lose their CR, so a CR LF file and an LF file give the same lines.
    // A line left empty is dropped. Example: x="y" becomes var x="y";.
    for (const QString& line : LegacyText::decode(file.readAll()).split(u'\n')) {
        const QString content = QString(line).remove(u'\r');
        if (!content.isEmpty())
            lines.append(QStringLiteral("var ") + content + u';');
    }
    return lines;
}

QString javaScriptString(const QString& value)
{
    QString literal = QStringLiteral("\"");
    for (const QChar c : value) {
        const char16_t code = c.unicode();
        if (code == u'"' || code == u'\\')
            literal += u'\\' + QString(c);
        else if (code >= 0x20 && code < 0x7F && code != u'<' && code != u'>' && code != u'&' && code != u'\'')
            literal += c;
        else
            literal += QStringLiteral("\\u%1").arg(code, 4, 16, QChar(u'0'));
    }
    return literal + u'"';
}

QByteArray compose(const Values& values, const QStringList& languageTags, const QLocale& locale)
{
    QString page = QString::fromLatin1(resource(QStringLiteral("page-top.html")));
    page += QStringLiteral("\r\n");
    page += valueLine("vazIsoCharset", values.isoCharset);
    page += valueLine("vazIsoName", values.isoName);
    page += valueLine("vazOrderID", values.orderId);
    page += valueLine("vazDBid", values.dbId);
    page += valueLine("vazAmountVal", amountText(values.amount, locale));
    page += valueLine("vazCurrIso", values.currencyIso);
    page += valueLine("vazCurrSymb", values.currencySymbol);
    page += valueLine("vazCompany", values.company);
    page += valueLine("vazEmail", values.email);
    page += valueLine("vazRecipient", values.recipient);
    page += valueLine("vazMerchantID", values.merchantId);
    page += valueLine("vazPPiD", values.providerCode);
    page += valueLine("vazMsg", applyMessageRules(values.message));
    page += valueLine("vazPPName", values.providerName);
    page += valueLine("vazIsOnHold", QString::number(values.isOnHold));
    for (const QString& tag : languageTags)
        page += asciiScript(tag) + QStringLiteral("\r\n");
    page += QStringLiteral("\r\n");
    page += valueLine("vazNode", QString::number(values.node));
    page += valueLine("vazServer", values.server);
    page += QStringLiteral("\r\n\r\n");
    page += QString::fromLatin1(resource(QStringLiteral("page-bottom.html")));
    return page.toLatin1();
}

std::optional<QString> write(const QString& pageFile, const QByteArray& page)
{
    return AtomicFile::write(pageFile, page);
}

std::optional<QString> erase(const QString& pageFile, const QString& emptyTemplate)
{
    QFile empty(emptyTemplate);
    // A template that cannot be opened leaves the page as it is and returns the reason.
    if (!empty.open(QIODevice::ReadOnly))
        return empty.errorString();
    return AtomicFile::write(pageFile, empty.readAll());
}

} // namespace PaymentPage
