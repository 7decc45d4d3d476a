/*
 * Keeps the rows and a cursor index that runs from -1 (reached by previous()) to rowCount() (past
 * the end). Name lookups scan the current row's fields without regard to case; the finds move the
 * cursor and put it back when nothing matches.
 */
#include "data/RowSet.h"

RowSet::RowSet(QList<Row> rows)
    : m_rows(std::move(rows))
{}

void RowSet::next()
{
    // Stops at rowCount(), so repeated calls keep atEnd() true.
    if (m_current < rowCount())
        ++m_current;
}

void RowSet::previous()
{
    if (m_current >= 0)
        --m_current;
}

bool RowSet::findFrom(int start, const Criterion& criterion)
{
    // Kept so that a failed search leaves the cursor where it was.
    const int previous = m_current;
    for (m_current = start; m_current < rowCount(); ++m_current) {
        if (criterion(*this))
            return true;
    }
    m_current = previous;
    return false;
}

bool RowSet::findFirst(const Criterion& criterion)
{
    return findFrom(0, criterion);
}

bool RowSet::findNext(const Criterion& criterion)
{
    // From -1 this searches from the first row.
    return findFrom(m_current + 1, criterion);
}

int RowSet::columnIndex(const QString& name) const
{
    if (m_current < 0 || m_current >= rowCount())
        return -1;
    const Row& row = m_rows.at(m_current);
    for (int i = 0; i < row.count(); ++i) {
        if (row.fieldName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool RowSet::hasColumn(const QString& name) const
{
    // Looks only at the first row, so the answer does not depend on where the cursor stands.
    if (isEmpty())
        return false;
    const Row& row = m_rows.first();
    for (int i = 0; i < row.count(); ++i) {
        if (row.fieldName(i).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QVariant RowSet::value(const QString& name) const
{
    const int index = columnIndex(name);
    return index < 0 ? QVariant() : m_rows.at(m_current).value(index);
}

bool RowSet::isNull(const QString& name) const
{
    const int index = columnIndex(name);
    return index < 0 || m_rows.at(m_current).isNull(index);
}

QVariant RowSet::value(int column) const
{
    // Returns an invalid QVariant before the first row or past the last.
    if (m_current < 0 || atEnd())
        return {};
    return m_rows.at(m_current).value(column);
}
