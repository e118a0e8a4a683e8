#include "WTextCommandFactory.h"

#include "WServiceRegistry.h"

WTextCommandFactory* WTextCommandFactory::current()
{
    return WServiceRegistry::get<WTextCommandFactory>();
}
