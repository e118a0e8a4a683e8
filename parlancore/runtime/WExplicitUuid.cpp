/*
 * Defines the virtual destructor out of line, in one translation unit.
 */
#include "WExplicitUuid.h"

WExplicitUuid::~WExplicitUuid() = default;
