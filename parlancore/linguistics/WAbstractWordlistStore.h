#pragma once

#include <QList>
#include <QString>
#include <QUuid>

#include "WWordlistInfo.h"

class WAbstractWordlist;
class WSymboliserCredentials;
class WWordlistEntry;
class WWordlistInfoList;

// The one way every program reaches wordlists. The application object holds
// exactly one implementation; which one depends on how the program
// symbolises. Implementations derive from QObject first and from this class
// second, and must be safe for concurrent calls: the GUI thread, the workers
// of the asynchronous client and bridge server threads call at once.
//
// Every operation but initialize/uninitialize returns true on success and
// otherwise leaves a translated reason in its last argument. When
// includeCustomGraphics is false the returned entries carry no attachments.
class WAbstractWordlistStore
{
public:
    WAbstractWordlistStore() = default;
    WAbstractWordlistStore(const WAbstractWordlistStore&) = default;
    WAbstractWordlistStore& operator=(const WAbstractWordlistStore&) = default;
    virtual ~WAbstractWordlistStore() = default;

    virtual bool initialize() = 0;
    virtual void uninitialize() = 0;
    virtual bool enumerateWordlists(const WSymboliserCredentials& credentials, WWordlistInfoList& wordlists,
                                    QString& error) = 0;
    // The wordlist is created by the store and deleted by the caller.
    virtual bool getWordlist(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                             WAbstractWordlist*& result, QString& error) = 0;
    virtual bool getWordlistInfo(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                                 WWordlistInfo& info, QString& error) = 0;
    virtual bool renameWordlist(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                                const QString& newName, QString& error) = 0;
    virtual bool destroyWordlist(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                                 QString& error) = 0;
    virtual bool createWordlist(const WSymboliserCredentials& credentials, const QString& name,
                                WWordlistInfo::Context context, const QList<WWordlistEntry>& entries,
                                QUuid& newWordlist, QString& error) = 0;
    virtual bool overwriteWordlist(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                                   const QList<WWordlistEntry>& entries, QString& error) = 0;
    virtual bool getWordlistEntries(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                                    const QString& word, bool includeCustomGraphics, QList<WWordlistEntry>& entries,
                                    QString& error) = 0;
    virtual bool getAllWordlistEntries(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                                       bool includeCustomGraphics, QList<WWordlistEntry>& entries,
                                       QString& error) = 0;
    virtual bool getWordlistEntry(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                                  const QUuid& entryId, bool includeCustomGraphics, WWordlistEntry& entry,
                                  QString& error) = 0;
    virtual bool insertWordlistEntry(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                                     const WWordlistEntry& entry, QString& error) = 0;
    // Replaces the entry with the same identifier.
    virtual bool updateWordlistEntry(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                                     const WWordlistEntry& entry, QString& error) = 0;
    virtual bool removeWordlistEntry(const WSymboliserCredentials& credentials, const QUuid& wordlist,
                                     const QUuid& entryId, QString& error) = 0;
};
