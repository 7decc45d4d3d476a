/*
 * Prepares the program folder before the first window opens. FirstStart::prepare runs six steps in
 * a fixed order and stops at the first one that reports a failure. Each step returns an empty
 * string on success or a message naming the path that failed. Apart from emptying a leftover
 * payment page, each step skips anything that already exists, so only what is absent gets created.
 * The root folder is made first, so the supplied files, databases and configuration file have
 * somewhere to go.
 */
#include "shell/FirstStart.h"

#include "data/Database.h"
#include "data/Schema.h"
#include "payment/PaymentPage.h"
#include "platform/FilePermissions.h"
#include "shell/ProgramFolder.h"
#include "shell/UserdefFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

// Root of the supplied files inside the program's resources.
constexpr auto kSuppliedRoot = ":/program";

// Creates path and the missing folders above it, each owner-only.
QString createFolder(const QString& path)
{
    // An existing folder ends the recursion. For a/b/c with only a present, the call on c climbs
    // to b and then to a, which returns at once; b is made next, and c last.
    if (QFileInfo(path).isDir())
        return {};
    // QFileInfo::path of a root gives back the root itself, so parent == path stops the climb
    // where no parent is left.
    if (const QString parent = QFileInfo(path).path(); parent != path) {
        if (const QString failure = createFolder(parent); !failure.isEmpty())
            return failure;
    }
    // mkdir makes only the last element, because its parents were made above. Permissions are set
    // only on folders this call creates, never on ones that already existed.
    if (!QDir().mkdir(path))
        return QStringLiteral("The folder %1 could not be created.").arg(QDir::toNativeSeparators(path));
    FilePermissions::makeOwnerOnlyFolder(path);
    return {};
}

// Walks every file under the resource root, subfolders included, and copies it to the same
// relative path in the program folder. A file already at the target is kept as it is.
QString copySuppliedFiles(const ProgramFolder& folder)
{
    const QDir suppliedRoot(QString::fromLatin1(kSuppliedRoot));
    QDirIterator supplied(suppliedRoot.path(), QDir::Files, QDirIterator::Subdirectories);
    while (supplied.hasNext()) {
        const QString source = supplied.next();
        // relativeFilePath turns a resource such as :/program/templates/x.html into
        // templates/x.html, which folder.path then resolves inside the program folder.
        const QString target = folder.path(suppliedRoot.relativeFilePath(source));
        if (QFileInfo::exists(target))
            continue;
        // The target's folder is created before copying, because QFile::copy does not create
        // missing folders.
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
    // write returns an optional failure text; having no value means the file was written.
    const auto failure = UserdefFile::write(folder.userdefFile(), {});
    if (failure)
        return QStringLiteral("%1 could not be created: %2")
            .arg(QDir::toNativeSeparators(folder.userdefFile()), *failure);
    return {};
}

// The settings database with the catalogue of an installation; the own
// register (source 1) lies in the program folder.
QString createSettingsDatabase(const ProgramFolder& folder)
{
    const QString path = folder.settingsDatabase();
    if (QFileInfo::exists(path))
        return {};
    // The file is built from the settings layout followed by the catalogue script, in that order.
    auto database = Database::create(path, Schema::script(Schema::Layout::Settings) +
                                               Schema::script(Schema::Layout::SettingsCatalogue));
    if (database) {
        // Catalogue row 1 gets the program folder's root as its path, written with native
        // separators.
        const auto located =
            database->execute(QStringLiteral("UPDATE tblSource SET SourcePath = ? WHERE ID = 1"),
                              {QDir::toNativeSeparators(folder.root())});
        if (located)
            return {};
        // A failed UPDATE becomes a failure result, so the shared cleanup below reports its error.
        database = DbResult<Database>::failure(located.error());
    }
    // Removing the half-made file lets a later start try again, since this step is skipped
    // whenever the file exists.
    QFile::remove(path);
    return QStringLiteral("%1 could not be created: %2")
        .arg(QDir::toNativeSeparators(path), database.error());
}

QString createOrderDatabase(const ProgramFolder& folder)
{
    const QString path = folder.orderDatabase();
    if (QFileInfo::exists(path))
        return {};
    // Built from the own-register layout alone, and only when nothing is at the path yet.
    const auto database = Database::create(path, Schema::script(Schema::Layout::OwnRegister));
    if (database)
        return {};
    return QStringLiteral("%1 could not be created: %2")
        .arg(QDir::toNativeSeparators(path), database.error());
}

// A payment page left behind by a run that ended abruptly holds an order's
// data; it is replaced by the empty page.
QString clearPaymentPage(const ProgramFolder& folder)
{
    const QString page = folder.templateFile(QStringLiteral("blank.html"));
    if (!QFileInfo::exists(page))
        return {};
    // erase receives the page together with blank.htm; an empty optional means it succeeded.
    if (const auto failure = PaymentPage::erase(page, folder.templateFile(QStringLiteral("blank.htm"))))
        return QStringLiteral("%1 could not be emptied: %2").arg(QDir::toNativeSeparators(page), *failure);
    return {};
}

} // namespace

namespace FirstStart {

// Each step takes the folder and returns its failure text. The first non-empty text is returned
// and the later steps are not run; for example, a failed settings database skips the order
// database and the payment page.
QString prepare(const ProgramFolder& folder)
{
    using Step = QString (*)(const ProgramFolder&);
    // The lambda adapts createFolder, which takes a path, to the common step signature.
    const Step steps[] = {
        [](const ProgramFolder& programFolder) { return createFolder(programFolder.root()); },
        copySuppliedFiles,
        createUserdef,
        createSettingsDatabase,
        createOrderDatabase,
        clearPaymentPage,
    };
    for (const Step step : steps) {
        if (const QString failure = step(folder); !failure.isEmpty())
            return failure;
    }
    return {};
}

} // namespace FirstStart
