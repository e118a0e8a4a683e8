#include "WSubdocument.h"
#include "WCmlSentenceWords.h"
#include "WSubdocumentInternals.h"

#include "WCml.h"
#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlParser.h"
#include "WCursorKeeper.h"
#include "WDocumentCmlStore.h"
#include "WDocumentReconstructor.h"
#include "WDocumentSynchroniser.h"
#include "WDrawableFactory.h"
#include "WDrawableServices.h"
#include "WSpeechManager.h"
#include "WServiceRegistry.h"
#include "WParagraph.h"
#include "WXmlSerializer.h"
#include "WPicword.h"
#include "WText.h"

#include <QDomElement>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <charconv>
#include <memory>
#include <utility>

namespace {

WDrawable* createWSubdocument(QObject* parent)
{
    return new WSubdocument(parent, nullptr, false);
}
const bool registeredWSubdocument =
    WDrawableFactory::instance().registerDrawable(QStringLiteral("WSubdocument"), createWSubdocument);

} // namespace

namespace subdocument {

WCmlCP* cmlParagraph(const WCml& cml, int p)
{
    if (p < 0 || p >= cml.body().elements().size())
        return nullptr;
    return dynamic_cast<WCmlCP*>(cml.body().elements().at(p));
}

// The content list that holds the word of a path: a sentence's, or an
// alternative's for a word inside an alternative list.
WCmlContentElementList* containerOf(const WCml& cml, const QList<int>& path)
{
    WCmlCP* cp = cmlParagraph(cml, path.value(0, -1));
    if (!cp || path.size() < 3 || path.at(1) < 0 || path.at(1) >= cp->sentences().size())
        return nullptr;
    auto& sentence = const_cast<WCmlCS&>(cp->sentences().at(path.at(1)));
    if (path.size() == 3)
        return &sentence.elements();
    if (path.size() != 5 || path.at(2) >= sentence.elements().size())
        return nullptr;
    auto* list = dynamic_cast<WCmlAltList*>(sentence.elements().at(path.at(2)));
    if (!list || path.at(3) < 0 || path.at(3) >= list->alternatives().size())
        return nullptr;
    // Found without marking the list changed: a change made through what
    // is returned tells its nodes' holders itself, and finding a word to
    // read (each key of a paragraph's words) leaves its sentence's hashes.
    return &list->alternatives().pointerAt(path.at(3))->elements();
}

WCmlCMap* wordAt(const WCml& cml, const QList<int>& path)
{
    WCmlContentElementList* list = containerOf(cml, path);
    const int i = path.value(path.size() - 1, -1);
    if (!list || i < 0 || i >= list->size())
        return nullptr;
    return dynamic_cast<WCmlCMap*>(list->at(i));
}

WCmlCS* sentenceAt(const WCml& cml, int p, int s)
{
    WCmlCP* cp = cmlParagraph(cml, p);
    if (!cp || s < 0 || s >= cp->sentences().size())
        return nullptr;
    return &const_cast<WCmlCS&>(cp->sentences().at(s));
}

// The words a paragraph shows, in order, with their paths.
QList<QList<int>> wordPaths(const WCml& cml, int p)
{
    QList<QList<int>> out;
    const WCmlCP* cp = cmlParagraph(cml, p);
    if (!cp)
        return out;
    for (int s = 0; s < cp->sentences().size(); ++s)
        appendSentenceWordPaths(cml, p, s, out);
    return out;
}

void appendSentenceWordPaths(const WCml& cml, int p, int s, QList<QList<int>>& out)
{
    const WCmlCS* sentence = sentenceAt(cml, p, s);
    if (!sentence)
        return;
    forEachSentenceWord(*sentence, p, s,
                        [&out](const WCmlCMap&, std::initializer_list<int> path) { out.append(QList<int>(path)); });
}

// The words of an alternative list's chosen reading, copied, in order.
QList<WCmlContentElement*> chosenWords(const WCmlAltList& list)
{
    QList<WCmlContentElement*> out;
    const int a = qMax(0, list.preferredAlternativeIndex());
    if (a < list.alternatives().size())
        for (const WCmlContentElement* e : list.alternatives().at(a).elements())
            out.append(cmlCopyContentElement(*e));
    return out;
}

// Puts the words of the chosen reading of the alternative list at the
// path in the list's place; returns how many more elements the sentence has.
int dissolveList(const WCml& cml, const QList<int>& path)
{
    WCmlCS* sentence = sentenceAt(cml, path.at(0), path.at(1));
    auto* list = sentence ? dynamic_cast<WCmlAltList*>(sentence->elements().at(path.at(2))) : nullptr;
    if (!list)
        return 0;
    const QList<WCmlContentElement*> words = chosenWords(*list);
    delete sentence->elements().takeAt(path.at(2));
    for (int i = 0; i < words.size(); ++i)
        sentence->elements().insert(path.at(2) + i, words.at(i));
    return int(words.size()) - 1;
}

// Where each sentence of paragraph p starts in the store's flat list of
// elements (the order of its formatting layer): counted once for a
// paragraph, so finding an element's record costs nothing per word.
QList<int> sentenceStarts(const WCml& cml, int p, int flat)
{
    QList<int> starts;
    const WCmlBodyElementList& body = cml.body().elements();
    if (p < 0 || p >= body.size())
        return starts;
    if (const auto* cp = dynamic_cast<const WCmlCP*>(body.at(p)))
        for (int s = 0; s < cp->sentences().size(); ++s) {
            starts.append(flat);
            flat += int(cp->sentences().at(s).elements().size());
        }
    return starts;
}

int elementCount(const WCml& cml, int p)
{
    const WCmlBodyElementList& body = cml.body().elements();
    int n = 0;
    if (p >= 0 && p < body.size())
        if (const auto* cp = dynamic_cast<const WCmlCP*>(body.at(p)))
            for (int s = 0; s < cp->sentences().size(); ++s)
                n += int(cp->sentences().at(s).elements().size());
    return n;
}

// The flat index of the element that shows a word path of the paragraph
// whose sentence starts these are; -1 when the path leads nowhere.
int flatIndexIn(const WCml& cml, const QList<int>& starts, const QList<int>& path)
{
    if (path.size() < 3 || path.at(1) < 0 || path.at(1) >= starts.size())
        return -1;
    const WCmlCS* sentence = sentenceAt(cml, path.at(0), path.at(1));
    if (!sentence || path.at(2) < 0 || path.at(2) >= sentence->elements().size())
        return -1;
    return starts.at(path.at(1)) + path.at(2);
}

WSpeechManager* speechManager()
{
    return WServiceRegistry::get<WSpeechManager>();
}

WCmlCMap* emptyWord()
{
    auto* word = new WCmlCMap;
    word->setText(QString());
    return word;
}

void copyParagraphLayout(const WParagraph& from, WParagraph& to)
{
    to.setHorzLeading(from.horzLeadingFromBase(), true);
    to.setVertLeading(from.vertLeadingFromBase(), true);
    to.setTabColumns(from.tabColumns());
    to.setTextOnTop(from.textOnTop());
    to.setAlign(from.align());
    to.setIndent(from.indent());
    to.setBullet(from.bullet());
}

// A paragraph's layout and its pictures, as it saves them; empty for none.
// The hanging indent is left out: layout works it out from the first word,
// and works it out again for a paragraph that comes back, so it is no part
// of what an undo step keeps and compares.
QString paragraphLayoutXml(const WParagraph* paragraph)
{
    if (!paragraph)
        return QString();
    WXmlSerializer s;
    paragraph->saveLayoutData(s);
    return s.toString();
}

// Fills an empty working parser for an edit that stays inside paragraph p:
// that paragraph is copied, every other body element is an empty stand-in
// that keeps the numbering. A keystroke then costs the size of its
// paragraph, not of the document. The parser's node table is not kept up
// to date, so such a copy is only addressed by paths, and only a commit
// limited to paragraph p may take it (a wider one would empty the rest).
void copyParagraphInto(WCmlParser& local, const WCml& from, int p)
{
    copyParagraphsInto(local, from, p, 1);
}

// The same for an edit that stays inside sentence s of paragraph p, which
// only a commit limited to that sentence may take: the paragraph's other
// sentences are empty stand-ins too (the commit's merge compares only the
// sentence), so a key in a long paragraph costs its sentence. A place that
// is no sentence of a paragraph copies the whole paragraph.
void copySentenceInto(WCmlParser& local, const WCml& from, int p, int s)
{
    const WCmlCP* source = cmlParagraph(from, p);
    if (!source || s < 0 || s >= source->sentences().size()) {
        copyParagraphInto(local, from, p);
        return;
    }
    copyParagraphsInto(local, from, p, 0);
    auto* cp = new WCmlCP;
    cp->setLanguage(source->language());
    for (int i = 0; i < source->sentences().size(); ++i)
        cp->sentences().append(i == s ? source->sentences().at(i) : WCmlCS());
    WCmlBodyElementList& target = const_cast<WCml&>(local.cml()).body().elements();
    delete target.takeAt(p);
    target.insert(p, cp);
}

bool isLastWord(const WCml& cml, int p, const QList<int>& path)
{
    const WCmlCP* cp = cmlParagraph(cml, p);
    if (!cp || path.size() < 3)
        return false;
    // From the paragraph's end: sentences after the word's are mostly few
    // and short, and the word's own is the last looked at.
    for (int s = int(cp->sentences().size()) - 1; s >= path.at(1); --s) {
        QList<QList<int>> words;
        appendSentenceWordPaths(cml, p, s, words);
        if (!words.isEmpty())
            return words.last() == path;
    }
    return false;
}

// The same for an edit of the `count` paragraphs from `first`, which a
// commit of those paragraphs takes (see commitParagraphs).
void copyParagraphsInto(WCmlParser& local, const WCml& from, int first, int count)
{
    const WCmlBodyElementList& source = from.body().elements();
    WCmlBodyElementList& target = const_cast<WCml&>(local.cml()).body().elements();
    target.clear();
    for (int i = 0; i < source.size(); ++i)
        target.append(i >= first && i < first + count ? cmlCopyBodyElement(*source.at(i)) : new WCmlCP);
}

// The same, with empty stand-ins in place of the first `lead` sentences of
// paragraph `first` and the last `tail` of paragraph first + count - 1:
// sentences an edit leaves as they are, which a commit of the paragraphs
// takes from the document itself (see commitParagraphs), so a Return or a
// join in a long paragraph copies the sentences around it alone. Such a
// commit reads nothing after the paragraphs it takes: the copy ends with
// them. `alone`: it starts with them too, at its index 0 (for a commit
// that reads nothing before them either).
void copyParagraphsLeaving(WCmlParser& local, const WCml& from, int first, int count, int lead, int tail, bool alone)
{
    const WCmlBodyElementList& source = from.body().elements();
    WCmlBodyElementList& target = const_cast<WCml&>(local.cml()).body().elements();
    target.clear();
    const int last = first + count - 1;
    for (int i = alone ? qMax(0, first) : 0; i <= last && i < source.size(); ++i) {
        if (i < first) {
            target.append(new WCmlCP);
            continue;
        }
        const auto* cp = dynamic_cast<const WCmlCP*>(source.at(i));
        const int begin = i == first ? qMax(0, lead) : 0;
        const int end = cp ? int(cp->sentences().size()) - (i == last ? qMax(0, tail) : 0) : 0;
        if (!cp || (begin == 0 && end == cp->sentences().size())) {
            target.append(cmlCopyBodyElement(*source.at(i)));
            continue;
        }
        WCmlCP* part = cp->copyOfSentences(0, 0);
        for (int s = 0; s < cp->sentences().size(); ++s)
            part->sentences().append(s >= begin && s < end ? cp->sentences().at(s) : WCmlCS());
        target.append(part);
    }
}

// The words of every reading of an alternative list that carry the same
// text as word `w` of reading `a`, each with the offset that matches
// `offset` in that word: a letter typed into one reading goes into all.
QList<QPair<WCmlCMap*, int>> sameTextPositions(WCmlAltList& list, int a, int w, int offset)
{
    QList<QPair<WCmlCMap*, int>> out;
    if (a < 0 || a >= list.alternatives().size())
        return out;
    // The offset within the reading's whole text (words joined by spaces).
    int total = offset;
    const WCmlContentElementList& own = list.alternatives().at(a).elements();
    for (int i = 0; i < w && i < own.size(); ++i)
        if (const auto* word = dynamic_cast<const WCmlCMap*>(own.at(i)))
            total += int(word->text().size()) + 1;
    for (int r = 0; r < list.alternatives().size(); ++r) {
        WCmlContentElementList& words = list.alternatives()[r].elements();
        int remaining = total;
        for (int i = 0; i < words.size(); ++i) {
            auto* word = dynamic_cast<WCmlCMap*>(words.at(i));
            if (!word)
                continue;
            if (word->text().size() >= remaining) {
                out.append(qMakePair(word, remaining));
                break;
            }
            remaining -= int(word->text().size()) + 1;
        }
    }
    return out;
}

// The word being typed: typing at the end of a paragraph leaves the word
// there open, and it shows no symbols until a space, a return or a sentence
// mark finishes it, or the cursor leaves it. A paragraph's last word that
// got there otherwise (read from a file, pasted with its words, typed and
// then left) is finished. There is one text cursor, so one word at most is
// being typed; it is known by its document and paragraph.
struct TypedWord
{
    QPointer<WDocumentSynchroniser> document;
    int paragraph = -1;
    QPointer<WCursorKeeper> watched;
    QMetaObject::Connection watch;
    bool checkQueued = false;
};

TypedWord& typedWord()
{
    static TypedWord word;
    return word;
}

bool typedInParagraph(const WDocumentSynchroniser* document, int paragraph)
{
    const TypedWord& t = typedWord();
    return document && t.document == document && t.paragraph == paragraph;
}

// Forgets the word without drawing it again (its paragraph is about to be
// made again anyway).
void forgetTypedWord()
{
    TypedWord& t = typedWord();
    QObject::disconnect(t.watch);
    t.watch = QMetaObject::Connection();
    t.document = nullptr;
    t.paragraph = -1;
    t.checkQueued = false;
}

// Every view of the document shows the paragraph again, with or without
// the symbols of its last word.
void redrawParagraph(WDocumentSynchroniser* document, int paragraph)
{
    if (!document || paragraph < 0)
        return;
    QList<WAbstractSubdocument*> views = document->views();
    if (WAbstractSubdocument* master = document->masterSubdocument(); master && !views.contains(master))
        views.append(master);
    for (WAbstractSubdocument* view : std::as_const(views))
        if (auto* subdocument = qobject_cast<WSubdocument*>(view))
            subdocument->syncParagraphContained(paragraph, true);
}

// The word is finished: every view of its document shows its symbols.
void finishTypedWord()
{
    const QPointer<WDocumentSynchroniser> document = typedWord().document;
    const int paragraph = typedWord().paragraph;
    forgetTypedWord();
    redrawParagraph(document, paragraph);
}

// After the cursor moved (and whatever moved it is done): still in the
// word being typed, or it left it.
void checkTypedWord()
{
    TypedWord& t = typedWord();
    t.checkQueued = false;
    if (!t.document)
        return forgetTypedWord();
    const WCursorPosition& cursor = WCursorKeeper::current()->cursorPosition();
    const auto* view = qobject_cast<const WSubdocument*>(cursor.subdocument());
    if (cursor.isValid() && view && view->synchroniser() == t.document && t.document->cmlStore()) {
        const QList<QList<int>> paths = wordPaths(t.document->cmlStore()->cml(), t.paragraph);
        if (!paths.isEmpty() && view->wordPath(cursor.paraIndex(), cursor.picwordIndex()) == paths.last())
            return;
    }
    finishTypedWord();
}

// A letter went into (or out of) the last word of the paragraph.
void holdTypedWord(WDocumentSynchroniser* document, int paragraph)
{
    TypedWord& t = typedWord();
    WCursorKeeper* keeper = WCursorKeeper::current();
    if (typedInParagraph(document, paragraph) && t.watched == keeper && t.watch)
        return;
    if (t.document && !typedInParagraph(document, paragraph))
        finishTypedWord();
    t.document = document;
    t.paragraph = paragraph;
    QObject::disconnect(t.watch);
    t.checkQueued = false;
    t.watched = keeper;
    t.watch = QObject::connect(keeper, &WCursorKeeper::cursorMoved, keeper, [keeper] {
        if (typedWord().checkQueued)
            return;
        typedWord().checkQueued = true;
        QMetaObject::invokeMethod(keeper, &checkTypedWord, Qt::QueuedConnection);
    });
}

const WDocumentSynchroniser* typedWordDocument()
{
    return typedWord().document;
}

} // namespace subdocument

using namespace subdocument;

WSubdocument::WSubdocument(QObject* parent, WDocumentSynchroniser* synchroniser, bool master, bool pageBody)
    : WAbstractSubdocument(parent)
{
    Q_UNUSED(registeredWSubdocument);
    setSelectable(false);
    setClickable(true);
    setDoubleClickable(true);
    setDragable(true);
    const bool own = synchroniser == nullptr;
    if (own) {
        synchroniser = new WDocumentSynchroniser(WDocumentSynchroniser::FlowViews, master ? this : nullptr);
        synchroniser->cmlStore()->initialiseEmptyCml();
    }
    m_synchroniser = synchroniser;
    setTabColumnsDirect(WDrawableServices::current().defaultTabColumns());
    // The paragraph spacing levels are the user's (written with the
    // built-in ones on the first run).
    readDefaults();
    synchroniser->addSubdocument(this);
    WDocumentCmlStore* store = synchroniser->cmlStore();
    // Only what a merge changed is made again: a merge limited to one
    // paragraph (typing, a symbolisation answer) rebuilds that paragraph.
    connect(store, &WCmlParser::mergeComplete, this, [this] {
        if (m_committing || m_readingWords)
            return;
        const WDocumentCmlStore* cml = cmlStore();
        syncParagraphContained(cml ? cml->mergedParagraph() : -1, false);
    });
    connect(store, &WDocumentCmlStore::symbolsLoaded, this, [this](int p) {
        // Symbols for a paragraph whose words wait off the page change
        // nothing shown: its words take them from the store when made.
        const WParagraph* paragraph = m_paragraphs.value(p);
        if (paragraph && paragraph->wordsPending() && inStepWithStore() && leavesWordsPending(p))
            return;
        // A page whose words were dropped is laid out again with the new
        // symbols when they may change its words' sizes.
        droppedPageSymbolsLoaded(p);
        syncParagraphContained(p, true);
    });
    // The runs under the highlight (the one left and the one made) paint
    // it into their own pictures: those go, and each is drawn again where
    // it is shown. Nothing else of the region changes, so the rest of it
    // (and every page that shows no part of the range) is left alone.
    connect(synchroniser, &WDocumentSynchroniser::highlightChanged, this,
            [this](const WDocumentRange& range) { invalidateDocumentRange(range); });
    // A page's body keeps a place for each of the master's paragraphs, in
    // step with the master's: paragraphs added or removed go where the
    // master put them, so those with words keep them. Only the places of
    // the paragraphs it shows hold paragraphs of its own (see standIn).
    m_pageBody = pageBody && !own && !master && masterBody();
    if (m_pageBody) {
        WSubdocument* first = masterBody();
        connect(first, &WSubdocument::masterParagraphsCreated, this,
                [this](int index, int count) { followMasterParagraphs(index, count, true); });
        connect(first, &WSubdocument::masterParagraphsDeleted, this,
                [this](int index, int count) { followMasterParagraphs(index, count, false); });
        // The paragraphs at its page's edges are woken by the page maker,
        // for the one page that holds the cursor (wakePageEdges).
    }
    syncWithStore();
}

WSubdocument* WSubdocument::masterBody() const
{
    auto* master = m_synchroniser ? qobject_cast<WSubdocument*>(m_synchroniser->masterSubdocument()) : nullptr;
    return master != this ? master : nullptr;
}

WSubdocument* WSubdocument::pageRegion(const WAbstractSubdocument* region) const
{
    auto* other = qobject_cast<WSubdocument*>(const_cast<WAbstractSubdocument*>(region));
    if (!other || other == this || !m_synchroniser || other->m_synchroniser != m_synchroniser)
        return nullptr;
    return m_pageBody || other->m_pageBody ? other : nullptr;
}

bool WSubdocument::rangeEditInProgress() const
{
    const WSubdocument* master = masterBody();
    return (master ? master : this)->m_rangeEdits > 0;
}

bool WSubdocument::isDormant(int index) const
{
    const WParagraph* paragraph = m_paragraphs.value(index);
    return m_pageBody && paragraph && paragraph->listPicwords().isEmpty() && masterBody();
}

WParagraph* WSubdocument::standIn()
{
    // One for the whole body: a paragraph object for each of a long
    // document's paragraphs in every page's body cost memory and time
    // with the square of the page count.
    if (!m_standIn) {
        m_standIn = new WParagraph(this);
        m_standIn->setVisible(false);
        m_paragraphs.setCommon(m_standIn);
    }
    return m_standIn;
}

bool WSubdocument::isStandIn(const WParagraph* paragraph) const
{
    return paragraph && paragraph == m_standIn.data();
}

WParagraph* WSubdocument::makeParagraphAt(int index)
{
    WParagraph* paragraph = m_paragraphs.value(index);
    if (!isStandIn(paragraph))
        return paragraph;
    paragraph = newParagraph();
    // Hidden until a page layout shows it.
    paragraph->setVisible(false);
    m_paragraphs[index] = paragraph;
    return paragraph;
}

void WSubdocument::dropParagraphAt(int index)
{
    WParagraph* paragraph = m_paragraphs.takeAt(index).data();
    if (!isStandIn(paragraph))
        deleteParagraph(paragraph);
}

void WSubdocument::deleteParagraph(WParagraph* paragraph)
{
    if (!paragraph)
        return;
    // Its place is damaged once, as a whole: hidden first, none of its
    // words, text runs and pictures asks for its own as it goes, and
    // nothing hears of each word's change on the way (the words of a
    // range over pages are thousands of drawables).
    if (paragraph->visible())
        paragraph->setVisible(false);
    paragraph->blockSignals(true);
    delete paragraph;
}

bool WSubdocument::letWordsGoLater(WParagraph* paragraph)
{
    if (!paragraph || isStandIn(paragraph) || paragraph->wordsPending())
        return false;
    const int n = int(paragraph->listPicwords().size());
    if (n == 0)
        return false;
    // Its place is damaged once, as a whole, while its words are in it.
    if (paragraph->visible())
        paragraph->setVisible(false);
    WParagraph& holder = holderOfWordsGoingLater();
    return paragraph->movePicwordsTo(0, n, holder, int(holder.listPicwords().size()));
}

bool WSubdocument::letParagraphGoLater(int index, int wasAt)
{
    WParagraph* paragraph = m_paragraphs.value(index).data();
    // Pictures, words shared with another view and the cursor's paragraph
    // go the usual way.
    if (!paragraph || isStandIn(paragraph) || paragraph->wordsPending() || paragraph->listPicwords().isEmpty()
        || !paragraph->listWrapables().isEmpty() || paragraph->parent() != this)
        return false;
    if (const WCursorKeeper* keeper = WCursorKeeper::current();
        keeper && keeper->cursorPosition().subdocument() == this && keeper->cursorPosition().paraIndex() == wasAt)
        return false;
    // Its place is damaged once, as a whole; nothing hears of it again.
    if (m_synchroniser)
        disconnect(paragraph, &WParagraph::modified, m_synchroniser->reconstructor(),
                   &WDocumentReconstructor::paragraphModified);
    if (paragraph->visible())
        paragraph->setVisible(false);
    // Its words' ties to the store go now; their identifiers with the
    // holder's (sealWordsGoingLater).
    for (const QPointer<WPicword>& w : paragraph->listPicwords())
        if (w && w->cmapIndex().parser())
            w->untieCmapIndex();
    if (!keepForUndo(*paragraph, index, wasAt))
        holdParagraphUntilNextTurn(*paragraph);
    m_paragraphs[index] = nullptr;
    // The page it showed finds it gone, as it would a paragraph deleted: a
    // page whose first paragraph went gives its words to the page that
    // shows them now (takeWordsFromPages).
    if (!m_wordsDropped)
        for (QPointer<WParagraph>& shown : m_shownPage.paragraphs)
            if (shown == paragraph)
                shown = nullptr;
    return true;
}

void WSubdocument::holdParagraphUntilNextTurn(WParagraph& paragraph)
{
    paragraph.reparent(&holderOfWordsGoingLater());
    m_paragraphsGoingLater.append(&paragraph);
}

WParagraph& WSubdocument::holderOfWordsGoingLater()
{
    if (!m_wordsGoingLater) {
        // Out of every view: no parent, hidden, telling nobody. It names
        // the region's widget, so that the paragraphs and words it takes
        // keep naming it too: taking them walks none of their drawables.
        auto* holder = new WParagraph(nullptr);
        holder->blockSignals(true);
        holder->holdForWidgetOf(*this);
        m_wordsGoingLater = holder;
        if (m_picwordsGoingLater.isEmpty())
            QTimer::singleShot(0, this, [this] { startDeletingWordsGoingLater(); });
    }
    return *m_wordsGoingLater;
}

void WSubdocument::letPicwordsGoLater(const QList<WPicword*>& picwords)
{
    if (picwords.isEmpty())
        return;
    if (!m_wordsGoingLater && m_picwordsGoingLater.isEmpty())
        QTimer::singleShot(0, this, [this] { startDeletingWordsGoingLater(); });
    for (WPicword* w : picwords) {
        if (!w)
            continue;
        if (w->parent())
            w->reparent(nullptr);
        if (w->cmapIndex().parser())
            w->untieCmapIndex();
        w->withdrawIdentifiers();
        m_picwordsGoingLater.append(w);
    }
}

void WSubdocument::sealWordsGoingLater()
{
    WParagraph* holder = m_wordsGoingLater;
    if (!holder)
        return;
    // Nothing the store does reaches them any more (an undo puts their
    // nodes back), and an identifier of theirs names what is made with it
    // from now on.
    for (const QPointer<WPicword>& w : holder->listPicwords())
        if (w && w->cmapIndex().parser())
            w->untieCmapIndex();
    holder->withdrawIdentifiers();
}

void WSubdocument::letMadeWordsGo(WParagraph* paragraph)
{
    if (!paragraph || paragraph->wordsPending())
        return;
    // (Hidden by the move: a paragraph still shown lets its words go as
    // they are, so that nothing of it is damaged twice.) A save or a look
    // over every paragraph lets each one's words go within one turn: held
    // until the next, those of every page would be held at once, so past a
    // few pages' worth they are deleted straight away.
    constexpr qsizetype kHeldAtMost = 4096;
    const qsizetype held = m_wordsGoingLater ? m_wordsGoingLater->listPicwords().size() : 0;
    if (!paragraph->visible() && !paragraph->listPicwords().isEmpty()
        && held + paragraph->listPicwords().size() <= kHeldAtMost && letWordsGoLater(paragraph))
        sealWordsGoingLater();
    for (int k = int(paragraph->listPicwords().size()) - 1; k >= 0; --k)
        delete paragraph->takePicword(k);
    paragraph->clearPicwords();
    paragraph->setWordsPending(true);
}

void WSubdocument::showNothingUntilLaidOut(WParagraph* paragraph)
{
    if (paragraph->visible())
        paragraph->setVisible(false);
    letMadeWordsGo(paragraph);
}

int WSubdocument::wordsHeldUntilNextTurn() const
{
    return int((m_wordsGoingLater ? m_wordsGoingLater->listPicwords().size() : 0) + m_picwordsGoingLater.size());
}

qsizetype WSubdocument::keyRoom() const
{
    qsizetype room = 0;
    for (const QList<PicwordKey>& keys : m_keys)
        room += keys.capacity();
    return room;
}

int WSubdocument::wordsBeingDeleted() const
{
    qsizetype n = m_picwordsDying.size();
    for (const QPointer<WParagraph>& p : m_wordsDying)
        if (p)
            n += p->listPicwords().size();
    return int(n);
}

void WSubdocument::startDeletingWordsGoingLater()
{
    // One region deletes them for every page of the document, so that a
    // turn takes the few milliseconds once, not once for each page.
    if (WSubdocument* master = m_pageBody ? masterBody() : nullptr) {
        master->adoptWordsGoingLater(*this);
        return;
    }
    // The holder after the paragraphs it holds: those go first, from the
    // end of the list.
    if (WParagraph* holder = std::exchange(m_wordsGoingLater, nullptr))
        m_wordsDying.append(holder);
    m_wordsDying.append(std::exchange(m_paragraphsGoingLater, {}));
    m_picwordsDying.append(std::exchange(m_picwordsGoingLater, {}));
    if (!m_deletingScheduled)
        deleteSomeWordsGoingLater();
}

void WSubdocument::deleteSomeWordsGoingLater()
{
    m_deletingScheduled = false;
    // A few milliseconds a turn, a few words at a time from the end of
    // each paragraph (no walk of its list): a key pressed meanwhile waits
    // for no more than that, however many words a range let go.
    constexpr qint64 kTurnNs = 3'000'000;
    constexpr int kWordsAtOnce = 16;
    QElapsedTimer turn;
    turn.start();
    while (turn.nsecsElapsed() < kTurnNs) {
        if (!m_picwordsDying.isEmpty()) {
            for (int k = 0; k < kWordsAtOnce && !m_picwordsDying.isEmpty(); ++k)
                delete m_picwordsDying.takeLast().data();
            continue;
        }
        if (m_wordsDying.isEmpty())
            break;
        WParagraph* paragraph = m_wordsDying.constLast();
        if (!paragraph) {
            m_wordsDying.removeLast();
            continue;
        }
        // Nothing hears of its words going.
        paragraph->blockSignals(true);
        if (const int n = int(paragraph->listPicwords().size()); n > 0) {
            for (int k = n - 1; k >= 0 && k >= n - kWordsAtOnce; --k)
                paragraph->removePicword(k);
            continue;
        }
        m_wordsDying.removeLast();
        delete paragraph;
    }
    deleteMoreWordsNextTurn();
}

void WSubdocument::deleteMoreWordsNextTurn()
{
    if ((!m_wordsDying.isEmpty() || !m_picwordsDying.isEmpty()) && !m_deletingScheduled) {
        m_deletingScheduled = true;
        QTimer::singleShot(0, this, [this] { deleteSomeWordsGoingLater(); });
    }
}

void WSubdocument::adoptWordsGoingLater(WSubdocument& other)
{
    // Each holder still before the paragraphs it holds.
    if (WParagraph* holder = std::exchange(other.m_wordsGoingLater, nullptr))
        m_wordsDying.append(holder);
    m_wordsDying.append(std::exchange(other.m_paragraphsGoingLater, {}));
    m_wordsDying.append(std::exchange(other.m_wordsDying, {}));
    m_picwordsDying.append(std::exchange(other.m_picwordsGoingLater, {}));
    m_picwordsDying.append(std::exchange(other.m_picwordsDying, {}));
    deleteMoreWordsNextTurn();
}

void WSubdocument::deleteWordsGoingLater()
{
    delete m_wordsGoingLater.data();
    m_wordsGoingLater = nullptr;
    m_paragraphsGoingLater.clear();
    const QList<QPointer<WPicword>> picwords = std::exchange(m_picwordsGoingLater, {});
    for (const QPointer<WPicword>& w : picwords)
        delete w.data();
    for (qsizetype k = m_wordsDying.size() - 1; k >= 0; --k)
        delete m_wordsDying.at(k).data();
    m_wordsDying.clear();
    for (const QPointer<WPicword>& w : std::exchange(m_picwordsDying, {}))
        delete w.data();
}

void WSubdocument::wakeParagraph(int index)
{
    WParagraph* paragraph = m_paragraphs.value(index);
    const bool pending = paragraph && paragraph->wordsPending();
    if (!pending && !isDormant(index))
        return;
    if (pending)
        paragraph->setWordsPending(false);
    makeParagraphAt(index);
    // Making one paragraph's words may look at another's (made in turn).
    const bool waking = m_waking;
    m_waking = true;
    rebuildParagraph(index, false);
    m_waking = waking;
}

bool WSubdocument::takeWordsFromPages(int index)
{
    // Text taken out before a later page's paragraphs brings them onto this
    // page (a range deleted over pages): the body of the page that showed
    // them holds their picwords, which it would delete at its next layout
    // while this region made them again, a long paragraph's worth of words
    // in one key. Called as a region lays out its own page, for a paragraph
    // it shows from its start: a body that shows the paragraph from its
    // start then shows a page that is no longer there. One that goes on
    // from the middle of it keeps showing it, and keeps its words. The
    // master takes for a paragraph whose words it left pending, a page's
    // body for one it does not hold (its stand-in), and only from the body
    // of another page, never from the master's own page.
    WParagraph* paragraph = m_paragraphs.value(index);
    if (!m_synchroniser || !paragraph || !inStepWithStore())
        return false;
    if (m_pageBody ? !isStandIn(paragraph) : !paragraph->wordsPending())
        return false;
    for (WAbstractSubdocument* view : m_synchroniser->views()) {
        auto* body = qobject_cast<WSubdocument*>(view);
        if (!body || body == this || !body->m_pageBody || body->m_wordsDropped || body->cursorHere()
            || !body->inStepWithStore())
            continue;
        WParagraph* held = body->m_paragraphs.value(index);
        if (!held || body->isStandIn(held) || held->wordsPending() || !held->listWrapables().isEmpty())
            continue;
        const ShownPage& page = body->m_shownPage;
        if (!page.paragraphs.isEmpty() && page.paragraphs.first() == held && page.startPicword > 0)
            continue;
        // A page's body takes only from a page whose first paragraph went
        // (the range deleted its start): pages next to each other whose
        // layouts both reach a paragraph at their edge would otherwise
        // take its words from each other in turn, the one that had them
        // showing nothing until laid out again.
        if (m_pageBody && (page.paragraphs.isEmpty() || page.paragraphs.first()))
            continue;
        // Whole words only, one picword each, keyed as they are shown.
        const QList<PicwordKey>& keys = body->keysAt(index);
        const int n = int(held->listPicwords().size());
        if (n == 0 || keys.size() != n)
            continue;
        bool whole = true;
        for (const QPointer<WPicword>& w : held->listPicwords())
            whole = whole && w && w->partialCmapStartChar() < 0 && !w->unmade();
        if (!whole)
            continue;
        WParagraph* taking = m_pageBody ? makeParagraphAt(index) : paragraph;
        if (held->textOnTop() != taking->textOnTop() || held->showSymbols() != taking->showSymbols())
            continue;
        if (takeParagraphOver(*body, index, *held, *taking)) {
            taking = held;
        } else {
            taking->setWordsPending(false);
            if (!held->movePicwordsTo(0, n, *taking, 0)) {
                if (!m_pageBody)
                    taking->setWordsPending(true);
                continue;
            }
            m_keys[index] = keys;
            // The page's body lets go of its paragraph as of one off its page.
            body->releaseParagraph(index);
        }
        // Linked as this region's own. Their keys stay the same: the body
        // made them from the same store at the same change, and they are
        // not made again.
        const bool waking = m_waking;
        m_waking = true;
        m_keysTakenFor = index;
        rebuildParagraph(index, false);
        m_keysTakenFor = -1;
        m_waking = waking;
        markWordsHandedOver(taking);
        return true;
    }
    return false;
}

bool WSubdocument::takeParagraphOver(WSubdocument& body, int index, WParagraph& held, WParagraph& replaced)
{
    // The paragraph object itself comes over, its words in it, laid out
    // at the same width as this page lays it out: moved one by one, each
    // of a long paragraph's words left its place and took a new one (a
    // thousand for a range that brings a long paragraph onto the first
    // page), and the layout found none of the lines it had. It comes only
    // where it shows as the one it replaces would: the same layout, not
    // the view of another paragraph, nothing in it but words.
    // (What a paragraph saves of its layout, read as it is: written out
    // twice, each take cost more than its reparenting.)
    const auto sameLayout = [](const WParagraph& a, const WParagraph& b) {
        return a.wordWrap() == b.wordWrap() && a.align() == b.align() && a.textOnTop() == b.textOnTop()
            && a.leftIndent() == b.leftIndent() && a.horzLeading() == b.horzLeading()
            && a.vertLeading() == b.vertLeading() && a.graphicAlign() == b.graphicAlign()
            && a.tabColumns() == b.tabColumns() && a.bullet() == b.bullet() && a.indent() == b.indent()
            && a.listWrapables().isEmpty() && b.listWrapables().isEmpty();
    };
    if (held.parent() != &body || held.viewSource() || !held.sentenceElements().isEmpty() || replaced.viewSource()
        || (!replaced.wordsPending() && !replaced.listPicwords().isEmpty()) || !sameLayout(held, replaced))
        return false;
    // The page it left shows nothing there until laid out again.
    if (held.visible())
        held.setVisible(false);
    m_keys[index] = body.keysAt(index);
    body.m_paragraphs.replace(index, body.standIn());
    body.m_keys.replace(index, {});
    // Its page finds it gone, as a paragraph deleted.
    for (QPointer<WParagraph>& shown : body.m_shownPage.paragraphs)
        if (shown == &held)
            shown = nullptr;
    held.reparent(this);
    m_paragraphs[index] = &held;
    if (m_synchroniser)
        m_synchroniser->reconstructor()->paragraphTakenOver(&held, &body, &replaced);
    // Empty and hidden, it goes at the next turn with the words let go.
    holdParagraphUntilNextTurn(replaced);
    return true;
}

void WSubdocument::makePendingWords(WParagraph* paragraph)
{
    const int index = paraIndex(paragraph);
    if (index < 0)
        return;
    paragraph->setWordsPending(true);
    wakeParagraph(index);
    m_wordsLookedAt = true;
}

void WSubdocument::releaseWordsOffPage()
{
    m_wordsLookedAt = false;
    // The paragraph after the page keeps its words, as at a layout.
    const ShownPage& page = m_shownPage;
    const int next = page.overflowParagraph < 0 ? -1 : page.overflowParagraph + (page.overflowPicword > 0 ? 1 : 0);
    for (int i = 0; i < m_paragraphs.size(); ++i)
        if (i != next)
            releaseParagraph(i);
}

void WSubdocument::makeWordsOf(int index) const
{
    if (const WParagraph* paragraph = m_paragraphs.value(index); paragraph && paragraph->wordsPending())
        paragraph->listPicwords();
}

bool WSubdocument::leavesWordsPending(int index) const
{
    if (m_waking || m_pageBody || displayMode() != PageDisplay || !isMaster()
        || (rangeEditInProgress() && !m_rangeInOneStep))
        return false;
    const WParagraph* paragraph = m_paragraphs.value(index);
    if (!paragraph)
        return false;
    for (const QPointer<WParagraph>& shown : m_shownPage.paragraphs)
        if (shown == paragraph)
            return false;
    const WCursorPosition& cursor = WCursorKeeper::current()->cursorPosition();
    return !(cursor.subdocument() == this && cursor.paraIndex() == index);
}

void WSubdocument::releaseParagraph(int index)
{
    WParagraph* paragraph = m_paragraphs.value(index);
    if (!paragraph || isStandIn(paragraph) || paragraph->wordsPending()
        || (paragraph->listPicwords().isEmpty() && !m_pageBody) || (!m_pageBody && !leavesWordsPending(index)))
        return;
    const bool master = !m_pageBody;
    // The cursor's paragraph keeps its words until the cursor has gone to
    // the page that shows it.
    const WCursorPosition& cursor = WCursorKeeper::current()->cursorPosition();
    if (cursor.subdocument() == this && cursor.paraIndex() == index)
        return;
    // A page's body lets go of the paragraph itself, its words with it: its
    // place holds the stand-in again.
    if (!master) {
        m_paragraphs.replace(index, standIn());
        // Its room goes too: a body that showed most of a long document's
        // paragraphs in turn would hold room for all their keys.
        m_keys.replace(index, {});
        // Hidden by the layout letting it go, its words go in one block at
        // the next turn (letMadeWordsGo), not one by one inside the edit
        // that pushed it off the page.
        if (!paragraph->visible())
            letMadeWordsGo(paragraph);
        deleteParagraph(paragraph);
        return;
    }
    // The master keeps the words' keys: its paragraphs stand for the
    // document's, whether their words are made or not.
    letMadeWordsGo(paragraph);
}

bool WSubdocument::cursorHere() const
{
    return WCursorKeeper::current()->cursorPosition().subdocument() == this;
}

void WSubdocument::wakePageEdges()
{
    if (!showsAPage() || !cursorHere())
        return;
    const ShownPage& page = m_shownPage;
    if (!m_pageBody) {
        // The first page's body: the paragraph after its page, left
        // pending by its layout while the cursor is here (see
        // reconstructPage), while the page is still as laid out.
        const int next = page.overflowParagraph < 0 ? -1 : page.overflowParagraph + (page.overflowPicword > 0 ? 1 : 0);
        WParagraph* after = m_paragraphs.value(next);
        if (after && after->wordsPending() && page.startParagraph == 0
            && m_paragraphs.value(page.overflowParagraph) == page.paragraphs.last())
            wakeParagraph(next);
        return;
    }
    // Paragraphs came or went since the page was laid out (a Return or a
    // join on it): its edges are at other numbers now, and the layout
    // pass that follows wakes them where they are. Waking by the old
    // numbers would make the words of a paragraph that pass lets go again.
    if (!m_wordsDropped && !page.paragraphs.isEmpty()
        && (m_paragraphs.value(page.startParagraph) != page.paragraphs.first()
            || m_paragraphs.value(page.startParagraph + int(page.paragraphs.size()) - 1) != page.paragraphs.last()))
        return;
    const int next = page.overflowParagraph < 0 ? -1 : page.overflowParagraph + (page.overflowPicword > 0 ? 1 : 0);
    for (int i : {page.startParagraph - 1, next})
        if (i >= 0 && i < m_paragraphs.size() && isDormant(i))
            wakeParagraph(i);
    // The words before the page's start too, where the cursor goes next,
    // and those after its break in its last paragraph.
    if (!m_wordsDropped) {
        makeUnmadeWords(page.startParagraph, 0);
        if (const int last = page.startParagraph + int(page.paragraphs.size()) - 1; last > page.startParagraph)
            makeUnmadeWords(last, 0);
    }
}

void WSubdocument::followMasterParagraphs(int index, int count, bool created)
{
    WSubdocument* master = masterBody();
    if (!master || count < 1)
        return;
    PicwordPoolScope pooling(this);
    if (created && m_paragraphs.size() + count <= master->m_paragraphs.size()) {
        const int at = qBound(0, index, int(m_paragraphs.size()));
        m_paragraphs.insert(at, count, standIn());
        m_keys.insert(at, count, {});
    } else if (!created && m_paragraphs.size() - count >= master->m_paragraphs.size() && index >= 0
               && index + count <= m_paragraphs.size()) {
        // Picwords go to the paragraphs the change makes here, when this
        // body follows the change below: only those of the last paragraph
        // to go (of a range's paragraphs only the last one's words can still
        // be shown after the change).
        const int lastGone = index + count - 1;
        // A join here: the second paragraph's words go to the first one.
        if (const WDocumentCmlStore* store = cmlStore(); store && count == 1) {
            const WCmlParser::ParagraphReplacement r = store->lastReplacement();
            if (r.isValid() && m_seenChange + 1 == r.change && r.count == 2 && r.added == 1 && index == r.first + 1)
                handOverJoinedWords(r.first);
        }
        if (WParagraph* gone = m_paragraphs.at(lastGone); gone && !gone->listPicwords().isEmpty()) {
            if (PicwordPool* pool = PicwordPool::of(this)) {
                QStringList signatures;
                QList<qint64> symbols;
                for (const PicwordKey& key : m_keys.value(lastGone)) {
                    signatures << key.signature;
                    symbols << key.symbols;
                }
                pool->takeParagraph(*gone, signatures, symbols);
                handPooledWordsToMaster(index, count);
            }
        }
        // A range's paragraphs: their words go at the next turn, those
        // between its ends in their paragraphs, whole (moving each word out
        // of its paragraph cost as much as the rest of the following). The
        // list closes up over their places once, after them (closing it up
        // after each moved the places of all the paragraphs after it each
        // time).
        for (int k = lastGone; k >= index; --k) {
            if (count > 1 && k < lastGone && letParagraphGoLater(k, k))
                continue;
            WParagraph* paragraph = std::exchange(m_paragraphs[k], nullptr);
            if (count > 1)
                letWordsGoLater(paragraph);
            if (!isStandIn(paragraph))
                deleteParagraph(paragraph);
        }
        m_paragraphs.remove(index, count);
        sealWordsGoingLater();
        m_keys.remove(index, count);
    } else {
        return;
    }
    // In step with the store again: the paragraphs with words catch up.
    const WDocumentCmlStore* store = cmlStore();
    if (store && m_paragraphs.size() == store->cml().body().elements().size() && !followReplacement(-1))
        syncWithStore();
    m_unmadeFrom = {-1, 0};
    // A range's words that none of its paragraphs took go at the next turn.
    if (count > 1 && pooling.opened())
        if (PicwordPool* pool = PicwordPool::of(this))
            letPicwordsGoLater(pool->takeAll());
}

void WSubdocument::handPooledWordsToMaster(int index, int count)
{
    // A range's last paragraph goes here while the master, which still
    // follows the same change, shows the paragraph the range left on its own
    // page: that paragraph goes on with the last one's words after the cut,
    // which this body showed. The master takes them from its pool rather
    // than making them again, and this body, which shows that paragraph on
    // no page of its own, makes nothing of it.
    WSubdocument* master = masterBody();
    const WDocumentCmlStore* store = cmlStore();
    PicwordPool* pool = PicwordPool::of(this);
    PicwordPool* theirs = master && count > 1 ? PicwordPool::openFor(master) : nullptr;
    if (!pool || !theirs || !store || pool->isEmpty())
        return;
    const WCmlParser::ParagraphReplacement r = store->lastReplacement();
    if (r.isValid() && r.added == 1 && r.first == index - 1 && master->m_seenChange + 1 == r.change
        && !master->leavesWordsPending(r.first))
        theirs->takeFrom(*pool);
}

WSubdocument::~WSubdocument()
{
    // A page's body that goes (a range took its page) leaves the words it
    // let go to the master, which deletes them a few a turn with its own.
    if (WSubdocument* master = m_pageBody ? masterBody() : nullptr)
        master->adoptWordsGoingLater(*this);
    deleteWordsGoingLater();
    for (const QPointer<WParagraph>& holder : std::exchange(m_keptHolders, {}))
        delete holder.data();
    if (m_synchroniser)
        m_synchroniser->removeSubdocument(this);
}

WDocumentSynchroniser* WSubdocument::synchroniser() const
{
    return m_synchroniser;
}

WDocumentCmlStore* WSubdocument::cmlStore() const
{
    return m_synchroniser ? m_synchroniser->cmlStore() : nullptr;
}

WPicwordSymbolSource* WSubdocument::symbolSource() const
{
    if (m_symbolSource)
        return m_symbolSource;
    return cmlStore();
}

// ------------------------------------------------------------ model view

WParagraph* WSubdocument::paragraphAt(int index) const
{
    return m_paragraphs.value(index).data();
}

QList<WParagraph*> WSubdocument::listParagraphs() const
{
    QList<WParagraph*> out;
    out.reserve(m_paragraphs.size());
    for (const QPointer<WParagraph>& p : m_paragraphs)
        out.append(p.data());
    return out;
}

QString WSubdocument::getAllText() const
{
    QStringList parts;
    for (const QPointer<WParagraph>& p : m_paragraphs) {
        QString text;
        if (p)
            for (const QPointer<WPicword>& w : p->listPicwords())
                if (w)
                    text += w->getAllText();
        parts.append(text);
    }
    return parts.join(QLatin1Char('\n'));
}

void WSubdocument::resetDocumentContents()
{
    if (typedWordDocument() == m_synchroniser)
        forgetTypedWord();
    if (WDocumentCmlStore* store = cmlStore())
        store->initialiseEmptyCml();
    syncWithStore();
    placeCursor(0, 0);
}

bool WSubdocument::isMaster() const
{
    return m_synchroniser && m_synchroniser->masterSubdocument() == this;
}

WAbstractSubdocument* WSubdocument::masterRegion() const
{
    WAbstractSubdocument* master = m_synchroniser ? m_synchroniser->masterSubdocument() : nullptr;
    return master ? master : const_cast<WSubdocument*>(this);
}

int WSubdocument::paraIndex(const WParagraph* paragraph) const
{
    // The stand-in holds many places and is none of them.
    if (isStandIn(paragraph))
        return -1;
    for (int i = 0; i < m_paragraphs.size(); ++i)
        if (m_paragraphs.at(i) == paragraph)
            return i;
    return -1;
}

int WSubdocument::paragraphLength(int paragraph) const
{
    // A page body's paragraph shown on another page: as the master has it.
    if (isDormant(paragraph))
        return masterBody()->paragraphLength(paragraph);
    const WParagraph* p = m_paragraphs.value(paragraph);
    int length = 0;
    if (p)
        for (const QPointer<WPicword>& w : p->listPicwords())
            length += WCursorPosition::picwordLength(w);
    return length;
}

WSubdocument* WSubdocument::regionWithWordsOf(int paragraph) const
{
    const WParagraph* own = m_paragraphs.value(paragraph);
    if (own && own->wordsPending() && m_synchroniser)
        for (WAbstractSubdocument* view : m_synchroniser->views()) {
            auto* body = qobject_cast<WSubdocument*>(view);
            if (body && body != this && body->m_pageBody && body->inStepWithStore() && !body->isDormant(paragraph)
                && body->m_paragraphs.value(paragraph))
                return body;
        }
    return const_cast<WSubdocument*>(this);
}

int WSubdocument::paragraphLengthShown(int paragraph) const
{
    return regionWithWordsOf(paragraph)->paragraphLength(paragraph);
}

namespace subdocument {
// A word wider than its line is laid out as pieces on lines of their own;
// the pieces after the first carry where they start in the word.
bool continuesAWord(const WPicword* picword)
{
    return picword && picword->partialCmapStartChar() > 0;
}

QList<int> wordOfEachPicword(const WParagraph& paragraph)
{
    QList<int> wordOf;
    wordOf.reserve(paragraph.listPicwords().size());
    int word = -1;
    for (const QPointer<WPicword>& p : paragraph.listPicwords()) {
        if (!continuesAWord(p))
            ++word;
        wordOf.append(word);
    }
    return wordOf;
}
} // namespace subdocument

QList<int> WSubdocument::wordPath(int paragraph, int picword) const
{
    if (paragraph < 0 || paragraph >= m_keys.size())
        return {};
    if (isDormant(paragraph))
        return masterBody()->wordPath(paragraph, picword);
    makeWordsOf(paragraph);
    // The words are kept one per picword as the paragraph was built; the
    // pieces of a broken word all stand for that word.
    int key = picword;
    if (const WParagraph* shown = m_paragraphs.value(paragraph);
        shown && shown->listPicwords().size() != keysAt(paragraph).size()) {
        const auto& picwords = shown->listPicwords();
        key = -1;
        for (int k = 0; k <= picword && k < picwords.size(); ++k)
            if (!continuesAWord(picwords.at(k)))
                ++key;
        if (picword >= picwords.size())
            key += picword - int(picwords.size()) + 1;
    }
    return keysAt(paragraph).value(key).path;
}

int WSubdocument::startInWord(int paragraph, int picword) const
{
    const WParagraph* shown = m_paragraphs.value(paragraph);
    const WPicword* piece = shown ? shown->listPicwords().value(picword).data() : nullptr;
    return continuesAWord(piece) ? piece->partialCmapStartChar() : 0;
}

int WSubdocument::wordCount() const
{
    const WDocumentCmlStore* store = cmlStore();
    return store ? wordCount(0, int(store->cml().body().elements().size())) : 0;
}

namespace {
// As many as wordPaths() lists, without making the paths (a Return counts
// the words of the paragraph it splits before and after).
int wordsIn(const WCml& cml, int p)
{
    const WCmlCP* cp = cmlParagraph(cml, p);
    if (!cp)
        return 0;
    int n = 0;
    for (int s = 0; s < cp->sentences().size(); ++s)
        for (const WCmlContentElement* element : cp->sentences().at(s).elements()) {
            if (dynamic_cast<const WCmlCMap*>(element)) {
                ++n;
            } else if (const auto* list = dynamic_cast<const WCmlAltList*>(element)) {
                const int a = qMax(0, list->preferredAlternativeIndex());
                if (a < list->alternatives().size())
                    for (const WCmlContentElement* word : list->alternatives().at(a).elements())
                        n += dynamic_cast<const WCmlCMap*>(word) ? 1 : 0;
            }
        }
    return n;
}
} // namespace

int WSubdocument::wordCount(int first, int count) const
{
    int n = 0;
    const WDocumentCmlStore* store = cmlStore();
    if (!store)
        return 0;
    // A region in step with the store holds a key for each word of every
    // paragraph it has keyed: their number is the count, where a walk of the
    // paragraph's elements looked at every word of a long one (a Return
    // counts the paragraph it splits). Paragraphs without keys are counted.
    const bool keyed = inStepWithStore();
    for (int p = qMax(0, first); p < first + count && p < store->cml().body().elements().size(); ++p) {
        if (const qsizetype keys = keyed ? keysAt(p).size() : 0; keys > 0)
            n += int(keys);
        else
            n += wordsIn(store->cml(), p);
    }
    return n;
}

QSize WSubdocument::contentsSize() const
{
    return QSize(qMax(m_contentsWidth, width()), qMax(m_contentsHeight, 1));
}

bool WSubdocument::isHighlight() const
{
    return m_synchroniser && m_synchroniser->documentRange().isValid();
}

void WSubdocument::setHighlightedRange(const WDocumentRange& given)
{
    if (!m_synchroniser)
        return;
    // A highlight on the pages of a document is kept in the master, which
    // makes any word it is asked for: its anchor stays when the cursor goes on to another
    // page, every page finds its part of it, and edits over it run where
    // all of its words are.
    WDocumentRange range = given;
    auto* master = qobject_cast<WSubdocument*>(m_synchroniser->masterSubdocument());
    const auto onPages = [this](const WCursorPosition& end) {
        const WAbstractSubdocument* region = end.subdocument();
        return (region == this && m_pageBody) || pageRegion(region);
    };
    if (range.isValid() && master && (onPages(range.start()) || onPages(range.end())))
        range = WDocumentRange(WCursorPosition(master, range.start().paraIndex(), range.start().cursorParaIndex()),
                               WCursorPosition(master, range.end().paraIndex(), range.end().cursorParaIndex()));
    m_synchroniser->setDocumentRange(range);
}

#include "moc_WSubdocument.cpp"
