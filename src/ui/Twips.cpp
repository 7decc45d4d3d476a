/*
 * Converts twips to pixels at the primary screen's logical DPI, rounding to the nearest pixel.
 */
#include "ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace Twips {

double screenDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no screen, 96 dpi is used, so one pixel is 15 twips.
    return screen ? screen->logicalDotsPerInch() : 96.0;
}

int toPixels(int twips, double dpi)
{
    // At 96 dpi, 6375 twips are 425 pixels. At 144 dpi they are 637.5, which lround makes 638.
    return static_cast<int>(std::lround(twips / kTwipsPerPixelAt96Dpi * dpi / 96.0));
}

int toPixels(int twips)
{
    return toPixels(twips, screenDpi());
}

QSize size(int widthTwips, int heightTwips)
{
    const double dpi = screenDpi();
    return {toPixels(widthTwips, dpi), toPixels(heightTwips, dpi)};
}

QPoint point(int leftTwips, int topTwips)
{
    const double dpi = screenDpi();
    return {toPixels(leftTwips, dpi), toPixels(topTwips, dpi)};
}

void place(QWidget& widget, int leftTwips, int topTwips, int widthTwips, int heightTwips)
{
    widget.setGeometry({point(leftTwips, topTwips), size(widthTwips, heightTwips)});
}

} // namespace Twips
