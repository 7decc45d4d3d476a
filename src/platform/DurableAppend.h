#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Appending to a record that must survive a power cut: the bytes are on the
// disk, not in a cache, before the caller goes on.
namespace DurableAppend {

// Appends bytes to the file at path in one write and waits until the disk
// holds them. A file it creates is owner-only, and its name is made durable in
// its folder as well. Returns the reason of a failure; bytes written in part
// may then stay behind, cut short.
std::optional<QString> append(const QString& path, const QByteArray& bytes);

} // namespace DurableAppend
