#include "ui/DateBox.h"

#include <QLocale>
#include <QRegularExpression>

DateBox::DateBox(QWidget* parent)
    : QDateEdit(parent)
{
    setDisplayFormat(shownFormat());
}

QString DateBox::shownFormat(const QLocale& locale)
{
    // "dd.MM.yy" and "M/d/yy" name the year by two digits: four are typed
    // and read without doubt.
    static const QRegularExpression kShortYear(QStringLiteral("(?<!y)yy(?!y)"));
    return locale.dateFormat(QLocale::ShortFormat).replace(kShortYear, QStringLiteral("yyyy"));
}
