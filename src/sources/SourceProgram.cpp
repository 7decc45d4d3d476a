/*
 * Answers fixed per-source facts: the display name, the database file name and path, the password
 * that opens the file, and the prompt to close the program. In name and databaseFileName the own
 * register breaks out of the switch to the value after it, which is also what a number outside the
 * enum gets.
 */
#include "sources/SourceProgram.h"

#include "core/AppSettings.h"
#include "core/ProgramFolder.h"
#include "data/SettingsDatabase.h"

#include <QDir>

namespace SourceProgram {

QString name(Source source)
{
    switch (source) {
    case Source::OwnRegister:
        break;
    case Source::SalesManager:
        return QStringLiteral("Sales Manager");
    case Source::EasyFaktura:
        return QStringLiteral("Easy Faktura");
    case Source::IMagic:
        return QStringLiteral("iMagic Software");
    }
    return QStringLiteral("VAZ Pay Processor");
}

QString databaseFileName(Source source)
{
    switch (source) {
    case Source::OwnRegister:
        break;
    case Source::SalesManager:
        return QStringLiteral("sm.mdb");
    case Source::EasyFaktura:
        return QStringLiteral("FaktDb.MDB");
    case Source::IMagic:
        return QStringLiteral("db.mdb");
    }
    return QStringLiteral("order.mdb");
}

QString databaseFile(Source source, const QString& folder)
{
    // Separators are made forward first, so either form joins the same way: "D:\SM" for Sales
    // Manager gives "D:/SM/sm.mdb".
    return QDir(QDir::fromNativeSeparators(folder)).filePath(databaseFileName(source));
}

QString locatedDatabase(Source source, const SettingsDatabase& settings, const ProgramFolder& folder)
{
    // The own register needs no settings row; its file comes from the program folder.
    if (source == Source::OwnRegister)
        return folder.orderDatabase();
    const auto row = settings.sourceById(numberOf(source));
    // Empty both when the settings row cannot be read and when it holds no path.
    if (!row || !row->path)
        return {};
    return databaseFile(source, *row->path);
}

QString databasePassword(Source source, const AppSettings& settings)
{
    // The installation settings are read only for Easy Faktura.
    return source == Source::EasyFaktura ? settings.easyFakturaPassword() : QString();
}

bool customersAreWritten(Source source)
{
    return source == Source::OwnRegister;
}

Message pleaseClose(Source source)
{
    switch (source) {
    case Source::OwnRegister:
        break;
    case Source::SalesManager:
        return Message("SourceProgram", QT_TRANSLATE_NOOP("SourceProgram", "Please close SalesManager."));
    case Source::EasyFaktura:
        // Easy Faktura's merchants read Norwegian whatever the windows' language.
        return Message::plain(QStringLiteral("Vennligst lukk Easy Faktura."));
    case Source::IMagic:
        break;
    }
    return Message(
        "SourceProgram",
        QT_TRANSLATE_NOOP("SourceProgram", "Please close your iMagic Software before enter this step."));
}

} // namespace SourceProgram
