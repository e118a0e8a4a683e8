#pragma once

#include "WAbstractResourceData.h"
#include "WResourceDataKey.h"
#include "WWordlistEntry.h"

#include <QMap>
#include <QPair>
#include <QSet>
#include <QStringList>
#include <QUuid>

// The entries of one wordlist as a browser shows them: each under its
// display key (cat, cat [1], ...) with its display text, the identifier of
// the compiled wordlist it belongs to (null for none), the wordlist each
// copied entry's custom pictures came from, and the changed flag.
class WResourceData : public WAbstractResourceData
{
    Q_OBJECT
public:
    using Pair = QPair<QString, WWordlistEntry>;
    using EntryMap = QMap<WResourceDataKey, Pair>;

    explicit WResourceData(QObject* parent = nullptr);
    WResourceData(const WResourceData& other);
    WResourceData& operator=(const WResourceData& other);

    void setModified(bool modified) override { m_modified = modified; }
    bool isModified() const override { return m_modified; }
    // Changes with every change of the entries, whatever the flag says: a
    // search result stays usable only while it has not changed.
    quint64 revision() const { return m_revision; }

    void reset();
    void clearEntries();
    void setContents(const QUuid& id, const EntryMap& entries, const QMap<QString, QString>& backupIds);
    void setWordlistId(const QUuid& id);
    QUuid wordlistId() const { return m_wordlistId; }

    void insertEntry(const QString& key, const Pair& pair);
    Pair entry(const QString& key) const;
    Pair& entryReference(const QString& key);
    bool contains(const QString& key) const;
    int removeEntry(const QString& key);
    QStringList keys() const;
    int count() const { return int(m_entries.size()); }
    bool containsEntryId(const QUuid& id) const;
    QSet<QUuid> entryIds() const;
    const EntryMap& entries() const { return m_entries; }
    // The entries in key order.
    QList<WWordlistEntry> entryList() const;

    void setBackupWordlistId(const QString& entryId, const QString& wordlistId);
    QString backupWordlistId(const QString& entryId) const { return m_backupIds.value(entryId); }
    bool hasBackupWordlistId(const QString& entryId) const { return m_backupIds.contains(entryId); }
    QStringList backupEntryIds() const { return m_backupIds.keys(); }
    int removeBackupWordlistId(const QString& entryId);
    const QMap<QString, QString>& backupIds() const { return m_backupIds; }

private:
    EntryMap m_entries;
    QMap<QString, QString> m_backupIds;
    QUuid m_wordlistId;
    bool m_modified = false;
    quint64 m_revision = 0;
};
