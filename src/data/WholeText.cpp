/*
 * Keeps surrogate pairs together when text is cut or stored, and normalises line ends.
 */
#include "data/WholeText.h"

namespace WholeText {

QString left(const QString& text, qsizetype length)
{
    if (length <= 0)
        return {};
    if (length >= text.size())
        return text;
    // Cutting "a😀" (three units) at 2 would end on the high half, so only "a" comes back.
    if (text.at(length - 1).isHighSurrogate() && text.at(length).isLowSurrogate())
        --length;
    return text.left(length);
}

QString withoutLoneSurrogates(QString text)
{
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            i += 2;
        else if (c.isSurrogate())
            text.remove(i, 1);
        else
            ++i;
    }
    return text;
}

QString withCrLf(QString text)
{
    // Every end first becomes a single LF, so an existing CR LF is not doubled when LF turns into
    // CR LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text;
}

} // namespace WholeText
