#pragma once

#include "data/DbResult.h"
#include "data/Money.h"

#include <QString>

// A desk's own register file copied once into the register's tables on a
// server, so that every desk naming the server finds its bills and
// customers: every row with its key, all or nothing, and checked before it is
// committed. The file is only read.
namespace RegisterMove {

struct Moved {
    qsizetype customers = 0;
    qsizetype bills = 0;
    Money amounts; // the bills' amounts added up
};

// Refused when the server's register holds a bill or a customer already.
DbResult<Moved> copy(const QString& registerFile, const QString& serverLocation);

} // namespace RegisterMove
