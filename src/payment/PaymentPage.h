#pragma once

#include "data/Money.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

// The payment page: a small HTML page whose script fills a hidden form with
// the order's data and posts it to the gateway as soon as it has loaded. Its
// field names, their order and the escape() of the listed fields are what
// the gateway reads.
//
// Every value is written as a JavaScript string literal with everything but
// plain printable ASCII escaped, and reaches the form as quoted attribute
// text: a quote, a backslash, "</script>" or a line break in a customer's
// name or message cannot change the page, and nothing is cut at a blank. The
// page itself is plain ASCII, so its bytes read the same in any charset; the
// form is posted in the charset of the payment language.
namespace PaymentPage {

struct Values {
    QString isoCharset;
    QString isoName;
    QString orderId;
    QString dbId; // calling context, "0" to "4"
    Money amount;
    QString currencyIso;
    QString currencySymbol;
    QString company;
    QString email;
    QString recipient;
    QString merchantId;
    QString providerCode;
    QString message; // before the message rules
    QString providerName;
    int isOnHold = 0;
    int node = 1;
    QString server; // the address the form is posted to
};

// The seventeen texts the page needs from a language's lang.txt.
const QStringList& languageTagNames();

// ";" becomes "&#59 ", CR LF (or a lone LF or CR) becomes "<br>", NUL
// becomes a blank.
QString applyMessageRules(QString message);

// "##0.00" with the locale's decimal separator.
QString amountText(Money amount, const QLocale& locale = QLocale());

// The script lines of a lang.txt file: "var " line ";" for every non-empty
// line, in file order. nullopt when the file cannot be read.
std::optional<QStringList> readLanguageTags(const QString& langFile);

QString javaScriptString(const QString& value);

// The whole page, CR LF line ends, plain ASCII.
QByteArray compose(const Values& values, const QStringList& languageTags, const QLocale& locale = QLocale());

// Writes the page owner-only; the reason when it could not.
std::optional<QString> write(const QString& pageFile, const QByteArray& page);
// Replaces the page with the empty template, so no order data stays on disk.
std::optional<QString> erase(const QString& pageFile, const QString& emptyTemplate);

} // namespace PaymentPage
