#pragma once

#include <QSize>

class QDialog;
class QString;

// The company, customer, settings and help windows share one frame: at least
// 6375 x 3495 twips, a title and a close button, nothing to minimise or
// maximise. The main window places them beside its left button column.
namespace SecondaryWindow {

inline constexpr int kWidthTwips = 6375;
inline constexpr int kHeightTwips = 3495;

void setUp(QDialog& window, const char* objectName, const QString& caption);

// The frame's smallest size.
QSize smallest();

} // namespace SecondaryWindow
