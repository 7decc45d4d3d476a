#pragma once

#include "data/Money.h"

#include <QLocale>
#include <QString>

// The amount a merchant types for a bill, read in the user's number format.
namespace BillAmount {

// The largest amount a bill may have.
inline constexpr Money kMaximum = Money::fromCents(1999999999);

struct Reading {
    enum class Outcome { Empty, NotANumber, TooBig, Accepted };
    Outcome outcome = Outcome::Empty;
    // The text the box shows afterwards: full stops turned into commas in a
    // comma locale; for an accepted amount the "#,##0.00" display.
    QString shownText;
    // Accepted amounts, rounded to cents.
    Money amount;
};

// In a locale whose decimal separator is the comma, every full stop is read
// as a comma (12.5 means 12,5). Elsewhere the locale's own decimal separator
// is meant, and its group separator may group thousands. A sign may lead;
// blanks and the locale's group separator may group the digits before the
// decimal separator.
Reading read(const QString& typed, const QLocale& locale = QLocale());

} // namespace BillAmount
