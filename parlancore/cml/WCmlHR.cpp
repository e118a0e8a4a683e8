/*
 * Compares and copies rules through the base node's state alone, as a rule holds no content.
 */
#include "WCmlHR.h"

const char *WCmlHR::sClassName = "WCmlHR";

bool WCmlHR::operator==(const WCmlBodyElement &other) const
{
    const WCmlHR *typed = dynamic_cast<const WCmlHR *>(&other);
    // A different element type makes the cast null, which ends the test before compareId.
    return typed && compareId(typed);
}

WCmlHR &WCmlHR::operator=(const WCmlHR &other)
{
    copyNode(other);
    return *this;
}
