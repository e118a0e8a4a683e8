#include "WBridgeSymboliser.h"

WBridgeSymboliser::WBridgeSymboliser(QObject* parent)
    : WUnavailableSymboliser(tr("Cannot symbolise through the Bridge: the Bridge connection is not available in this version."), parent)
{
}

WBridgeSymboliser::~WBridgeSymboliser() = default;

void WBridgeSymboliser::resetClients()
{
    // No pooled clients exist yet.
}

// The meta-object code of this class, compiled with it.
#include "moc_WBridgeSymboliser.cpp"
