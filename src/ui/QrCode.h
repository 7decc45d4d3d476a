#pragma once

#include <QByteArray>
#include <QImage>

// A QR code a phone's camera reads: black modules on white, with the quiet
// zone around them, each module moduleSize pixels. A null image when the
// text does not fit a QR code.
QImage qrCodeImage(const QByteArray& text, int moduleSize);
