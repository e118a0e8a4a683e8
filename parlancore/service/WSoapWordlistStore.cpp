#include "WSoapWordlistStore.h"

WSoapWordlistStore::WSoapWordlistStore(QObject* parent)
    : WUnavailableWordlistStore(tr("Cannot reach wordlists through the web service: the web service client is not available in this version."), parent)
{
}

WSoapWordlistStore::~WSoapWordlistStore() = default;

// The meta-object code of this class, compiled with it.
#include "moc_WSoapWordlistStore.cpp"
