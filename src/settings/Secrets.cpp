/*
 * Collects texts held as secrets: the settings database password, the Easy Faktura password and
 * each provider's merchant ID that is set.
 */
#include "settings/Secrets.h"

#include "settings/AppSettings.h"
#include "settings/SettingsDatabase.h"
#include "shell/ProgramFolder.h"

QStringList secretTexts(const ProgramFolder& folder, const AppSettings& settings)
{
    QStringList secrets{settings.settingsDatabasePassword(), settings.easyFakturaPassword()};
    const auto database =
        SettingsDatabase::open(folder.settingsDatabase(), settings.settingsDatabasePassword());
    // When the database cannot be opened, or its providers cannot be read, only the two passwords
    // are returned.
    if (!database)
        return secrets;
    if (const auto providers = database->providers()) {
        for (const ProviderRow& provider : *providers) {
            if (provider.merchantId)
                secrets.append(*provider.merchantId);
        }
    }
    return secrets;
}
