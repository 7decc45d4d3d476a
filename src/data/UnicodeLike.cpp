/*
 * Replaces SQLite's LIKE with a matcher that compares case-folded code points. install registers
 * like for two and three arguments. Each call compiles the pattern into PatternItems once per
 * statement, folds the text and runs a backtracking match. matches runs the same compile and match
 * on QStrings outside SQL.
 */
#include "data/UnicodeLike.h"

#include "data/SqliteHandle.h"

#include <QSqlDatabase>

#include <sqlite3.h>

#include <vector>

namespace UnicodeLike {

namespace {

struct PatternItem {
    enum class Kind { AnyRun, AnyOne, Plain };
    Kind kind;
    char32_t character;
};
using Pattern = std::vector<PatternItem>;

char32_t folded(char32_t c)
{
    return QChar::toCaseFolded(c);
}

std::u32string foldedText(const QString& text)
{
    std::u32string result;
    result.reserve(size_t(text.size()));
    for (const char32_t c : text.toUcs4())
        result.push_back(folded(c));
    return result;
}

Pattern compile(const QString& pattern, QChar escape)
{
    const std::u32string characters = foldedText(pattern);
    // A null escape becomes 0, which turns escaping off; the escape is folded so it compares with
    // the folded pattern.
    const char32_t escapeCharacter = escape.isNull() ? 0 : folded(escape.unicode());
    Pattern items;
    for (size_t i = 0; i < characters.size(); ++i) {
        const char32_t c = characters[i];
        // An escape in last place has nothing to make plain and is read as itself; with escape
        // "!", pattern "a!%" gives Plain a and Plain %, so the "%" is literal.
        if (escapeCharacter && c == escapeCharacter && i + 1 < characters.size())
            items.push_back({PatternItem::Kind::Plain, characters[++i]});
        else if (c == U'%')
            items.push_back({PatternItem::Kind::AnyRun, 0});
        else if (c == U'_')
            items.push_back({PatternItem::Kind::AnyOne, 0});
        else
            items.push_back({PatternItem::Kind::Plain, c});
    }
    return items;
}

// Greedy matching that returns to the last "%" on a mismatch.
bool matchesFolded(const std::u32string& text, const Pattern& items)
{
    size_t item = 0;
    size_t position = 0;
    // lastRun equals items.size() while no "%" has been passed, so a mismatch then fails at once.
    size_t lastRun = items.size();
    size_t resumeAt = 0;
    while (position < text.size()) {
        if (item < items.size() && items[item].kind == PatternItem::Kind::AnyRun) {
            lastRun = item++;
            resumeAt = position;
        } else if (item < items.size() && (items[item].kind == PatternItem::Kind::AnyOne ||
                                           items[item].character == text[position])) {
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

QString textOf(sqlite3_value* value)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                             sqlite3_value_bytes(value));
}

// The text of a value, decoded and folded into a buffer kept between calls.
const std::u32string& foldedValue(sqlite3_value* value)
{
    // There is one buffer per thread, and the returned reference stays valid only until the next
    // call on this thread.
    thread_local std::u32string buffer;
    buffer.clear();
    const auto* bytes = reinterpret_cast<const unsigned char*>(sqlite3_value_text(value));
    const int length = sqlite3_value_bytes(value);
    for (int i = 0; i < length;) {
        const unsigned char lead = bytes[i];
        if (lead < 0x80) {
            buffer.push_back(lead >= 'A' && lead <= 'Z' ? char32_t(lead + 32) : char32_t(lead));
            ++i;
            continue;
        }
        // The length comes from the lead byte alone. For Ø, 0xC3 0x98 gives extra 1, and 0xC3 &
        // 0x1F = 3, so (3 << 6) | 0x18 = 0xD8, which is folded to 0xF8 (ø).
        const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
        char32_t code = lead & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < length; ++k)
            code = (code << 6) | (bytes[i + k] & 0x3F);
        buffer.push_back(folded(code));
        i += extra + 1;
    }
    return buffer;
}

void deletePattern(void* pattern)
{
    delete static_cast<Pattern*>(pattern);
}

// like(pattern, text) and like(pattern, text, escape), as SQLite calls them.
// The compiled pattern is kept with the statement while the pattern stays.
void like(sqlite3_context* context, int argumentCount, sqlite3_value** arguments)
{
    // A null pattern or text gives null, not 0.
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL || sqlite3_value_type(arguments[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // Auxdata slot 0 is tied to argument 0, so the compiled pattern is reused across rows while
    // the pattern stays the same.
    auto* pattern = static_cast<Pattern*>(sqlite3_get_auxdata(context, 0));
    if (!pattern) {
        QChar escape;
        if (argumentCount == 3) {
            const QString escapeText = textOf(arguments[2]);
            if (escapeText.size() != 1) {
                sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
                return;
            }
            escape = escapeText.at(0);
        }
        pattern = new Pattern(compile(textOf(arguments[0]), escape));
        sqlite3_set_auxdata(context, 0, pattern, deletePattern);
        // Read back because sqlite3_set_auxdata may free the pattern at once through
        // deletePattern; null here means it was dropped.
        pattern = static_cast<Pattern*>(sqlite3_get_auxdata(context, 0));
        if (!pattern) {
            sqlite3_result_error_nomem(context);
            return;
        }
    }
    sqlite3_result_int(context, matchesFolded(foldedValue(arguments[1]), *pattern) ? 1 : 0);
}

} // namespace

bool matches(const QString& text, const QString& pattern, QChar escape)
{
    return matchesFolded(foldedText(text), compile(pattern, escape));
}

bool install(const QSqlDatabase& connection)
{
    sqlite3* database = sqliteHandleOf(connection);
    if (!database)
        return false;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    return sqlite3_create_function(database, "like", 2, flags, nullptr, like, nullptr, nullptr) ==
               SQLITE_OK &&
           sqlite3_create_function(database, "like", 3, flags, nullptr, like, nullptr, nullptr) == SQLITE_OK;
}

} // namespace UnicodeLike
