#pragma once

class QSqlDatabase;
struct sqlite3;

// The SQLite connection under a Qt connection, for what Qt's driver does not
// offer (functions, collations, progress and busy handlers); nullptr when the
// connection is not an open SQLite connection.
sqlite3* sqliteHandleOf(const QSqlDatabase& connection);
