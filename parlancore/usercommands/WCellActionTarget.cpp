/*
 * Looks up the program's target in WServiceRegistry on each call, so nothing is cached here.
 */
#include "WCellActionTarget.h"

#include "WServiceRegistry.h"

WCellActionTarget::~WCellActionTarget() = default;

WCellActionTarget* WCellActionTarget::current()
{
    return WServiceRegistry::get<WCellActionTarget>();
}
