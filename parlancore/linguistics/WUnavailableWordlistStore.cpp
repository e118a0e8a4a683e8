/*
 * Refuses the wordlist operations, reading and writing alike, by handing the stored reason back
 * through fail() and returning false. Output parameters keep the values the caller gave them,
 * except the error string and the pointer in getWordlist(), which is set to null. initialize() can
 * only log the reason, as it has no error parameter. Nothing is stored or changed between calls,
 * so they may come in any order.
 */
#include "WUnavailableWordlistStore.h"
#include "WLogger.h"
#include "WTracer.h"

WUnavailableWordlistStore::WUnavailableWordlistStore(const QString& reason, QObject* parent)
    : QObject(parent), m_reason(reason)
{
}

WUnavailableWordlistStore::~WUnavailableWordlistStore() = default;

bool WUnavailableWordlistStore::fail(QString& error) const
{
    // The one place where the operations set their error text; a new operation that returns
    // through here reports the same reason as the rest.
    error = m_reason;
    return false;
}

bool WUnavailableWordlistStore::initialize()
{
    // qPrintable() points into a temporary byte array that lives until the end of this statement,
    // so the pointer must not be kept in a variable for later use.
    W_TRACER(WLogger::SYMBOLISER)(WLogger::Error, "%s", qPrintable(m_reason));
    return false;
}

// Has nothing to release, because initialize() acquires nothing; repeated calls, or a call without
// initialize(), make no difference.
void WUnavailableWordlistStore::uninitialize()
{
}

// An untouched empty list looks just like a store without wordlists; only the false return tells
// the two apart.
bool WUnavailableWordlistStore::enumerateWordlists(const WSymboliserCredentials&, WWordlistInfoList&, QString& error)
{
    return fail(error);
}

bool WUnavailableWordlistStore::getWordlist(const WSymboliserCredentials&, const QUuid&, WAbstractWordlist*& result,
                                            QString& error)
{
    // Cleared before failing, so a caller that passed an uninitialised pointer gets null and not a
    // stray address to follow or delete.
    result = nullptr;
    return fail(error);
}

bool WUnavailableWordlistStore::getWordlistInfo(const WSymboliserCredentials&, const QUuid&, WWordlistInfo&,
                                                QString& error)
{
    return fail(error);
}

bool WUnavailableWordlistStore::renameWordlist(const WSymboliserCredentials&, const QUuid&, const QString&,
                                               QString& error)
{
    return fail(error);
}

bool WUnavailableWordlistStore::destroyWordlist(const WSymboliserCredentials&, const QUuid&, QString& error)
{
    return fail(error);
}

// The id parameter is not written, so after the false return it still holds the caller's value and
// names no new wordlist.
bool WUnavailableWordlistStore::createWordlist(const WSymboliserCredentials&, const QString&, WWordlistInfo::Context,
                                               const QList<WWordlistEntry>&, QUuid&, QString& error)
{
    return fail(error);
}

bool WUnavailableWordlistStore::overwriteWordlist(const WSymboliserCredentials&, const QUuid&,
                                                  const QList<WWordlistEntry>&, QString& error)
{
    return fail(error);
}

bool WUnavailableWordlistStore::getWordlistEntries(const WSymboliserCredentials&, const QUuid&, const QString&, bool,
                                                   QList<WWordlistEntry>&, QString& error)
{
    return fail(error);
}

bool WUnavailableWordlistStore::getAllWordlistEntries(const WSymboliserCredentials&, const QUuid&, bool,
                                                      QList<WWordlistEntry>&, QString& error)
{
    return fail(error);
}

bool WUnavailableWordlistStore::getWordlistEntry(const WSymboliserCredentials&, const QUuid&, const QUuid&, bool,
                                                 WWordlistEntry&, QString& error)
{
    return fail(error);
}

bool WUnavailableWordlistStore::insertWordlistEntry(const WSymboliserCredentials&, const QUuid&,
                                                    const WWordlistEntry&, QString& error)
{
    return fail(error);
}

bool WUnavailableWordlistStore::updateWordlistEntry(const WSymboliserCredentials&, const QUuid&,
                                                    const WWordlistEntry&, QString& error)
{
    return fail(error);
}

bool WUnavailableWordlistStore::removeWordlistEntry(const WSymboliserCredentials&, const QUuid&, const QUuid&,
                                                    QString& error)
{
    return fail(error);
}

// The meta-object code of this class, compiled with it.
#include "moc_WUnavailableWordlistStore.cpp"
