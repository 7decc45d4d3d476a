#include "ui/SecondaryWindow.h"

#include "ui/Twips.h"

#include <QDialog>
#include <QScreen>

namespace SecondaryWindow {

void setUp(QDialog& window, const char* objectName, const QString& caption)
{
    window.setObjectName(QString::fromLatin1(objectName));
    window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
    window.setWindowTitle(caption);
    window.setFixedSize(Twips::size(kWidthTwips, kHeightTwips));
}

void placeOnScreen(QWidget& window, QPoint topLeft)
{
    QPoint place = topLeft;
    if (const QScreen* screen = window.screen()) {
        const QRect available = screen->availableGeometry();
        const QSize frame = window.frameGeometry().size();
        place.setX(qBound(available.left(), place.x(),
                          qMax(available.left(), available.right() + 1 - frame.width())));
        place.setY(qBound(available.top(), place.y(),
                          qMax(available.top(), available.bottom() + 1 - frame.height())));
    }
    window.move(place);
}

} // namespace SecondaryWindow
