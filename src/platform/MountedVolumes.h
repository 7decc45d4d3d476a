#pragma once

#include <QString>
#include <QStringList>

// The places a merchant may keep a source program's database: the home
// folder, the root of the file system and every mounted disk volume.
namespace MountedVolumes {

// Root paths, the home folder first; pseudo file systems (proc, sysfs, tmpfs
// and the like) are left out.
QStringList list();

// Why the folder cannot be listed, in the system's words; empty when it can.
QString unreadableReason(const QString& folder);

} // namespace MountedVolumes
