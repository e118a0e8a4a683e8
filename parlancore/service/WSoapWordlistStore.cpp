#include "WSoapWordlistStore.h"

WSoapWordlistStore::WSoapWordlistStore(QObject* parent)
    : WUnavailableWordlistStore(tr("Wordlists cannot be reached through the web service: the service offers no wordlist operations."), parent)
{
}

WSoapWordlistStore::~WSoapWordlistStore() = default;

// The meta-object code of this class, compiled with it.
#include "moc_WSoapWordlistStore.cpp"
