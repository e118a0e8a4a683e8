#pragma once
#include <QObject>

// Facts about the machine that size the library's caches.
class WSystemInformation : public QObject
{
    Q_OBJECT
public:
    // Total physical memory in KiB, counted in 64 bits (a 32-bit byte count
    // overflows on machines with 4 GiB or more); 0 when unknown.
    static quint64 getTotalPhysicalMemory();
};
