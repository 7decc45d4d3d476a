/*
 * Parses CSV bytes two ways for tests. readCsv checks the text strictly and returns nullopt at the
 * first break. readAsCalcDoes reads leniently, as a spreadsheet import splits it, and never fails.
 * spreadsheetNumber tells whether a field reads as a number under a locale. Both readers walk the
 * decoded text one character at a time, keeping the current field, the current row and whether a
 * quoted section is open; a separator moves the field into the row, and a line end moves the row
 * into the result.
 */
#include "CsvReader.h"

std::optional<QList<QStringList>> readCsv(const QByteArray& bytes, QChar separator)
{
    const QByteArray mark("\xEF\xBB\xBF");
    // The whole input is rejected, before any decoding, unless the mark is at the very start.
    if (!bytes.startsWith(mark))
        return std::nullopt;
    const QString text = QString::fromUtf8(bytes.mid(mark.size()));
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    // Set when the current field opened with a quote; after the closing quote only a separator or
    // CR LF may follow, so "ab"c fails.
    bool fieldWasQuoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c != u'"') {
                field += c;
            } else if (i + 1 < text.size() && text.at(i + 1) == u'"') {
                field += u'"';
                ++i;
            } else {
                quoted = false;
            }
            continue;
        }
        if (c == u'"') {
            // A quote may only open a field, so ab"c is a stray quote and fails.
            if (!field.isEmpty() || fieldWasQuoted)
                return std::nullopt;
            quoted = fieldWasQuoted = true;
        } else if (c == separator) {
            row.append(std::exchange(field, {}));
            fieldWasQuoted = false;
        } else if (c == u'\r') {
            // CR counts only as the first half of CR LF; a lone CR fails, as does a bare LF below.
            if (i + 1 >= text.size() || text.at(i + 1) != u'\n')
                return std::nullopt;
            ++i;
            row.append(std::exchange(field, {}));
            rows.append(std::exchange(row, {}));
            fieldWasQuoted = false;
        } else if (c == u'\n') {
            return std::nullopt;
        } else {
            if (fieldWasQuoted)
                return std::nullopt;
            field += c;
        }
    }
    if (quoted || !field.isEmpty() || !row.isEmpty())
        return std::nullopt; // the last row must end with CR LF
    return rows;
}

QList<QStringList> readAsCalcDoes(const QByteArray& bytes)
{
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text.at(at);
        if (quoted) {
            if (c == u'"' && at + 1 < text.size() && text.at(at + 1) == u'"') {
                field += u'"';
                ++at;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',' || c == u';' || c == u'\t') {
            row.append(std::exchange(field, {}));
        } else if (c == u'\n') {
            // A CR before LF is dropped, so CR LF rows and LF rows read the same; a CR elsewhere
            // stays in the field.
            if (field.endsWith(u'\r'))
                field.chop(1);
            row.append(std::exchange(field, {}));
            rows.append(std::exchange(row, {}));
        } else {
            field += c;
        }
    }
    // A last row without a line end is still kept; input that ends with a line end leaves nothing
    // here.
    if (!field.isEmpty() || !row.isEmpty()) {
        row.append(field);
        rows.append(row);
    }
    return rows;
}

std::optional<double> spreadsheetNumber(const QString& field, const QLocale& locale)
{
    bool isNumber = false;
    // The field is trimmed first, so surrounding spaces do not turn a number into text; under
    // Norwegian settings "1,5" gives 1.5.
    const double number = locale.toDouble(field.trimmed(), &isNumber);
    if (!isNumber)
        return std::nullopt;
    return number;
}
