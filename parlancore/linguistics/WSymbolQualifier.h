#pragma once

#include "WCml.h"

class WCmlCC;
class WCmlSymbol;
class WSymboliserQualifierOptions;

// What a symbol database calls back while it builds a symbol: the
// symboliser places the qualifier pictures (plural, tense ...) of the
// concept's language.
class WSymbolQualifier
{
public:
    virtual ~WSymbolQualifier() = default;
    virtual void qualifySymbol(WCmlSymbol& symbol, const WCmlCC& cc, WCml::Language language,
                               const WSymboliserQualifierOptions& options) = 0;
};
