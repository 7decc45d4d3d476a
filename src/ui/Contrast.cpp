/*
 * Computes relative luminance and contrast ratio with the web accessibility formula, then picks
 * whichever warning red stands out more on a background.
 */
#include "ui/Contrast.h"

#include <QtMath>

namespace Contrast {

namespace {

double channel(double value)
{
    // Linearises one colour channel in 0..1: values up to 0.03928 scale linearly, the rest by the
    // 2.4 power.
    return value <= 0.03928 ? value / 12.92 : qPow((value + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour)
{
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

} // namespace

double ratio(const QColor& first, const QColor& second)
{
    const double lighter = qMax(luminance(first), luminance(second));
    const double darker = qMin(luminance(first), luminance(second));
    // The 0.05 keeps pure black from dividing by zero; white on black gives 1.05 / 0.05 = 21.
    return (lighter + 0.05) / (darker + 0.05);
}

QColor warningTextOn(const QColor& background)
{
    const QColor darkRed(0xb0, 0x00, 0x20);
    const QColor lightRed(0xff, 0x9a, 0x9a);
    // On a tie the dark red is chosen.
    return ratio(darkRed, background) >= ratio(lightRed, background) ? darkRed : lightRed;
}

} // namespace Contrast
