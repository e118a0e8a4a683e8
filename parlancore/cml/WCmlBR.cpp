/*
 * Compares and assigns line breaks, which have nothing but their node data to compare or copy.
 */
#include "WCmlBR.h"

const char *WCmlBR::sClassName = "WCmlBR";

bool WCmlBR::operator==(const WCmlContentElement &other) const
{
    const WCmlBR *typed = dynamic_cast<const WCmlBR *>(&other);
    return typed && compareId(typed);
}

WCmlBR &WCmlBR::operator=(const WCmlBR &other)
{
    copyNode(other);
    return *this;
}
