/*
 * Prepares a source program's database for payments and records where that program lives. locate
 * first reads the source's settings row, then builds the database path from the folder and runs
 * prepare on it, and it stores the folder only after that succeeds; connect is locate with
 * connected set. prepare opens the file, starts a transaction and hands the open database to the
 * source's own step, committing only when that step succeeded. Each step checks for its rows
 * before inserting them, so a repeated run changes nothing.
 */
#include "sources/SourcePreparation.h"
#include "sources/SourceProgram.h"

#include "data/Database.h"
#include "data/SettingsDatabase.h"

#include <QDir>

namespace SourcePreparation {

namespace {

// Easy Faktura's statuses of the online payments, and VAZ Pay's colours of
// its windows (Windows colour values: blue, green, red bytes).
constexpr std::pair<int, const char*> kOnlineStatuses[] = {
    {10, "Online Oppgjør"}, {11, "Online Sendt"}, {12, "Online Avvist"}};

DbStatus prepareEasyFaktura(const Database& database)
{
    // Set once any status row was inserted; only then are the colours rewritten, so a database
    // that already holds all three statuses keeps its own colours.
    bool added = false;
    for (const auto& [number, text] : kOnlineStatuses) {
        const auto present =
            database.query(QStringLiteral("SELECT 1 FROM tblStatus WHERE StatusNr = ?"), {number});
        if (!present)
            return DbStatus::failureOf(present);
        if (!present->isEmpty())
            continue;
        if (const auto inserted =
                database.execute(QStringLiteral("INSERT INTO tblStatus (StatusNr, Status) VALUES (?, ?)"),
                                 {number, QString::fromUtf8(text)});
            !inserted)
            return inserted;
        added = true;
    }
    if (!added)
        return Done{};
    return database.execute(
        QStringLiteral("UPDATE Farge SET FormBakgrunn = ?, FormLabel = ?, MenyBakgrunn = ?, "
                       "MenyTekst = ?, MenyValgt = ? WHERE FargeId = 1"),
        {7798903, 13619151, 14742526, 37120, 7798903});
}

DbStatus prepareIMagic(const Database& database)
{
    const auto present =
        database.query(QStringLiteral("SELECT 1 FROM PaymentMethod WHERE Method = 'VAZPay'"));
    if (!present)
        return DbStatus::failureOf(present);
    if (!present->isEmpty())
        return Done{};
    return database.execute(QStringLiteral("INSERT INTO PaymentMethod (Method) VALUES ('VAZPay')"));
}

} // namespace

DbStatus prepare(Source source, const QString& databaseFile, const QString& password)
{
    // Sources 1 and 2 report success without their file being opened.
    if (source != Source::EasyFaktura && source != Source::IMagic)
        return Done{};
    const auto database = Database::open(databaseFile, password);
    if (!database)
        return DbStatus::failureOf(database);
    Database::Transaction transaction(*database);
    if (!transaction.begun())
        return transaction.begun();
    // On failure the step's result is returned unchanged and commit is never reached.
    if (const auto prepared =
            source == Source::EasyFaktura ? prepareEasyFaktura(*database) : prepareIMagic(*database);
        !prepared)
        return prepared;
    return transaction.commit();
}

DbStatus locate(const SettingsDatabase& settings, Source source, const QString& folder, bool connected,
                const QString& easyFakturaPassword)
{
    // The row itself is not used further: reading it makes a source unknown to the settings fail
    // before its database is touched.
    const auto row = settings.sourceById(numberOf(source));
    if (!row)
        return DbStatus::failureOf(row);
    const QString file = SourceProgram::databaseFile(source, folder);
    // Only Easy Faktura's file is opened with the password; the other sources get an empty one.
    if (const auto prepared =
            prepare(source, file, source == Source::EasyFaktura ? easyFakturaPassword : QString());
        !prepared)
        return DbStatus::failure(
            QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file), prepared.error()),
            prepared.errorKind());
    // Stored with native separators, so on Windows "C:/Progs/Faktura" is kept as
    // "C:\Progs\Faktura"; databaseFile turns it back before joining the file name.
    return settings.setSourceLocation(numberOf(source), connected, QDir::toNativeSeparators(folder));
}

DbStatus connect(const SettingsDatabase& settings, Source source, const QString& folder,
                 const QString& easyFakturaPassword)
{
    return locate(settings, source, folder, true, easyFakturaPassword);
}

} // namespace SourcePreparation
