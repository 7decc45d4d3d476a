/*
 * Keeps a list of IDs and a position that wraps at both ends. open() replaces the list and sets
 * the position to -1, which makes the next step start afresh. The open flag is only stored for
 * callers; next and previous never read it.
 */
#include "settings/Carousel.h"

Carousel::Carousel(int firstNextRow)
    : m_firstNextRow(firstNextRow)
{}

void Carousel::open(QList<int> ids)
{
    m_ids = std::move(ids);
    m_position = -1;
    m_open = true;
}

std::optional<int> Carousel::next()
{
    if (m_ids.isEmpty())
        return std::nullopt;
    const int size = int(m_ids.size());
    // A fresh start takes firstNextRow modulo the size. With firstNextRow 1 and three IDs, Next
    // shows index 1, then 2, then 0.
    m_position = m_position < 0 ? m_firstNextRow % size : (m_position + 1) % size;
    return shown();
}

std::optional<int> Carousel::previous()
{
    if (m_ids.isEmpty())
        return std::nullopt;
    const int size = int(m_ids.size());
    // From -1 (fresh) or from 0, Prev goes to the last index, so a fresh Prev shows the last row.
    m_position = m_position <= 0 ? size - 1 : m_position - 1;
    return shown();
}

std::optional<int> Carousel::shown() const
{
    return m_ids.at(m_position);
}
