/*
 * Finds the machine's memory size by reading the kernel's meminfo text whole and scanning it for
 * one line, whose number is scaled to bytes by its unit.
 */
#include "WMemoryStatus.h"

#include <QByteArray>
#include <QFile>
#include <QList>

quint64 WMemoryStatus::parseTotal(const QByteArray& meminfo)
{
    const QList<QByteArray> lines = meminfo.split('\n');
    for (const QByteArray& line : lines) {
        if (!line.startsWith("MemTotal:"))
            continue;
        // The label takes nine characters: "MemTotal:  2048 kB" leaves "2048" and "kB", which
        // gives 2097152 bytes.
        const QList<QByteArray> parts = line.mid(9).simplified().split(' ');
        bool ok = false;
        const quint64 n = parts.value(0).toULongLong(&ok);
        if (!ok)
            return 0;
        const QByteArray unit = parts.value(1).toLower();
        if (unit == "kb")
            return n * 1024;
        if (unit == "mb")
            return n * 1024 * 1024;
        if (unit == "gb")
            return n * 1024 * 1024 * 1024;
        return n;
    }
    return 0;
}

quint64 WMemoryStatus::totalPhysicalBytes()
{
    QFile f(QStringLiteral("/proc/meminfo"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return parseTotal(f.readAll());
}
