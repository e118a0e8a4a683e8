#include "WAbstractEnvironmentDialogs.h"

#include "WServiceRegistry.h"

WAbstractEnvironmentDialogs::~WAbstractEnvironmentDialogs() = default;

WAbstractEnvironmentDialogs* WAbstractEnvironmentDialogs::current()
{
    return WServiceRegistry::get<WAbstractEnvironmentDialogs>();
}
