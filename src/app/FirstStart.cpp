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

// Root of the supplied files inside the program's resources.
constexpr auto kSuppliedRoot = ":/program";

// Creates path and the missing folders above it, each owner-only.
QString createFolder(const QString& path)
{
    if (QFileInfo(path).isDir())
        return {};
    if (const QString parent = QFileInfo(path).path(); parent != path) {
        if (const QString failure = createFolder(parent); !failure.isEmpty())
            return failure;
    }
    if (!QDir().mkdir(path))
        return QStringLiteral("The folder %1 could not be created.").arg(QDir::toNativeSeparators(path));
    FilePermissions::makeOwnerOnlyFolder(path);
    return {};
}

QString copySuppliedFiles(const ProgramFolder& folder)
{
    const QDir suppliedRoot(QString::fromLatin1(kSuppliedRoot));
    QDirIterator supplied(suppliedRoot.path(), QDir::Files, QDirIterator::Subdirectories);
    while (supplied.hasNext()) {
        const QString source = supplied.next();
        const QString target = folder.path(suppliedRoot.relativeFilePath(source));
        if (QFileInfo::exists(target))
            continue;
        if (const QString failure = createFolder(QFileInfo(target).path()); !failure.isEmpty())
            return failure;
        if (!QFile::copy(source, target))
            return QStringLiteral("The file %1 could not be created.").arg(QDir::toNativeSeparators(target));
        FilePermissions::makeOwnerOnlyFile(target);
    }
    return {};
}

// An empty configuration line: the first start then enters setup mode.
QString createUserdef(const ProgramFolder& folder)
{
    if (QFileInfo::exists(folder.userdefFile()))
        return {};
    const auto failure = UserdefFile::write(folder.userdefFile(), {});
    if (failure)
        return QStringLiteral("%1 could not be created: %2")
            .arg(QDir::toNativeSeparators(folder.userdefFile()), *failure);
    return {};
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
QString ensureDatabase(const QString& path, const QString& schemaScript,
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
            return QStringLiteral("%1 could not be read: %2").arg(shownPath, found.error());
        if (found->missingTable.isEmpty())
            return {};
        if (found->holdsData)
            return QStringLiteral(
                       "%1 is incomplete: its table %2 is missing. It holds data, so VAZ Pay leaves "
                       "it as it is. Restore it from a backup, or move it away to start afresh.")
                .arg(shownPath, found->missingTable);
        if (!QFile::remove(path))
            return QStringLiteral("%1 is incomplete and could not be replaced.").arg(shownPath);
    }
    if (const auto database = Database::create(path, schemaScript, fill); !database)
        return QStringLiteral("%1 could not be created: %2").arg(shownPath, database.error());
    return {};
}

// The settings database with the catalogue of an installation; the own
// register (source 1) lies in the program folder.
QString prepareSettingsDatabase(const ProgramFolder& folder)
{
    const QString ownFolder = QDir::toNativeSeparators(folder.root());
    const auto locateOwnRegister = [&ownFolder](const Database& database) {
        return database.execute(QStringLiteral("UPDATE tblSource SET SourcePath = ? "
                                               "WHERE ID = 1 AND (SourcePath IS NULL OR SourcePath = '')"),
                                {ownFolder});
    };
    const QString path = folder.settingsDatabase();
    if (const QString failure = ensureDatabase(path,
                                               Schema::script(Schema::Layout::Settings) +
                                                   Schema::script(Schema::Layout::SettingsCatalogue),
                                               locateOwnRegister);
        !failure.isEmpty())
        return failure;
    // An earlier version located the own register only after creating the file.
    const auto database = Database::open(path);
    const auto located = database ? locateOwnRegister(*database) : DbStatus::failureOf(database);
    if (!located)
        return QStringLiteral("%1 could not be completed: %2")
            .arg(QDir::toNativeSeparators(path), located.error());
    return {};
}

QString prepareOrderDatabase(const ProgramFolder& folder)
{
    return ensureDatabase(folder.orderDatabase(), Schema::script(Schema::Layout::OwnRegister));
}

// A payment page left behind by a run that ended abruptly holds an order's
// data; it is replaced by the empty page.
QString clearPaymentPage(const ProgramFolder& folder)
{
    const QString page = folder.templateFile(QStringLiteral("blank.html"));
    if (!QFileInfo::exists(page))
        return {};
    if (const auto failure = PaymentPage::erase(page, folder.templateFile(QStringLiteral("blank.htm"))))
        return QStringLiteral("%1 could not be emptied: %2").arg(QDir::toNativeSeparators(page), *failure);
    return {};
}

} // namespace

namespace FirstStart {

QString prepare(const ProgramFolder& folder)
{
    using Step = QString (*)(const ProgramFolder&);
    const Step steps[] = {
        [](const ProgramFolder& programFolder) { return createFolder(programFolder.root()); },
        copySuppliedFiles,
        createUserdef,
        prepareSettingsDatabase,
        prepareOrderDatabase,
        clearPaymentPage,
    };
    for (const Step step : steps) {
        if (const QString failure = step(folder); !failure.isEmpty())
            return failure;
    }
    return {};
}

} // namespace FirstStart
