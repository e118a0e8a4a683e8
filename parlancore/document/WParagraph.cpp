/*
 * Keeps a paragraph's words and pictures in step with its settings, the CML it comes from and its
 * saved form. Words arrive from CML or by insertion and go into the quantum lists, whose signals
 * keep m_picwords and m_wrapables matched and update the records of the last layout. New words
 * stay hidden until a layout shows them. A view made from another paragraph shares that
 * paragraph's picwords instead of making its own. Dropped pictures become undo commands where a
 * command factory exists, and are inserted directly where none does.
 */
#include "WParagraph.h"
#include "WParagraphInternals.h"

#include "PellixGuiApp.h"
#include "WAbstractSubdocument.h"
#include "WCmlAltList.h"
#include "WCmlCAlt.h"
#include "WCmlCMap.h"
#include "WCmlContentElementList.h"
#include "WCmlCP.h"
#include "WCmlParser.h"
#include "WCmlParserIndex.h"
#include "WCursorPosition.h"
#include "WDrawableFactory.h"
#include "WDrawableServices.h"
#include "WDrawableWidget.h"
#include "WDropCommandFactory.h"
#include "WGraphic.h"
#include "WGrid.h"
#include "WGridCell.h"
#include "WLogger.h"
#include "WParagraphSentenceElement.h"
#include "WPicword.h"
#include "WQuantumContainer.h"
#include "WQuantumDrawableList.h"
#include "WText.h"
#include "WTracer.h"
#include "WUserGraphic.h"
#include "WXmlSerializer.h"

#include <type_traits>
#include <utility>

using namespace paragraphparts;

namespace {
WDrawable* createWParagraph(QObject* parent) { return new WParagraph(parent); }
// Initialising this constant registers the class, so the factory can make a paragraph from its
// type name.
const bool registeredWParagraph =
    WDrawableFactory::instance().registerDrawable(QStringLiteral("WParagraph"), createWParagraph);

const char* const vLeadingKeys[5] = {"vLeading0", "vLeading1", "vLeading2", "vLeading3", "vLeading4"};
const char* const hLeadingKeys[5] = {"hLeading0", "hLeading1", "hLeading2", "hLeading3", "hLeading4"};
// Levels 1 to 5 pick entries 0 to 4. Once these values have been stored as defaults and read back,
// level 4 means 30 vertically and 70 horizontally.
const int vLeadingHard[5] = {0, 10, 20, 30, 40};
const int hLeadingHard[5] = {0, 20, 40, 70, 100};

// The CML words of a sentence in reading order, alternatives by their
// preferred reading.
void collectWords(const WCmlContentElementList& elements, QList<const WCmlCMap*>& out)
{
    for (int i = 0; i < elements.size(); ++i) {
        const WCmlContentElement* e = elements.at(i);
        if (auto* alternatives = dynamic_cast<const WCmlAltList*>(e)) {
            // Alternatives can hold further alternatives, which the recursion resolves. A list
            // without a preferred reading adds no words.
            if (const WCmlCAlt* preferred = alternatives->preferredAlternative())
                collectWords(preferred->elements(), out);
        } else if (auto* map = dynamic_cast<const WCmlCMap*>(e)) {
            out.append(map);
        }
    }
}
// The search begins at the parent, so the drawable itself is not a candidate. A null drawable
// gives null.
template <class T>
const T* paragraphAncestor(const WDrawable* d)
{
    for (const WDrawable* a = d ? d->parentDrawable() : nullptr; a; a = a->parentDrawable())
        if (auto* t = qobject_cast<const T*>(a))
            return t;
    return nullptr;
}

// The pictures a drop or paste holds, made with the parent (nothing of any
// other class is made); the caller deletes them.
QList<WGraphic*> droppedPictures(const QString& xml, QObject* parent)
{
    QList<QPointer<WDrawable>> made;
    WXmlSerializer::deserializeDrawables(xml, made, parent, {QStringLiteral("WGraphic"), QStringLiteral("WUserGraphic")});
    QList<WGraphic*> pictures;
    for (const QPointer<WDrawable>& d : made) {
        if (auto* g = qobject_cast<WGraphic*>(d.data()))
            pictures.append(g);
        else
            delete d.data();
    }
    return pictures;
}

// A picture in text is a plain graphic, whatever it was dropped as: that
// is what a paragraph saves and loads again.
QString inTextPictureXml(const WGraphic& picture)
{
    WGraphic plain;
    plain.assignFrom(&picture);
    QString xml;
    // The plain picture lives on the stack and ends with this function, so it is passed on as text
    // from which the receiver makes its own.
    WXmlSerializer::serializeDrawables(xml, {QPointer<WDrawable>(&plain)});
    return xml;
}
} // namespace

WParagraph::WParagraph(QObject* parent) : WDrawable(parent)
{
    Q_UNUSED(registeredWParagraph)
    createLists(nullptr);
    readDefaults();
    m_tabColumns = WDrawableServices::current().defaultTabColumns();
    // A paragraph of a text region starts with the region's own settings.
    if (const auto* region = qobject_cast<const WAbstractSubdocument*>(parent)) {
        m_textOnTop = region->textOnTopDirect();
        // A region without a positive column count leaves the program's default from above in
        // place.
        if (region->tabColumnsDirect() > 0)
            m_tabColumns = region->tabColumnsDirect();
    }
}

WParagraph::WParagraph(WParagraph& source, QObject* parent) : WDrawable(parent) { startAsCopyOf(source, true); }

// The unnamed flag merely selects this overload. The new paragraph takes the source's settings,
// but not its words, pictures, indent or hang.
WParagraph::WParagraph(WParagraph& source, QObject* parent, bool) : WDrawable(parent)
{
    startAsCopyOf(source, false);
}

void WParagraph::startAsCopyOf(WParagraph& source, bool coupled)
{
    m_wordWrap = source.m_wordWrap;
    m_align = source.m_align;
    m_textOnTop = source.m_textOnTop;
    m_leftIndent = source.m_leftIndent;
    m_horzLeading = source.m_horzLeading;
    m_vertLeading = source.m_vertLeading;
    m_graphicAlign = source.m_graphicAlign;
    m_tabColumns = source.m_tabColumns;
    m_indent = coupled ? source.m_indent : 0;
    m_indentHang = coupled ? source.m_indentHang : 0;
    m_bullet = source.m_bullet;
    m_showSymbols = source.m_showSymbols;
    m_wordSplitting = source.m_wordSplitting;
    if (coupled) {
        // The words' elements stay with the paragraph that mirrors the CML.
        m_viewSource = source.m_viewSource ? source.m_viewSource : QPointer<WParagraph>(&source);
        // A view of a view points at the first paragraph: when B shows A and C is made from B, C's
        // source is A. Both A and B are marked as having views.
        source.m_hasViews = true;
        m_viewSource->m_hasViews = true;
        createLists(&source);
    } else {
        createLists(nullptr);
    }
    connect(this, &WDrawable::contentsWereChanged, this, &WParagraph::modified);
    m_startPicword = -1;
    // Reads the tables of the leading levels; the leadings copied from the source are not touched.
    readDefaults();
    setVisible(false);
    emit propertyChanged();
}

void WParagraph::createLists(WParagraph* source)
{
    if (source) {
        m_picwordList = new WQuantumDrawableList<WPicword>(*source->m_picwordList, this);
        m_wrapableList = new WQuantumDrawableList<WGraphic>(*source->m_wrapableList, this);
        m_wrapableList->appendQuantumsFrom(*source->m_wrapableList);
        m_picwordList->appendQuantumsFrom(*source->m_picwordList);
        // The list signals are connected further down, after the lists are filled, so the handlers
        // do not run for these items. The mirror lists and the mark for unmade words therefore
        // have to be set by hand here.
        for (int i = 0; i < m_picwordList->count(); ++i) {
            m_picwords.append(m_picwordList->at(i));
            if (m_picwords.constLast() && m_picwords.constLast()->unmade())
                m_mayHoldUnmade = true;
        }
        for (int i = 0; i < m_wrapableList->count(); ++i)
            m_wrapables.append(m_wrapableList->at(i));
    } else {
        m_picwordList = new WQuantumDrawableList<WPicword>(this);
        m_wrapableList = new WQuantumDrawableList<WGraphic>(this);
    }
    connect(m_picwordList, &WAbstractQuantumDrawableList::itemAdded, this, &WParagraph::picwordAdded);
    connect(m_picwordList, &WAbstractQuantumDrawableList::itemRemoved, this, &WParagraph::picwordRemoved);
    connect(m_picwordList, &WAbstractQuantumDrawableList::itemsAdded, this, &WParagraph::picwordsAdded);
    connect(m_picwordList, &WAbstractQuantumDrawableList::itemsRemoved, this, &WParagraph::picwordsRemoved);
    connect(m_wrapableList, &WAbstractQuantumDrawableList::itemAdded, this, &WParagraph::wrapableAdded);
    connect(m_wrapableList, &WAbstractQuantumDrawableList::itemRemoved, this, &WParagraph::wrapableRemoved);
}

namespace {
quint64 paragraphsDestroyed = 0;
} // namespace

// The number grows with each paragraph destroyed. Two equal readings mean that no paragraph was
// destroyed between them.
quint64 WParagraph::destroyedCount() { return paragraphsDestroyed; }

WParagraph::~WParagraph()
{
    ++paragraphsDestroyed;
    // The elements go first, while the picwords and lists still exist.
    clearElements();
    // The lists end their places here; a picword or picture that no other
    // view shows ends with them.
    disconnect(m_picwordList, nullptr, this, nullptr);
    // Cut off before the lists are deleted, so that signals sent by the dying lists do not run
    // handlers on a paragraph that is itself being destroyed.
    disconnect(m_wrapableList, nullptr, this, nullptr);
    m_picwords.clear();
    m_wrapables.clear();
    delete m_picwordList;
    delete m_wrapableList;
}

// ---------------------------------------------------------------- content

void WParagraph::setFromCml(const WCmlCP& paragraph, WPicwordSymbolSource* symbols)
{
    clearPicwords();
    QList<const WCmlCMap*> words;
    for (int s = 0; s < paragraph.sentences().size(); ++s)
        collectWords(paragraph.sentences().at(s).elements(), words);
    // The dot is a picword of its own in front of the words. bulletOnFirstWord looks for it, so
    // that the first word does not carry a second bullet.
    if (m_bullet) {
        auto* dot = new WPicword(this);
        dot->setShowColour(true);
        dot->setupEmpty(m_textOnTop, m_showSymbols);
        dot->setupBullet(m_textOnTop);
        appendPicword(dot);
    }
    // Words are separated by one space, which ends the word before it;
    // punctuation of its own joins the word before it.
    WPicword* lastWord = nullptr;
    // Traced for the words "Hello", ",", "world" and ".": "Hello " is made first, the comma turns
    // it into "Hello, ", then "world " follows and becomes "world. ". The step after the loop
    // takes off the last space. The result is the two picwords "Hello, " and "world.", followed by
    // the closing empty one.
    for (const WCmlCMap* map : words) {
        QString text = map->text();
        while (!text.isEmpty() && text.at(text.size() - 1).isSpace())
            text.chop(1);
        // A word of nothing but spaces makes no picword.
        if (text.trimmed().isEmpty())
            continue;
        bool punctuationOnly = true;
        for (QChar c : text)
            punctuationOnly = punctuationOnly && QStringLiteral(".,!?:;").contains(c);
        // Punctuation at the very start has no word to join and becomes a picword of its own.
        if (punctuationOnly && lastWord) {
            QString joined = lastWord->getAllText();
            if (joined.endsWith(' '))
                joined.chop(1);
            joined += text + QLatin1Char(' ');
            lastWord->setAllText(joined);
            // The word's whole text and its last run both hold the ending, so both are changed to
            // keep them in agreement. Earlier runs stay as they are.
            if (WText* run = lastWord->getText(int(lastWord->listTexts().size()) - 1)) {
                QString runText = run->text();
                if (runText.endsWith(' '))
                    runText.chop(1);
                run->setText(runText + text + QLatin1Char(' '));
            }
            // The texts were changed behind the picword's back, so it is built again from them.
            lastWord->reconstruct();
            continue;
        }
        WCmlCMap spaced(*map);
        spaced.setText(text + QLatin1Char(' '));
        auto* p = new WPicword(this);
        p->setupEmpty(m_textOnTop, m_showSymbols);
        p->updateFromCmap(spaced, symbols, m_textOnTop);
        appendPicword(p);
        lastWord = p;
    }
    // The last word has no space after it.
    if (lastWord && lastWord->getAllText().endsWith(' ')) {
        lastWord->setAllText(lastWord->getAllText().chopped(1));
        if (WText* run = lastWord->getText(int(lastWord->listTexts().size()) - 1); run && run->text().endsWith(' '))
            run->setText(run->text().chopped(1));
        lastWord->reconstruct();
    }
    // The closing empty picword, where typing at the end goes.
    auto* closing = new WPicword(this);
    closing->setupEmpty(m_textOnTop, m_showSymbols);
    closing->reconstruct();
    appendPicword(closing);
    emit contentsChanged();
}

void WParagraph::clearElements()
{
    // The member list is emptied before the elements are deleted, so code that runs during the
    // deletion finds no half-destroyed element in it.
    const QList<WParagraphSentenceElement*> elements = m_elements;
    m_elements.clear();
    qDeleteAll(elements);
    qDeleteAll(m_sentenceIndexes);
    m_sentenceIndexes.clear();
}

void WParagraph::setFromStore(WCmlParser* store, const WCmlParserIndex& paragraph)
{
    clearElements();
    clearPicwords();
    m_store = store;
    // Without a store the paragraph stays empty: it gets no closing picword, and contentsChanged
    // is not sent.
    if (!store)
        return;
    for (int s = 0; s < store->childCount(paragraph); ++s) {
        // The index objects are kept for as long as the store is shown, because their signals
        // report later insertions and removals. Their order in m_sentenceIndexes is the order of
        // the sentences, which elementPosition relies on.
        auto* sentence = new WCmlParserIndex(paragraph.getChild(s));
        m_sentenceIndexes.append(sentence);
        connect(sentence, &WCmlParserIndex::childInserted, this, &WParagraph::sentenceChildInserted);
        connect(sentence, &WCmlParserIndex::childRemoved, this, &WParagraph::sentenceChildRemoved);
        for (int e = 0; e < store->childCount(*sentence); ++e) {
            auto* element = new WParagraphSentenceElement(this, store, sentence->getChild(e));
            // m_elements is one flat list over all the sentences, in the same order as the store's
            // children.
            m_elements.append(element);
            element->createPicwords();
        }
    }
    // The closing empty picword, where typing at the end goes.
    auto* closing = new WPicword(this);
    closing->setupEmpty(m_textOnTop, m_showSymbols);
    closing->reconstruct();
    appendPicword(closing);
    emit contentsChanged();
}

// Turns a position within one sentence into one in the flat list of elements. With sentences of 3
// and 4 elements, index 2 of the second gives 3 + 2 = 5. A sentence the paragraph does not know
// gives -1.
int WParagraph::elementPosition(const WCmlParserIndex* sentence, int idx) const
{
    int position = 0;
    for (const WCmlParserIndex* s : m_sentenceIndexes) {
        if (s == sentence)
            return position + idx;
        position += m_store ? m_store->childCount(*s) : 0;
    }
    return -1;
}

void WParagraph::sentenceChildInserted(int idx)
{
    // The sender tells which sentence changed, so this works as a slot answering a signal; called
    // directly it finds no sentence and returns.
    auto* sentence = qobject_cast<WCmlParserIndex*>(sender());
    const int at = elementPosition(sentence, idx);
    if (!sentence || at < 0 || !m_store)
        return;
    // The count already holds the new element.
    auto* element = new WParagraphSentenceElement(this, m_store, sentence->getChild(idx));
    m_elements.insert(qBound(0, at, int(m_elements.size())), element);
    element->createPicwords();
    emit contentsChanged();
}

void WParagraph::sentenceChildRemoved(int idx)
{
    auto* sentence = qobject_cast<WCmlParserIndex*>(sender());
    int at = -1;
    if (sentence && m_store) {
        // The store no longer counts the removed element.
        at = elementPosition(sentence, idx);
    }
    if (at < 0 || at >= m_elements.size())
        return;
    // The element leaves the list first, then removes its picwords, and is deleted last, since it
    // is the one that knows which picwords it made.
    WParagraphSentenceElement* element = m_elements.takeAt(at);
    element->deletePicwords();
    delete element;
    emit contentsChanged();
}

WParagraphSentenceElement* WParagraph::elementForPicword(const WPicword* picword) const
{
    // A view shares the picwords of the paragraph whose elements made them.
    if (m_viewSource)
        return m_viewSource->elementForPicword(picword);
    for (WParagraphSentenceElement* e : m_elements)
        if (e->containsPicword(picword))
            return e;
    return nullptr;
}

namespace {
// A drawable shown by another paragraph's list leaves it first.
template <class T>
void leaveOtherList(T* drawable, const WParagraph* taker)
{
    // A newly made drawable has no place yet, so there is nothing to leave.
    if (!drawable || !drawable->placed())
        return;
    // A shown drawable hangs under its place, and the place under the paragraph, so the owner is
    // found two steps up.
    auto* place = qobject_cast<WQuantumContainer*>(drawable->parentDrawable());
    auto* owner = place ? qobject_cast<WParagraph*>(place->parentDrawable()) : nullptr;
    if (!owner)
        return;
    // The owner may be the taking paragraph itself, whose list then gives the drawable up as well.
    // An index passed along with it therefore counts the list without it: word 0 of five, inserted
    // at 3, is put at 3 among the four that remain.
    Q_UNUSED(taker)
    if constexpr (std::is_same_v<T, WPicword>)
        owner->takePicword(owner->indexOfPicword(drawable));
    else
        for (int i = 0; i < owner->listWrapables().size(); ++i)
            if (owner->listWrapables().at(i) == drawable) {
                // Taking the picture out shifts the indexes after it, so the search ends here.
                owner->wrapableQuanta().takeAt(i);
                break;
            }
}

// A copy of the drawable of the same class, made as it is shown.
template <class T>
T* copyOf(const T& source)
{
    auto* copy = qobject_cast<T*>(source.createOneOf(nullptr));
    if (!copy)
        return nullptr;
    // Signals are held back while the copy is filled, so it does not announce changes before it
    // belongs to a paragraph.
    copy->blockSignals(true);
    copy->assignFrom(&source);
    copy->blockSignals(false);
    return copy;
}
} // namespace

void WParagraph::appendPicword(WPicword* p) { insertPicword(int(m_picwords.size()), p); }

// Takes the picword over in either case: one that the list refuses is deleted. A caller must not
// go on using the pointer unless it knows that the insertion worked.
void WParagraph::insertPicword(int index, WPicword* p)
{
    if (!p)
        return;
    leaveOtherList(p, this);
    if (!m_picwordList->insertAdopted(index, p))
        delete p;
}

void WParagraph::insertPicwords(int index, const QList<WPicword*>& picwords)
{
    // Null entries are left out, and each picword first leaves the paragraph showing it. The rest
    // then goes in as a single run, and whatever the list refuses is deleted.
    QList<QObject*> taken;
    taken.reserve(picwords.size());
    for (WPicword* p : picwords) {
        if (!p)
            continue;
        leaveOtherList(p, this);
        taken.append(p);
    }
    for (QObject* refused : m_picwordList->insertAdoptedRun(index, taken))
        delete refused;
}

void WParagraph::appendPicword(const WPicword& p) { insertPicword(int(m_picwords.size()), p); }

void WParagraph::insertPicword(int index, const WPicword& p)
{
    WPicword* copy = copyOf(p);
    if (!copy)
        return;
    // Brought into range before the insertion, so that activatePicword asks for the place the copy
    // really went to: index 9 in a paragraph of four words becomes 4.
    index = qBound(0, index, int(m_picwords.size()));
    insertPicword(index, copy);
    activatePicword(index);
    copy->setSize(p.size());
}

void WParagraph::removePicword(int index)
{
    if (index < 0 || index >= m_picwords.size())
        return;
    m_picwordList->removeAt(index);
}

WPicword* WParagraph::takePicword(int index)
{
    if (index < 0 || index >= m_picwords.size())
        return nullptr;
    auto* p = qobject_cast<WPicword*>(m_picwordList->takeAt(index));
    // It stays the paragraph's until it is deleted or put back.
    if (p)
        static_cast<QObject*>(p)->setParent(this);
    return p;
}

// Hands a run of words over without making them anew. False means that the caller has to move them
// in some other way.
bool WParagraph::movePicwordsTo(int from, int count, WParagraph& to, int at)
{
    // Refused within one paragraph, while words are pending, for views, and for paragraphs with
    // sentence elements, because an element keeps track of the picwords it made.
    if (&to == this || m_wordsPending || to.m_wordsPending || m_viewSource || to.m_viewSource
        || !m_elements.isEmpty() || !to.m_elements.isEmpty())
        return false;
    // Words moved from the front into a paragraph without words (the first
    // half of a Return, which a region showing both halves moves to the
    // paragraph in front) take the lines of the last layout that lie wholly
    // among them, and the word after each: those lines are kept at the
    // paragraph's next layout, where they come out the same, rather than
    // laid out again.
    QList<WLaidLine> lines;
    QList<LaidWord> words;
    if (from == 0 && at == 0 && count > 0 && to.m_picwords.isEmpty() && to.m_laidFrom < 0 && m_laidFrom == 0
        && m_laidLinesPlain) {
        for (const WLaidLine& line : std::as_const(m_laidLines)) {
            // Take lines of 5, 4 and 6 words with 12 words moving. The first two end at 5 and 9
            // and are kept; the third ends at 15 and stops the loop. A line ending exactly at 12
            // is left out too, since the word after it does not move along.
            if (line.first + line.count >= count)
                break;
            lines.append(line);
        }
        // The extra one is the word after the last kept line, so 9 words in lines give a reach of
        // 10. If the record holds fewer words than that, the lines are dropped as well.
        const int reach = lines.isEmpty() ? 0 : lines.last().first + lines.last().count + 1;
        if (reach > 0 && reach <= m_laidWords.size())
            words = m_laidWords.mid(0, reach);
        else
            lines.clear();
    }
    if (!m_picwordList->moveRunTo(from, count, *to.m_picwordList, at))
        return false;
    // The record was collected before the move and is stored after it, because the handlers for
    // the moved words change the layout records of both paragraphs.
    if (!lines.isEmpty()) {
        to.m_laidLines = std::move(lines);
        to.m_laidLinesPlain = true;
        to.m_laidWords = std::move(words);
        to.m_laidFrom = 0;
        // The kept lines stop short of the end, so the rest still has to be laid out.
        to.m_laidToEnd = false;
        to.m_laidSettings = m_laidSettings;
    }
    return true;
}

void WParagraph::clearPicwords()
{
    // The list's removal signal shortens m_picwords, and that is what ends the loop. Going from
    // the back spares moving the later words at each step.
    while (!m_picwords.isEmpty())
        m_picwordList->removeAt(int(m_picwords.size()) - 1);
}

void WParagraph::addGraphic(WGraphic* g) { insertGraphic(int(m_wrapables.size()), g); }

void WParagraph::insertGraphic(int index, WGraphic* g)
{
    if (!g)
        return;
    leaveOtherList(g, this);
    // Tested after the picture has left its former list, which may be this one and so be shorter
    // now. An index out of range, -1 included, means the end.
    if (index < 0 || index > m_wrapables.size())
        index = int(m_wrapables.size());
    if (!m_wrapableList->insertAdopted(index, g))
        delete g;
}

void WParagraph::appendGraphic(const WGraphic& g) { insertGraphic(int(m_wrapables.size()), g); }

void WParagraph::insertGraphic(int index, const WGraphic& g)
{
    WGraphic* copy = copyOf(g);
    if (!copy)
        return;
    if (index < 0 || index > m_wrapables.size())
        index = int(m_wrapables.size());
    // wrapableAdded activates the picture's place during the insertion, so no separate activation
    // is needed here as it is for a picword.
    insertGraphic(index, copy);
    copy->setSize(g.size());
}

void WParagraph::removeGraphic(int index)
{
    if (index < 0 || index >= m_wrapables.size())
        return;
    m_wrapableList->removeAt(index);
}

void WParagraph::clearGraphics()
{
    // One picture at a time, so wrapableRemoved sends its signals once for each.
    while (!m_wrapables.isEmpty())
        m_wrapableList->removeAt(int(m_wrapables.size()) - 1);
}

// Keeps m_picwords index for index with the quantum list. The laid lines and the hidden tail are
// told as well, since both are counted in word indexes.
void WParagraph::picwordAdded(int idx)
{
    placesChanged();
    laidWordsAdded(idx, 1);
    placesHiddenAdded(idx, 1);
    m_picwords.insert(qBound(0, idx, int(m_picwords.size())), m_picwordList->at(idx));
    // The flag says no more than "may": removing a word does not lower it again.
    if (const WPicword* added = m_picwordList->at(idx); added && added->unmade())
        m_mayHoldUnmade = true;
    // Hidden until laid out.
    if (WQuantumContainer* place = picwordPlace(idx))
        place->setVisible(false);
}

void WParagraph::picwordRemoved(int idx)
{
    placesChanged();
    laidWordsRemoved(idx, 1);
    placesRemoved(idx, 1);
    if (idx >= 0 && idx < m_picwords.size())
        m_picwords.removeAt(idx);
}

void WParagraph::picwordsAdded(int idx, int count)
{
    placesChanged();
    laidWordsAdded(idx, count);
    placesHiddenAdded(idx, count);
    idx = qBound(0, idx, int(m_picwords.size()));
    QList<QPointer<WPicword>> added;
    added.reserve(count);
    // Each place hidden asks for its area again: the rectangle around them
    // all is asked for once (a join moves a paragraph's words into a shown
    // one, and each walked its picture and text runs up to the window).
    const RepaintBatch batch(this);
    for (int k = 0; k < count; ++k) {
        added.append(m_picwordList->at(idx + k));
        if (added.last() && added.last()->unmade())
            m_mayHoldUnmade = true;
        if (WQuantumContainer* place = picwordPlace(idx + k))
            place->setVisible(false);
    }
    // Opens the whole gap at once and then fills it, so the words behind it move one time and not
    // once for each new word.
    m_picwords.insert(idx, count, nullptr);
    std::copy(added.cbegin(), added.cend(), m_picwords.begin() + idx);
}

void WParagraph::picwordsRemoved(int idx, int count)
{
    placesChanged();
    laidWordsRemoved(idx, count);
    placesRemoved(idx, count);
    // A run that does not lie wholly within the list is left alone.
    if (idx >= 0 && count > 0 && idx + count <= m_picwords.size())
        m_picwords.remove(idx, count);
}

// With the hidden tail starting at 8, three words added at 5 move its start to 11, while words
// added at 8 or later simply join the tail. A negative start means that no tail is recorded.
void WParagraph::placesHiddenAdded(int idx, int count)
{
    // They come hidden: only those before the hidden tail move it on.
    if (m_hiddenFrom >= 0 && idx < m_hiddenFrom)
        m_hiddenFrom += count;
}

void WParagraph::placesRemoved(int idx, int count)
{
    // What is left from the first one gone on, or from the tail on, is
    // hidden still.
    if (m_hiddenFrom < 0 || idx < 0 || count <= 0)
        return;
    // With the tail starting at 8: removing 2 words at 3 moves it to 6, removing 4 words at 6 also
    // makes it 6, and removing words from 8 on leaves it at 8.
    if (idx + count <= m_hiddenFrom)
        m_hiddenFrom -= count;
    else if (idx < m_hiddenFrom)
        m_hiddenFrom = idx;
}

void WParagraph::wrapableAdded(int idx)
{
    placesChanged();
    m_wrapables.insert(qBound(0, idx, int(m_wrapables.size())), m_wrapableList->at(idx));
    // A picture is shown at once, unlike a word, whose place stays hidden until layout.
    activateWrapable(idx);
    // The lines make room for it.
    emit modified();
    emit contentsChanged();
}

void WParagraph::wrapableRemoved(int idx)
{
    placesChanged();
    if (idx >= 0 && idx < m_wrapables.size())
        m_wrapables.removeAt(idx);
    // The remaining places are asked to show their pictures again; activate returns at once for
    // those that already do.
    for (int i = 0; i < m_wrapables.size(); ++i)
        activateWrapable(i);
    emit modified();
    emit contentsChanged();
}

// Finds the nearest paragraph above the item by way of its parents, passing over the places and
// picwords in between. Gives null for an item outside a paragraph.
WParagraph* WParagraph::showing(const WDrawable* item)
{
    for (QObject* o = item ? item->parent() : nullptr; o; o = o->parent())
        if (auto* p = qobject_cast<WParagraph*>(o))
            return p;
    return nullptr;
}

WQuantumContainer* WParagraph::picwordPlace(int index) const
{
    WQuantumDrawable<WPicword>* e = m_picwordList->elementAt(index);
    return e ? e->container() : nullptr;
}

WQuantumContainer* WParagraph::wrapablePlace(int index) const
{
    WQuantumDrawable<WGraphic>* e = m_wrapableList->elementAt(index);
    return e ? e->container() : nullptr;
}

void WParagraph::activate(WQuantumContainer* place, bool throughManager)
{
    // A place already showing its particle needs nothing; the quantum
    // manager's record matters only where another place could show it.
    if (!place || place->isActiveQuantum())
        return;
    place->quantumActivate(throughManager);
}

void WParagraph::activatePicword(int index) { activate(picwordPlace(index), true); }

void WParagraph::activatePicword(const WPicword* picword) { activatePicword(indexOfPicword(picword)); }

void WParagraph::activateWrapable(int index) { activate(wrapablePlace(index), true); }

void WParagraph::activateWrapable(const WGraphic* graphic)
{
    activateWrapable(int(m_wrapables.indexOf(const_cast<WGraphic*>(graphic))));
}

void WParagraph::activateQuantums(bool throughManager)
{
    for (int i = 0; i < m_picwords.size(); ++i)
        activate(picwordPlace(i), throughManager);
    for (int i = 0; i < m_wrapables.size(); ++i)
        activate(wrapablePlace(i), throughManager);
}

WPicword* WParagraph::getPicword(int i) const
{
    const QList<QPointer<WPicword>>& picwords = listPicwords();
    return i >= 0 && i < picwords.size() ? picwords.at(i).data() : nullptr;
}

WGraphic* WParagraph::getGraphic(int i) const
{
    return i >= 0 && i < m_wrapables.size() ? m_wrapables.at(i).data() : nullptr;
}

int WParagraph::indexOfPicword(const WPicword* p) const
{
    // A paragraph whose words are pending holds no picword yet.
    if (m_wordsPending)
        return -1;
    for (int i = 0; i < m_picwords.size(); ++i)
        if (m_picwords.at(i) == p)
            return i;
    return -1;
}

WPicword* WParagraph::getNextPicword(WPicword* p) const
{
    // Null starts the walk at the first picword, and the result after the last one is null, so a
    // loop can begin and end with null. A picword from elsewhere also gives null.
    if (!p)
        return getPicword(0);
    const int i = indexOfPicword(p);
    return i < 0 ? nullptr : getPicword(i + 1);
}

WPicword* WParagraph::getPreviousPicword(WPicword* p) const
{
    // The same walk backwards: null starts at the last picword.
    if (!p)
        return getPicword(int(listPicwords().size()) - 1);
    const int i = indexOfPicword(p);
    return i <= 0 ? nullptr : getPicword(i - 1);
}

QString WParagraph::getAllText() const
{
    QString text;
    // The bullet's dot is a mark and not text, so it is left out.
    for (const QPointer<WPicword>& p : listPicwords())
        if (!p->isBulletDot())
            text += p->getAllText();
    return text;
}

// -------------------------------------------------------- position queries

bool WParagraph::isWrapped() const
{
    // Takes the words of a line to share one top, so the first and last word differ once there is
    // a second line. This holds for the positions of the last layout.
    return !m_picwords.isEmpty() && m_picwords.first()->top() != m_picwords.last()->top();
}

bool WParagraph::inBottomLine(WPicword* p) const
{
    return p && !m_picwords.isEmpty() && p->geometry().bottom() == m_picwords.last()->geometry().bottom();
}

int WParagraph::getIndexFirstPicOnLine(WPicword* p) const
{
    int i = indexOfPicword(p);
    if (i < 0)
        return -1;
    // Goes left while the words share the top. It stops at the first word of the shown part and at
    // hidden words, whose old positions may happen to have the same top.
    while (i - 1 >= 0 && i - 1 >= m_startPicword && m_picwords.at(i - 1)->top() == p->top() &&
           m_picwords.at(i - 1)->visible())
        --i;
    return i;
}

WText* WParagraph::getNearestTextOnLine(const QPoint& point, int* charIndex, int picwordIndex) const
{
    if (m_picwords.isEmpty())
        return nullptr;
    // The indent is added because the words' left edges are compared with this value.
    const int px = point.x() + m_leftIndent;
    // The last word is the answer when the point lies on none of the lines, for example below the
    // text.
    int index = int(m_picwords.size()) - 1;
    if (picwordIndex == -1) {
        // On a page that shows the paragraph from a later word on, the
        // hidden words before it are another page's, and may still lie
        // where an earlier layout put them, over the lines shown here.
        int firstShown = 0;
        while (firstShown < m_picwords.size() && !m_picwords.at(firstShown)->visible())
            ++firstShown;
        if (firstShown == m_picwords.size())
            firstShown = 0;
        for (int i = firstShown; i < m_picwords.size(); ++i) {
            const QRect g = m_picwords.at(i)->geometry();
            // The leading above a line counts as part of it, so a click between two lines goes to
            // the lower one.
            if (g.top() - m_lastLineLeading <= point.y() && g.bottom() + 1 >= point.y()) {
                const int top = g.top();
                int k = i;
                // Passes the words of this line that start at or before the point. With the first
                // line's words starting at 0, 40 and 90 and the point at 60 it stops at index 2,
                // so word 1 is chosen.
                while (k < m_picwords.size() && m_picwords.at(k)->top() == top && m_picwords.at(k)->left() <= px)
                    ++k;
                index = qMax(0, k - 1);
                break;
            }
        }
    } else {
        index = qBound(0, picwordIndex, int(m_picwords.size()) - 1);
        // From a given word the search goes right as long as the point lies beyond the word's
        // right edge.
        while (index + 1 < m_picwords.size() && m_picwords.at(index)->geometry().right() < px &&
               m_picwords.at(index)->left() >= 0)
            ++index;
    }
    WPicword* p = m_picwords.at(index);
    const QPoint inside = p->pointFromAncestor(this, point);
    WText* found = nullptr;
    // Takes the first run that reaches the point; when none does, the last run stays chosen.
    for (const QPointer<WText>& t : p->listTexts()) {
        found = t;
        if (t->geometry().right() >= inside.x())
            break;
    }
    // charIndex is written only when a run was found, so the caller should give it a value
    // beforehand.
    if (found && charIndex) {
        const QPoint inRun = found->pointFromAncestor(this, point);
        *charIndex = found->getIndexFromPos(inRun);
    }
    return found;
}

void WParagraph::makePendingWords() const
{
    // Cleared first: the region reads the list while it fills it.
    auto* self = const_cast<WParagraph*>(this);
    self->m_wordsPending = false;
    // The region holds what the words are made from. A paragraph outside a region simply ends up
    // with no pending words.
    if (auto* region = qobject_cast<WAbstractSubdocument*>(parent()))
        region->makePendingWords(self);
}

// -------------------------------------------------------------- properties

void WParagraph::property(int& field, int value)
{
    // Setting a value that is already there sends no signals.
    if (field == value)
        return;
    field = value;
    emit propertyChanged();
    emit contentsChanged();
}

void WParagraph::setWordWrap(nsParagraph::WrapType w)
{
    int v = m_wordWrap;
    property(v, w);
    m_wordWrap = nsParagraph::WrapType(v);
}

void WParagraph::setAlign(nsParagraph::AlignType a)
{
    int v = m_align;
    property(v, a);
    m_align = nsParagraph::AlignType(v);
}

void WParagraph::setGraphicAlign(nsParagraph::AlignGraphics a)
{
    if (a == m_graphicAlign)
        return;
    int v = m_graphicAlign;
    property(v, a);
    m_graphicAlign = nsParagraph::AlignGraphics(v);
    // The pictures move at once, not only at the next layout, so an undone
    // and redone change leaves them where the change put them.
    if (!m_wrapables.isEmpty())
        wrapableMoved();
}

void WParagraph::setTextOnTop(bool on)
{
    // Set to what it is (a Return's new paragraph takes the layout of the
    // one it was split from), nothing moves: the words keep their places
    // and the lines of the last layout stay for the next one to keep.
    if (on == m_textOnTop)
        return;
    int v = m_textOnTop;
    property(v, on);
    m_textOnTop = v != 0;
    for (const QPointer<WPicword>& p : m_picwords)
        p->setForceAlign(true);
}

// Levels below 0 count as 0.
void WParagraph::setIndent(int level) { property(m_indent, qMax(0, level)); }

void WParagraph::setBullet(bool on)
{
    if (m_bullet == on)
        return;
    // Set before bulletOnFirstWord is asked, which reads it. The words are refreshed before the
    // signals go out, so a listener finds them in their new state; that is why the shared property
    // function is not used here.
    m_bullet = on;
    // The first word takes or drops the bullet before the paragraph is
    // laid out again, so the line makes room for it at once.
    const bool firstWordBullet = bulletOnFirstWord();
    for (const QPointer<WPicword>& p : m_picwords)
        if (p)
            p->refreshBullet(firstWordBullet);
    emit propertyChanged();
    emit contentsChanged();
    // Its lines are laid out again: the first word is wider or narrower,
    // the lines after the first move in or out.
    emit modified();
}

// A bullet can be shown in two ways, as a dot picword of its own or on the first word. The second
// applies only where there is no dot, so the paragraph does not show two.
bool WParagraph::bulletOnFirstWord() const
{
    if (!m_bullet)
        return false;
    for (const QPointer<WPicword>& p : m_picwords)
        if (p && p->isBulletDot())
            return false;
    return true;
}

// At least one column, whatever is asked for.
void WParagraph::setTabColumns(int columns) { property(m_tabColumns, qMax(1, columns)); }

void WParagraph::setHorzLeading(int level, bool)
{
    // The level is turned into an amount here, and the amount is what is stored and saved: with
    // the hard defaults level 3 becomes 40. A level outside 1 to 5 means no leading.
    property(m_horzLeading, level >= 1 && level <= 5 ? m_hLeading[level - 1] : 0);
}

void WParagraph::setVertLeading(int level, bool)
{
    property(m_vertLeading, level >= 1 && level <= 5 ? m_vLeading[level - 1] : 0);
}

// The way back from the stored amount to a level: 70 gives 4 with the hard defaults. An amount
// that is in no entry of the table, for instance after the defaults changed, counts as level 1.
int WParagraph::horzLeadingFromBase() const
{
    for (int i = 0; i < 5; ++i)
        if (m_hLeading[i] == m_horzLeading)
            return i + 1;
    return 1;
}

int WParagraph::vertLeadingFromBase() const
{
    for (int i = 0; i < 5; ++i)
        if (m_vLeading[i] == m_vertLeading)
            return i + 1;
    return 1;
}

void WParagraph::writeHardDefaults()
{
    if (!PellixGuiApp::exists())
        return;
    for (int i = 0; i < 5; ++i) {
        PellixGuiApp::app().writeDrawableDefault(QStringLiteral("WParagraph"), QLatin1String(vLeadingKeys[i]),
                                                 QString::number(vLeadingHard[i]));
        PellixGuiApp::app().writeDrawableDefault(QStringLiteral("WParagraph"), QLatin1String(hLeadingKeys[i]),
                                                 QString::number(hLeadingHard[i]));
    }
}

void WParagraph::readDefaults()
{
    // Two attempts: the second after writing the hard defaults.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!PellixGuiApp::exists())
            return;
        bool complete = true;
        // Read into local arrays first, because the tables change together or not at all: a single
        // missing or non-numeric entry among the ten leaves them as they were.
        int v[5], h[5];
        for (int i = 0; i < 5 && complete; ++i) {
            QString vt, ht;
            bool okV = false, okH = false;
            complete = PellixGuiApp::app().readDrawableDefault(QStringLiteral("WParagraph"),
                                                               QLatin1String(vLeadingKeys[i]), vt) &&
                       PellixGuiApp::app().readDrawableDefault(QStringLiteral("WParagraph"),
                                                               QLatin1String(hLeadingKeys[i]), ht);
            v[i] = vt.toInt(&okV);
            h[i] = ht.toInt(&okH);
            complete = complete && okV && okH;
        }
        if (complete) {
            for (int i = 0; i < 5; ++i) {
                m_vLeading[i] = v[i];
                m_hLeading[i] = h[i];
            }
            return;
        }
        // If the values cannot be read even after they were written, the loop ends and the tables
        // keep what they held.
        if (attempt == 0) {
            W_TRACER(WLogger::GUI)(WLogger::Warning,
                                   "WParagraph: writing hard defaults. Check defaults code if this is not first "
                                   "time run.");
            writeHardDefaults();
        }
    }
}

// ------------------------------------------------------------- persistence

void WParagraph::saveData(WXmlSerializer& s) const
{
    saveParagraphData(s, true);
}

void WParagraph::saveLayoutData(WXmlSerializer& s) const
{
    // Leaves out the hang, the one value here that is taken from the words. The pictures are
    // written all the same.
    saveParagraphData(s, false);
}

// Exchanges the settings without a signal and without laying out; the words, pictures and hang
// stay where they are. Whoever calls this has to see to the layout afterwards.
void WParagraph::swapLayoutWith(WParagraph& other)
{
    std::swap(m_wordWrap, other.m_wordWrap);
    std::swap(m_align, other.m_align);
    std::swap(m_textOnTop, other.m_textOnTop);
    std::swap(m_leftIndent, other.m_leftIndent);
    std::swap(m_horzLeading, other.m_horzLeading);
    std::swap(m_vertLeading, other.m_vertLeading);
    std::swap(m_graphicAlign, other.m_graphicAlign);
    std::swap(m_tabColumns, other.m_tabColumns);
    std::swap(m_bullet, other.m_bullet);
    std::swap(m_indent, other.m_indent);
}

void WParagraph::saveParagraphData(WXmlSerializer& s, bool withHang) const
{
    // The serializer has one current node for all its users, so it is remembered here and put back
    // at the end; otherwise whatever is saved next would land inside paraData.
    const QDomElement node = s.currentNode();
    s.setCurrentNode(s.addSubtag(QStringLiteral("paraData")));
    // The paragraph keeps no right indent and no range-end marks; their
    // keys are written with neutral values so every file has all fourteen.
    s.addDataItem(QStringLiteral("WordWrap"), int(m_wordWrap));
    s.addDataItem(QStringLiteral("Align"), int(m_align));
    s.addDataItem(QStringLiteral("TextOnTop"), m_textOnTop);
    s.addDataItem(QStringLiteral("IndentL"), m_leftIndent);
    s.addDataItem(QStringLiteral("IndentR"), 0);
    s.addDataItem(QStringLiteral("LeadingH"), m_horzLeading);
    s.addDataItem(QStringLiteral("LeadingV"), m_vertLeading);
    s.addDataItem(QStringLiteral("GrAlign"), int(m_graphicAlign));
    s.addDataItem(QStringLiteral("RetStart"), false);
    s.addDataItem(QStringLiteral("RetEnd"), false);
    s.addDataItem(QStringLiteral("TabCols"), m_tabColumns);
    s.addDataItem(QStringLiteral("Bullet"), m_bullet);
    s.addDataItem(QStringLiteral("Indent"), m_indent);
    // The hang is the one the paragraph lays out with, taken from its first
    // picword: the same whether or not layout has run since the words last
    // changed, so two saves of the same paragraph agree. Words still
    // pending are made for it (they go again at the region's next layout).
    if (withHang)
        s.addDataItem(QStringLiteral("IndentHand"), hangOfFirstPicword(listPicwords(), m_indentHang));
    // The pictures in the text go with the properties, so a text region
    // that keeps only its paragraphs' properties keeps them too.
    for (const QPointer<WGraphic>& g : m_wrapables)
        if (g)
            g->serialize(s);
    s.setCurrentNode(node);
}

bool WParagraph::loadData(WXmlSerializer& s)
{
    const QDomElement node = s.currentNode();
    if (!s.loadSubtag(QStringLiteral("paraData")))
        return false;
    // The enumerated settings are read into plain integers, so a value outside the enumeration can
    // be corrected before it reaches the member.
    int wrap = m_wordWrap, align = m_align, galign = m_graphicAlign;
    bool ok;
    // The presence of the capitalised key decides which of the two sets of names is read.
    if (!s.currentNode().firstChildElement(QStringLiteral("WordWrap")).isNull()) {
        // Each key is read only while every earlier one was read: the
        // first missing or unreadable key leaves it and the later fields
        // as they were.
        int rightIndent = 0;
        bool rangeStart = false, rangeEnd = false;
        ok = s.loadDataItem(QStringLiteral("WordWrap"), wrap)
            && s.loadDataItem(QStringLiteral("Align"), align)
            && s.loadDataItem(QStringLiteral("TextOnTop"), m_textOnTop)
            && s.loadDataItem(QStringLiteral("IndentL"), m_leftIndent)
            && s.loadDataItem(QStringLiteral("IndentR"), rightIndent)
            && s.loadDataItem(QStringLiteral("LeadingH"), m_horzLeading)
            && s.loadDataItem(QStringLiteral("LeadingV"), m_vertLeading)
            && s.loadDataItem(QStringLiteral("GrAlign"), galign)
            && s.loadDataItem(QStringLiteral("RetStart"), rangeStart)
            && s.loadDataItem(QStringLiteral("RetEnd"), rangeEnd)
            && s.loadDataItem(QStringLiteral("TabCols"), m_tabColumns)
            && s.loadDataItem(QStringLiteral("Bullet"), m_bullet)
            && s.loadDataItem(QStringLiteral("Indent"), m_indent)
            && s.loadDataItem(QStringLiteral("IndentHand"), m_indentHang);
    } else {
        // Files written before the keys took their present names.
        ok = s.loadDataItem(QStringLiteral("wordWrap"), wrap);
        // The read stands before "&& ok", so each older key is tried even after one has failed.
        // The newer branch above stops at the first failure instead.
        ok = s.loadDataItem(QStringLiteral("align"), align) && ok;
        ok = s.loadDataItem(QStringLiteral("graphicAlign"), galign) && ok;
        ok = s.loadDataItem(QStringLiteral("textOnTop"), m_textOnTop) && ok;
        ok = s.loadDataItem(QStringLiteral("leftIndent"), m_leftIndent) && ok;
        ok = s.loadDataItem(QStringLiteral("horzLeading"), m_horzLeading) && ok;
        ok = s.loadDataItem(QStringLiteral("vertLeading"), m_vertLeading) && ok;
        ok = s.loadDataItem(QStringLiteral("tabColumns"), m_tabColumns) && ok;
        ok = s.loadDataItem(QStringLiteral("bullet"), m_bullet) && ok;
        ok = s.loadDataItem(QStringLiteral("indent"), m_indent) && ok;
    }
    // The pictures saved with the properties take the place of those the
    // paragraph held.
    QList<QDomElement> pictures;
    ok = s.loadChildDrawables(pictures, QString()) && ok;
    if (!pictures.isEmpty()) {
        // Cleared only when the file brings pictures of its own; data without any leaves the
        // present ones in place.
        clearGraphics();
        ok = loadPictures(s, pictures) && ok;
    }
    s.setCurrentNode(node);
    // Values from a damaged file are brought back into range.
    m_wordWrap = (wrap == 0 || wrap == 1 || wrap == 3) ? nsParagraph::WrapType(wrap) : nsParagraph::TextLeftOfGraphics;
    // Alignments go to the nearest valid value, 7 to 2 and -1 to 0. The wrap cannot be clamped
    // this way because its accepted values have a gap at 2, so an unknown one falls back to a
    // fixed choice.
    m_align = nsParagraph::AlignType(qBound(0, align, 2));
    m_graphicAlign = nsParagraph::AlignGraphics(qBound(0, galign, 2));
    m_tabColumns = qMax(1, m_tabColumns);
    m_indent = qMax(0, m_indent);
    return ok;
}

void WParagraph::saveChildren(WXmlSerializer&) const
{
    // The pictures are saved with the properties.
}

bool WParagraph::loadChildren(WXmlSerializer& s)
{
    // Pictures saved as the paragraph's own children (older files).
    QList<QDomElement> elements;
    bool ok = s.loadChildDrawables(elements, QString());
    // The pictures that were found are loaded even when the search reported a failure, because the
    // call stands before "&& ok". They are added to those already held.
    return loadPictures(s, elements) && ok;
}

// A picture that cannot be read makes the result false but does not keep the others from loading.
bool WParagraph::loadPictures(WXmlSerializer& s, const QList<QDomElement>& elements)
{
    bool ok = true;
    const QDomElement node = s.currentNode();
    for (const QDomElement& e : elements) {
        s.setCurrentNode(e);
        const QString type = s.loadDrawableType();
        // Checked by name before anything is constructed, so no drawable of a foreign type is made
        // with the paragraph as its parent.
        if (!heldTypes().contains(type)) {
            W_TRACER(WLogger::GUI)(WLogger::Warning, "Paragraph: a saved \"%s\" is not read, a paragraph holds "
                                   "only pictures", qPrintable(type));
            ok = false;
            continue;
        }
        QPointer<WDrawable> d = WDrawableFactory::instance().constructDrawable(type, this);
        auto* g = qobject_cast<WGraphic*>(d.data());
        if (!g) {
            delete d.data();
            ok = false;
            continue;
        }
        // A picture that loads incompletely is kept with whatever was read. It joins the paragraph
        // after loading, so the signals of the insertion find its saved state.
        ok = g->deserialize(s) && ok;
        g->setSelectable(true);
        g->setTextSelectable(true);
        addGraphic(g);
    }
    s.setCurrentNode(node);
    return ok;
}

QStringList WParagraph::heldTypes() { return {QStringLiteral("WGraphic")}; }

QSize WParagraph::getGraphicDropSize(const QSize& size) const
{
    const auto* sub = qobject_cast<const WAbstractSubdocument*>(parentDrawable());
    // The region's setting gives the height, ten units to each step, and the width follows in
    // proportion: a setting of 30 and a drop of 200 by 100 give 600 by 300. Without a region the
    // size is 0 by 0.
    const int h = (sub ? sub->dropInGrSize() : 0) * 10;
    const int w = size.height() != 0 ? size.width() * h / size.height() : 0;
    return QSize(w, h);
}

bool WParagraph::prepareGraphicDrop(const QRect& dropRect, const QSize& graphicSize, QSize& outSize,
                                    nsParagraph::AlignGraphics& outAlign) const
{
    const QSize box = getGraphicDropSize(QSize(dropRect.right() - dropRect.left() + 1,
                                               dropRect.bottom() - dropRect.top() + 1));
    // The picture's own proportions win over those of the drop: a square picture of 100 by 100 in
    // a box of 600 by 300 becomes 300 by 300.
    QSizeF fitted = QSizeF(graphicSize).scaled(QSizeF(box), Qt::KeepAspectRatio);
    outSize = QSize(qRound(fitted.width()), qRound(fitted.height()));
    const auto* sub = qobject_cast<const WAbstractSubdocument*>(parentDrawable());
    if (!sub)
        return false;
    const QPoint centre((dropRect.left() + dropRect.right()) / 2, (dropRect.top() + dropRect.bottom()) / 2);
    // Moved from the paragraph's coordinates into the region's, since the thirds below are those
    // of the region's width. A centre left of the region refuses the drop.
    const int x = centre.x() + geometry().left();
    if (x < 0)
        return false;
    if (m_wrapables.isEmpty()) {
        const int w = sub->width();
        // In a region 900 wide, a centre below 300 aligns left, one from 300 to 600 goes to the
        // centre, and anything beyond goes right.
        outAlign = x < w / 3 ? nsParagraph::GraphicsLeft
                   : x <= 2 * w / 3 ? nsParagraph::GraphicsCentre
                                    : nsParagraph::GraphicsRight;
    } else {
        // All pictures of a paragraph share one alignment, so a further picture takes the existing
        // one wherever it was dropped.
        outAlign = m_graphicAlign;
    }
    return true;
}

void WParagraph::inlineGraphicPlacement(const QSize& size, nsParagraph::AlignGraphics align, QRect& rect,
                                        nsParagraph::WrapType& wrap) const
{
    WGraphic* last = m_wrapables.isEmpty() ? nullptr : m_wrapables.last().data();
    if (last) {
        // A further picture takes the height of the last one: 200 by 100 beside a picture 50 high
        // becomes 100 by 50. The wrap stays as it is.
        const int h = last->height();
        rect = QRect(0, 0, size.height() != 0 ? size.width() * h / size.height() : 0, h);
        wrap = m_wordWrap;
        return;
    }
    // The first picture: the paragraph's alignment of pictures places it
    // for good later.
    if (align == nsParagraph::GraphicsRight)
        rect = QRect(QPoint(0, 0), size);
    else
        rect = QRect(QPoint(width() / 2 - size.width() / 2, 0), size);
    // Text goes to the free side: left of pictures aligned right, and right of those aligned left
    // or in the centre.
    wrap = align == nsParagraph::GraphicsRight ? nsParagraph::TextLeftOfGraphics : nsParagraph::TextRightOfGraphics;
}

bool WParagraph::willAcceptDrop(const QString& className, const QString& data) const
{
    if (className != QLatin1String("WUserGraphic") && !heldTypes().contains(className))
        return false;
    const auto* sub = qobject_cast<const WAbstractSubdocument*>(parentDrawable());
    // A paragraph on its own takes any picture.
    if (!sub)
        return true;
    const bool takesPictures = sub->allowWrapables() && !paragraphAncestor<WGridCell>(this);
    // Known by its class alone, a picture counts as one for the text: a
    // cell's paragraph leaves it to the cell.
    if (data.isEmpty())
        return takesPictures;
    // The data has to be read to tell a symbol picture from an ordinary one. These pictures are
    // made for the test without a parent and deleted below.
    const QList<WGraphic*> pictures = droppedPictures(data, nullptr);
    bool accepted = false;
    if (!pictures.isEmpty()) {
        auto* user = qobject_cast<WUserGraphic*>(pictures.first());
        const WDropCommandFactory* commands = WDropCommandFactory::current();
        // A symbol picture replaces a word's symbol rather than joining the text, so it is
        // accepted even where the region allows no pictures, provided the commands can replace
        // symbols.
        accepted = (user && user->isSymbolGraphic() && commands && commands->canReplaceSymbols()) || takesPictures;
    }
    qDeleteAll(pictures);
    return accepted;
}

bool WParagraph::addGraphicInline(const QString& xmlObject, const QSize& size, nsParagraph::AlignGraphics align)
{
    // Needs a region around the paragraph, and refuses anywhere inside a grid.
    if (!qobject_cast<const WAbstractSubdocument*>(parentDrawable()) || paragraphAncestor<WGrid>(this))
        return false;
    // Only the first picture of the drop goes in, as a plain picture.
    const QList<WGraphic*> dropped = droppedPictures(xmlObject, nullptr);
    const QString xml = dropped.isEmpty() ? QString() : inTextPictureXml(*dropped.first());
    qDeleteAll(dropped);
    if (xml.isEmpty())
        return false;
    QRect rect;
    nsParagraph::WrapType wrap = m_wordWrap;
    inlineGraphicPlacement(size, align, rect, wrap);
    // Noted before the insertion, which changes the list.
    const bool hadGraphics = !m_wrapables.isEmpty();
    const bool sameLayout = wrap == m_wordWrap && align == m_graphicAlign;
    if (WDropCommandFactory* commands = WDropCommandFactory::current()) {
        WDrawableServices& services = WDrawableServices::current();
        // When the wrap or the alignment changes too, the macro joins the three commands, so that
        // one undo takes back the whole drop. A lone insertion needs no macro.
        if (!sameLayout)
            services.macroBegin(QString());
        // The command is handed out by signal; whoever is connected to doAction runs it.
        emit doAction(commands->insertParagraphGraphic(this, xml, rect, hadGraphics));
        if (!sameLayout) {
            emit doAction(commands->setWrap(this, wrap));
            emit doAction(commands->setGraphicAlign(this, align));
            services.macroEnd();
        }
        return true;
    }
    // No commands in this program: the picture goes in directly.
    const QList<WGraphic*> pictures = droppedPictures(xml, this);
    if (WGraphic* g = pictures.value(0)) {
        g->setSelectable(true);
        g->setTextSelectable(true);
        g->setGeometry(rect);
        insertGraphic(int(m_wrapables.size()), g);
        if (hadGraphics)
            alignWrapables(-1, 0);
    }
    setWordWrap(wrap);
    setGraphicAlign(align);
    wrapableMoved();
    return true;
}

bool WParagraph::addGraphicSymbol(const QString& xmlObject, const QPoint& point)
{
    if (!qobject_cast<const WAbstractSubdocument*>(parentDrawable()))
        return false;
    // The point comes in the region's coordinates and is moved into the paragraph's. One left of
    // the paragraph counts as its left edge.
    QPoint at = point - geometry().topLeft();
    at.setX(qMax(0, at.x()));
    int charIndex = 0;
    WText* run = getNearestTextOnLine(at, &charIndex, -1);
    WPicword* picword = nullptr;
    // Climbs from the text run to the picword that holds it. Without a run the loop does not start
    // and picword stays null.
    for (WDrawable* d = run; d && !picword; d = d->parentDrawable())
        picword = qobject_cast<WPicword*>(d);
    // A blank word, such as the closing empty picword, has no symbol to replace.
    if (!picword || picword->getAllText().trimmed().isEmpty() || picword->listTexts().isEmpty())
        return false;
    WDropCommandFactory* commands = WDropCommandFactory::current();
    // Made before anything is changed, so a refusal leaves the words as they are and no macro
    // open.
    QUndoCommand* replace =
        commands ? commands->replaceSymbol(WCursorPosition(picword->listTexts().first().data(), 0), xmlObject)
                 : nullptr;
    if (!replace)
        return false;
    // Read before the commands run, as they may change the picword. The word is needed again at
    // the end.
    const QString word = picword->getAllText().trimmed();
    WDrawableServices& services = WDrawableServices::current();
    // On a word with hidden symbols the new one would not be seen, so the symbols are switched on
    // first. Both steps then form one macro.
    const bool show = !picword->showSymbols();
    if (show) {
        services.macroBegin(QString());
        emit doAction(commands->showSymbols(picword, true));
    }
    emit doAction(replace);
    if (show)
        services.macroEnd();
    commands->resymboliseWord(this, word);
    return true;
}

void WParagraph::acceptDrop(QString xmlObject, const QRect& localGeometry, int)
{
    const auto* sub = qobject_cast<const WAbstractSubdocument*>(parentDrawable());
    // In a region the pictures serve only to find out what was dropped. They are deleted at the
    // end, because the drop itself is passed on as XML. On its own, the paragraph is their parent
    // and keeps them.
    const QList<WGraphic*> pictures = droppedPictures(xmlObject, sub ? nullptr : this);
    if (!sub) {
        // A paragraph on its own takes the pictures as they come.
        for (WGraphic* g : pictures) {
            if (localGeometry.isValid() && !localGeometry.isEmpty())
                g->setGeometry(localGeometry);
            addGraphic(g);
        }
        if (!pictures.isEmpty())
            wrapableMoved();
        return;
    }
    bool handled = false;
    if (WGraphic* picture = pictures.value(0)) {
        auto* user = qobject_cast<WUserGraphic*>(picture);
        WDropCommandFactory* commands = WDropCommandFactory::current();
        // Symbols are tried first, and a symbol that finds no word is not put into the text as a
        // picture instead: the branches exclude each other.
        if (user && user->isSymbolGraphic() && commands && commands->canReplaceSymbols()) {
            // Given in the region's coordinates, from which addGraphicSymbol subtracts the
            // paragraph's position again.
            const QPoint centre((localGeometry.left() + localGeometry.right()) / 2 + geometry().left(),
                                (localGeometry.top() + localGeometry.bottom()) / 2 + geometry().top());
            if (centre.x() >= 0) {
                QString xml;
                WXmlSerializer::serializeDrawables(xml, {QPointer<WDrawable>(picture)});
                handled = addGraphicSymbol(xml, centre);
            }
        } else if (sub->allowWrapables()) {
            // Without snapping a picture is placed freely, not in the text.
            if (sub->snapMode() == 0) {
                handled = true;
            } else {
                QSize size;
                nsParagraph::AlignGraphics align = m_graphicAlign;
                if (prepareGraphicDrop(localGeometry, picture->originalGraphicSize(), size, align))
                    handled = addGraphicInline(xmlObject, size, align);
            }
        }
    }
    qDeleteAll(pictures);
    if (handled)
        wrapableMoved();
}

// Copies the settings together with results of the source's last layout, such as its longest line.
// The start picword is reset to -1, so the copy is not limited to a later part of the text as a
// paragraph on a following page is. No signal is sent.
void WParagraph::copyContents(const WDrawable* source)
{
    auto* o = qobject_cast<const WParagraph*>(source);
    if (!o)
        return;
    m_wordWrap = o->m_wordWrap;
    m_align = o->m_align;
    m_textOnTop = o->m_textOnTop;
    m_leftIndent = o->m_leftIndent;
    m_horzLeading = o->m_horzLeading;
    m_vertLeading = o->m_vertLeading;
    m_graphicAlign = o->m_graphicAlign;
    m_tabColumns = o->m_tabColumns;
    m_bullet = o->m_bullet;
    m_indent = o->m_indent;
    m_indentHang = o->m_indentHang;
    m_longestLine = o->m_longestLine;
    m_widestPicword = o->m_widestPicword;
    m_startPicword = -1;
}

void WParagraph::copyChildren(const WDrawable* source)
{
    auto* o = qobject_cast<const WParagraph*>(source);
    if (!o)
        return;
    // The pictures are copied; the picwords only into a widget that keeps
    // the drawables' data alone (elsewhere they are made again from the
    // CML).
    clearGraphics();
    for (const QPointer<WGraphic>& g : o->m_wrapables)
        if (g)
            appendGraphic(*g);
    // Without a parent widget there are no picwords to copy. The source's own are not moved:
    // appendPicword is given a reference here and inserts a copy.
    const WDrawableWidget* widget = parentWidget();
    if (widget && widget->dataStructureOnly()) {
        clearPicwords();
        for (const QPointer<WPicword>& p : o->m_picwords)
            if (p)
                appendPicword(*p);
    }
}

#include "moc_WParagraph.cpp"
