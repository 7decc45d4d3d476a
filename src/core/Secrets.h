#pragma once

#include <QStringList>

class AppSettings;
class ProgramFolder;

// The texts no log may hold: the database passwords and the merchant IDs
// stored for the providers (none when the settings database cannot be read).
QStringList secretTexts(const ProgramFolder& folder, const AppSettings& settings);
