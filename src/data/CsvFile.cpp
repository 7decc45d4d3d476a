#include "data/CsvFile.h"

namespace {

bool mayRunAsFormula(const QString& text)
{
    static const QString kFormulaStarts = QStringLiteral("=+-@\t\r");
    return !text.isEmpty() && kFormulaStarts.contains(text.front());
}

} // namespace

CsvFile::CsvFile(const QString& path)
    : m_file(path)
{}

std::optional<QString> CsvFile::open()
{
    if (!m_file.open(QIODevice::WriteOnly))
        return m_file.errorString();
    return std::nullopt;
}

QString CsvFile::quotedText(const QString& text)
{
    const QString guarded = mayRunAsFormula(text) ? QLatin1Char('\'') + text : text;
    const bool needsQuotes = guarded.contains(u',') || guarded.contains(u'"') || guarded.contains(u'\r') ||
                             guarded.contains(u'\n');
    if (!needsQuotes)
        return guarded;
    return u'"' + QString(guarded).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

void CsvFile::addText(const QString& text)
{
    addField(quotedText(text));
}

void CsvFile::addNumber(const QString& number)
{
    addField(number);
}

void CsvFile::addField(const QString& field)
{
    if (std::exchange(m_rowHasFields, true))
        m_row += u',';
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
