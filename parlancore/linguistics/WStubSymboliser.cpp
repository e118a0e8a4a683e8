#include "WStubSymboliser.h"

WStubSymboliser::WStubSymboliser()
    : WUnavailableSymboliser(tr("Engine not initialised."))
{
}

WStubSymboliser::~WStubSymboliser() = default;

bool WStubSymboliser::initialize()
{
    return true;
}
