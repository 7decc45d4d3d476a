#pragma once

#include <QString>

#include <optional>
#include <utility>

// The outcome of a database operation: a value, or the description of what
// went wrong in the database's own words. Windows show the description,
// often followed by a fixed sentence of their own.
template <class T> class DbResult {
public:
    DbResult(T value)
        : m_value(std::move(value))
    {}
    static DbResult failure(QString description) { return DbResult(std::move(description), FailureTag{}); }

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    const QString& error() const { return m_error; }

    T& value() { return *m_value; }
    const T& value() const { return *m_value; }
    T& operator*() { return *m_value; }
    const T& operator*() const { return *m_value; }
    T* operator->() { return &*m_value; }
    const T* operator->() const { return &*m_value; }

private:
    struct FailureTag {};
    DbResult(QString description, FailureTag)
        : m_error(std::move(description))
    {}

    std::optional<T> m_value;
    QString m_error;
};

// For operations that return nothing but may fail.
struct Done {};
using DbStatus = DbResult<Done>;
