#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>

#include "WCml.h"
#include "WConcept.h"
#include "WSymboliserParseOptions.h"
#include "WSymboliserWordlistOptions.h"
#include "WWordlistInfo.h"
#include "WWordlistInfoList.h"

class WLocalWordlistStore;
class parlancore;

// The one object per program that says which wordlists a symbolisation
// consults: it keeps the wordlists of the contexts shared by every
// environment ("global" contexts), picks the lexical wordlists of the current
// symbol set and language from the store's wordlists, and builds the wordlist
// and parse options of each request.
class WListKeeper : public QObject
{
    Q_OBJECT
    friend class WStartupAssembly; // makes the one instance

public:
    // The instance created at start-up.
    static WListKeeper* mgr();

    ~WListKeeper() override;

    virtual WLocalWordlistStore* currentWordlistStore() const;
    virtual QList<QUuid> globalWordlists(WWordlistInfo::Context context) const;
    virtual void setGlobalWordlists(WWordlistInfo::Context context, const QList<QUuid>& wordlists);

    void setLanguage(WCml::Language language);
    QString language() const { return m_language; }
    QString symsetTag() const { return m_symsetTag; }
    WSymboliserParseOptions parseOptions() const;
    // The wordlists of the given store (else of the current environment's),
    // in the order Lexical, ThirdParty, Topic, Temp, User, Evanescent.
    WSymboliserWordlistOptions wordlistOptions(const WLocalWordlistStore* store = nullptr) const;
    bool isGlobalContext(WWordlistInfo::Context context) const;
    void setGlobalContext(WWordlistInfo::Context context, bool global);

public slots:
    // Asks the store for every wordlist; the lexical wordlists change when
    // the answer arrives.
    void changeLexicalWordlist(WConcept::Symset symset, WCml::Language language);
    void removeLexicalWordlist(WConcept::Symset symset, WCml::Language language);
    void addLexicalWordlist(WConcept::Symset symset, WCml::Language language);

private slots:
    void receiveWordlistData(const WWordlistInfoList& wordlists, int userData, bool success, const QString& error);

protected:
    explicit WListKeeper(QObject* parent = nullptr);

private:
    QHash<WWordlistInfo::Context, QList<QUuid>> m_globalWordlists;
    QList<WWordlistInfo::Context> m_globalContexts;
    QString m_language;
    QString m_symsetTag;

    static WListKeeper* s_instance;
};
