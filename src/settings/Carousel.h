#pragma once

#include <QList>

#include <optional>

// Steps through the rows of a settings table, given by their IDs, wrapping at
// both ends. A closed carousel starts afresh at its next step: Next shows the
// row at firstNextRow (0 is the first row), Prev the last row. Stepping
// another carousel, or opening another list, closes this one.
class Carousel {
public:
    explicit Carousel(int firstNextRow);

    bool isOpen() const { return m_open; }
    void open(QList<int> ids);
    void close() { m_open = false; }

    // The ID to show; none when the table has no rows.
    std::optional<int> next();
    std::optional<int> previous();

private:
    std::optional<int> shown() const;

    int m_firstNextRow;
    QList<int> m_ids;
    int m_position = -1;
    bool m_open = false;
};
