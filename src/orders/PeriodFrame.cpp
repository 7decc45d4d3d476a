/*
 * Builds and runs a period picker: two buttons and two read-only date boxes in a row, and for each
 * end a hidden calendar frame that the window places over its list. Opening a calendar hides the
 * other end's button. Picking a day stores it, updates the box and the calendar, closes the frame
 * and brings that button back, while closeCalendar ends an open calendar with no pick. The dates
 * live in m_start and m_end and are written only through show; the three signals tell the window
 * when to set its list aside and when to read it again.
 */
#include "orders/PeriodFrame.h"

#include "ui/NamedWidget.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// calendar is an out parameter: the new calendar widget is written there, and the frame comes back
// hidden.
QFrame* calendarFrame(QWidget& window, const char* frameName, const char* calendarName, const char* label,
                      QCalendarWidget** calendar)
{
    auto* frame = makeNamed<QFrame>(&window, frameName);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setAutoFillBackground(true); // laid over the list
    *calendar = makeNamed<QCalendarWidget>(frame, calendarName);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(new QLabel(QCoreApplication::translate("PeriodFrame", label), frame));
    layout->addWidget(*calendar);
    frame->hide();
    return frame;
}

} // namespace

PeriodFrame::PeriodFrame(QWidget& window)
    : QObject(&window)
{
    m_cmdStartDate = makeNamed<QPushButton>(&window, "cmdStartDate", tr("&From"));
    m_cmdStartDate->setToolTip(tr("Show from date ( Start )"));
    m_cmdEndDate = makeNamed<QPushButton>(&window, "cmdEndDate", tr("&To"));
    m_cmdEndDate->setToolTip(tr("Show to date ( End )"));
    m_txtStartDate = makeDisplayBox(&window, "txtStartDate", Weight::Normal);
    m_txtStartDate->setAccessibleName(tr("First day shown"));
    m_txtEndDate = makeDisplayBox(&window, "txtEndDate", Weight::Normal);
    m_txtEndDate->setAccessibleName(tr("Last day shown"));
    for (QLineEdit* date : {m_txtStartDate, m_txtEndDate})
        date->setMinimumWidth(date->fontMetrics().horizontalAdvance(QStringLiteral("88.88.8888")) + 12);
    // The row gets no parent widget here; the window adds it to its own layout.
    m_row = new QHBoxLayout;
    m_row->addWidget(m_cmdStartDate);
    m_row->addWidget(m_txtStartDate);
    m_row->addWidget(m_cmdEndDate);
    m_row->addWidget(m_txtEndDate);

    m_timeFrameStart = calendarFrame(window, "TimeFrameStart", "MonthViewStart", QT_TR_NOOP("From Date :"),
                                     &m_monthViewStart);
    m_timeFrameEnd =
        calendarFrame(window, "TimeFrameEnd", "MonthViewEnd", QT_TR_NOOP("End Date :"), &m_monthViewEnd);

    connect(m_cmdStartDate, &QPushButton::clicked, this, [this] { open(true); });
    connect(m_cmdEndDate, &QPushButton::clicked, this, [this] { open(false); });
    connect(m_monthViewStart, &QCalendarWidget::clicked, this, [this](QDate date) { pick(true, date); });
    connect(m_monthViewEnd, &QCalendarWidget::clicked, this, [this](QDate date) { pick(false, date); });
}

// Sets both ends without emitting picked.
void PeriodFrame::setPeriod(const QDate& start, const QDate& end)
{
    show(true, start);
    show(false, end);
}

void PeriodFrame::showButtons(bool shown)
{
    m_cmdStartDate->setVisible(shown);
    m_cmdEndDate->setVisible(shown);
}

bool PeriodFrame::closeCalendar()
{
    // Emits nothing and returns false when neither frame is showing.
    if (!m_timeFrameStart->isVisible() && !m_timeFrameEnd->isVisible())
        return false;
    m_timeFrameStart->hide();
    m_timeFrameEnd->hide();
    // Both buttons come back, including the one that opening a calendar hid.
    showButtons(true);
    emit calendarClosed();
    return true;
}

void PeriodFrame::open(bool start)
{
    // Only the other end's button hides, so the buttons cannot open both calendars at once.
    QFrame* calendar = start ? m_timeFrameStart : m_timeFrameEnd;
    calendar->show();
    calendar->raise();
    (start ? m_cmdEndDate : m_cmdStartDate)->hide();
    emit calendarOpened();
}

void PeriodFrame::pick(bool start, const QDate& date)
{
    show(start, date);
    (start ? m_timeFrameStart : m_timeFrameEnd)->hide();
    (start ? m_cmdEndDate : m_cmdStartDate)->show();
    // The date is stored before this signal, so a handler reading start() or end() gets the new
    // period.
    emit picked();
}

void PeriodFrame::show(bool start, const QDate& date)
{
    (start ? m_start : m_end) = date;
    (start ? m_txtStartDate : m_txtEndDate)->setText(QLocale().toString(date, QLocale::ShortFormat));
    (start ? m_monthViewStart : m_monthViewEnd)->setSelectedDate(date);
}
