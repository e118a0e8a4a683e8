#include "WDummyWordlistStore.h"

WDummyWordlistStore::WDummyWordlistStore()
    : QObject(nullptr)
{
}

WDummyWordlistStore::~WDummyWordlistStore() = default;

bool WDummyWordlistStore::refuse(QString& error) const
{
    error = tr("Engine not initialised.");
    return false;
}

bool WDummyWordlistStore::initialize()
{
    return false;
}

void WDummyWordlistStore::uninitialize()
{
}

bool WDummyWordlistStore::enumerateWordlists(const WSymboliserCredentials&, WWordlistInfoList&, QString& error)
{
    return refuse(error);
}

bool WDummyWordlistStore::getWordlist(const WSymboliserCredentials&, const QUuid&, WAbstractWordlist*& result,
                                      QString& error)
{
    result = nullptr;
    return refuse(error);
}

bool WDummyWordlistStore::getWordlistInfo(const WSymboliserCredentials&, const QUuid&, WWordlistInfo&, QString& error)
{
    return refuse(error);
}

bool WDummyWordlistStore::renameWordlist(const WSymboliserCredentials&, const QUuid&, const QString&, QString& error)
{
    return refuse(error);
}

bool WDummyWordlistStore::destroyWordlist(const WSymboliserCredentials&, const QUuid&, QString& error)
{
    return refuse(error);
}

bool WDummyWordlistStore::createWordlist(const WSymboliserCredentials&, const QString&, WWordlistInfo::Context,
                                         const QList<WWordlistEntry>&, QUuid&, QString& error)
{
    return refuse(error);
}

bool WDummyWordlistStore::overwriteWordlist(const WSymboliserCredentials&, const QUuid&,
                                            const QList<WWordlistEntry>&, QString& error)
{
    return refuse(error);
}

bool WDummyWordlistStore::getWordlistEntries(const WSymboliserCredentials&, const QUuid&, const QString&, bool,
                                             QList<WWordlistEntry>&, QString& error)
{
    return refuse(error);
}

bool WDummyWordlistStore::getAllWordlistEntries(const WSymboliserCredentials&, const QUuid&, bool,
                                                QList<WWordlistEntry>&, QString& error)
{
    return refuse(error);
}

bool WDummyWordlistStore::getWordlistEntry(const WSymboliserCredentials&, const QUuid&, const QUuid&, bool,
                                           WWordlistEntry&, QString& error)
{
    return refuse(error);
}

bool WDummyWordlistStore::insertWordlistEntry(const WSymboliserCredentials&, const QUuid&, const WWordlistEntry&,
                                              QString& error)
{
    return refuse(error);
}

bool WDummyWordlistStore::updateWordlistEntry(const WSymboliserCredentials&, const QUuid&, const WWordlistEntry&,
                                              QString& error)
{
    return refuse(error);
}

bool WDummyWordlistStore::removeWordlistEntry(const WSymboliserCredentials&, const QUuid&, const QUuid&,
                                              QString& error)
{
    return refuse(error);
}
