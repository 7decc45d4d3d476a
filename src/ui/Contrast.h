#pragma once

#include <QColor>

// Colours of the program's own that must stay readable on the desktop's
// palette, light or dark, high contrast included.
namespace Contrast {

// The contrast ratio of two colours as the web's accessibility guidelines
// define it: 1 (none) to 21 (black on white). Text needs 4.5 at least.
double ratio(const QColor& first, const QColor& second);

// The colour of a warning written on background: a dark red on a light
// background, a light red on a dark one.
QColor warningTextOn(const QColor& background);

} // namespace Contrast
