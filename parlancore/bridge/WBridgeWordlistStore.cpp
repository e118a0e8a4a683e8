#include "WBridgeWordlistStore.h"

WBridgeWordlistStore::WBridgeWordlistStore(QObject* parent)
    : WUnavailableWordlistStore(tr("Cannot reach wordlists through the Bridge: the Bridge connection is not available in this version."), parent)
{
}

WBridgeWordlistStore::~WBridgeWordlistStore() = default;

// The meta-object code of this class, compiled with it.
#include "moc_WBridgeWordlistStore.cpp"
