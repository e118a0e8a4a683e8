#include "WGUIListKeeper.h"

#include "WWordlistInfo.h"

WGUIListKeeper::WGUIListKeeper(QObject* parent) : WListKeeper(parent)
{
    setGlobalContext(WWordlistInfo::Lexical, true);
    setGlobalContext(WWordlistInfo::User, true);
}

WGUIListKeeper::~WGUIListKeeper() = default;

WLocalWordlistStore* WGUIListKeeper::currentWordlistStore() const
{
    return currentEnvironmentStore();
}

WLocalWordlistStore* WGUIListKeeper::currentEnvironmentStore()
{
    return nullptr;
}

// The meta-object code of this class, compiled with it.
#include "moc_WGUIListKeeper.cpp"
