#include "WInternalSymboliser.h"

#include "WCmlAltList.h"
#include "WCmlCAlt.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlLink.h"
#include "WGenericCmlNodePtr.h"

#include <QVarLengthArray>

#include <algorithm>
#include <typeinfo>

// The sentence post-filter: a forward walk over the words of one finished
// sentence (also inside alternatives), handing each word to its language's
// word rule and removing singular readings where the plural is offered.
// Elements are addressed by index paths resolved from the sentence's list
// at every step, so rules may edit the sentence freely.

namespace {

// A generous bound on the steps of one walk: rules that keep inserting
// words in front of the walk cannot keep it going for ever.
constexpr int kMaxWalkSteps = 100000;

// Languages whose duplicate rule can offer a word twice. The others' rule
// never applies, so the walk does not copy every word for them: a copy of
// a word map costs more than the rest of the post-filter for that word.
// Keep in step with the duplicateCMap<Language> functions.
bool languageMayDuplicate(WCml::Language language)
{
    switch (int(language)) {
    case 1: case 2: case 3: case 4: case 19: case 22: // English
    case 6:  // French
    case 7:  // German
    case 12: // Danish
    case 13: // Dutch
    case 18: // Hungarian
    case 20: // Romanian
        return false;
    default:
        return true;
    }
}

// The exact class of a content element. None of these classes is derived
// from, so this answers what dynamic_cast would; the walk asks it several
// times for every word, and the type objects are compared by address first
// (a full comparison of their names only when the addresses differ from
// all three).
enum class WalkKind { Word, Alternatives, Link, Other };

WalkKind walkKind(const WCmlContentElement* element)
{
    const std::type_info& type = typeid(*element);
    if (&type == &typeid(WCmlCMap))
        return WalkKind::Word;
    if (&type == &typeid(WCmlAltList))
        return WalkKind::Alternatives;
    if (&type == &typeid(WCmlLink))
        return WalkKind::Link;
    if (type == typeid(WCmlCMap))
        return WalkKind::Word;
    if (type == typeid(WCmlAltList))
        return WalkKind::Alternatives;
    if (type == typeid(WCmlLink))
        return WalkKind::Link;
    return WalkKind::Other;
}

WCmlCMap* walkWord(WCmlContentElement* element)
{
    return element && walkKind(element) == WalkKind::Word ? static_cast<WCmlCMap*>(element) : nullptr;
}

WCmlAltList* walkAlternatives(WCmlContentElement* element)
{
    return element && walkKind(element) == WalkKind::Alternatives ? static_cast<WCmlAltList*>(element) : nullptr;
}

WCmlLink* walkLink(WCmlContentElement* element)
{
    return element && walkKind(element) == WalkKind::Link ? static_cast<WCmlLink*>(element) : nullptr;
}

// The element a path addresses, read from the path's first `size` steps
// without copying it: steps through a link name an element of the link,
// steps through a list of alternatives name the alternative and then an
// element of it. Null when the path leads nowhere or ends on an alternative.
WCmlContentElement* walkElementAt(WCmlContentElementList& list, const int* path, qsizetype size)
{
    if (size <= 0)
        return nullptr;
    WCmlContentElementList* current = &list;
    qsizetype at = 0;
    while (true) {
        const int index = path[at];
        if (index < 0 || index >= current->size())
            return nullptr;
        WCmlContentElement* element = current->at(index);
        ++at;
        if (at == size)
            return element;
        switch (walkKind(element)) {
        case WalkKind::Word:
            return nullptr;
        case WalkKind::Alternatives: {
            auto* alternatives = static_cast<WCmlAltList*>(element);
            const int alternative = path[at];
            if (alternative < 0 || alternative >= alternatives->alternatives().size())
                return nullptr;
            // Read through the stored alternative: indexing the list
            // for writing would mark the sentence changed at every step.
            current = &alternatives->alternatives().pointerAt(alternative)->elements();
            ++at;
            if (at == size)
                return nullptr;
            continue;
        }
        case WalkKind::Link:
            current = &static_cast<WCmlLink*>(element)->elements();
            continue;
        case WalkKind::Other:
            return nullptr;
        }
    }
}

// The list holding the element a path's first `size` steps address.
WCmlContentElementList* walkContainerAt(WCmlContentElementList& list, const int* path, qsizetype size)
{
    if (size <= 0)
        return nullptr;
    if (size == 1)
        return &list;
    if (WCmlContentElement* element = walkElementAt(list, path, size - 1)) {
        if (WCmlLink* link = walkLink(element))
            return &link->elements();
        return nullptr;
    }
    const int alternative = path[size - 2];
    WCmlAltList* alternatives = walkAlternatives(walkElementAt(list, path, size - 2));
    if (!alternatives || alternative < 0 || alternative >= alternatives->alternatives().size())
        return nullptr;
    return &alternatives->alternatives().pointerAt(alternative)->elements();
}

} // namespace

void WInternalSymboliser::postFilterSentence(WCml::Language language, WCmlCS& sentence)
{
    int state = 0;
    postFilterElementList(language, QList<int>(), sentence.elements(), &state, QStringList());
}

void WInternalSymboliser::postFilterElementList(WCml::Language language, const QList<int>& path,
                                                WCmlContentElementList& list, int* state,
                                                const QStringList& codesToRemove)
{
    QList<int> current;
    current.reserve(path.size() + 1);
    current << path << 0;
    // Paths into the alternatives of the element at `current`, built here
    // without a list of their own.
    QVarLengthArray<int, 16> inner;
    // The list the last step ended in: the next step's path differs only in
    // its last index and nothing has changed the sentence since, so it holds
    // the next element too.
    WCmlContentElementList* lastContainer = nullptr;
    bool lastContainerKnown = false;
    int steps = 0;
    while (true) {
        // A path addresses an element exactly when the list holding it has
        // an element at its last index.
        WCmlContentElementList* container = lastContainerKnown
            ? lastContainer
            : walkContainerAt(list, current.constData(), current.size());
        lastContainerKnown = false;
        const int index = current.last();
        WCmlContentElement* element =
            container && index >= 0 && index < container->size() ? container->at(index) : nullptr;
        if (!element)
            break;
        if (++steps > kMaxWalkSteps)
            break;
        // Asked before any rule runs: a rule may delete the element.
        const WalkKind kind = walkKind(element);
        const int countBefore = container ? container->size() : 0;

        if (kind == WalkKind::Word) {
            auto* word = static_cast<WCmlCMap*>(element);
            WCmlCMap* verdict = nullptr;
            bool removed = false;
            if (!codesToRemove.isEmpty() && !word->concepts().isEmpty()) {
                const WCmlCC& first = word->concepts().at(0);
                if (codesToRemove.contains(first.conceptCode())
                    && !first.tags().contains(QLatin1String("bpass"))) {
                    removeCMap(list, current);
                    removed = true;
                }
            }
            if (!removed) {
                // Idiom concepts keep only the tags their language's rules use.
                for (int c = 0; c < word->concepts().size(); ++c) {
                    if (word->concepts().at(c).pos() != QLatin1String("IDIOM"))
                        continue;
                    const QSet<QString>& active =
                        activeTagsForLanguage(word->concepts().at(c).language());
                    if (active.isEmpty())
                        continue;
                    QStringList tags = word->concepts().at(c).tags();
                    tags.removeIf([&active](const QString& t) { return !active.contains(t); });
                    if (tags != word->concepts().at(c).tags())
                        word->concepts()[c].setTags(tags);
                }
                // Only a language that may offer the word twice looks at it
                // after its rule, so only then is it guarded (a guard costs an
                // allocation for every word); the rule may delete it.
                const bool mayDuplicate = languageMayDuplicate(language);
                WCmlNodePtr<WCmlCMap> guard(mayDuplicate ? word : nullptr);
                const int result = cmapModified(current, list, word, &verdict, language, state);
                if (result != 1) {
                    if (mayDuplicate && guard) {
                        WCmlCMap copy(*word);
                        if (duplicateCMap(current, list, word, &copy, language, result))
                            insertCMap(list, current, &copy);
                    }
                } else if (!verdict) {
                    removeCMap(list, current);
                }
            }
        }

        // Nothing has run on a list of alternatives yet.
        if (kind == WalkKind::Alternatives) {
            WCmlNodePtr<WCmlAltList> alternatives(static_cast<WCmlAltList*>(element));
            // The first concept of every word in every alternative. Nothing
            // changes the sentence until the removals are worked out.
            QVarLengthArray<const WCmlCC*, 16> firsts;
            inner.clear();
            inner.append(current.constData(), current.size());
            inner.append(0);
            inner.append(0);
            for (int i = 0; i < alternatives->alternatives().size(); ++i) {
                inner[inner.size() - 2] = i;
                inner.last() = 0;
                while (WCmlContentElement* e = walkElementAt(list, inner.constData(), inner.size())) {
                    const WCmlCMap* w = walkWord(e);
                    if (w && !w->concepts().isEmpty())
                        firsts.append(&w->concepts().at(0));
                    ++inner.last();
                }
            }
            // A singular reading goes where its plural is offered too, by
            // the tags of the singular's last occurrence.
            QStringList removals;
            for (const WCmlCC* first : std::as_const(firsts)) {
                const QString code = first->conceptCode();
                if (!code.startsWith(QLatin1String("30")))
                    continue;
                const QString plural = QLatin1String("31") + code.right(15);
                const auto offered = std::find_if(firsts.cbegin(), firsts.cend(), [&plural](const WCmlCC* c) {
                    return c->conceptCode() == plural;
                });
                if (offered == firsts.cend())
                    continue;
                const WCmlCC* last = first;
                for (auto it = firsts.crbegin(); it != firsts.crend(); ++it) {
                    if ((*it)->conceptCode() == code) {
                        last = *it;
                        break;
                    }
                }
                if (shouldRemoveSingular(last->tags(), language))
                    removals << code;
            }
            bool survivorUnfiltered = false;
            QList<int> p;
            for (int i = 0; alternatives && i < alternatives->alternatives().size(); ++i) {
                const int before = alternatives->alternatives().size();
                p.reserve(current.size() + 2);
                p.clear();
                p.append(current);
                p << i;
                postFilterElementList(language, p, list, state, removals);
                // Dropping one of two readings puts the other in the list's
                // place; when it came after the dropped one it has not been
                // filtered yet.
                if (!alternatives)
                    survivorUnfiltered = before == 2 && i == 0;
                else if (alternatives->alternatives().size() < before)
                    i += alternatives->alternatives().size() - before;
            }
            if (survivorUnfiltered)
                continue;
        }

        container = walkContainerAt(list, current.constData(), current.size());
        lastContainer = container;
        lastContainerKnown = true;
        if (container) {
            current.last() += container->size() - countBefore;
            if (current.size() == 1)
                *state = 0;
        }
        current.last() += 1;
        if (current.last() < 0)
            current.last() = 0;
    }
}

int WInternalSymboliser::cmapModified(const QList<int>& path, WCmlContentElementList& list,
                                      WCmlCMap* word, WCmlCMap** verdict, WCml::Language language,
                                      int* state)
{
    switch (int(language)) {
    case 1: case 2: case 3: case 4: case 19: case 22:
        return cmapModifiedEnglish(path, list, word, verdict, state);
    case 5: return cmapModifiedFinnish(path, list, word, verdict, state);
    case 6: return cmapModifiedFrench(path, list, word, verdict, state);
    case 7: return cmapModifiedGerman(path, list, word, verdict, state);
    case 8: return cmapModifiedGreek(path, list, word, verdict, state);
    case 9: return cmapModifiedItalian(path, list, word, verdict, state);
    case 10: return cmapModifiedSpanish(path, list, word, verdict, state);
    case 11: return cmapModifiedSwedish(path, list, word, verdict, state);
    case 12: return cmapModifiedDanish(path, list, word, verdict, state);
    case 13: return cmapModifiedDutch(path, list, word, verdict, state);
    case 14: case 28: return cmapModifiedNorwegian(path, list, word, verdict, state);
    case 15: return cmapModifiedPortuguese(path, list, word, verdict, state);
    case 16: return cmapModifiedCzech(path, list, word, verdict, state);
    case 17: return cmapModifiedPolish(path, list, word, verdict, state);
    case 18: return cmapModifiedHungarian(path, list, word, verdict, state);
    case 20: return cmapModifiedRomanian(path, list, word, verdict, state);
    default: return 0;
    }
}

bool WInternalSymboliser::duplicateCMap(const QList<int>& path, WCmlContentElementList& list,
                                        WCmlCMap* word, WCmlCMap* copy, WCml::Language language,
                                        int code)
{
    switch (int(language)) {
    case 1: case 2: case 3: case 4: case 19: case 22:
        return duplicateCMapEnglish(path, list, word, copy, code);
    case 5: return duplicateCMapFinnish(path, list, word, copy, code);
    case 6: return duplicateCMapFrench(path, list, word, copy, code);
    case 7: return duplicateCMapGerman(path, list, word, copy, code);
    case 8: return duplicateCMapGreek(path, list, word, copy, code);
    case 9: return duplicateCMapItalian(path, list, word, copy, code);
    case 10: return duplicateCMapSpanish(path, list, word, copy, code);
    case 11: return duplicateCMapSwedish(path, list, word, copy, code);
    case 12: return duplicateCMapDanish(path, list, word, copy, code);
    case 13: return duplicateCMapDutch(path, list, word, copy, code);
    case 14: case 28: return duplicateCMapNorwegian(path, list, word, copy, code);
    case 15: return duplicateCMapPortuguese(path, list, word, copy, code);
    case 16: return duplicateCMapCzech(path, list, word, copy, code);
    case 17: return duplicateCMapPolish(path, list, word, copy, code);
    case 18: return duplicateCMapHungarian(path, list, word, copy, code);
    case 20: return duplicateCMapRomanian(path, list, word, copy, code);
    default: return false;
    }
}

WCmlContentElement* WInternalSymboliser::elementFromIndex(WCmlContentElementList& list,
                                                          const QList<int>& path) const
{
    return walkElementAt(list, path.constData(), path.size());
}

WCmlContentElement* WInternalSymboliser::getParentContentElement(WCmlContentElementList& list,
                                                                 const QList<int>& path) const
{
    if (path.size() <= 1)
        return nullptr;
    QList<int> shorter = path.mid(0, path.size() - 1);
    if (WCmlContentElement* parent = elementFromIndex(list, shorter))
        return parent;
    shorter.removeLast();
    WCmlContentElement* parent = elementFromIndex(list, shorter);
    return dynamic_cast<WCmlAltList*>(parent) ? parent : nullptr;
}

WCmlContentElementList* WInternalSymboliser::containerListForContentElement(
    WCmlContentElementList& list, const QList<int>& path) const
{
    return walkContainerAt(list, path.constData(), path.size());
}

void WInternalSymboliser::insertCMap(WCmlContentElementList& list, const QList<int>& path,
                                     WCmlCMap* word)
{
    if (!word || path.isEmpty())
        return;
    WCmlContentElementList* container = containerListForContentElement(list, path);
    if (!container)
        return;
    const int index = path.last();
    if (index < 0 || index >= container->size())
        return;
    auto* parent = dynamic_cast<WCmlAltList*>(getParentContentElement(list, path));
    if (container->size() > 1 || !parent) {
        // Wrap the word into a list of alternatives standing in its place.
        WCmlCAlt alternative;
        alternative.setWeight(0);
        alternative.setPreferred(false);
        alternative.elements().append(cmlCopyContentElement(*container->at(index)));
        auto* wrapper = new WCmlAltList;
        wrapper->alternatives().append(alternative);
        delete container->takeAt(index);
        container->insert(index, wrapper);
        parent = wrapper;
    }
    WCmlCAlt added;
    added.setPreferred(false);
    added.setWeight(parent->alternatives().size());
    added.elements().append(new WCmlCMap(*word));
    parent->alternatives().append(added);
}

void WInternalSymboliser::removeCMap(WCmlContentElementList& list, const QList<int>& path)
{
    WCmlContentElementList* container = containerListForContentElement(list, path);
    auto* word = dynamic_cast<WCmlCMap*>(elementFromIndex(list, path));
    if (!container || !word)
        return;
    WCmlCMap bare(*word);
    bare.setConcepts(WCmlChildObjectList<WCmlCC>());
    auto* parent = dynamic_cast<WCmlAltList*>(getParentContentElement(list, path));
    if (container->size() == 1 && parent && path.size() >= 3) {
        parent->alternatives().removeAt(path.at(path.size() - 2));
        if (parent->alternatives().size() > 1)
            return;
        const QList<int> outerPath = path.mid(0, path.size() - 2);
        WCmlContentElementList* outer = containerListForContentElement(list, outerPath);
        const int at = outerPath.last();
        if (!outer || at < 0 || at >= outer->size())
            return;
        if (parent->alternatives().isEmpty()
            || parent->preferredAlternative()->elements().isEmpty()) {
            delete outer->takeAt(at);
            outer->insert(at, new WCmlCMap(bare));
        } else {
            const WCmlContentElementList& content = parent->preferredAlternative()->elements();
            QList<WCmlContentElement*> copies;
            for (int i = 0; i < content.size(); ++i)
                copies << cmlCopyContentElement(*content.at(i));
            delete outer->takeAt(at);
            for (int i = 0; i < copies.size(); ++i)
                outer->insert(at + i, copies.at(i));
        }
        return;
    }
    const int at = path.last();
    delete container->takeAt(at);
    container->insert(at, new WCmlCMap(bare));
}

void WInternalSymboliser::adjacentSentenceCMap(const QList<int>& start, WCmlContentElementList& list,
                                               WCmlCMap** found, QList<int>& foundPath,
                                               int direction) const
{
    if (found)
        *found = nullptr;
    foundPath.clear();
    QList<int> path = start;
    WCmlContentElementList* container = containerListForContentElement(list, path);
    if (!container || path.isEmpty())
        return;
    for (int guard = 0; guard < 1000; ++guard) {
        const bool atBoundary = (direction < 0 && path.last() == 0)
            || (direction > 0 && path.last() >= container->size() - 1);
        if (!atBoundary) {
            path.last() += direction;
            while (true) {
                WCmlContentElement* element = elementFromIndex(list, path);
                if (auto* word = dynamic_cast<WCmlCMap*>(element)) {
                    if (found)
                        *found = word;
                    foundPath = path;
                    return;
                }
                if (auto* alternatives = dynamic_cast<WCmlAltList*>(element)) {
                    const int preferred = alternatives->preferredAlternativeIndex();
                    if (preferred < 0)
                        return;
                    const int size =
                        alternatives->alternatives().at(preferred).elements().size();
                    path << preferred << (direction < 0 ? size - 1 : 0);
                    continue;
                }
                if (auto* link = dynamic_cast<WCmlLink*>(element)) {
                    path << (direction < 0 ? link->elements().size() - 1 : 0);
                    continue;
                }
                return;
            }
        }
        if (path.size() == 1)
            return;
        path.removeLast();
        if (!elementFromIndex(list, path)) {
            path.removeLast();
            if (!dynamic_cast<WCmlAltList*>(elementFromIndex(list, path)))
                return;
        }
        container = containerListForContentElement(list, path);
        if (!container)
            return;
    }
}
