#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QUuid>

#include "WWordlistEntry.h"
#include "WWordlistInfo.h"
#include "WWordlistInfoList.h"

// The wordlist choice of one environment: the wordlists of each context that
// is not global (global contexts are kept by the list keeper and shared by
// every environment), and the environment's own custom entries, mirrored into
// a private Evanescent wordlist of the application's store that lives as long
// as the last copy of this store. Lives on the GUI thread.
class WLocalWordlistStore : public QObject
{
    Q_OBJECT
public:
    explicit WLocalWordlistStore(QObject* parent = nullptr, const QUuid& defaultWordlist = QUuid());
    WLocalWordlistStore(const WLocalWordlistStore& other, QObject* parent);
    ~WLocalWordlistStore() override;

    QList<QUuid> getWordlists(WWordlistInfo::Context context) const;
    QList<QUuid> getAllWordlists() const;
    void setWordlists(WWordlistInfo::Context context, const QList<QUuid>& wordlists);
    void addWordlist(WWordlistInfo::Context context, const QUuid& wordlist);
    void removeWordlist(WWordlistInfo::Context context, const QUuid& wordlist);

    const QList<WWordlistEntry>& customWordlist() const { return m_customWordlist; }
    // Adds the entry unless one with the same word and symbols is there;
    // older entries of the word are renumbered to sort after it.
    void addCustomWordlistEntry(const WWordlistEntry& entry);
    void removeCustomWordlistEntry(const WWordlistEntry& entry);
    void setCustomWordlist(const QList<WWordlistEntry>& entries);
    void clearCustomWordlistEntries();

    QUuid evanescentWordlistId() const { return m_evanescentWordlistId; }
    bool showingSexEdSymbols() const { return m_showingSexEdSymbols; }
    void setShowingSexEdSymbols(bool showing) { m_showingSexEdSymbols = showing; }

    // The user's own setting (value "allowRestrictedSymbols" under "/user"):
    // whether restricted symbols may be shown at all. A document or
    // environment that asks for them shows them only when this allows it.
    // Without the setting, the program's locale decides as for new stores;
    // a program without settings keeps the choice for its run.
    static bool userAllowsRestrictedSymbols();
    static void setUserAllowsRestrictedSymbols(bool allowed);

private slots:
    void onWordlistEnumerate(const WWordlistInfoList& wordlists, int userData, bool success, const QString& error);

private:
    QHash<WWordlistInfo::Context, QList<QUuid>> m_wordlists;
    bool m_showingSexEdSymbols;
    QUuid m_defaultWordlist;
    QUuid m_evanescentWordlistId;
    int* m_evanescentShares;
    QList<WWordlistEntry> m_customWordlist;
};
