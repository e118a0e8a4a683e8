#include "WAbstractInterfacePanels.h"

#include "WServiceRegistry.h"

WAbstractInterfacePanels::~WAbstractInterfacePanels() = default;

WAbstractInterfacePanels* WAbstractInterfacePanels::current()
{
    return WServiceRegistry::get<WAbstractInterfacePanels>();
}
