#pragma once

#include <QDate>
#include <QObject>

class QCalendarWidget;
class QFrame;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

// The period of an operate window's list: "From" and "To" with the dates they
// stand at, each opening a calendar laid over the list. The period is kept
// as dates; the boxes only show them in the user's short format.
class PeriodFrame : public QObject {
    Q_OBJECT

public:
    // The controls are the window's children; the window lays them out:
    // row() above the list, the calendars over it.
    explicit PeriodFrame(QWidget& window);

    QHBoxLayout* row() const { return m_row; }
    QFrame& startCalendar() const { return *m_timeFrameStart; }
    QFrame& endCalendar() const { return *m_timeFrameEnd; }

    void setPeriod(const QDate& start, const QDate& end);
    QDate start() const { return m_start; }
    QDate end() const { return m_end; }

    // The From and To buttons, hidden while the list cannot be chosen from.
    void showButtons(bool shown);
    // Closes an open calendar without picking a day; false when none was open.
    bool closeCalendar();

signals:
    // A calendar opened: the list is set aside until a day is picked.
    void calendarOpened();
    // A calendar was closed without a pick: the period stands.
    void calendarClosed();
    // A day was picked: the period changed.
    void picked();

private:
    void open(bool start);
    void pick(bool start, const QDate& date);
    void show(bool start, const QDate& date);

    QDate m_start;
    QDate m_end;
    QHBoxLayout* m_row = nullptr;
    QPushButton* m_cmdStartDate = nullptr;
    QPushButton* m_cmdEndDate = nullptr;
    QLineEdit* m_txtStartDate = nullptr;
    QLineEdit* m_txtEndDate = nullptr;
    QFrame* m_timeFrameStart = nullptr;
    QFrame* m_timeFrameEnd = nullptr;
    QCalendarWidget* m_monthViewStart = nullptr;
    QCalendarWidget* m_monthViewEnd = nullptr;
};
