#pragma once

#include "data/DbResult.h"
#include "sources/Source.h"

#include <QString>

class SettingsDatabase;

// Connecting a source program prepares its database for VAZ Pay: Easy
// Faktura gets the three online statuses and VAZ Pay's colours, iMagic the
// payment method "VAZPay". Each row is added only when missing, so a second
// connection writes nothing.
namespace SourcePreparation {

// Prepares the database file of a source (Easy Faktura and iMagic; the
// others need nothing), all or nothing.
DbStatus prepare(Source source, const QString& databaseFile, const QString& password);

// Prepares the source's database in folder and, only when that succeeded,
// stores the folder as the source's location, connected or not. The failure
// names the file; nothing is stored then.
DbStatus locate(const SettingsDatabase& settings, Source source, const QString& folder, bool connected,
                const QString& easyFakturaPassword);

// Locates the source in folder and connects it.
DbStatus connect(const SettingsDatabase& settings, Source source, const QString& folder,
                 const QString& easyFakturaPassword);

} // namespace SourcePreparation
