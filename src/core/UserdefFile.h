#pragma once

#include "core/UserDefinitions.h"

#include <optional>

// Reading and writing userdef.txt: one line of "~"-separated fields, CR LF.
namespace UserdefFile {

// The values of the file's first line; a missing or short file gives empty
// values for what it lacks.
UserDefinitions read(const QString& path);

// Replaces the file atomically: either the new line is there whole or the
// previous file is untouched. Returns the reason when it could not be written.
std::optional<QString> write(const QString& path, const UserDefinitions& values);

} // namespace UserdefFile
