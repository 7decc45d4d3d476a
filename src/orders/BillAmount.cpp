#include "orders/BillAmount.h"

namespace BillAmount {

namespace {

constexpr int kMostDecimals = 2;
constexpr int kGroupDigits = 3;
// Far beyond any bill: such an amount need not be read exactly.
constexpr int kMostWholeDigits = 12;

bool isMinus(QChar c)
{
    return c == u'-' || c == QChar(0x2212);
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool allDigits(QStringView text)
{
    return std::all_of(text.begin(), text.end(), isDigit);
}

// The mark that is not the locale's decimal separator: a full stop where
// the comma is, a comma where the full stop is.
QChar otherMarkOf(const QLocale& locale)
{
    return locale.decimalPoint() == QStringLiteral(",") ? u'.' : u',';
}

bool isGroupMark(QChar c, const QLocale& locale)
{
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F) || QString(c) == locale.groupSeparator() ||
           c == otherMarkOf(locale);
}

// The digits of a whole part, either ungrouped or grouped in threes after a
// first group of one to three that does not start with 0 ("0,500" is no
// grouped number: read as one, it would be a thousand times too large);
// nullopt for anything else.
std::optional<QString> wholeDigits(QStringView whole, const QLocale& locale)
{
    QStringList groups{QString()};
    for (const QChar c : whole) {
        if (isDigit(c))
            groups.last().append(c);
        else if (isGroupMark(c, locale))
            groups.append(QString());
        else
            return std::nullopt;
    }
    if (groups.size() > 1) {
        const QString& first = groups.first();
        if (first.isEmpty() || first.size() > kGroupDigits || first.startsWith(u'0'))
            return std::nullopt;
        for (qsizetype i = 1; i < groups.size(); ++i) {
            if (groups.at(i).size() != kGroupDigits)
                return std::nullopt;
        }
    }
    return groups.join(QString());
}

struct Split {
    QStringView whole;
    QStringView fraction;
};

// Where the decimals begin: at the locale's decimal separator, or at the
// other mark when one or two digits follow it at the end.
std::optional<Split> splitAtDecimals(QStringView body, const QLocale& locale)
{
    const QString decimalPoint = locale.decimalPoint();
    const QChar otherMark = otherMarkOf(locale);
    const qsizetype own = body.indexOf(decimalPoint);
    if (own >= 0) {
        if (body.indexOf(decimalPoint, own + 1) >= 0)
            return std::nullopt;
        return Split{body.left(own), body.mid(own + decimalPoint.size())};
    }
    const qsizetype other = body.lastIndexOf(otherMark);
    const qsizetype decimals = body.size() - other - 1;
    if (other >= 0 && decimals >= 1 && decimals <= kMostDecimals && allDigits(body.mid(other + 1)))
        return Split{body.left(other), body.mid(other + 1)};
    return Split{body, {}};
}

// One comma or full stop, and three digits after it to the end.
bool hangsOnOneMark(QStringView body)
{
    const auto isMark = [](QChar c) { return c == u',' || c == u'.'; };
    if (std::count_if(body.begin(), body.end(), isMark) != 1)
        return false;
    const qsizetype mark = std::find_if(body.begin(), body.end(), isMark) - body.begin();
    return body.size() - mark - 1 == kGroupDigits && allDigits(body.mid(mark + 1));
}

enum class Parsed { Number, NotANumber, TooBig };

Parsed parse(const QString& text, const QLocale& locale, Money& amount)
{
    QStringView body = QStringView(text).trimmed();
    bool negative = false;
    if (!body.isEmpty() && (isMinus(body.front()) || body.front() == u'+')) {
        negative = isMinus(body.front());
        body = body.mid(1);
    }
    const auto split = splitAtDecimals(body, locale);
    if (!split || split->fraction.size() > kMostDecimals || !allDigits(split->fraction))
        return Parsed::NotANumber;
    auto whole = wholeDigits(split->whole, locale);
    if (!whole || (whole->isEmpty() && split->fraction.isEmpty()))
        return Parsed::NotANumber;
    while (whole->startsWith(u'0'))
        whole->remove(0, 1);
    if (whole->size() > kMostWholeDigits)
        return Parsed::TooBig;
    const auto read = Money::fromDecimalText((whole->isEmpty() ? QStringLiteral("0") : *whole) + u'.' +
                                             split->fraction.toString());
    if (!read)
        return Parsed::NotANumber;
    amount = negative ? Money() - *read : *read;
    return Parsed::Number;
}

} // namespace

Reading read(const QString& typed, const QLocale& locale)
{
    Reading reading;
    reading.shownText = typed;
    if (typed.trimmed().isEmpty())
        return reading;
    Money amount;
    switch (parse(typed, locale, amount)) {
    case Parsed::NotANumber:
        reading.outcome = Reading::Outcome::NotANumber;
        return reading;
    case Parsed::TooBig:
        reading.outcome = Reading::Outcome::TooBig;
        return reading;
    case Parsed::Number:
        break;
    }
    if (amount > kMaximum) {
        reading.outcome = Reading::Outcome::TooBig;
        return reading;
    }
    reading.outcome = Reading::Outcome::Accepted;
    reading.amount = amount;
    reading.askFirst = hangsOnOneMark(QStringView(typed).trimmed());
    reading.shownText = amount.toDisplayText(locale);
    return reading;
}

QString example(const QLocale& locale)
{
    return Money::fromCents(125050).toDisplayText(locale);
}

} // namespace BillAmount
