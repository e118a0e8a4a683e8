#include "WInternalWordlistStore.h"

WInternalWordlistStore::WInternalWordlistStore(int kind, QObject* parent)
    : WUnavailableWordlistStore(tr("Cannot reach the local wordlists: the internal wordlist store is not "
                                   "available in this version."),
                                parent),
      m_kind(kind)
{
}

WInternalWordlistStore::~WInternalWordlistStore() = default;

// The meta-object code of this class, compiled with it.
#include "moc_WInternalWordlistStore.cpp"
