#include "app/FirstStart.h"

#include "core/ProgramFolder.h"
#include "core/UserdefFile.h"
#include "data/Database.h"
#include "data/Schema.h"
#include "payment/PaymentPage.h"
#include "platform/FilePermissions.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The translators' context of the messages.
constexpr auto kContext = "FirstStart";

// Root of the supplied files inside the program's resources.
constexpr auto kSuppliedRoot = ":/program";

// Creates path and the missing folders above it, each owner-only.
std::optional<Message> createFolder(const QString& path)
{
    if (QFileInfo(path).isDir())
        return std::nullopt;
    if (const QString parent = QFileInfo(path).path(); parent != path) {
        if (auto failure = createFolder(parent))
            return failure;
    }
    if (!QDir().mkdir(path))
        return Message(kContext, QT_TRANSLATE_NOOP("FirstStart", "The folder %1 could not be created."))
            .arg(QDir::toNativeSeparators(path));
    FilePermissions::makeOwnerOnlyFolder(path);
    return std::nullopt;
}

std::optional<Message> copySuppliedFiles(const ProgramFolder& folder)
{
    const QDir suppliedRoot(QString::fromLatin1(kSuppliedRoot));
    QDirIterator supplied(suppliedRoot.path(), QDir::Files, QDirIterator::Subdirectories);
    while (supplied.hasNext()) {
        const QString source = supplied.next();
        const QString target = folder.path(suppliedRoot.relativeFilePath(source));
        if (QFileInfo::exists(target))
            continue;
        if (auto failure = createFolder(QFileInfo(target).path()))
            return failure;
        if (!QFile::copy(source, target))
            return Message(kContext, QT_TRANSLATE_NOOP("FirstStart", "The file %1 could not be created."))
                .arg(QDir::toNativeSeparators(target));
        FilePermissions::makeOwnerOnlyFile(target);
    }
    return std::nullopt;
}

// An empty configuration line: the first start then enters setup mode.
std::optional<Message> createUserdef(const ProgramFolder& folder)
{
    if (QFileInfo::exists(folder.userdefFile()))
        return std::nullopt;
    const auto failure = UserdefFile::write(folder.userdefFile(), {});
    if (failure)
        return Message(kContext, QT_TRANSLATE_NOOP("FirstStart", "%1 could not be created: %2"))
            .arg(QDir::toNativeSeparators(folder.userdefFile()), *failure);
    return std::nullopt;
}

// The tables a complete database of a layout holds, in the order its
// script creates them.
QStringList tablesOf(const QString& schemaScript)
{
    static const QRegularExpression createTable(QStringLiteral("CREATE TABLE\\s+(\\w+)"),
                                                QRegularExpression::CaseInsensitiveOption);
    QStringList tables;
    for (auto match = createTable.globalMatch(schemaScript); match.hasNext();)
        tables.append(match.next().captured(1));
    return tables;
}

// What is wrong with a database a start found in place: nothing, a missing
// table it can rebuild (the file holds no rows), or data it must not touch.
struct Completeness {
    QString missingTable;
    bool holdsData = false;
};

DbResult<Completeness> completeness(const Database& database, const QStringList& required)
{
    auto tables = database.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    if (!tables)
        return DbResult<Completeness>::failureOf(tables);
    QStringList present;
    for (tables->first(); !tables->atEnd(); tables->next())
        present.append(tables->text(QStringLiteral("name")));
    Completeness found;
    for (const QString& table : required) {
        if (!present.contains(table, Qt::CaseInsensitive)) {
            found.missingTable = table;
            break;
        }
    }
    for (const QString& table : std::as_const(present)) {
        auto rows = database.query(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1) AS HasRows")
                                       .arg(Database::quoteIdentifier(table)));
        if (!rows)
            return DbResult<Completeness>::failureOf(rows);
        rows->first();
        found.holdsData = found.holdsData || rows->integer(QStringLiteral("HasRows")) != 0;
    }
    return found;
}

// Creates the database at path when it is missing, and rebuilds one that an
// earlier start left without its tables. One that holds data is reported,
// never replaced.
std::optional<Message> ensureDatabase(const QString& path, const QString& schemaScript,
                                      const std::function<DbStatus(const Database&)>& fill = {})
{
    const QString shownPath = QDir::toNativeSeparators(path);
    if (QFileInfo::exists(path)) {
        // Looked at through a connection that is closed again before a rebuild.
        const auto found = [&] {
            const auto database = Database::open(path);
            return database ? completeness(*database, tablesOf(schemaScript))
                            : DbResult<Completeness>::failureOf(database);
        }();
        if (!found)
            return Message(kContext, QT_TRANSLATE_NOOP("FirstStart", "%1 could not be read: %2"))
                .arg(shownPath, found.error());
        if (found->missingTable.isEmpty())
            return std::nullopt;
        if (found->holdsData)
            return Message(kContext,
                           QT_TRANSLATE_NOOP(
                               "FirstStart",
                               "%1 is incomplete: its table %2 is missing. It holds data, so VAZ Pay leaves "
                               "it as it is. Restore it from a backup, or move it away to start afresh."))
                .arg(shownPath, found->missingTable);
        if (!QFile::remove(path))
            return Message(kContext,
                           QT_TRANSLATE_NOOP("FirstStart", "%1 is incomplete and could not be replaced."))
                .arg(shownPath);
    }
    if (const auto database = Database::create(path, schemaScript, fill); !database)
        return Message(kContext, QT_TRANSLATE_NOOP("FirstStart", "%1 could not be created: %2"))
            .arg(shownPath, database.error());
    return std::nullopt;
}

// The settings database with the catalogue of an installation; the own
// register (source 1) lies in the program folder.
std::optional<Message> prepareSettingsDatabase(const ProgramFolder& folder)
{
    const QString ownFolder = QDir::toNativeSeparators(folder.root());
    const auto locateOwnRegister = [&ownFolder](const Database& database) {
        return database.execute(QStringLiteral("UPDATE tblSource SET SourcePath = ? WHERE ID = 1 AND "
                                               "(SourcePath IS NULL OR SourcePath = '')"),
                                {ownFolder});
    };
    const QString path = folder.settingsDatabase();
    if (auto failure = ensureDatabase(path,
                                      Schema::script(Schema::Layout::Settings) +
                                          Schema::script(Schema::Layout::SettingsCatalogue),
                                      locateOwnRegister))
        return failure;
    // An earlier version located the own register only after creating the file.
    const auto database = Database::open(path);
    const auto located = database ? locateOwnRegister(*database) : DbStatus::failureOf(database);
    if (!located)
        return Message(kContext, QT_TRANSLATE_NOOP("FirstStart", "%1 could not be completed: %2"))
            .arg(QDir::toNativeSeparators(path), located.error());
    return std::nullopt;
}

std::optional<Message> prepareOrderDatabase(const ProgramFolder& folder)
{
    return ensureDatabase(folder.orderDatabase(), Schema::script(Schema::Layout::OwnRegister));
}

// A payment page left behind by a run that ended abruptly holds an order's
// data; it is replaced by the empty page.
std::optional<Message> clearPaymentPage(const ProgramFolder& folder)
{
    const QString page = folder.templateFile(QStringLiteral("blank.html"));
    if (!QFileInfo::exists(page))
        return std::nullopt;
    if (const auto failure = PaymentPage::erase(page, folder.templateFile(QStringLiteral("blank.htm"))))
        return Message(kContext, QT_TRANSLATE_NOOP("FirstStart", "%1 could not be emptied: %2"))
            .arg(QDir::toNativeSeparators(page), *failure);
    return std::nullopt;
}

} // namespace

namespace FirstStart {

std::optional<Message> prepare(const ProgramFolder& folder)
{
    using Step = std::optional<Message> (*)(const ProgramFolder&);
    const Step steps[] = {
        [](const ProgramFolder& programFolder) { return createFolder(programFolder.root()); },
        copySuppliedFiles,
        createUserdef,
        prepareSettingsDatabase,
        prepareOrderDatabase,
        clearPaymentPage,
    };
    for (const Step step : steps) {
        if (auto failure = step(folder))
            return failure;
    }
    return std::nullopt;
}

} // namespace FirstStart
