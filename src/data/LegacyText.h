#pragma once

#include <QByteArray>
#include <QString>

// Text files brought from the original Windows installation are in the ANSI
// code page (Windows-1252); files this program writes are UTF-8.
namespace LegacyText {

// UTF-8 when the bytes are valid UTF-8, otherwise Windows-1252.
QString decode(const QByteArray& bytes);

QString fromWindows1252(const QByteArray& bytes);

} // namespace LegacyText
