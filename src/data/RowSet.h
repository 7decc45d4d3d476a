#pragma once

#include <QList>
#include <QSqlRecord>
#include <QVariant>

#include <functional>

// The rows a statement returned, with a current row that can be moved like a
// cursor. Column names are matched without regard to case; a column that
// holds no value gives a null QVariant.
class RowSet {
public:
    using Row = QSqlRecord;
    using Criterion = std::function<bool(const RowSet&)>;

    RowSet() = default;
    explicit RowSet(QList<Row> rows);

    int rowCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    // End-of-set and start-of-set tests.
    bool atEnd() const { return m_current >= rowCount(); }
    bool atStart() const { return m_current < 0 || isEmpty(); }

    void first() { m_current = isEmpty() ? rowCount() : 0; }
    void last() { m_current = rowCount() - 1; }
    void next();
    void previous();

    // Moves to the first, or the next after the current, row that meets the
    // criterion; false (and the current row unchanged) when none does.
    bool findFirst(const Criterion& criterion);
    bool findNext(const Criterion& criterion);

    bool hasColumn(const QString& name) const;
    // Value of the current row; an invalid QVariant when there is no current
    // row or no such column.
    QVariant value(const QString& name) const;
    // The same by the column's place in the statement.
    QVariant value(int column) const;
    int columnCount() const { return isEmpty() ? 0 : m_rows.first().count(); }
    bool isNull(const QString& name) const;
    QString text(const QString& name) const { return value(name).toString(); }
    int integer(const QString& name) const { return value(name).toInt(); }

private:
    bool findFrom(int start, const Criterion& criterion);
    int columnIndex(const QString& name) const;

    QList<Row> m_rows;
    int m_current = 0;
};
