/*
 * Tests and edits tag lists, and rewrites concept codes and candidate lists in place for the
 * language rules. Tags and words are compared whole and with case. setFirstTags builds on
 * replaceFirstConcept, and both reordering methods rely on isClass53, which looks only at the
 * start of the concept code.
 */
#include "private/WRuleTags.h"

#include "WCmlCC.h"
#include "WCmlCMap.h"

namespace {

bool isClass53(const WInternalSymboliser::Candidate& c)
{
    return c.second.conceptCode().startsWith(QLatin1String("53"));
}

} // namespace

// An empty list of wanted tags gives true here, but false in hasAny.
bool WRuleTags::hasAll(const QStringList& tags, std::initializer_list<const char*> wanted)
{
    for (const char* t : wanted) {
        if (!tags.contains(QLatin1String(t)))
            return false;
    }
    return true;
}

bool WRuleTags::hasAny(const QStringList& tags, std::initializer_list<const char*> wanted)
{
    for (const char* t : wanted) {
        if (tags.contains(QLatin1String(t)))
            return true;
    }
    return false;
}

bool WRuleTags::isOneOf(const QString& text, std::initializer_list<const char*> words)
{
    for (const char* w : words) {
        if (text == QLatin1String(w))
            return true;
    }
    return false;
}

bool WRuleTags::removeFirst(QStringList& tags, const QString& tag)
{
    const qsizetype at = tags.indexOf(tag);
    if (at < 0)
        return false;
    tags.removeAt(at);
    return true;
}

bool WRuleTags::replaceFirst(QStringList& tags, const QString& from, const QString& to)
{
    const qsizetype at = tags.indexOf(from);
    if (at < 0)
        return false;
    tags[at] = to;
    return true;
}

// A tag that occurs twice stays twice, as nothing is merged.
void WRuleTags::keepOnly(QStringList& tags, const QSet<QString>& set)
{
    QStringList kept;
    for (const QString& t : std::as_const(tags)) {
        if (set.contains(t))
            kept.append(t);
    }
    tags = kept;
}

void WRuleTags::replaceFirstConcept(WCmlCMap* map, const WCmlCC& cc)
{
    if (!map)
        return;
    // Inserting before removing lets an empty list work too: it ends with cc alone, while a, b
    // becomes cc, a, b and then cc, b.
    map->concepts().insert(0, cc);
    if (map->concepts().size() > 1)
        map->concepts().removeAt(1);
}

void WRuleTags::setFirstTags(WCmlCMap* map, const QStringList& tags)
{
    // The empty test matters because replaceFirstConcept would add a code to an empty map.
    if (!map || map->concepts().isEmpty())
        return;
    WCmlCC cc = map->concepts().at(0);
    cc.setTags(tags);
    replaceFirstConcept(map, cc);
}

// The list w, 53a, x, 53b, y gives moved x, y and rest w, 53a, 53b, so the result is x, y, w, 53a,
// 53b. Candidates ahead of the first "53" also end up behind the moved ones.
void WRuleTags::moveOthersBefore53(WInternalSymboliser::CandidateLists& lists)
{
    for (WInternalSymboliser::CandidateList& list : lists) {
        WInternalSymboliser::CandidateList moved;
        WInternalSymboliser::CandidateList rest;
        bool seen = false;
        for (const WInternalSymboliser::Candidate& c : std::as_const(list)) {
            if (isClass53(c)) {
                seen = true;
                rest.append(c);
            } else if (seen) {
                moved.append(c);
            } else {
                rest.append(c);
            }
        }
        if (!moved.isEmpty())
            list = moved + rest;
    }
}

void WRuleTags::moveFirst53ToFront(WInternalSymboliser::CandidateLists& lists)
{
    for (WInternalSymboliser::CandidateList& list : lists) {
        for (int i = 0; i < list.size(); ++i) {
            if (isClass53(list.at(i))) {
                // From x, 53a, 53b comes 53a, x, 53b; the break leaves later "53" candidates where
                // they are.
                if (i > 0)
                    list.move(i, 0);
                break;
            }
        }
    }
}
