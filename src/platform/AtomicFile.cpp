#include "platform/AtomicFile.h"

#include "platform/FilePermissions.h"

#include <QFile>
#include <QSaveFile>

namespace AtomicFile {

std::optional<QString> write(const QString& path, const QByteArray& bytes)
{
    // The replacement takes over the permissions of the file it replaces.
    if (QFile::exists(path))
        FilePermissions::makeOwnerOnlyFile(path);
    QSaveFile file(path);
    // Unbuffered, so that a short write (a full disk) shows at once instead of
    // being lost in a buffer flushed by commit().
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    const qint64 written = file.write(bytes);
    if (written != bytes.size()) {
        file.cancelWriting();
        return QStringLiteral("only %1 of %2 bytes could be written; the disk may be full")
            .arg(qMax<qint64>(written, 0))
            .arg(bytes.size());
    }
    if (!file.commit())
        return file.errorString();
    FilePermissions::makeOwnerOnlyFile(path);
    return std::nullopt;
}

} // namespace AtomicFile
