/*
 * Decides whether an export may write to a path and, if not, returns the reason. The target is
 * first resolved through its links to the file it would really replace. That file is then checked
 * against the program folder's and the source programs' databases, against the program's own
 * files, against any file in the program folder without the export's suffix, and, if it exists,
 * against what a file of the export's kind looks like. The AppContext overload opens the settings
 * database so the source programs' databases can be located.
 */
#include "sources/ExportTarget.h"

#include "core/AppContext.h"
#include "core/ProgramFolder.h"
#include "data/SettingsDatabase.h"
#include "platform/SameFile.h"
#include "sources/SourceProgram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ExportTarget {

namespace {

// The translators' context of the messages.
constexpr auto kContext = "ExportTarget";

// Links are followed this far; a longer chain is refused.
constexpr int kMostLinks = 16;

// The file that writing to path would replace: links followed, the folder
// made canonical. Empty when the chain of links does not end.
QString resolved(const QString& path)
{
    // Made absolute and cleaned so relative paths and ".." parts compare equal to resolved ones.
    QFileInfo file(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    // links counts the links followed; when a seventeenth link is met, the chain counts as endless
    // and an empty path is returned, so a loop of links ends.
    for (int links = 0; file.isSymLink(); ++links) {
        if (links == kMostLinks)
            return {};
        file = QFileInfo(file.symLinkTarget());
    }
    // canonicalPath also resolves links in the parent folders; it is empty when the folder does
    // not exist, and then the absolute path is kept as it is.
    const QString folder = file.absoluteDir().canonicalPath();
    return folder.isEmpty() ? file.absoluteFilePath() : QDir(folder).filePath(file.fileName());
}

bool isInside(const QString& path, const QString& folder)
{
    // The root is made canonical so it compares with resolved paths; if the folder does not exist,
    // nothing counts as inside it.
    const QString root = QFileInfo(folder).canonicalFilePath();
    // The added slash keeps a sibling such as /data/prog2 from counting as inside /data/prog.
    return !root.isEmpty() && path.startsWith(QDir(root).path() + u'/');
}

bool hasNameOf(const QString& path, Kind kind)
{
    const QLatin1String suffix = kind == Kind::Pdf ? QLatin1String("pdf") : QLatin1String("csv");
    // The suffix is compared without case, so "REPORT.CSV" has the name of a CSV file.
    return QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) == 0;
}

// What a file of kind holds: a PDF file's header; for a CSV file text, no
// NUL byte and no database's header.
bool looksLike(const QString& path, Kind kind)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Only the first 4096 bytes are checked.
    const QByteArray start = file.read(4096);
    if (kind == Kind::Pdf)
        return start.startsWith("%PDF-");
    // An empty file passes as a CSV file.
    return !start.contains('\0') && !start.startsWith("SQLite format 3");
}

} // namespace

std::optional<Message> refusal(const QString& target, const ProgramFolder& folder,
                               const SettingsDatabase* settings, Kind kind)
{
    const QString file = resolved(target);
    const QString named = QDir::toNativeSeparators(target);
    if (file.isEmpty())
        return Message(kContext, QT_TRANSLATE_NOOP("ExportTarget", "%1 is a link that leads nowhere"))
            .arg(named);
    // A candidate matches when its own resolved path is the target's, or when SameFile::identical
    // reports it the same as the target.
    const auto isOneOf = [&file](const QStringList& paths) {
        return std::any_of(paths.begin(), paths.end(), [&file](const QString& path) {
            return resolved(path) == file || SameFile::identical(path, file);
        });
    };
    QStringList databases{folder.orderDatabase(), folder.settingsDatabase()};
    if (settings) {
        // Every source numbered from Source::SalesManager to Source::IMagic is asked for its
        // database; a source that locates none adds nothing.
        for (int number = numberOf(Source::SalesManager); number <= numberOf(Source::IMagic); ++number) {
            const QString located =
                SourceProgram::locatedDatabase(*sourceNumbered(number), *settings, folder);
            if (!located.isEmpty())
                databases.append(located);
        }
    }
    if (isOneOf(databases))
        return Message(kContext,
                       QT_TRANSLATE_NOOP("ExportTarget",
                                         "%1 is a database VAZ Pay works with; an export never replaces it"))
            .arg(named);
    const QString journal = folder.paymentJournal();
    const QStringList ownFiles{journal,
                               journal + QStringLiteral(".checkpoint"),
                               folder.userdefFile(),
                               folder.settingsFile(),
                               folder.errorLog(),
                               folder.windowSizesFile()};
    // The program's own files all have other names than a CSV or PDF file's.
    if (isOneOf(ownFiles) || (!hasNameOf(file, kind) && isInside(file, folder.root())))
        return Message(kContext, QT_TRANSLATE_NOOP(
                                     "ExportTarget",
                                     "%1 is a file of VAZ Pay's program folder; an export never replaces it"))
            .arg(named);
    // A target that does not exist yet passes; an existing one must be a regular file with the
    // kind's suffix and content.
    if (QFileInfo::exists(file) &&
        (!QFileInfo(file).isFile() || !hasNameOf(file, kind) || !looksLike(file, kind)))
        return kind == Kind::Pdf
                   ? Message(kContext, QT_TRANSLATE_NOOP("ExportTarget", "%1 exists and is no PDF file; a "
                                                                         "closing replaces only a PDF file"))
                         .arg(named)
                   : Message(kContext, QT_TRANSLATE_NOOP("ExportTarget", "%1 exists and is no CSV file; an "
                                                                         "export replaces only a CSV file"))
                         .arg(named);
    return std::nullopt;
}

std::optional<Message> refusal(const QString& target, const AppContext& context, Kind kind)
{
    // When the settings database cannot be opened, only the program folder's own databases are
    // checked.
    const auto settings = context.openSettings();
    return refusal(target, context.folder, settings ? &*settings : nullptr, kind);
}

} // namespace ExportTarget
