/*
 * Sets a table to whole-row single selection, lets Tab leave it, and paints a focus outline over
 * the viewport after the table's own painting.
 */
#include "ui/ListTable.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

ListTable::ListTable(QWidget* parent)
    : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
}

void ListTable::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    if (!hasFocus())
        return;
    // Drawn on the viewport after the cells, so the outline shows even with no rows.
    QPainter painter(viewport());
    QStyleOptionFocusRect outline;
    outline.initFrom(this);
    outline.rect = viewport()->rect();
    outline.backgroundColor = palette().color(QPalette::Base);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &outline, &painter, this);
}
