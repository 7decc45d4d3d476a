#include "orders/BillAmount.h"

namespace BillAmount {

namespace {

bool isMinus(QChar c)
{
    return c == u'-' || c == QChar(0x2212);
}

bool isGroupMark(QChar c, const QString& groupSeparator)
{
    return c == u' ' || c == QChar(0x00A0) || QString(c) == groupSeparator;
}

// Digits, grouped in threes by blanks or the group separator when grouped at
// all, one decimal separator at most, an optional leading sign; nullopt for
// anything else.
std::optional<Money> parse(const QString& text, const QLocale& locale)
{
    const QString decimalPoint = locale.decimalPoint();
    const QString groupSeparator = locale.groupSeparator();
    QString whole;
    QString fraction;
    bool negative = false;
    bool seenDecimal = false;
    bool grouped = false;
    int digitsInGroup = 0;
    const QString trimmed = text.trimmed();
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed.at(i);
        if (c.isDigit() && c.unicode() < 128) {
            (seenDecimal ? fraction : whole).append(c);
            ++digitsInGroup;
        } else if (i == 0 && (isMinus(c) || c == u'+')) {
            negative = isMinus(c);
        } else if (QString(c) == decimalPoint && !seenDecimal) {
            if (grouped && digitsInGroup != 3)
                return std::nullopt;
            seenDecimal = true;
        } else if (!seenDecimal && !whole.isEmpty() && isGroupMark(c, groupSeparator)) {
            if (grouped && digitsInGroup != 3)
                return std::nullopt;
            grouped = true;
            digitsInGroup = 0;
        } else {
            return std::nullopt;
        }
    }
    if (!seenDecimal && grouped && digitsInGroup != 3)
        return std::nullopt;
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    // Far beyond any bill: no need to read it exactly.
    while (whole.startsWith(u'0'))
        whole.remove(0, 1);
    if (whole.size() > 12)
        return kMaximum + Money::fromCents(1);
    const auto amount =
        Money::fromDecimalText((whole.isEmpty() ? QStringLiteral("0") : whole) + u'.' + fraction);
    if (!amount)
        return std::nullopt;
    return negative ? Money() - *amount : *amount;
}

} // namespace

Reading read(const QString& typed, const QLocale& locale)
{
    Reading reading;
    reading.shownText = typed;
    if (typed.isEmpty())
        return reading;
    if (locale.decimalPoint() == QStringLiteral(","))
        reading.shownText.replace(u'.', u',');

    const auto amount = parse(reading.shownText, locale);
    if (!amount) {
        reading.outcome = Reading::Outcome::NotANumber;
        return reading;
    }
    if (*amount > kMaximum) {
        reading.outcome = Reading::Outcome::TooBig;
        return reading;
    }
    reading.outcome = Reading::Outcome::Accepted;
    reading.amount = amount->roundedToCents();
    reading.shownText = reading.amount.toDisplayText(locale);
    return reading;
}

} // namespace BillAmount
