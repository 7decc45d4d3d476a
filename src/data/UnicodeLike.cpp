#include "data/UnicodeLike.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

#include <vector>

namespace UnicodeLike {

namespace {

struct PatternItem {
    enum class Kind { AnyRun, AnyOne, Plain };
    Kind kind;
    QChar character;
};

std::vector<PatternItem> compile(const QString& pattern, QChar escape)
{
    std::vector<PatternItem> items;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (!escape.isNull() && c == escape && i + 1 < pattern.size())
            items.push_back({PatternItem::Kind::Plain, pattern.at(++i)});
        else if (c == u'%')
            items.push_back({PatternItem::Kind::AnyRun, {}});
        else if (c == u'_')
            items.push_back({PatternItem::Kind::AnyOne, {}});
        else
            items.push_back({PatternItem::Kind::Plain, c});
    }
    return items;
}

QString textOf(sqlite3_value* value)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                             sqlite3_value_bytes(value));
}

// like(pattern, text) and like(pattern, text, escape), as SQLite calls them.
void like(sqlite3_context* context, int argumentCount, sqlite3_value** arguments)
{
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL || sqlite3_value_type(arguments[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    QChar escape;
    if (argumentCount == 3) {
        const QString escapeText = textOf(arguments[2]);
        if (escapeText.size() != 1) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = escapeText.at(0);
    }
    sqlite3_result_int(context, matches(textOf(arguments[1]), textOf(arguments[0]), escape) ? 1 : 0);
}

} // namespace

bool matches(const QString& text, const QString& pattern, QChar escape)
{
    const QString folded = text.toCaseFolded();
    std::vector<PatternItem> items = compile(pattern, escape);
    for (PatternItem& item : items)
        item.character = item.character.toCaseFolded();

    // Greedy matching that returns to the last "%" on a mismatch.
    size_t item = 0;
    qsizetype position = 0;
    size_t lastRun = items.size();
    qsizetype resumeAt = 0;
    while (position < folded.size()) {
        if (item < items.size() && items[item].kind == PatternItem::Kind::AnyRun) {
            lastRun = item++;
            resumeAt = position;
        } else if (item < items.size() && (items[item].kind == PatternItem::Kind::AnyOne ||
                                           items[item].character == folded.at(position))) {
            ++item;
            ++position;
        } else if (lastRun < items.size()) {
            item = lastRun + 1;
            position = ++resumeAt;
        } else {
            return false;
        }
    }
    while (item < items.size() && items[item].kind == PatternItem::Kind::AnyRun)
        ++item;
    return item == items.size();
}

bool install(const QSqlDatabase& connection)
{
    const QVariant handle = connection.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3* database = *static_cast<sqlite3* const*>(handle.constData());
    if (!database)
        return false;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    return sqlite3_create_function(database, "like", 2, flags, nullptr, like, nullptr, nullptr) ==
               SQLITE_OK &&
           sqlite3_create_function(database, "like", 3, flags, nullptr, like, nullptr, nullptr) == SQLITE_OK;
}

} // namespace UnicodeLike
