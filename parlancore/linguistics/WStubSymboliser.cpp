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

// The meta-object code of this class, compiled with it.
#include "moc_WStubSymboliser.cpp"
