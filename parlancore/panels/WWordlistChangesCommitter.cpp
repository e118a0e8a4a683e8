/*
 * Holds wordlist edits until commit and then carries them out one by one. Additions are keyed by
 * entry identifier and leave the queue singly as they succeed; deletions are kept back until no
 * addition fails. The creation guard is independent of this queue and works as a pair of calls,
 * beginCreate and then createFinished.
 */
#include "WWordlistChangesCommitter.h"

#include "WAbstractWordlistStore.h"
#include "WLocalWordlistStore.h"
#include "WSymboliserCredentials.h"

WWordlistChangesCommitter::WWordlistChangesCommitter(WLocalWordlistStore* local, WAbstractWordlistStore* global,
                                                     QObject* parent)
    : QObject(parent)
    , m_local(local)
    , m_global(global)
{
}

WWordlistChangesCommitter::~WWordlistChangesCommitter() = default;

void WWordlistChangesCommitter::addEntry(const QUuid& wordlist, const WWordlistEntry& entry)
{
    m_additions.insert(entry.uuid(), qMakePair(wordlist, entry));
}

void WWordlistChangesCommitter::deleteEntry(const WWordlistEntry& entry)
{
    m_deletions.append(entry);
}

bool WWordlistChangesCommitter::commit()
{
    WSymboliserCredentials credentials;
    credentials.setInternalConnection(true);
    QHash<QUuid, QUuid> moved;
    bool failed = false;
    for (auto it = m_additions.begin(); it != m_additions.end();) {
        QString error;
        // Without a global store each addition counts as failed and stays queued.
        const bool ok = m_global && m_global->insertWordlistEntry(credentials, it->first, it->second, error);
        if (!ok) {
            failed = true;
            ++it;
            continue;
        }
        if (m_local)
            m_local->removeCustomWordlistEntry(it->second);
        // Noted before the erase, which invalidates the iterator but returns the next one, so a
        // success needs no ++it.
        moved.insert(it.key(), it->first);
        it = m_additions.erase(it);
    }
    // The entries that moved are followed by the document even when others
    // failed: the custom list no longer holds them.
    if (!moved.isEmpty())
        emit entriesMoved(moved);
    // The queued deletions wait for a later commit in which no insertion fails.
    if (failed)
        return false;
    if (m_local)
        for (const WWordlistEntry& entry : std::as_const(m_deletions))
            m_local->removeCustomWordlistEntry(entry);
    m_deletions.clear();
    return true;
}

bool WWordlistChangesCommitter::beginCreate(const QString& name)
{
    // Outer spaces and case do not count, so " Food " and "food" are the same name.
    const QString key = name.trimmed().toLower();
    if (key.isEmpty() || m_creating || m_created.contains(key))
        return false;
    m_creating = true;
    m_creatingName = key;
    return true;
}

void WWordlistChangesCommitter::createFinished(bool success)
{
    // A name whose creation failed is not remembered, so it can be asked for again.
    if (success && !m_creatingName.isEmpty())
        m_created.insert(m_creatingName);
    m_creating = false;
    m_creatingName.clear();
}

#include "moc_WWordlistChangesCommitter.cpp"
