#include "payment/OrderState.h"

#include <QCryptographicHash>

QString OrderState::digest(const QString& note)
{
    return QString::fromLatin1(QCryptographicHash::hash(note.toUtf8(), QCryptographicHash::Sha256).toHex());
}
