#pragma once

#include <QDate>
#include <QDateTime>

// Dates as whole days counted from 30 December 1899 (day 0), the origin the
// order lists count periods in; 30.04.2004 is day 38107.
namespace DayNumber {

inline const QDate kOrigin{1899, 12, 30};

inline qint64 fromDate(const QDate& date)
{
    return kOrigin.daysTo(date);
}
inline QDate toDate(qint64 day)
{
    return kOrigin.addDays(day);
}

// Stored dates are ISO text, "YYYY-MM-DD HH:MM:SS".
inline QString isoText(const QDateTime& moment)
{
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
inline QString isoText(qint64 day)
{
    return isoText(QDateTime(toDate(day), QTime(0, 0)));
}

} // namespace DayNumber
