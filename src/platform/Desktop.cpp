/*
 * Opens a URL through Qt's desktop services and reports whether a handler started.
 */
#include "platform/Desktop.h"

#include <QDesktopServices>

bool SystemDesktop::open(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}
