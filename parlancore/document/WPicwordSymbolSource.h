#pragma once
#include "WCmlChildObjectList.h"
#include "WCmlSymbol.h"

class WCmlCC;
class WCmlElementFormattingInfo;
class WCmlParserIndex;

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
    // The same symbols read where the source keeps them, no copy made (a
    // copy makes every symbol node anew), good until the source changes;
    // null when it keeps none to lend, and symbolsForConcept answers.
    virtual const WCmlChildObjectList<WCmlSymbol>* keptSymbolsForConcept(const WCmlCC& cc) const
    {
        Q_UNUSED(cc)
        return nullptr;
    }
    // The formatting record of the word at a CML index (its text in
    // segments with every visible setting); false when the source keeps
    // none for it.
    virtual bool wordFormatting(const WCmlParserIndex& index, WCmlElementFormattingInfo& out)
    {
        Q_UNUSED(index)
        Q_UNUSED(out)
        return false;
    }
    // Replaces that record; false when the source keeps none for the word.
    virtual bool setWordFormatting(const WCmlParserIndex& index, const WCmlElementFormattingInfo& record)
    {
        Q_UNUSED(index)
        Q_UNUSED(record)
        return false;
    }
};
