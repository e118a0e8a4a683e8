#include "WSystemInformation.h"

#include "WMemoryStatus.h"

quint64 WSystemInformation::getTotalPhysicalMemory()
{
    return WMemoryStatus::totalPhysicalBytes() >> 10;
}

// The meta-object code of this class, compiled with it.
#include "moc_WSystemInformation.cpp"
