#pragma once
#include "WCmlChildObjectList.h"
#include "WCmlSymbol.h"

class WCmlCC;

// Where a picword gets the symbols of its concepts. The document store
// implements it over its symbol cache (symbols arrive there after the
// paragraph was symbolised); tests and previews can answer directly.
class WPicwordSymbolSource
{
public:
    virtual ~WPicwordSymbolSource() = default;
    // The symbols of one concept, in the order they are shown; empty when
    // none are known (yet).
    virtual WCmlChildObjectList<WCmlSymbol> symbolsForConcept(const WCmlCC& cc) = 0;
};
