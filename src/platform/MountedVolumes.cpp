/*
 * Lists candidate root folders: the home path, the file system root and Qt's mounted volumes. It
 * also tests whether one folder can be opened with opendir.
 */
#include "platform/MountedVolumes.h"

#include <QDir>
#include <QStorageInfo>

#include <cerrno>
#include <dirent.h>

namespace MountedVolumes {

namespace {

bool holdsFiles(const QStorageInfo& volume)
{
    static const QList<QByteArray> kPseudo{"proc",     "sysfs",   "tmpfs",       "devtmpfs", "devpts",
                                           "cgroup",   "cgroup2", "securityfs",  "debugfs",  "tracefs",
                                           "mqueue",   "pstore",  "bpf",         "autofs",   "hugetlbfs",
                                           "configfs", "fusectl", "binfmt_misc", "ramfs",    "nsfs"};
    // Skips volumes Qt could not read and pseudo or memory-backed file systems, tmpfs among them.
    return volume.isValid() && !kPseudo.contains(volume.fileSystemType());
}

} // namespace

QStringList list()
{
    QStringList roots{QDir::homePath(), QDir::rootPath()};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        // A volume mounted at / or at the home path is not listed twice.
        if (holdsFiles(volume) && !roots.contains(volume.rootPath()))
            roots.append(volume.rootPath());
    }
    return roots;
}

QString unreadableReason(const QString& folder)
{
    DIR* listing = ::opendir(QFile::encodeName(folder).constData());
    // The reason comes from the errno of the failed opendir.
    if (!listing)
        return qt_error_string(errno);
    ::closedir(listing);
    return {};
}

} // namespace MountedVolumes
