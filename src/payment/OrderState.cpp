/*
 * Digests hidden notes and reads order states back from their JSON form.
 */
#include "payment/OrderState.h"

#include <QCryptographicHash>

QString OrderState::digest(const QString& note)
{
    return QString::fromLatin1(QCryptographicHash::hash(note.toUtf8(), QCryptographicHash::Sha256).toHex());
}

OrderState OrderState::fromJson(const QJsonValue& value)
{
    // A missing "note" gives an empty digest, which isKnown() treats as unknown.
    const QJsonObject object = value.toObject();
    return {object.value(QStringLiteral("status")).toString(),
            object.value(QStringLiteral("note")).toString()};
}
