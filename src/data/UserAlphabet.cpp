#include "data/UserAlphabet.h"

#include "data/SqliteHandle.h"

#include <QCollator>
#include <QLocale>

#include <sqlite3.h>

namespace UserAlphabet {

namespace {

int compare(void* collator, int leftLength, const void* left, int rightLength, const void* right)
{
    const QString leftText = QString::fromUtf8(static_cast<const char*>(left), leftLength);
    const QString rightText = QString::fromUtf8(static_cast<const char*>(right), rightLength);
    const int order = static_cast<const QCollator*>(collator)->compare(leftText, rightText);
    // Texts the alphabet holds equal still have one order, so that a list
    // sorted twice comes out the same.
    if (order != 0)
        return order;
    return leftText.compare(rightText);
}

void destroy(void* collator)
{
    delete static_cast<QCollator*>(collator);
}

} // namespace

bool install(const QSqlDatabase& connection)
{
    sqlite3* sqlite = sqliteHandleOf(connection);
    if (!sqlite)
        return false;
    auto* collator = new QCollator(QLocale());
    collator->setCaseSensitivity(Qt::CaseInsensitive);
    return sqlite3_create_collation_v2(sqlite, kCollation, SQLITE_UTF8, collator, compare, destroy) == SQLITE_OK;
}

} // namespace UserAlphabet
