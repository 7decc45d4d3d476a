/*
 * Reads and writes the one-line settings file. read decodes the whole file and parses only the
 * text before the first CR or LF; a file that cannot be opened gives all-empty values. write
 * checks the values first, then replaces the file whole.
 */
#include "core/UserdefFile.h"

#include "data/LegacyText.h"
#include "platform/AtomicFile.h"

#include <QFile>

namespace UserdefFile {

UserDefinitions read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = LegacyText::decode(file.readAll());
    qsizetype lineEnd = 0;
    while (lineEnd < text.size() && text[lineEnd] != u'\r' && text[lineEnd] != u'\n')
        ++lineEnd;
    return UserDefinitions::fromLine(text.left(lineEnd));
}

std::optional<QString> write(const QString& path, const UserDefinitions& values)
{
    // This check comes first because a stray "~" would shift every later field once the line is
    // split again.
    if (values.holdsSeparator())
        return QStringLiteral("a value holds \"~\" or a line break");
    return AtomicFile::write(path, values.toLine().toUtf8() + "\r\n");
}

} // namespace UserdefFile
