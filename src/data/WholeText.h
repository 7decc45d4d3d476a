#pragma once

#include <QString>

// The line end of stored multi-line text, as the other programs write it, and
// of the program's messages.
inline constexpr QLatin1String kLineBreak("\r\n");

// Text is stored and cut in whole characters: a character outside the Basic
// Multilingual Plane (an emoji, say) is two UTF-16 units that never part.
namespace WholeText {

// The first length units of text, one fewer when the cut would split a pair.
QString left(const QString& text, qsizetype length);

// text without UTF-16 units that lost their partner, which no file or
// database could store as they are.
QString withoutLoneSurrogates(QString text);

// Line ends as the other programs expect them in stored multi-line text:
// CR LF for every LF, CR or CR LF.
QString withCrLf(QString text);

} // namespace WholeText
