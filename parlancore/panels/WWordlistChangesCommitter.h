#pragma once
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUuid>

#include "WWordlistEntry.h"

class WAbstractWordlistStore;
class WLocalWordlistStore;

// What the save-wordlist-changes dialog commits: entries of an
// environment's own (custom) wordlist added to real wordlists, and custom
// entries deleted. Committing inserts each addition through the wordlist
// store; every entry that now lives in a wordlist leaves the custom list and
// the document's words are pointed at its new wordlist (entriesMoved), also
// when other insertions failed, so that no word names an entry that is no
// longer held. The failed additions stay pending for another try.
//
// It also guards the creation of new wordlists: while one is being made no
// second is asked for, and a name made once is not made again.
class WWordlistChangesCommitter : public QObject
{
    Q_OBJECT
public:
    WWordlistChangesCommitter(WLocalWordlistStore* local, WAbstractWordlistStore* global,
                              QObject* parent = nullptr);
    ~WWordlistChangesCommitter() override;

    // Adding an entry again replaces its earlier target.
    void addEntry(const QUuid& wordlist, const WWordlistEntry& entry);
    void deleteEntry(const WWordlistEntry& entry);
    QList<QUuid> pendingEntries() const { return m_additions.keys(); }
    QUuid targetOf(const QUuid& entry) const { return m_additions.value(entry).first; }

    // True when everything was committed (the deletions then too).
    bool commit();

    // Whether a new wordlist of that name may be asked for now; when true,
    // the request counts as running until createFinished.
    bool beginCreate(const QString& name);
    void createFinished(bool success);
    bool creating() const { return m_creating; }

signals:
    // Entry identifier to the wordlist that now holds it: the environment's
    // text regions name that wordlist as the source of those entries.
    void entriesMoved(const QHash<QUuid, QUuid>& moves);

private:
    QPointer<WLocalWordlistStore> m_local;
    WAbstractWordlistStore* m_global;
    QHash<QUuid, QPair<QUuid, WWordlistEntry>> m_additions;
    QList<WWordlistEntry> m_deletions;
    bool m_creating = false;
    QString m_creatingName;
    QSet<QString> m_created;
};
