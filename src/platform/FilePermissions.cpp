#include "platform/FilePermissions.h"

#include <QFile>

namespace FilePermissions {

bool makeOwnerOnlyFile(const QString& path)
{
    return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool makeOwnerOnlyFolder(const QString& path)
{
    return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                           | QFileDevice::ExeOwner);
}

} // namespace FilePermissions
