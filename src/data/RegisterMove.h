#pragma once

#include "data/DbResult.h"
#include "data/Money.h"

#include <QDateTime>
#include <QMap>
#include <QString>

// A desk's own register file copied once into the register's tables on a
// server, so that every desk naming the server finds its bills and
// customers: every row with its key, all or nothing, and checked before it is
// committed. The file is only read, and marked as moved at the end.
namespace RegisterMove {

struct Moved {
    qsizetype customers = 0;
    qsizetype bills = 0;
    QMap<QString, Money> amounts; // the bills' amounts added up, per currency
    // Why the file could not be marked as moved, when it could not.
    QString unmarked;
};

// Refused when the server's register holds a bill or a customer already, or
// the file was moved before. Once the copy is committed the file is marked
// as moved, so that it never gives out a bill number again.
DbResult<Moved> copy(const QString& registerFile, const QString& serverLocation, const QDateTime& now);

} // namespace RegisterMove
