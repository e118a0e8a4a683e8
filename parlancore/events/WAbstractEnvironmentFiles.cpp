#include "WAbstractEnvironmentFiles.h"

#include "WServiceRegistry.h"

WAbstractEnvironmentFiles::~WAbstractEnvironmentFiles() = default;

WAbstractEnvironmentFiles* WAbstractEnvironmentFiles::current()
{
    return WServiceRegistry::get<WAbstractEnvironmentFiles>();
}
