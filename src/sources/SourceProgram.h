#pragma once

#include "sources/Source.h"
#include "ui/Message.h"

#include <QString>

class AppSettings;
class ProgramFolder;
class SettingsDatabase;

// What VAZ Pay knows of each source program beyond its lists: its name, the
// file its database is kept in, the password that opens it, and what the
// merchant is asked when the program holds that file.
namespace SourceProgram {

// thisSourceName: "VAZ Pay Processor", "Sales Manager", "Easy Faktura", "iMagic Software".
QString name(Source source);

// The name of the database file in the source program's folder. The own
// register's file lives in the program folder.
QString databaseFileName(Source source);
// The path of that file in folder, as stored (native separators or not).
QString databaseFile(Source source, const QString& folder);

// Where the source's database lies: the own register's in the program
// folder, the others where the merchant located them; empty when not
// located yet.
QString locatedDatabase(Source source, const SettingsDatabase& settings, const ProgramFolder& folder);

// The password of the source's database: Easy Faktura's, from the
// installation settings; none for the others.
QString databasePassword(Source source, const AppSettings& settings);

// Whether VAZ Pay writes the source's database where it only reads its
// customers: only the own register's.
bool customersAreWritten(Source source);

// What an operate window asks when the source's program holds its database.
Message pleaseClose(Source source);

} // namespace SourceProgram
