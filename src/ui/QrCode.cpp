#include "ui/QrCode.h"

#include <QPainter>

#include <qrencode.h>

#include <memory>

namespace {

// Readers want four modules of white around the code.
constexpr int kQuietModules = 4;

} // namespace

QImage qrCodeImage(const QByteArray& text, int moduleSize)
{
    // Medium error correction: a code still read with a smudge or a glare on it.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString8bit(text.constData(), 0, QR_ECLEVEL_M), QRcode_free);
    if (!code || moduleSize <= 0)
        return {};
    const int modules = code->width + 2 * kQuietModules;
    QImage image(modules * moduleSize, modules * moduleSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x) {
            // The lowest bit of each module's byte says black.
            if (code->data[y * code->width + x] & 1)
                painter.fillRect((x + kQuietModules) * moduleSize, (y + kQuietModules) * moduleSize,
                                 moduleSize, moduleSize, Qt::black);
        }
    }
    return image;
}
