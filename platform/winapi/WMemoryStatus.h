#pragma once
#include <QtGlobal>

// The machine's global memory status, read from /proc/meminfo.
class WMemoryStatus
{
public:
    // Total physical memory in bytes (64 bits, so machines with 4 GiB and
    // more are reported correctly); 0 when it cannot be read.
    static quint64 totalPhysicalBytes();
    // The "MemTotal" line of a meminfo text in bytes, 0 when absent.
    static quint64 parseTotal(const QByteArray& meminfo);

private:
    WMemoryStatus() = delete;
};
