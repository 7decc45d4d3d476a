#pragma once

#include <QByteArray>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

// Reads CSV as RFC 4180 defines it, independently of the program's writer:
// after the UTF-8 byte-order mark, rows end with CR LF, a quoted field may
// hold separators, CR LF and doubled quotes. nullopt when the text breaks the
// format (no byte-order mark, a stray quote, an unterminated quoted field, a
// bare LF ending a row).
std::optional<QList<QStringList>> readCsv(const QByteArray& bytes, QChar separator = u',');

// Reads CSV as LibreOffice Calc's import does as it comes: fields split at
// commas, semicolons and tabs alike outside quotes, a quoted field kept whole
// without its quotes, rows at line ends; the byte-order mark dropped.
QList<QStringList> readAsCalcDoes(const QByteArray& bytes);

// The number a spreadsheet under locale reads in a field; none when it takes
// the field for text (a decimal point under Norwegian settings, say).
std::optional<double> spreadsheetNumber(const QString& field, const QLocale& locale);
