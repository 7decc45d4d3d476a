#pragma once

#include <QString>

// Whether two paths name one file on the disk, hard links included.
namespace SameFile {

bool identical(const QString& one, const QString& other);

} // namespace SameFile
