#pragma once
#include <QHash>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QStringList>
#include <QUuid>

#include "WAbstractWordlistStore.h"
#include "WWordlistEntry.h"
#include "WWordlistInfo.h"

// An in-memory wordlist store for the symboliser tests: wordlists with a
// context and entries, answering only the two look-ups the symboliser makes,
// and recording which wordlist was asked for which word, in order.
class WFakeWordlistStore : public WAbstractWordlistStore
{
public:
    // Adds a wordlist and returns its uuid.
    QUuid addWordlist(WWordlistInfo::Context context, const QString& name);
    // Adds an entry (word as given; the store compares in lower case).
    QUuid addEntry(const QUuid& wordlist, const QString& word, const QString& code,
                   int priority = 0);
    // The name a wordlist was added under (for readable failures).
    QString nameOf(const QUuid& wordlist) const;

    // (wordlist name, word) of every getWordlistEntries call, in order.
    QList<QPair<QString, QString>> asked() const;
    QStringList askedWords() const;
    void clearAsked();

    bool initialize() override { return true; }
    void uninitialize() override {}
    bool enumerateWordlists(const WSymboliserCredentials&, WWordlistInfoList&,
                            QString& error) override;
    bool getWordlist(const WSymboliserCredentials&, const QUuid&, WAbstractWordlist*& result,
                     QString& error) override;
    bool getWordlistInfo(const WSymboliserCredentials&, const QUuid& wordlist, WWordlistInfo& info,
                         QString& error) override;
    bool renameWordlist(const WSymboliserCredentials&, const QUuid&, const QString&,
                        QString& error) override;
    bool destroyWordlist(const WSymboliserCredentials&, const QUuid&, QString& error) override;
    bool createWordlist(const WSymboliserCredentials&, const QString&, WWordlistInfo::Context,
                        const QList<WWordlistEntry>&, QUuid&, QString& error) override;
    bool overwriteWordlist(const WSymboliserCredentials&, const QUuid&,
                           const QList<WWordlistEntry>&, QString& error) override;
    bool getWordlistEntries(const WSymboliserCredentials&, const QUuid& wordlist,
                            const QString& word, bool includeCustomGraphics,
                            QList<WWordlistEntry>& entries, QString& error) override;
    bool getAllWordlistEntries(const WSymboliserCredentials&, const QUuid&, bool,
                               QList<WWordlistEntry>&, QString& error) override;
    bool getWordlistEntry(const WSymboliserCredentials&, const QUuid&, const QUuid&, bool,
                          WWordlistEntry&, QString& error) override;
    bool insertWordlistEntry(const WSymboliserCredentials&, const QUuid&, const WWordlistEntry&,
                             QString& error) override;
    bool updateWordlistEntry(const WSymboliserCredentials&, const QUuid&, const WWordlistEntry&,
                             QString& error) override;
    bool removeWordlistEntry(const WSymboliserCredentials&, const QUuid&, const QUuid&,
                             QString& error) override;

private:
    struct List
    {
        WWordlistInfo::Context context;
        QString name;
        QList<WWordlistEntry> entries;
    };
    static bool unsupported(QString& error);

    mutable QMutex m_mutex;
    QHash<QUuid, List> m_lists;
    QList<QPair<QString, QString>> m_asked;
};
