#include "WSubdocument.h"
#include "WSubdocumentInternals.h"

#include "WCml.h"
#include "WDocumentCmlStore.h"
#include "WDocumentReconstructor.h"
#include "WDocumentSynchroniser.h"
#include "WDrawableBufferCache.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WServiceRegistry.h"
#include "WText.h"

// The paragraphs a range's deletion lets go whole, kept with the step for
// its undo: making a page's words again cost that undo a hundred times what
// the deletion cost.

using namespace subdocument;

namespace {
// A deletion of most of a long document lets the words past these go as
// before: kept, they would hold their memory as long as the step stays on
// the stack.
constexpr int kKeptWordsAtMost = 8192;

// Words alone, no pictures, no view of another paragraph.
bool wordsOnly(const WParagraph& p)
{
    return p.listWrapables().isEmpty() && !p.viewSource();
}

// What a paragraph shows of its layout besides its words: a kept one is
// taken back only where it shows as the one just made in its place would.
bool sameLayout(const WParagraph& a, const WParagraph& b)
{
    return a.wordWrap() == b.wordWrap() && a.align() == b.align() && a.textOnTop() == b.textOnTop()
        && a.showSymbols() == b.showSymbols() && a.leftIndent() == b.leftIndent()
        && a.horzLeading() == b.horzLeading() && a.vertLeading() == b.vertLeading()
        && a.graphicAlign() == b.graphicAlign() && a.tabColumns() == b.tabColumns() && a.bullet() == b.bullet()
        && a.indent() == b.indent();
}
} // namespace

struct WSubdocument::KeptWords
{
    struct Entry
    {
        QPointer<WParagraph> paragraph;
        // The region that showed it, and its words' keys there.
        QPointer<WSubdocument> from;
        QList<PicwordKey> keys;
        // Its place in the document before the deletion.
        int index = -1;
    };
    QPointer<WSubdocument> master;
    // The region the undo puts the paragraphs back in: each of its
    // paragraphs then takes back its own layout, whichever object it is.
    QPointer<WSubdocument> restoring;
    // Out of every view, hidden, telling nobody: every kept paragraph is
    // its child until taken back.
    QPointer<WParagraph> holder;
    QList<Entry> entries;
    int words = 0;

    KeptWords() = default;
    KeptWords(const KeptWords&) = delete;
    KeptWords& operator=(const KeptWords&) = delete;
    ~KeptWords() { letGo(); }

    // What is still kept goes, a few words a turn; a master already gone
    // deleted it with itself.
    void letGo()
    {
        QList<QPointer<WParagraph>> paragraphs;
        for (const Entry& e : std::as_const(entries))
            if (e.paragraph)
                paragraphs.append(e.paragraph);
        entries.clear();
        words = 0;
        WParagraph* held = holder.data();
        holder = nullptr;
        if (!held)
            return;
        if (master)
            master->letKeptHolderGo(held, paragraphs);
        else
            delete held;
    }
};

std::shared_ptr<WSubdocument::KeptWords> WSubdocument::keepWordsLetGo(const std::function<void()>& change)
{
    WSubdocument* master = m_pageBody ? masterBody() : this;
    if (!master) {
        change();
        return nullptr;
    }
    auto kept = std::make_shared<KeptWords>();
    kept->master = master;
    const std::shared_ptr<KeptWords> outer = std::exchange(master->m_keeping, kept);
    change();
    master->m_keeping = outer;
    if (kept->entries.isEmpty())
        return nullptr;
    // Only the newest deletion keeps its words: an older one's undo makes
    // them again, as every undo did.
    if (const std::shared_ptr<KeptWords> older = master->m_newestKept.lock(); older && older != kept)
        older->letGo();
    master->m_newestKept = kept;
    return kept;
}

void WSubdocument::offerKeptWords(const std::shared_ptr<KeptWords>& kept)
{
    if (kept)
        kept->restoring = this;
    if (WSubdocument* master = m_pageBody ? masterBody() : this)
        master->m_offeredWords = kept;
}

int WSubdocument::wordsKeptForUndo() const
{
    const WSubdocument* master = m_pageBody ? masterBody() : this;
    if (!master)
        return 0;
    const std::shared_ptr<KeptWords> newest = master->m_newestKept.lock();
    const std::shared_ptr<KeptWords> offered = master->m_offeredWords.lock();
    return (newest ? newest->words : 0) + (offered && offered != newest ? offered->words : 0);
}

bool WSubdocument::keepForUndo(WParagraph& paragraph, int index, int wasAt)
{
    WSubdocument* master = m_pageBody ? masterBody() : this;
    KeptWords* kept = master ? master->m_keeping.get() : nullptr;
    if (!kept)
        return false;
    // Whole words only, one picword each, keyed as they are shown.
    const QList<PicwordKey>& keys = keysAt(index);
    const QList<QPointer<WPicword>>& words = paragraph.listPicwords();
    if (words.isEmpty() || keys.size() != words.size() || kept->words + words.size() > kKeptWordsAtMost)
        return false;
    for (const QPointer<WPicword>& w : words)
        if (!w || w->unmade() || w->partialCmapStartChar() >= 0)
            return false;
    if (!kept->holder) {
        auto* holder = new WParagraph(nullptr);
        holder->blockSignals(true);
        holder->holdForWidgetOf(*master);
        // Nothing kept is found by its identifier while it is out of view.
        holder->withdrawIdentifiers();
        kept->holder = holder;
        master->m_keptHolders.append(holder);
    }
    paragraph.reparent(kept->holder);
    kept->entries.append({&paragraph, this, keys, wasAt});
    kept->words += int(words.size());
    return true;
}

bool WSubdocument::takeKeptParagraph(int index, KeyPlan& plan, WParagraph*& paragraph)
{
    WSubdocument* master = m_pageBody ? masterBody() : this;
    const std::shared_ptr<KeptWords> kept = master ? master->m_offeredWords.lock() : nullptr;
    const WDocumentCmlStore* store = cmlStore();
    // Only a paragraph with no words yet: just made, or holding the empty
    // picword of a paragraph put back in two steps (see restoreParagraphs).
    if (!kept || kept->entries.isEmpty() || !store || !paragraph || plan.keys.isEmpty() || isStandIn(paragraph)
        || paragraph->listPicwords().size() > 1 || !keysAt(index).isEmpty())
        return false;
    const WCml& cml = store->cml();
    for (qsizetype e = 0; e < kept->entries.size(); ++e) {
        const KeptWords::Entry& entry = kept->entries.at(e);
        WParagraph* held = entry.paragraph;
        if (entry.index != index || !held || entry.keys.size() != plan.keys.size()
            || held->listPicwords().size() != plan.keys.size() || !wordsOnly(*held) || !wordsOnly(*paragraph)
            || (kept->restoring != this && !sameLayout(*held, *paragraph)))
            continue;
        bool same = true;
        for (qsizetype k = 0; same && k < plan.keys.size(); ++k)
            same = entry.keys.at(k).signature == plan.keys.at(k).signature;
        // The symbols each word has now: those it was made with, or it is
        // made again (symbols came for it since).
        for (qsizetype k = 0; same && k < plan.keys.size(); ++k)
            same = entry.keys.at(k).symbols
                   == (plan.bareAt.value(k) ? 0 : knownSymbols(plan.keys.at(k).path, cml));
        if (!same)
            continue;
        const KeptWords::Entry taken = kept->entries.takeAt(e);
        kept->words -= int(plan.keys.size());
        WParagraph* replaced = paragraph;
        held->reparent(this);
        m_paragraphs[index] = held;
        if (m_synchroniser) {
            WDocumentReconstructor* flow = m_synchroniser->reconstructor();
            connect(held, &WParagraph::modified, flow, &WDocumentReconstructor::paragraphModified,
                    Qt::UniqueConnection);
            flow->paragraphTakenOver(held, taken.from, replaced);
        }
        // Just made, with no words: it goes at the next turn, as one a
        // paragraph taken over from a page replaces.
        holdParagraphUntilNextTurn(*replaced);
        if (held->wordsPending())
            held->setWordsPending(false);
        // Each word is linked to its node as the undo put it back, and its
        // runs lose their buffers: they were painted highlighted.
        WDrawableBufferCache* const cache = WServiceRegistry::get<WDrawableBufferCache>();
        const QList<QPointer<WPicword>>& words = held->listPicwords();
        for (qsizetype k = 0; k < plan.keys.size(); ++k) {
            plan.keys[k].symbols = taken.keys.at(k).symbols;
            WPicword* w = words.at(k);
            linkPicword(w, plan.keys.at(k).path);
            if (w && cache)
                for (const QPointer<WText>& run : w->listTexts())
                    if (run)
                        cache->destroy(run);
        }
        m_keys[index] = plan.keys;
        if (m_synchroniser)
            m_synchroniser->reconstructor()->markParagraphModified(held);
        paragraph = held;
        return true;
    }
    return false;
}

void WSubdocument::letKeptHolderGo(WParagraph* holder, const QList<QPointer<WParagraph>>& paragraphs)
{
    m_keptHolders.removeAll(holder);
    // The holder before the paragraphs it holds: those go first, from the
    // end of the list.
    m_wordsDying.append(holder);
    m_wordsDying.append(paragraphs);
    deleteMoreWordsNextTurn();
}
