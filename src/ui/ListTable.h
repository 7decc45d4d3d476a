#pragma once

#include <QTableView>

// A list of rows picked one at a time. Tab leaves it for the next control
// (the arrow keys move within it), and while it has the focus it is outlined,
// so that the keyboard's place shows even in an empty list.
class ListTable : public QTableView {
    Q_OBJECT

public:
    explicit ListTable(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
