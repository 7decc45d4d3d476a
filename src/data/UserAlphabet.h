#pragma once

class QSqlDatabase;

// Texts sorted as the merchant reads them: in the alphabet of the user's
// language (Æ, Ø and Å after Z in Norwegian), small and capital letters
// alike, as the customer lists sort. SQLite's own ORDER BY compares bytes,
// which puts Å before Ø and every capital before every small letter.
namespace UserAlphabet {

// The collation's name in a statement: ORDER BY Name COLLATE USER_ALPHABET.
inline constexpr auto kCollation = "USER_ALPHABET";

// Registers the collation on this connection, in the language of the default
// locale. False when the connection is not an open SQLite connection.
bool install(const QSqlDatabase& connection);

} // namespace UserAlphabet
