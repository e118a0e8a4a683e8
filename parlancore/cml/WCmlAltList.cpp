/*
 * Picks, flattens, compares and transfers the competing readings of a stretch of text. The text
 * and both pointer accessors rest on one index search, so they agree on which reading stands for
 * the list. Flattening recurses through lists nested inside readings and builds a new list,
 * leaving this one unchanged. Reading from XML or a stream can recurse in the same way, so a
 * nesting guard is taken before a level is read.
 */
#include "WCmlAltList.h"

#include "WCmlStreamReader.h"
#include "WCmlStreamWriter.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "WCmlStream.h"

const char *WCmlAltList::sClassName = "WCmlAltList";

WCmlAltList::WCmlAltList()
    : m_alternatives(this)
{
}

// Runs the default constructor first, so that the child list is tied to this object and not to the
// source before the readings are copied in.
WCmlAltList::WCmlAltList(const WCmlAltList &other)
    : WCmlAltList()
{
    *this = other;
}

WCmlAltList &WCmlAltList::operator=(const WCmlAltList &other)
{
    if (this == &other)
        return *this;
    m_alternatives = other.m_alternatives;
    copyNode(other);
    return *this;
}

bool WCmlAltList::operator==(const WCmlAltList &other) const
{
    return m_alternatives == other.m_alternatives && compareId(&other);
}

// Lets a list be compared through its base type: for an element of another kind the cast gives
// null and the result is unequal.
bool WCmlAltList::operator==(const WCmlContentElement &other) const
{
    const WCmlAltList *typed = dynamic_cast<const WCmlAltList *>(&other);
    return typed && *this == *typed;
}

QString WCmlAltList::text() const
{
    const WCmlCAlt *alt = preferredAlternative();
    return alt ? alt->text() : QString();
}

// With weights of zero or more, a flagged reading wins, the last one if several are flagged.
// Without a flag the smallest weight below 65536 wins, and the strict comparison keeps the first
// of equals: weights 2, 0, 0 give index 1. An empty list gives -1.
int WCmlAltList::preferredAlternativeIndex() const
{
    int best = -1;
    int threshold = 65536;
    for (int i = 0; i < m_alternatives.size(); ++i) {
        const WCmlCAlt &alt = m_alternatives.at(i);
        if (alt.preferred()) {
            best = i;
            // Shuts out unflagged readings of weight -1 or more for the rest of the scan.
            threshold = -1;
        }
        if (alt.weight() < threshold) {
            threshold = alt.weight();
            best = i;
        }
    }
    return best;
}

const WCmlCAlt *WCmlAltList::preferredAlternative() const
{
    const int index = preferredAlternativeIndex();
    return index < 0 ? nullptr : m_alternatives.pointerAt(index);
}

WCmlCAlt *WCmlAltList::preferredAlternative()
{
    const int index = preferredAlternativeIndex();
    return index < 0 ? nullptr : &m_alternatives[index];
}

// Makes one plain reading per combination: a reading that holds two nested lists of 2 and 3 plain
// readings becomes 6 rows. The summed weights only serve the sort and are replaced by ranks
// counted from 0.
WCmlAltList WCmlAltList::flattenedAlternatives() const
{
    std::vector<std::unique_ptr<WCmlCAlt>> result;
    for (const WCmlCAlt *a : m_alternatives) {
        std::vector<std::unique_ptr<WCmlCAlt>> rows;
        rows.push_back(std::make_unique<WCmlCAlt>());
        rows.front()->setPreferred(a->preferred());
        // Keeps the outer weight dominant as long as the nested ranks add up to less than 100:
        // outer weight 1 with nested rank 2 gives 102, outer weight 0 with the same rank gives 2.
        rows.front()->setWeight(a->weight() * 100);
        for (const WCmlContentElement *e : a->elements()) {
            const WCmlAltList *nested = dynamic_cast<const WCmlAltList *>(e);
            if (!nested) {
                for (auto &row : rows)
                    row->elements().append(cmlCopyContentElement(*e));
                continue;
            }
            // The recursive result has no lists left inside its readings and its weights are ranks
            // from 0, so its elements can be appended as they are.
            const WCmlAltList s = nested->flattenedAlternatives();
            // When m is 0 the copying and merging loops do not run, so an empty nested list leaves
            // the rows as they were.
            const int m = s.alternatives().size();
            const int n = int(rows.size());
            // Row j*n+k becomes a copy of row k as it stood before.
            for (int i = 0; i < n * (m - 1); ++i)
                rows.push_back(std::make_unique<WCmlCAlt>(*rows[i]));
            bool anyPreferred = false;
            for (const WCmlCAlt *alt : s.alternatives())
                anyPreferred = anyPreferred || alt->preferred();
            // With n = 2 rows and m = 3 nested readings, rows 0 and 1 take reading 0, rows 2 and 3
            // take reading 1, and rows 4 and 5 take reading 2.
            for (int j = 0; j < m; ++j) {
                const WCmlCAlt &sj = s.alternatives().at(j);
                for (int k = 0; k < n; ++k) {
                    WCmlCAlt &row = *rows[j * n + k];
                    row.setWeight(row.weight() + sj.weight());
                    // The copies inherit the flag, so it is taken off the rows that did not get
                    // the nested list's own choice: the flagged reading or, where none is flagged,
                    // the one of rank 0.
                    if (row.preferred()
                        && ((anyPreferred && !sj.preferred()) || (!anyPreferred && sj.weight() != 0)))
                        row.setPreferred(false);
                    for (const WCmlContentElement *element : sj.elements())
                        row.elements().append(cmlCopyContentElement(*element));
                }
            }
        }
        for (auto &row : rows)
            result.push_back(std::move(row));
    }
    // Stable, so that readings of equal weight keep their document order.
    std::stable_sort(result.begin(), result.end(),
                     [](const std::unique_ptr<WCmlCAlt> &a, const std::unique_ptr<WCmlCAlt> &b) {
                         return a->weight() < b->weight();
                     });
    WCmlAltList flattened;
    for (size_t i = 0; i < result.size(); ++i) {
        result[i]->setWeight(int(i));
        // The row's ownership passes from the smart pointer to the list.
        flattened.m_alternatives.appendPointer(result[i].release());
    }
    return flattened;
}

QList<QList<unsigned int>> WCmlAltList::alternativeHashes() const
{
    QList<QList<unsigned int>> hashes;
    for (const WCmlCAlt *alt : m_alternatives)
        hashes.append(alt->alternativeHash());
    return hashes;
}

bool WCmlAltList::toXml(QDomElement &element) const
{
    QDomDocument doc = element.ownerDocument();
    for (const WCmlCAlt *alt : m_alternatives) {
        QDomElement child = doc.createElement(QStringLiteral("calt"));
        alt->toXml(child);
        element.appendChild(child);
    }
    return true;
}

bool WCmlAltList::fromXml(const QDomElement &element)
{
    // A reading may contain another list, so this function can be re-entered through the elements;
    // a refused guard ends the descent before anything is added.
    WCmlStream::NestingGuard guard;
    if (!guard.ok())
        return false;
    for (QDomElement child = element.firstChildElement(QStringLiteral("calt")); !child.isNull();
         child = child.nextSiblingElement(QStringLiteral("calt"))) {
        WCmlCAlt *alt = new WCmlCAlt;
        alt->fromXml(child);
        m_alternatives.appendPointer(alt);
    }
    return true;
}

// Only the type is compared, since the readings are nodes of their own that getChildNodes() hands
// out.
bool WCmlAltList::localCompare(const WCmlNode *other, bool) const
{
    return dynamic_cast<const WCmlAltList *>(other) != nullptr;
}

void WCmlAltList::getChildNodes(WCmlNodeListConstReference &children) const
{
    children.clear();
    for (const WCmlCAlt *alt : m_alternatives)
        children.append(alt);
}

void WCmlAltList::regenChildIds(bool force)
{
    for (WCmlCAlt *alt : m_alternatives)
        alt->regenIds(force);
}

namespace {
// One template serves both stream types, so the layout cannot drift apart between them.
template <class S>
S &writeForm(S &stream, const WCmlAltList &list)
{
    return stream << list.alternatives();
}
} // namespace

QDataStream &operator<<(QDataStream &stream, const WCmlAltList &list)
{
    return writeForm(stream, list);
}

WCmlStreamWriter &operator<<(WCmlStreamWriter &stream, const WCmlAltList &list)
{
    return writeForm(stream, list);
}

namespace {
template <class S>
S &readForm(S &stream, WCmlAltList &list)
{
    // When the guard refuses, the list keeps its contents and nothing more is read here.
    WCmlStream::NestingGuard guard(stream);
    if (!guard.ok())
        return stream;
    return stream >> list.alternatives();
}
} // namespace

QDataStream &operator>>(QDataStream &stream, WCmlAltList &list)
{
    return readForm(stream, list);
}

WCmlStreamReader &operator>>(WCmlStreamReader &stream, WCmlAltList &list)
{
    return readForm(stream, list);
}
