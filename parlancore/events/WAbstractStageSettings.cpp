/*
 * Fetches the stage settings' implementation from the service registry on each call.
 */
#include "WAbstractStageSettings.h"

#include "WServiceRegistry.h"

WAbstractStageSettings::~WAbstractStageSettings() = default;

WAbstractStageSettings* WAbstractStageSettings::current()
{
    return WServiceRegistry::get<WAbstractStageSettings>();
}
