#pragma once

#include "data/DbResult.h"
#include "sources/SelectedOrder.h"

#include <QDateTime>

#include <optional>

// Setting an order's payment state by hand: paid, denied, refunded or back
// to not paid (and, where the merchant wants it, waiting). The write of each
// source is one transaction on the order as it stands in its database now.
namespace StatusChange {

// What the dialog shows of the order.
struct Current {
    QString comment; // the hidden comment
};
DbResult<Current> read(const SelectedOrder& order, const QString& databasePassword);

// An iMagic booking keeps its state as a marker word at the front of its
// notes. The marker word of a code of the status list ("PAYD " for paid, ""
// for not paid), and whether the code means paid.
struct IMagicStatus {
    QString marker;
    bool newPaid = false;
};
IMagicStatus UpdateImStatus(int code);

// The notes with the marker of the new code, and the two flags that decide
// what is written.
struct IMagicMarking {
    QString notes;
    bool newPaid = false;
    bool wasPaid = false;
};
IMagicMarking UpdateImStr(const QString& notes, int code, bool paidInFull);

enum class Result {
    Written,
    CommentOnly, // the order stood in that state already; the comment was written
    Unchanged    // the order stood in that state already; nothing was written
};

// Writes the new state, and the hidden comment when one is given, in one
// transaction; "No current record" when the order is gone. An iMagic
// booking's notes are its marker's: they take no comment from here.
DbResult<Result> write(const SelectedOrder& order, const QString& databasePassword, int code,
                       const QDateTime& now, const std::optional<QString>& comment = std::nullopt);

} // namespace StatusChange
