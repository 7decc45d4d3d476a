#pragma once

#include <QString>

class QSqlDatabase;

// SQLite's own LIKE ignores letter case only for A to Z; merchants here search
// for Øvre, Åse and Ærø. This LIKE ignores the case of every letter, as the
// source programs' own database engine does. "%" stands for any run of
// characters, "_" for one, and the ESCAPE character makes the next one plain.
namespace UnicodeLike {

// Makes LIKE on this connection the one below. False when the connection is
// not an open SQLite connection.
bool install(const QSqlDatabase& connection);

bool matches(const QString& text, const QString& pattern, QChar escape = QChar());

} // namespace UnicodeLike
