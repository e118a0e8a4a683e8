#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

class WSymboliserCredentials;
class WWordlistEntry;

// One opened wordlist, as a store's getWordlist hands it out. The store that
// made it must outlive it. Every operation that takes credentials reports
// failure by false and a reason in its last argument.
class WAbstractWordlist
{
public:
    WAbstractWordlist() = default;
    WAbstractWordlist(const WAbstractWordlist&) = default;
    WAbstractWordlist& operator=(const WAbstractWordlist&) = default;
    virtual ~WAbstractWordlist() = default;

    virtual QUuid uuid() = 0;
    virtual QString name() = 0;
    virtual QDateTime lastChangeTime() = 0;
    virtual int count() = 0;
    virtual bool entries(const WSymboliserCredentials& credentials, const QString& word, bool includeCustomGraphics,
                         QList<WWordlistEntry>& result, QString& error) = 0;
    virtual bool allEntries(const WSymboliserCredentials& credentials, bool includeCustomGraphics,
                            QList<WWordlistEntry>& result, QString& error) = 0;
    virtual bool entry(const WSymboliserCredentials& credentials, const QUuid& entryId, bool includeCustomGraphics,
                       WWordlistEntry& result, QString& error) = 0;
    virtual bool insert(const WSymboliserCredentials& credentials, const WWordlistEntry& entry, QString& error) = 0;
    virtual bool update(const WSymboliserCredentials& credentials, const WWordlistEntry& entry, QString& error) = 0;
    virtual bool remove(const WSymboliserCredentials& credentials, const QUuid& entryId, QString& error) = 0;
};
