#pragma once

#include <QString>

// Whether a host name or address names this computer (localhost, or a
// loopback address): a server there is reached without leaving it, so what
// goes to it needs no encryption on the way.
bool namesThisComputer(const QString& host);
