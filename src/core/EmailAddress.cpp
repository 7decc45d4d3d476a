#include "core/EmailAddress.h"

#include <QStringList>

namespace EmailAddress {

namespace {

// The longest address mail servers pass on.
constexpr qsizetype kLongest = 254;

} // namespace

bool hasValidForm(const QString& address)
{
    if (address.isEmpty() || address.size() > kLongest || address.count(u'@') != 1)
        return false;
    for (const QChar character : address)
        if (character.isSpace() || character.category() == QChar::Other_Control)
            return false;
    const qsizetype at = address.indexOf(u'@');
    const QString name = address.left(at);
    const QStringList domain = address.mid(at + 1).split(u'.');
    if (name.isEmpty() || name.startsWith(u'.') || name.endsWith(u'.') || name.contains(QLatin1String("..")))
        return false;
    if (domain.size() < 2)
        return false;
    for (const QString& part : domain)
        if (part.isEmpty() || part.startsWith(u'-') || part.endsWith(u'-'))
            return false;
    return true;
}

} // namespace EmailAddress
