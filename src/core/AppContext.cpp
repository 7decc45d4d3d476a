/*
 * Joins the program folder's file paths with the installation settings to open the settings
 * database and locate the own register.
 */
#include "core/AppContext.h"

#include "core/AppSettings.h"
#include "core/ProgramFolder.h"
#include "data/SettingsDatabase.h"

DbResult<SettingsDatabase> AppContext::openSettings() const
{
    return SettingsDatabase::open(folder.settingsDatabase(), settings.settingsDatabasePassword());
}

QString AppContext::ownRegister() const
{
    return settings.ownRegister(folder.orderDatabase());
}
