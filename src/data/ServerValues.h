#pragma once

#include "data/RowSet.h"

#include <QByteArray>
#include <QList>
#include <QVariant>

#include <vector>

struct pg_result;

// How statements and values travel to the register's server and back: the
// statement's "?" become libpq's numbered placeholders, each value is sent as
// a parameter of the protocol, never as text inside the statement, and what
// comes back is read into the same forms a file's rows take (texts, int,
// qlonglong, double, bool, dates, null).
namespace ServerValues {

// The statement with "?" numbered $1, $2, … outside quotes and comments.
QByteArray numbered(const QString& sql);

// The values of one statement as libpq takes them.
class Parameters {
public:
    explicit Parameters(const QVariantList& values);
    int count() const { return int(m_texts.size()); }
    const char* const* values() const { return m_pointers.data(); }
    const int* lengths() const { return m_lengths.data(); }
    const int* formats() const { return m_formats.data(); }

private:
    std::vector<QByteArray> m_texts;
    std::vector<const char*> m_pointers;
    std::vector<int> m_lengths;
    std::vector<int> m_formats;
};

// The columns of a result, named and typed, with no value yet.
RowSet::Row emptyRow(const pg_result* result);
// The rows of a result, each a copy of emptyRow with its values.
void appendRows(const pg_result* result, const RowSet::Row& emptyRow, QList<RowSet::Row>& rows);
// One value of a result, in its column's form.
QVariant valueAt(const pg_result* result, int row, int column);

} // namespace ServerValues
