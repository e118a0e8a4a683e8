#pragma once
#include <QHash>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QUuid>

#include "WCml.h"

class WWordlistInfoList;

// The lexical wordlists of each language that the symbolisation server adds
// to the requests it serves: a lexical wordlist whose name, split at "/",
// has at least three parts, "ruv" (any letter case) second and a language's
// name first, belongs to that language.
class WSoapServerLexicalWordlistMap
{
public:
    static WSoapServerLexicalWordlistMap& instance();

    void populate(const WWordlistInfoList& wordlists);
    QList<QUuid> wordlists(WCml::Language language) const;
    // The wordlists the service adds to a request in the language: those of
    // the suite's own symbol set (0) only, the most recently found first.
    QList<QUuid> wordlistsFor(WCml::Language language, int symset) const;
    // Whether populate has entered the wordlist, whatever its language.
    bool hasWordlist(const QUuid& id) const;
    void clear();

private:
    WSoapServerLexicalWordlistMap() = default;

    mutable QMutex m_mutex;
    QHash<int, QList<QUuid>> m_map;
    QSet<QUuid> m_ids;
};
