#pragma once

#include <QString>

class ProgramFolder;

// Makes the program folder ready to run: creates it on the first start, fills
// it with the supplied files compiled into the program, and lays down the
// data files the system needs. Nothing that exists is overwritten.
namespace FirstStart {

// Returns an explanation when the folder could not be made ready.
QString prepare(const ProgramFolder& folder);

} // namespace FirstStart
