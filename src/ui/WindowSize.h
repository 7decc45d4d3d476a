#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

class QWidget;

// What the merchant made of the windows, kept between runs in a small
// settings file of the program folder: each window's size by its name, and
// the column widths of a list.
class WindowMemory {
public:
    explicit WindowMemory(QString iniPath);

    std::optional<QSize> size(const QString& window) const;
    void setSize(const QString& window, QSize size) const;
    QList<int> columnWidths(const QString& list) const;
    void setColumnWidths(const QString& list, const QList<int>& widths) const;

private:
    QString m_iniPath;
};

namespace WindowSize {

// Lets the window be resized around its layout. Its smallest size is
// `smallest` or what its contents need, whichever is larger, as far as the
// screen holds it; it comes back at the size it was given on an earlier run
// and is kept wholly on the screen each time it is shown. An empty
// memoryFile remembers nothing.
void fit(QWidget& window, QSize smallest, const QString& memoryFile);

// Gives a part of a window at least this size, and never less than its
// contents need.
void atLeast(QWidget& part, QSize size);
void atLeastWidth(QWidget& part, int width);

// Moves the window's frame to topLeft, as far as the screen lets it stay in
// full view.
void placeOnScreen(QWidget& window, QPoint topLeft);

// Moves the window's frame above, below, right or left of the opener's
// frame, or else into a corner of the screen: the first place where the
// screen has room and keepInSight stays uncovered; above and below at the
// given left edge. Leaves the window where it is when no place will do.
void placeClearOf(QWidget& window, const QRect& opener, int left, const QRect& keepInSight);

} // namespace WindowSize
