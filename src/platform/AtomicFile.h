#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace AtomicFile {

// Replaces the file at path with bytes, owner-only: afterwards the file holds
// either all of bytes or, when writing failed, exactly what it held before.
// Returns the reason of a failure.
std::optional<QString> write(const QString& path, const QByteArray& bytes);

} // namespace AtomicFile
