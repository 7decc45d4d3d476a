#pragma once

#include <QPoint>
#include <QSize>

class QWidget;

// Window sizes and offsets are laid out in twips (1/1440 inch). At 96 dpi one
// pixel is 15 twips; other screens scale by their logical DPI.
namespace Twips {

inline constexpr double kTwipsPerPixelAt96Dpi = 15.0;

// Logical DPI of the primary screen, 96 when there is none.
double screenDpi();

int toPixels(int twips, double dpi);
int toPixels(int twips);
QSize size(int widthTwips, int heightTwips);
QPoint point(int leftTwips, int topTwips);

// Puts a child widget at a place given in twips of its parent's client area.
void place(QWidget& widget, int leftTwips, int topTwips, int widthTwips, int heightTwips);

} // namespace Twips
