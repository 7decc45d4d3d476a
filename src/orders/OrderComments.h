#pragma once

#include "data/DbResult.h"
#include "sources/SelectedOrder.h"

class Database;

// An order's two texts: the merchant's own comment (where the payment step
// also puts its stamps) and the message to the customer. An iMagic booking
// has no message of its own: the names of its invoice lines stand in for it
// and are not saved.
namespace OrderComments {

struct Texts {
    QString comment;
    QString message;
};

DbResult<Texts> read(const SelectedOrder& order, const QString& databasePassword);

// Saves both texts as given (an iMagic booking only its comment), all or
// nothing; "No current record" when the order is gone.
DbStatus save(const SelectedOrder& order, const QString& databasePassword, const Texts& texts);
// Saves the comment alone on the order's open database, within whatever
// transaction its caller holds there.
DbStatus saveComment(const Database& database, const SelectedOrder& order, const QString& comment);

} // namespace OrderComments
