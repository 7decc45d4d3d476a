#pragma once

#include <QSaveFile>
#include <QString>

#include <optional>

// How the accountant's spreadsheet reads a CSV file: with commas between the
// fields and a point for decimals, or, under Norwegian and most European
// settings, with semicolons and a decimal comma.
enum class CsvSeparator { Comma, Semicolon };

// A CSV file as RFC 4180 has it: UTF-8 behind a byte-order mark (without it a
// spreadsheet takes the letters for another code page), fields separated by
// the chosen separator, rows ended by CR LF, a field quoted when it holds a
// separator of any kind, a quote or a line break. It is written whole or not
// at all: the rows go to a temporary file that replaces the target only on
// commit.
class CsvFile {
public:
    explicit CsvFile(const QString& path, CsvSeparator separator = CsvSeparator::Comma);

    // The reason when the temporary file cannot be made.
    std::optional<QString> open();

    // A text field. Text that a spreadsheet would take for a formula (it
    // begins with =, +, -, @, a tab or a carriage return) gets an apostrophe
    // in front, so that it shows as the text it is; so does each part of it
    // that a reader splitting at another separator would see as a field.
    void addText(const QString& text);
    // A number as it stands, with a point for decimals: a comma with the
    // semicolon separator, and then in quotes.
    void addNumber(const QString& number);
    void endRow();

    // Replaces the file at the path with all rows; the reason of a failure,
    // after which the file is as it was.
    std::optional<QString> commit();

private:
    void addField(const QString& field);

    QSaveFile m_file;
    CsvSeparator m_separator;
    QString m_row;
    bool m_rowHasFields = false;
};
