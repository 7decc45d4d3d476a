#pragma once

#include <QSaveFile>
#include <QString>

#include <optional>

// A CSV file as RFC 4180 has it: UTF-8, fields separated by commas, rows
// ended by CR LF, a field quoted when it holds a comma, a quote or a line
// break. It is written whole or not at all: the rows go to a temporary file
// that replaces the target only on commit.
class CsvFile {
public:
    explicit CsvFile(const QString& path);

    // The reason when the temporary file cannot be made.
    std::optional<QString> open();

    // A text field. Text that a spreadsheet would take for a formula (it
    // begins with =, +, -, @, a tab or a carriage return) gets an apostrophe
    // in front, so that it shows as the text it is.
    void addText(const QString& text);
    // A number as it stands, with a point for decimals.
    void addNumber(const QString& number);
    void endRow();

    // Replaces the file at the path with all rows; the reason of a failure,
    // after which the file is as it was.
    std::optional<QString> commit();

    static QString quotedText(const QString& text);

private:
    void addField(const QString& field);

    QSaveFile m_file;
    QString m_row;
    bool m_rowHasFields = false;
};
