#include "data/CsvFile.h"

namespace {

// Where a reader that ignores the quotes, or splits at another separator than
// the file's, may see a field begin.
bool beginsAField(QChar c)
{
    return c == u',' || c == u';' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool beginsAFormula(QChar c)
{
    static const QString kFormulaStarts = QStringLiteral("=+-@\t\r");
    return kFormulaStarts.contains(c);
}

// An apostrophe before every part of text that could run as a formula: the
// text's start and whatever follows a separator or a line break, leading
// blanks passed over.
QString guarded(const QString& text)
{
    QString result;
    result.reserve(text.size() + 1);
    bool atPartStart = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (atPartStart && c != u' ') {
            if (beginsAFormula(c))
                result += u'\'';
            atPartStart = false;
        }
        result += c;
        if (beginsAField(c))
            atPartStart = true;
    }
    return result;
}

QString quotedText(const QString& text)
{
    const QString safe = guarded(text);
    const bool needsQuotes =
        std::any_of(safe.begin(), safe.end(), [](QChar c) { return beginsAField(c) || c == u'"'; });
    if (!needsQuotes)
        return safe;
    return u'"' + QString(safe).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

QChar separatorChar(CsvSeparator separator)
{
    return separator == CsvSeparator::Semicolon ? u';' : u',';
}

} // namespace

CsvFile::CsvFile(const QString& path, CsvSeparator separator)
    : m_file(path)
    , m_separator(separator)
{}

std::optional<QString> CsvFile::open()
{
    if (!m_file.open(QIODevice::WriteOnly))
        return m_file.errorString();
    m_file.write("\xEF\xBB\xBF");
    return std::nullopt;
}

void CsvFile::addText(const QString& text)
{
    addField(quotedText(text));
}

void CsvFile::addNumber(const QString& number)
{
    // A decimal comma is quoted: a spreadsheet whose import splits at commas
    // as well as at semicolons (LibreOffice Calc's, as it comes) then keeps
    // the number whole, and still reads it as a number.
    if (m_separator == CsvSeparator::Semicolon && number.contains(u'.'))
        addField(u'"' + QString(number).replace(u'.', u',') + u'"');
    else
        addField(number);
}

void CsvFile::addField(const QString& field)
{
    if (std::exchange(m_rowHasFields, true))
        m_row += separatorChar(m_separator);
    m_row += field;
}

void CsvFile::endRow()
{
    m_row += QStringLiteral("\r\n");
    m_file.write(m_row.toUtf8());
    m_row.clear();
    m_rowHasFields = false;
}

std::optional<QString> CsvFile::commit()
{
    if (!m_file.commit())
        return m_file.errorString();
    return std::nullopt;
}
