/*
 * Switches on both shared wordlist contexts at construction and asks an installed function for the
 * current store at each call, so no store is remembered here.
 */
#include "WGUIListKeeper.h"

#include "WWordlistInfo.h"

WGUIListKeeper::StoreFinder WGUIListKeeper::s_storeFinder = nullptr;

WGUIListKeeper::WGUIListKeeper(QObject* parent) : WListKeeper(parent)
{
    setGlobalContext(WWordlistInfo::Lexical, true);
    setGlobalContext(WWordlistInfo::User, true);
}

WGUIListKeeper::~WGUIListKeeper() = default;

WLocalWordlistStore* WGUIListKeeper::currentWordlistStore() const
{
    return s_storeFinder ? s_storeFinder() : nullptr;
}

void WGUIListKeeper::setEnvironmentStoreFinder(StoreFinder finder)
{
    // Static, so one finder serves all keepers.
    s_storeFinder = finder;
}

// The meta-object code of this class, compiled with it.
#include "moc_WGUIListKeeper.cpp"
