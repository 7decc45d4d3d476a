#pragma once

#include <QString>

#include <optional>
#include <utility>

// What kind of failure a description stands for, where a caller acts on it.
enum class DbError {
    Other,
    Locked,      // another program holds the database; the same step may succeed later
    Unavailable, // the server could not be reached, or did not answer in time, or the
                 // connection was lost: nothing of the step was kept; it may succeed later
    Unconfirmed, // a commit whose answer never came: the change may or may not be kept
};

// The outcome of a database operation: a value, or the description of what
// went wrong in the database's own words. Windows show the description,
// often followed by a fixed sentence of their own.
template <class T> class DbResult {
public:
    DbResult(T value)
        : m_value(std::move(value))
    {}
    static DbResult failure(QString description, DbError kind = DbError::Other)
    {
        return DbResult(std::move(description), kind);
    }
    // The failure of another operation, passed on with its kind.
    template <class U> static DbResult failureOf(const DbResult<U>& other)
    {
        return failure(other.error(), other.errorKind());
    }

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    const QString& error() const { return m_error; }
    DbError errorKind() const { return m_kind; }
    bool isLocked() const { return m_kind == DbError::Locked; }
    // The register's server could not be reached or did not answer: its
    // words say what happened and that the step can be tried again, and no
    // fixed sentence asking the merchant to pick something follows them.
    bool isUnavailable() const { return m_kind == DbError::Unavailable || m_kind == DbError::Unconfirmed; }

    T& value() { return *m_value; }
    const T& value() const { return *m_value; }
    T& operator*() { return *m_value; }
    const T& operator*() const { return *m_value; }
    T* operator->() { return &*m_value; }
    const T* operator->() const { return &*m_value; }

private:
    DbResult(QString description, DbError kind)
        : m_error(std::move(description))
        , m_kind(kind)
    {}

    std::optional<T> m_value;
    QString m_error;
    DbError m_kind = DbError::Other;
};

// For operations that return nothing but may fail.
struct Done {};
using DbStatus = DbResult<Done>;
