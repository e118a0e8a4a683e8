#pragma once


// How symbols show in a custom interface's documents.
class WSymbolDetails
{
public:
    bool showErEst = false;    // comparative and superlative qualifiers
    bool showTense = false;
    bool showPlurals = false;
    bool showSymbols = false;
    bool textOnTop = false;    // text above the symbols
};
