#pragma once

#include <QLocale>
#include <QString>

#include <compare>
#include <optional>

// An amount of money in fixed point, four decimals, so that sums and
// comparisons are exact. Amounts are shown with two decimals.
class Money {
public:
    static constexpr qint64 kUnitsPerWhole = 10000;

    constexpr Money() = default;
    static constexpr Money fromCents(qint64 cents) { return Money(cents * 100); }
    // A stored decimal text ("1234.5", "-5", "0.125"); nullopt when it is
    // not one.
    static std::optional<Money> fromDecimalText(const QString& text);

    constexpr bool isZero() const { return m_units == 0; }
    // Rounded half away from zero to whole cents.
    Money roundedToCents() const;

    // "1234.50": two decimals, full stop, no grouping; as stored.
    QString toDecimalText() const;
    // "#,##0.00" in the locale: grouped thousands, exactly two decimals.
    QString toDisplayText(const QLocale& locale = QLocale()) const;

    constexpr Money operator+(Money other) const { return Money(m_units + other.m_units); }
    constexpr Money operator-(Money other) const { return Money(m_units - other.m_units); }
    constexpr auto operator<=>(const Money&) const = default;

private:
    constexpr explicit Money(qint64 units)
        : m_units(units)
    {}

    qint64 m_units = 0;
};
