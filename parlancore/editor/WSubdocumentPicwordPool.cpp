#include "WSubdocumentInternals.h"

#include "WParagraph.h"
#include "WPicword.h"

// The pool of picwords a change lets go while a region follows it, for the
// paragraphs the change makes to take again instead of making them anew.

namespace subdocument {

namespace {
// The pool open on this thread: scopes nest, each region's in its own.
thread_local PicwordPool* openPool = nullptr;
} // namespace

PicwordPool* PicwordPool::of(const WSubdocument* region)
{
    return openPool && openPool->m_region == region ? openPool : nullptr;
}

PicwordPool* PicwordPool::openFor(const WSubdocument* region)
{
    for (PicwordPool* pool = openPool; pool; pool = pool->m_outer)
        if (pool->m_region == region)
            return pool;
    return nullptr;
}

void PicwordPool::put(const QString& signature, WPicword* picword, qint64 symbols, bool textOnTop, bool showSymbols)
{
    if (!picword)
        return;
    // An unmade word is no word to show elsewhere.
    if (picword->unmade()) {
        delete picword;
        return;
    }
    // Out of its paragraph's ownership too: the paragraph may go before a
    // new one takes the picword.
    if (picword->parent())
        picword->reparent(nullptr);
    m_picwords.insert(signature, {picword, symbols, textOnTop, showSymbols});
}

void PicwordPool::takeParagraph(WParagraph& paragraph, const QStringList& signatures, const QList<qint64>& symbols)
{
    const int shown = int(paragraph.listPicwords().size());
    const QList<int> wordOf = wordOfEachPicword(paragraph);
    for (int k = shown - 1; k >= 0; --k) {
        WPicword* p = paragraph.takePicword(k);
        const int w = wordOf.at(k);
        if (p && p->partialCmapStartChar() < 0 && w >= 0 && w < signatures.size())
            put(signatures.at(w), p, symbols.value(w), paragraph.textOnTop(), paragraph.showSymbols());
        else
            delete p;
    }
    paragraph.clearPicwords();
}

WPicword* PicwordPool::take(const QString& signature, qint64 symbols, bool textOnTop, bool showSymbols,
                            qint64& madeWith)
{
    for (auto it = m_picwords.find(signature); it != m_picwords.end() && it.key() == signature; ++it) {
        const Entry e = it.value();
        if (e.textOnTop != textOnTop || e.showSymbols != showSymbols || (symbols >= 0 && e.symbols != symbols))
            continue;
        m_picwords.erase(it);
        madeWith = e.symbols;
        return e.picword;
    }
    return nullptr;
}

QList<WPicword*> PicwordPool::takeAll()
{
    QList<WPicword*> out;
    out.reserve(m_picwords.size());
    for (const Entry& e : std::as_const(m_picwords))
        out.append(e.picword);
    m_picwords.clear();
    return out;
}

void PicwordPool::takeFrom(PicwordPool& from)
{
    if (&from == this || from.m_picwords.isEmpty())
        return;
    for (auto it = from.m_picwords.cbegin(); it != from.m_picwords.cend(); ++it)
        m_picwords.insert(it.key(), it.value());
    from.m_picwords.clear();
    m_tookFromOthers = true;
}

PicwordPoolScope::PicwordPoolScope(const WSubdocument* region)
{
    // A scope inside one already open for the region adds to that pool.
    if (PicwordPool::of(region))
        return;
    m_pool.m_region = region;
    m_pool.m_outer = openPool;
    m_previous = openPool;
    openPool = &m_pool;
    m_open = true;
}

PicwordPoolScope::~PicwordPoolScope()
{
    if (!m_open)
        return;
    openPool = m_previous;
    for (const PicwordPool::Entry& e : std::as_const(m_pool.m_picwords))
        delete e.picword;
}

} // namespace subdocument
