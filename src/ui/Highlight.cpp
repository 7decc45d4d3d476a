/*
 * Sets and clears the highlight on a button by editing its palette's Button and ButtonText roles;
 * isMarked reads the Button role back and is true only while it equals kColour.
 */
#include "ui/Highlight.h"

#include <QAbstractButton>
#include <QApplication>

namespace Highlight {

void mark(QAbstractButton& button)
{
    QPalette palette = button.palette();
    palette.setColor(QPalette::Button, kColour);
    // Dark text on the light highlight, whatever the desktop's palette.
    palette.setColor(QPalette::ButtonText, Qt::black);
    button.setPalette(palette);
    button.setAutoFillBackground(true);
}

void clear(QAbstractButton& button)
{
    QPalette palette = button.palette();
    // Takes the application palette for this button's class, so clear restores the desktop
    // colours; autoFillBackground stays on.
    palette.setColor(QPalette::Button, QApplication::palette(&button).color(QPalette::Button));
    palette.setColor(QPalette::ButtonText, QApplication::palette(&button).color(QPalette::ButtonText));
    button.setPalette(palette);
}

bool isMarked(const QAbstractButton& button)
{
    return button.palette().color(QPalette::Button) == kColour;
}

} // namespace Highlight
