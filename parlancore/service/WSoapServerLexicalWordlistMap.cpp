/*
 * Keeps, for the whole process, the ids of the lexical wordlists filed by language. populate
 * enters an id both in the list of its language and in a flat set, so that hasWordlist needs no
 * language. The lookups return copies, which later changes do not touch. One mutex guards both
 * containers.
 */
#include "WSoapServerLexicalWordlistMap.h"

#include "WWordlistInfo.h"
#include "WWordlistInfoList.h"

#include <QDebug>
#include <QMutexLocker>

#include <algorithm>

WSoapServerLexicalWordlistMap& WSoapServerLexicalWordlistMap::instance()
{
    static WSoapServerLexicalWordlistMap map;
    return map;
}

void WSoapServerLexicalWordlistMap::populate(const WWordlistInfoList& wordlists)
{
    QMutexLocker lock(&m_mutex);
    for (const WWordlistInfo& info : wordlists) {
        if (info.context() != WWordlistInfo::Lexical)
            continue;
        const QStringList parts = info.name().split(QLatin1Char('/'));
        if (parts.size() < 3 || parts.at(1).compare(QLatin1String("ruv"), Qt::CaseInsensitive) != 0)
            continue;
        const WCml::Language language = WCml::stringToLanguage(parts.at(0));
        if (language == WCml::UNKNOWN || language == WCml::ALL)
            continue;
        QList<QUuid>& list = m_map[int(language)];
        // Repeated calls to populate add up: a known id keeps its first place, and ids missing
        // from a later list stay until clear.
        if (!list.contains(info.uuid()))
            list.append(info.uuid());
        m_ids.insert(info.uuid());
        qDebug().noquote() << "Found wordlist" << info.name() << "for language" << parts.at(0);
    }
}

QList<QUuid> WSoapServerLexicalWordlistMap::wordlists(WCml::Language language) const
{
    QMutexLocker lock(&m_mutex);
    return m_map.value(int(language));
}

QList<QUuid> WSoapServerLexicalWordlistMap::wordlistsFor(WCml::Language language, int symset) const
{
    if (symset != 0)
        return {};
    // wordlists locks the mutex itself; holding it here too would deadlock, as QMutex is not
    // recursive by default. Only the copy is reversed.
    QList<QUuid> found = wordlists(language);
    std::reverse(found.begin(), found.end());
    return found;
}

bool WSoapServerLexicalWordlistMap::hasWordlist(const QUuid& id) const
{
    QMutexLocker lock(&m_mutex);
    return m_ids.contains(id);
}

void WSoapServerLexicalWordlistMap::clear()
{
    QMutexLocker lock(&m_mutex);
    m_map.clear();
    m_ids.clear();
}
