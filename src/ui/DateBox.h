#pragma once

#include <QDateEdit>

// A date box that Tab leaves at once, as it leaves every other box: the parts
// of the date are reached with the arrow keys and changed with Up and Down.
class DateBox : public QDateEdit {
    Q_OBJECT

public:
    using QDateEdit::QDateEdit;

protected:
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};
