#pragma once

#include "data/DbResult.h"

#include <QString>

class SettingsDatabase;

// Connecting a source program prepares its database for VAZ Pay: Easy
// Faktura gets the three online statuses and VAZ Pay's colours, iMagic the
// payment method "VAZPay". Each row is added only when missing, so a second
// connection writes nothing.
namespace SourcePreparation {

// Prepares the database file of a source (3 Easy Faktura, 4 iMagic; the
// others need nothing), all or nothing.
DbStatus prepare(int source, const QString& databaseFile, const QString& password);

// Prepares the source's database in folder and, only when that succeeded,
// marks the source connected there. The failure names the file.
DbStatus connect(const SettingsDatabase& settings, int source, const QString& folder,
                 const QString& easyFakturaPassword);

} // namespace SourcePreparation
