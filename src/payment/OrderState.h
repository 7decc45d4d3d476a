#pragma once

#include <QJsonObject>
#include <QString>

// The payment state of an order as it stands in its database, small enough
// to keep in the payment journal: the status as stored and a digest of the
// hidden note (the note itself stays in the order's database).
struct OrderState {
    QString status;     // as stored; empty where the source keeps none (iMagic)
    QString noteDigest; // SHA-256 of the hidden note, in hex

    bool isKnown() const { return !noteDigest.isEmpty(); }
    friend bool operator==(const OrderState&, const OrderState&) = default;

    static QString digest(const QString& note);

    // As the journal and the shop's record keep it: {"status": …, "note": …}.
    QJsonObject toJson() const { return {{"status", status}, {"note", noteDigest}}; }
    static OrderState fromJson(const QJsonValue& value);
};
