/*
 * Keeps one process-wide client factory behind a mutex, so a factory can be installed in one
 * thread while another creates clients.
 */
#include "WAbstractSymbolisationClient.h"

#include <QMutex>

namespace {

QMutex& symbolisationClientFactoryLock()
{
    static QMutex lock;
    return lock;
}

WAbstractSymbolisationClient::Factory& symbolisationClientFactory()
{
    static WAbstractSymbolisationClient::Factory factory;
    return factory;
}

} // namespace

WAbstractSymbolisationClient::WAbstractSymbolisationClient(QObject* parent)
    : QObject(parent)
{
}

void WAbstractSymbolisationClient::setFactory(Factory factory)
{
    QMutexLocker locker(&symbolisationClientFactoryLock());
    symbolisationClientFactory() = std::move(factory);
}

WAbstractSymbolisationClient* WAbstractSymbolisationClient::create()
{
    // Copying the factory lets it run after the lock is released; a factory that itself called
    // setFactory() or create() would otherwise deadlock on this non-recursive mutex.
    Factory factory;
    {
        QMutexLocker locker(&symbolisationClientFactoryLock());
        factory = symbolisationClientFactory();
    }
    return factory ? factory() : nullptr;
}

#include "moc_WAbstractSymbolisationClient.cpp"
