/*
 * Reads, rounds and writes Money's fixed-point units (10000 to a whole): parsing stored decimals,
 * rounding half away from zero to cents, and writing the stored or locale form, both built on
 * roundedToCents.
 */
#include "data/Money.h"

#include <QRegularExpression>

std::optional<Money> Money::fromDecimalText(const QString& text)
{
    // At most 14 whole digits keep the units within qint64; a whole digit is required, so ".5" is
    // refused while "5." is taken.
    static const QRegularExpression decimal(QStringLiteral(R"(^\s*([+-]?)(\d{1,14})(?:\.(\d*))?\s*$)"));
    const auto match = decimal.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QString fraction = match.captured(3);
    qint64 units = match.captured(2).toLongLong() * kUnitsPerWhole;
    // Four decimals are kept; the fifth decides the rounding.
    const QString kept = (fraction + QStringLiteral("0000")).left(4);
    units += kept.toLongLong();
    // "-1.23456" gives 10000 + 2345, the fifth decimal 6 rounds up to 12346 units, then -12346.
    if (fraction.size() > 4 && fraction.at(4) >= u'5')
        units += 1;
    return Money(match.captured(1) == u'-' ? -units : units);
}

Money Money::roundedToCents() const
{
    const qint64 magnitude = m_units < 0 ? -m_units : m_units;
    // Rounding the magnitude sends negatives away from zero: 12350 gives 12400, -12350 gives
    // -12400.
    const qint64 rounded = (magnitude + 50) / 100 * 100;
    return Money(m_units < 0 ? -rounded : rounded);
}

QString Money::toDecimalText() const
{
    const qint64 cents = roundedToCents().m_units / 100;
    const qint64 magnitude = cents < 0 ? -cents : cents;
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QChar(u'0'));
}

QString Money::toDisplayText(const QLocale& locale) const
{
    const qint64 cents = roundedToCents().m_units / 100;
    const qint64 magnitude = cents < 0 ? -cents : cents;
    QLocale grouped = locale;
    grouped.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return (cents < 0 ? locale.negativeSign() : QString()) + grouped.toString(magnitude / 100) +
           locale.decimalPoint() + QStringLiteral("%1").arg(magnitude % 100, 2, 10, QChar(u'0'));
}
