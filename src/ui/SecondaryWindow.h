#pragma once

#include <QPoint>

class QDialog;
class QWidget;
class QString;

// The company, customer, settings and help windows share one frame: fixed
// 6375 x 3495 twips, a title and a close button, nothing to minimise or
// maximise. The main window places them beside its left button column.
namespace SecondaryWindow {

inline constexpr int kWidthTwips = 6375;
inline constexpr int kHeightTwips = 3495;

void setUp(QDialog& window, const char* objectName, const QString& caption);

// Moves the window's frame to topLeft, as far as the screen lets it stay in
// full view.
void placeOnScreen(QWidget& window, QPoint topLeft);

} // namespace SecondaryWindow
