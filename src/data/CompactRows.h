#pragma once

#include <QByteArray>
#include <QList>
#include <QVariant>

// Rows of plain values kept compactly, for lists of hundreds of thousands of
// rows: every cell as UTF-8 text in one block, with its kind and where it
// starts. Numbers read back exactly as they were stored.
class CompactRows {
public:
    explicit CompactRows(int columns = 0);

    int columnCount() const { return m_columns; }
    int rowCount() const { return m_columns == 0 ? 0 : int(m_kinds.size() / m_columns); }

    // Values of whole rows, row after row, in column order.
    void append(const QList<QVariant>& values);
    void append(const CompactRows& rows);
    QVariant value(int row, int column) const;

private:
    enum class Kind : quint8 { Null, Integer, Real, Text };

    int m_columns = 0;
    QByteArray m_text;
    QList<quint32> m_starts;
    QList<Kind> m_kinds;
};
