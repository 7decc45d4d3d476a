/*
 * Reads the process's resident memory from Linux's /proc/self/status: VmRSS is the current size
 * and VmHWM its peak, both given in kB and divided by 1024 to give MB. Either value stays 0 when
 * its line, or the whole file, cannot be read.
 */
#pragma once

#include <QFile>

#include <utility>

// Resident memory in MB, now and at its highest.
inline std::pair<double, double> residentMemoryMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    std::pair<double, double> memory{0, 0};
    if (!status.open(QIODevice::ReadOnly))
        return memory;
    for (const QByteArray& line : status.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 2 && fields.first() == "VmRSS:")
            memory.first = fields.at(1).toDouble() / 1024;
        if (fields.size() >= 2 && fields.first() == "VmHWM:")
            memory.second = fields.at(1).toDouble() / 1024;
    }
    return memory;
}
