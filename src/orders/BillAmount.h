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
    // The text the box shows afterwards: the typed text, or for an accepted
    // amount its "#,##0.00" display.
    QString shownText;
    // Accepted amounts, to the cent.
    Money amount;
    // The reading hangs on one mark followed by three digits ("1,250",
    // "1.250"): a thousand or a thousandth. The merchant confirms it before
    // it is stored.
    bool askFirst = false;
};

// Read strictly, so that no typing slip can make an amount a thousand times
// larger: an optional leading sign; digits, grouped in threes by the locale's
// group separator, blanks or the other mark (a full stop where the comma is
// the decimal separator: "1.250,50") when grouped at all; the locale's
// decimal separator with at most two decimals. The other mark counts as the
// decimal separator when one or two digits follow it at the end ("1250,50"
// is 1 250,50 everywhere). Anything else is no number.
Reading read(const QString& typed, const QLocale& locale = QLocale());

// An amount as the user is asked to type it: "1,250.50" or "1 250,50".
QString example(const QLocale& locale = QLocale());

} // namespace BillAmount
