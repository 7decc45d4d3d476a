/*
 * Gathers the texts a log must mask: both configured passwords, the register server's connection
 * string when one is set, and every merchant ID the settings database stores for its providers.
 */
#include "core/Secrets.h"

#include "core/AppSettings.h"
#include "core/ProgramFolder.h"
#include "data/SettingsDatabase.h"

QStringList secretTexts(const ProgramFolder& folder, const AppSettings& settings)
{
    QStringList secrets{settings.settingsDatabasePassword(), settings.easyFakturaPassword()};
    if (const QString server = settings.registerServer(); !server.isEmpty())
        secrets.append(server);
    const auto database =
        SettingsDatabase::open(folder.settingsDatabase(), settings.settingsDatabasePassword());
    // A settings database that cannot be opened leaves only the texts from vazpay.ini.
    if (!database)
        return secrets;
    // A failed provider query is skipped, as is a provider without a merchant ID.
    if (const auto providers = database->providers()) {
        for (const ProviderRow& provider : *providers) {
            if (provider.merchantId)
                secrets.append(*provider.merchantId);
        }
    }
    return secrets;
}
