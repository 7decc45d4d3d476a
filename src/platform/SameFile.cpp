/*
 * Tells whether two paths reach one file by comparing the device and inode numbers that stat
 * reports. If stat cannot read either path, the answer is false.
 */
#include "platform/SameFile.h"

#include <QFile>

#include <sys/stat.h>

namespace SameFile {

bool identical(const QString& one, const QString& other)
{
    struct stat first {};
    struct stat second {};
    return ::stat(QFile::encodeName(one).constData(), &first) == 0 &&
           ::stat(QFile::encodeName(other).constData(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

} // namespace SameFile
