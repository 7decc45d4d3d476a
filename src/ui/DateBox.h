#pragma once

#include <QDateEdit>
#include <QLocale>

// A date box that Tab leaves at once, as it leaves every other box: the parts
// of the date are reached with the arrow keys and changed with Up and Down.
// It shows the date in the user's short format, with the year in full.
class DateBox : public QDateEdit {
    Q_OBJECT

public:
    explicit DateBox(QWidget* parent = nullptr);

    // The user's short date format with the year in full.
    static QString shownFormat(const QLocale& locale = QLocale());

protected:
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};
