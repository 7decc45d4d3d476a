#include "CsvReader.h"

std::optional<QList<QStringList>> readCsv(const QByteArray& bytes, QChar separator)
{
    const QByteArray mark("\xEF\xBB\xBF");
    if (!bytes.startsWith(mark))
        return std::nullopt;
    const QString text = QString::fromUtf8(bytes.mid(mark.size()));
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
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
            if (!field.isEmpty() || fieldWasQuoted)
                return std::nullopt;
            quoted = fieldWasQuoted = true;
        } else if (c == separator) {
            row.append(std::exchange(field, {}));
            fieldWasQuoted = false;
        } else if (c == u'\r') {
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
