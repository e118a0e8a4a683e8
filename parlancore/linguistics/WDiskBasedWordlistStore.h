#pragma once
#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QReadWriteLock>
#include <QUuid>
#include <functional>

#include "WAbstractWordlistStore.h"

class WDiskBasedWordlist;

// Wordlists kept as files in six folders, one per wordlist context (the
// directory provider's wordlist folders, or folders set for a test), and
// the sub-folders below them; a sub-folder whose name begins with "." is
// never searched.
//
// A wordlist's own form is its compiled file ".tykf" (a hashed record file
// holding five metadata records, then every entry under its word and under
// its id). A text wordlist ".tyk" found without its compiled file is
// compiled by the enumeration; one whose text changed since it was compiled
// is compiled again (same id and name).
//
// Every change writes a complete new compiled file beside the old one and
// renames it over it, so a crash during a write leaves the old or the new
// wordlist, never a torn one. The read-modify-write of one wordlist's
// entries is serialised, within this process and between processes (a lock
// file per wordlist in the user's runtime folder), so concurrent changes are
// all kept.
//
// A name given to create or rename must be a relative name inside its
// folder: absolute names, "..", "\" and control characters are refused, and
// the path it makes must lie under the context's folder.
class WDiskBasedWordlistStore : public QObject, public WAbstractWordlistStore
{
    Q_OBJECT
    friend class WDiskBasedWordlist;

public:
    explicit WDiskBasedWordlistStore(QObject* parent = nullptr);
    ~WDiskBasedWordlistStore() override;

    // The folder of a context, ending with "/"; empty for Other.
    QString directoryForContext(WWordlistInfo::Context context) const;
    // Uses this folder for a context instead of the directory provider's.
    void setDirectoryForContext(WWordlistInfo::Context context, const QString& folder);

    bool initialize() override;
    void uninitialize() override;
    bool enumerateWordlists(const WSymboliserCredentials& credentials, WWordlistInfoList& wordlists,
                            QString& error) override;
    bool getWordlist(const WSymboliserCredentials& credentials, const QUuid& wordlist, WAbstractWordlist*& result,
                     QString& error) override;
    bool getWordlistInfo(const WSymboliserCredentials& credentials, const QUuid& wordlist, WWordlistInfo& info,
                         QString& error) override;
    bool renameWordlist(const WSymboliserCredentials& credentials, const QUuid& wordlist, const QString& newName,
                        QString& error) override;
    bool destroyWordlist(const WSymboliserCredentials& credentials, const QUuid& wordlist, QString& error) override;
    bool createWordlist(const WSymboliserCredentials& credentials, const QString& name,
                        WWordlistInfo::Context context, const QList<WWordlistEntry>& entries, QUuid& newWordlist,
                        QString& error) override;
    bool overwriteWordlist(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                           const QList<WWordlistEntry>& entries, QString& error) override;
    bool getWordlistEntries(const WSymboliserCredentials& credentials, const QUuid& wordlist, const QString& word,
                            bool includeCustomGraphics, QList<WWordlistEntry>& entries, QString& error) override;
    bool getAllWordlistEntries(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                               bool includeCustomGraphics, QList<WWordlistEntry>& entries, QString& error) override;
    bool getWordlistEntry(const WSymboliserCredentials& credentials, const QUuid& wordlist, const QUuid& entryId,
                          bool includeCustomGraphics, WWordlistEntry& entry, QString& error) override;
    bool insertWordlistEntry(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                             const WWordlistEntry& entry, QString& error) override;
    bool updateWordlistEntry(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                             const WWordlistEntry& entry, QString& error) override;
    bool removeWordlistEntry(const WSymboliserCredentials& credentials, const QUuid& wordlist, const QUuid& entryId,
                             QString& error) override;

    // Writes a complete compiled wordlist at path (through a file beside
    // it, renamed over the old one when complete).
    static bool buildWordlistFile(const QString& path, const QString& name, const QUuid& id, const QString& srcHash,
                                  const QDateTime& lastChange, const QList<WWordlistEntry>& entries);
    // The entries of a text wordlist file; false when it cannot be read.
    // Its first line is a header; reading stops at the first empty line.
    // Without a byte-order mark the text is read as UTF-8, or as Windows
    // Western (1252) when it is not valid UTF-8.
    static bool readTykList(const QString& path, QList<WWordlistEntry>& entries);
    // Whether a relative wordlist name is one this store accepts.
    static bool isSafeName(const QString& name);

    // The byte form of one metadata or entry value (pinned stream version).
    static QByteArray encode(const std::function<void(QDataStream&)>& write);

protected:
    bool enumerateDirectory(const QString& folder, const QString& root, WWordlistInfo::Context context,
                            WWordlistInfoList& result, QString& error);

private:
    // The compiled path of a registered id (enumerating first when the
    // registry is empty); empty when unknown.
    bool lookUp(const QUuid& id, QString& path, QString& error);
    // Runs a read-modify-write of one wordlist's entries under its locks.
    bool changeEntries(const QUuid& id, const std::function<bool(QList<WWordlistEntry>&, QString&)>& change,
                       QString& error);
    bool overwriteLocked(const QUuid& id, const QString& path, const QList<WWordlistEntry>& entries, QString& error);
    // A path for a name in a context's folder; empty (and error set) when
    // the name is refused.
    QString pathFor(WWordlistInfo::Context context, const QString& name, const QString& suffix, QString& error) const;

    QHash<QUuid, QString> m_registry;
    QReadWriteLock m_lock;
    QMap<int, QString> m_folders;
};
