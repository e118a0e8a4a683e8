#include "WSystemInformation.h"

#include "WMemoryStatus.h"

quint64 WSystemInformation::getTotalPhysicalMemory()
{
    return WMemoryStatus::totalPhysicalBytes() >> 10;
}
