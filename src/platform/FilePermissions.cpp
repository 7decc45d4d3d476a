/*
 * Owner-only permissions: new files through the process umask, existing ones through Qt.
 */
#include "platform/FilePermissions.h"

#include <QFile>

#include <sys/stat.h>

namespace FilePermissions {

void restrictNewFiles()
{
    // Clears the group and other bits, so a file asked for as 0666 comes out 0600.
    umask(S_IRWXG | S_IRWXO);
}

bool makeOwnerOnlyFile(const QString& path)
{
    return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool makeOwnerOnlyFolder(const QString& path)
{
    return QFile::setPermissions(path,
                                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace FilePermissions
