/*
 * Treats a host as this computer when it is "localhost" in any letter case, or a loopback address.
 */
#include "platform/ThisComputer.h"

#include <QHostAddress>

bool namesThisComputer(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}
