#pragma once

#include "data/DbResult.h"

class AppSettings;
class Clock;
class Desktop;
class Processes;
class ProgramFolder;
class Prompt;
class SettingsDatabase;

// What every window is handed besides the shared state: the program folder
// and the services that tests replace (prompts, clock, desktop, other
// programs).
struct AppContext {
    const ProgramFolder& folder;
    const AppSettings& settings;
    Prompt& prompt;
    const Clock& clock;
    Desktop& desktop;
    Processes& processes;

    // The settings database, opened with the installation's password.
    DbResult<SettingsDatabase> openSettings() const;
    // Where the own register lies: on the server vazpay.ini names, or in
    // order.mdb in the program folder.
    QString ownRegister() const;
};
