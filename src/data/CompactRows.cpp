/*
 * Appended cells are stored as text in one shared byte block, with each cell's starting offset and
 * kind recorded in lists alongside. value finds a cell's text between its own start and the next
 * cell's start, or the block's end, and converts it back according to its kind. Null cells add no
 * text, so their start equals the next cell's.
 */
#include "data/CompactRows.h"

#include <QLocale>

CompactRows::CompactRows(int columns)
    : m_columns(columns)
{}

void CompactRows::append(const QList<QVariant>& values)
{
    for (const QVariant& value : values) {
        // The start is recorded before the null check, so a null cell still gets an entry and the
        // start and kind lists stay one per cell.
        m_starts.append(quint32(m_text.size()));
        if (value.isNull()) {
            m_kinds.append(Kind::Null);
            continue;
        }
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            m_kinds.append(Kind::Integer);
            m_text.append(QByteArray::number(value.toLongLong()));
            break;
        case QMetaType::Double:
            m_kinds.append(Kind::Real);
            // The shortest text that reads back as the same double.
            m_text.append(QByteArray::number(value.toDouble(), 'g', QLocale::FloatingPointShortest));
            break;
        default:
            m_kinds.append(Kind::Text);
            m_text.append(value.toString().toUtf8());
        }
    }
}

void CompactRows::append(const CompactRows& rows)
{
    // The other block's offsets count from its own text, so each is moved by this block's length:
    // with 10 bytes here, a start of 3 becomes 13.
    const auto shift = quint32(m_text.size());
    m_text.append(rows.m_text);
    m_starts.reserve(m_starts.size() + rows.m_starts.size());
    for (const quint32 start : rows.m_starts)
        m_starts.append(start + shift);
    m_kinds.append(rows.m_kinds);
}

QVariant CompactRows::value(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_columns)
        return {};
    const qsizetype cell = qsizetype(row) * m_columns + column;
    const qsizetype start = m_starts.at(cell);
    // The last cell has no following start, so its text runs to the block's end: with starts 0 and
    // 2 over the text "42ab", cell 0 is "42" and cell 1 is "ab".
    const qsizetype end = cell + 1 < m_starts.size() ? m_starts.at(cell + 1) : m_text.size();
    const QByteArrayView text(m_text.constData() + start, end - start);
    switch (m_kinds.at(cell)) {
    case Kind::Null:
        return {};
    case Kind::Integer:
        return text.toLongLong();
    case Kind::Real:
        return text.toDouble();
    case Kind::Text:
        return QString::fromUtf8(text);
    }
    return {};
}
