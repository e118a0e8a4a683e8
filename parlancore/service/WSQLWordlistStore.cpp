#include "WSQLWordlistStore.h"

WSQLWordlistStore::WSQLWordlistStore(QObject* parent)
    : WUnavailableWordlistStore(tr("Cannot reach the SQL wordlist tables: the SQL wordlist store is not available in this version."), parent)
{
}

WSQLWordlistStore::~WSQLWordlistStore() = default;

// The meta-object code of this class, compiled with it.
#include "moc_WSQLWordlistStore.cpp"
