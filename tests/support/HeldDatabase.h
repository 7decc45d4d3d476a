#pragma once

#include "data/Database.h"

#include <optional>

// Another program, or another desk, in the middle of a write: it holds the
// database until the object goes, and then writes nothing. A file is held
// whole, as SQLite holds it; on a server the register's tables are held.
class HeldDatabase {
public:
    enum class Hold {
        Writes,    // others still read
        Everything // others neither read nor write
    };

    explicit HeldDatabase(const QString& location, Hold hold = Hold::Writes);
    ~HeldDatabase();
    HeldDatabase(const HeldDatabase&) = delete;
    HeldDatabase& operator=(const HeldDatabase&) = delete;

    // Why it could not be held; empty while it is.
    QString failure() const { return m_failure; }
    // Lets go, as the other program ends its transaction without a change.
    void release();

private:
    std::optional<Database> m_database;
    QString m_failure;
};
