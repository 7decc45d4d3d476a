#pragma once

#include "data/DbResult.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

// Recording a payment request the gateway accepted: the order moves to the
// waiting-for-authorization state of its source, and a stamp with the date
// and the provider goes in front of its hidden note.
namespace OutcomeRecording {

// The order a payment was made for.
struct PaidOrder {
    int context = 0;      // 0 bill preparation, 1 to 4 the source
    QString reference;    // the order's key as the gateway got it
    QString databasePath; // the database the order lives in
    QString password;     // handed to the engine (Easy Faktura)
    QString providerName;
};

// "12.12.2026/Cardia\ ": the short date, "/", the provider, backslash, blank.
QString stamp(const QDate& day, const QString& providerName, const QLocale& locale = QLocale());

// Writes the waiting state and the stamped note, all or nothing. The note is
// read afresh, so that what was written since the order was read is kept.
// Fails with "No current record" when the order is not there.
DbStatus ConnSucessStatus(const PaidOrder& order, const QDateTime& now, const QLocale& locale = QLocale());

} // namespace OutcomeRecording
