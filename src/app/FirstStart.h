#pragma once

#include "ui/Message.h"

#include <optional>

class ProgramFolder;

// Makes the program folder ready to run: creates it on the first start, fills
// it with the supplied files compiled into the program, and lays down the
// data files the system needs. Nothing that exists is overwritten.
namespace FirstStart {

// Says why when the folder could not be made ready.
std::optional<Message> prepare(const ProgramFolder& folder);

} // namespace FirstStart
