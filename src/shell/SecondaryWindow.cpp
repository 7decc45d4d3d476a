/*
 * Sets up a secondary dialog with its object name, a title bar whose only button is close, its
 * caption and a fixed size converted from twips constants.
 */
#include "shell/SecondaryWindow.h"

#include "shell/Twips.h"

#include <QDialog>

namespace SecondaryWindow {

void setUp(QDialog& window, const char* objectName, const QString& caption)
{
    window.setObjectName(QString::fromLatin1(objectName));
    // CustomizeWindowHint makes only the listed hints apply, so the dialog has no minimise or
    // maximise button.
    window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
    window.setWindowTitle(caption);
    window.setFixedSize(Twips::size(kWidthTwips, kHeightTwips));
}

} // namespace SecondaryWindow
