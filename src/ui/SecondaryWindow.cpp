/*
 * Gives a dialog its name, caption and frame flags, and turns the shared smallest size from twips
 * into pixels.
 */
#include "ui/SecondaryWindow.h"

#include "ui/Twips.h"

#include <QDialog>

namespace SecondaryWindow {

void setUp(QDialog& window, const char* objectName, const QString& caption)
{
    window.setObjectName(QString::fromLatin1(objectName));
    // CustomizeWindowHint with only the title and close hints leaves out the minimise and maximise
    // buttons.
    window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
    window.setWindowTitle(caption);
}

QSize smallest()
{
    return Twips::size(kWidthTwips, kHeightTwips);
}

} // namespace SecondaryWindow
