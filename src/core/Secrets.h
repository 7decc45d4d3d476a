#pragma once

#include <QStringList>

class AppSettings;

// What stands for a secret wherever one would be written.
inline const QString kSecretMask = QStringLiteral("***");
class ProgramFolder;

// The texts no log may hold: the database passwords, the register server's
// connection string and the merchant IDs stored for the providers (none when
// the settings database cannot be read).
QStringList secretTexts(const ProgramFolder& folder, const AppSettings& settings);
