#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Reads CSV as RFC 4180 defines it, independently of the program's writer:
// rows end with CR LF, a quoted field may hold commas, CR LF and doubled
// quotes. nullopt when the text breaks the format (a stray quote, an
// unterminated quoted field, a bare LF ending a row).
std::optional<QList<QStringList>> readCsv(const QString& text);
