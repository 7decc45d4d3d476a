#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Reads CSV as RFC 4180 defines it, independently of the program's writer:
// after the UTF-8 byte-order mark, rows end with CR LF, a quoted field may
// hold separators, CR LF and doubled quotes. nullopt when the text breaks the
// format (no byte-order mark, a stray quote, an unterminated quoted field, a
// bare LF ending a row).
std::optional<QList<QStringList>> readCsv(const QByteArray& bytes, QChar separator = u',');
