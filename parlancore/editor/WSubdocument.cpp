#include "WSubdocument.h"

#include "WCml.h"
#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCAlt.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlParser.h"
#include "WCreateDetails.h"
#include "WCursorKeeper.h"
#include "WDocumentCmlStore.h"
#include "WDocumentReconstructor.h"
#include "WDocumentSynchroniser.h"
#include "WDrawableFactory.h"
#include "WDrawableServices.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WText.h"
#include "WTextCommandFactory.h"

#include <QHash>
#include <QUndoCommand>

#include <memory>

namespace {

WDrawable* createWSubdocument(QObject* parent)
{
    return new WSubdocument(parent, nullptr, false);
}
const bool registeredWSubdocument =
    WDrawableFactory::instance().registerDrawable(QStringLiteral("WSubdocument"), createWSubdocument);

// Space between paragraphs, in drawable units.
constexpr int paragraphGap = 20;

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
    return &list->alternatives()[path.at(3)].elements();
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
    for (int s = 0; s < cp->sentences().size(); ++s) {
        const WCmlContentElementList& elements = cp->sentences().at(s).elements();
        for (int e = 0; e < elements.size(); ++e) {
            if (dynamic_cast<const WCmlCMap*>(elements.at(e))) {
                out.append({p, s, e});
            } else if (const auto* list = dynamic_cast<const WCmlAltList*>(elements.at(e))) {
                const int a = qMax(0, list->preferredAlternativeIndex());
                if (a >= list->alternatives().size())
                    continue;
                const WCmlContentElementList& words = list->alternatives().at(a).elements();
                for (int w = 0; w < words.size(); ++w)
                    if (dynamic_cast<const WCmlCMap*>(words.at(w)))
                        out.append({p, s, e, a, w});
            }
        }
    }
    return out;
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

WCmlCMap* emptyWord()
{
    auto* word = new WCmlCMap;
    word->setText(QString());
    return word;
}

// Fills an empty working parser for an edit that stays inside paragraph p:
// that paragraph is copied, every other body element is an empty stand-in
// that keeps the numbering. A keystroke then costs the size of its
// paragraph, not of the document. The parser's node table is not kept up
// to date, so such a copy is only addressed by paths, and only a commit
// limited to paragraph p may take it (a wider one would empty the rest).
void copyParagraphInto(WCmlParser& local, const WCml& from, int p)
{
    const WCmlBodyElementList& source = from.body().elements();
    WCmlBodyElementList& target = const_cast<WCml&>(local.cml()).body().elements();
    target.clear();
    for (int i = 0; i < source.size(); ++i)
        target.append(i == p ? cmlCopyBodyElement(*source.at(i)) : new WCmlCP);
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

} // namespace

WSubdocument::WSubdocument(QObject* parent, WDocumentSynchroniser* synchroniser, bool master)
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
    synchroniser->addSubdocument(this);
    WDocumentCmlStore* store = synchroniser->cmlStore();
    connect(store, &WCmlParser::mergeComplete, this, [this] {
        if (!m_committing)
            syncWithStore();
    });
    connect(store, &WDocumentCmlStore::symbolsLoaded, this, [this](int p) { syncWithStore(p); });
    connect(synchroniser, &WDocumentSynchroniser::highlightChanged, this, [this] { invalidate(); });
    syncWithStore();
}

WSubdocument::~WSubdocument()
{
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
    if (WDocumentCmlStore* store = cmlStore())
        store->initialiseEmptyCml();
    syncWithStore();
    placeCursor(0, 0);
}

bool WSubdocument::isMaster() const
{
    return m_synchroniser && m_synchroniser->masterSubdocument() == this;
}

int WSubdocument::paraIndex(const WParagraph* paragraph) const
{
    for (int i = 0; i < m_paragraphs.size(); ++i)
        if (m_paragraphs.at(i) == paragraph)
            return i;
    return -1;
}

int WSubdocument::paragraphLength(int paragraph) const
{
    const WParagraph* p = m_paragraphs.value(paragraph);
    int length = 0;
    if (p)
        for (const QPointer<WPicword>& w : p->listPicwords())
            length += WCursorPosition::picwordLength(w);
    return length;
}

QList<int> WSubdocument::wordPath(int paragraph, int picword) const
{
    if (paragraph < 0 || paragraph >= m_keys.size())
        return {};
    return m_keys.at(paragraph).value(picword).path;
}

int WSubdocument::wordCount() const
{
    int n = 0;
    if (const WDocumentCmlStore* store = cmlStore())
        for (int p = 0; p < store->cml().body().elements().size(); ++p)
            n += int(wordPaths(store->cml(), p).size());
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

void WSubdocument::setHighlightedRange(const WDocumentRange& range)
{
    if (m_synchroniser)
        m_synchroniser->setDocumentRange(range);
}

// ------------------------------------------------------ rebuilding from CML

WParagraph* WSubdocument::newParagraph()
{
    auto* p = new WParagraph(this);
    p->setTextOnTop(textOnTopDirect());
    p->setGeometry(0, 0, documentWidth() > 0 ? documentWidth() : qMax(width(), 100), 10);
    if (m_synchroniser)
        connect(p, &WParagraph::modified, m_synchroniser->reconstructor(), &WDocumentReconstructor::paragraphModified);
    return p;
}

QString WSubdocument::picwordSignature(const QString& text, const QList<int>& path, const WCml& cml) const
{
    // What a picword shows: its text and its concepts; an equal signature
    // lets the old picword stay.
    QString signature = text;
    if (const WCmlCMap* word = wordAt(cml, path))
        for (int c = 0; c < word->concepts().size(); ++c)
            signature += QLatin1Char('\x1f') + word->concepts().at(c).conceptCode();
    return signature;
}

int WSubdocument::knownSymbols(const QList<int>& path, const WCml& cml) const
{
    int n = 0;
    WPicwordSymbolSource* source = symbolSource();
    if (const WCmlCMap* word = wordAt(cml, path); word && source)
        for (int c = 0; c < word->concepts().size(); ++c)
            n += int(source->symbolsForConcept(word->concepts().at(c)).size());
    return n;
}

void WSubdocument::syncParagraph(int paragraph)
{
    WDocumentCmlStore* store = cmlStore();
    if (!store || !store->hasDocument())
        return;
    if (paragraph < 0 || m_paragraphs.size() != store->cml().body().elements().size()
        || m_paragraphChangeAt >= 0) {
        syncWithStore();
        return;
    }
    rebuildParagraph(paragraph, false);
}

void WSubdocument::syncWithStore(int force)
{
    WDocumentCmlStore* store = cmlStore();
    if (!store || !store->hasDocument())
        return;
    const int count = int(store->cml().body().elements().size());
    // Paragraphs added or removed since: the first paragraphs that differ
    // in text take them, so the rest keep their picwords.
    int hint = m_paragraphChangeAt;
    m_paragraphChangeAt = -1;
    while (m_paragraphs.size() < count) {
        int at = int(m_paragraphs.size());
        if (hint >= 0 && hint <= at) {
            m_paragraphs.insert(hint, newParagraph());
            m_keys.insert(hint, {});
            emit masterParagraphCreated(hint);
            hint = -1;
            continue;
        }
        for (int i = 0; i < m_paragraphs.size(); ++i) {
            const WCmlCP* cp = cmlParagraph(store->cml(), i);
            QString shown;
            for (const PicwordKey& k : m_keys.at(i))
                shown += k.signature.section(QLatin1Char('\x1f'), 0, 0);
            if (!cp || cp->text() != shown) {
                at = i + 1;
                break;
            }
        }
        m_paragraphs.insert(at, newParagraph());
        m_keys.insert(at, {});
        emit masterParagraphCreated(at);
    }
    while (m_paragraphs.size() > count) {
        int at = int(m_paragraphs.size()) - 1;
        if (hint >= 0 && hint < m_paragraphs.size()) {
            delete m_paragraphs.takeAt(hint).data();
            m_keys.removeAt(hint);
            emit masterParagraphDeleted(hint);
            hint = -1;
            continue;
        }
        for (int i = 0; i < count; ++i) {
            const WCmlCP* cp = cmlParagraph(store->cml(), i);
            QString shown;
            for (const PicwordKey& k : m_keys.at(i))
                shown += k.signature.section(QLatin1Char('\x1f'), 0, 0);
            if (!cp || cp->text() != shown) {
                at = i + 1 < m_paragraphs.size() ? i + 1 : i;
                break;
            }
        }
        delete m_paragraphs.takeAt(at).data();
        m_keys.removeAt(at);
        emit masterParagraphDeleted(at);
    }
    for (int i = 0; i < count; ++i)
        rebuildParagraph(i, i == force);
}

void WSubdocument::rebuildParagraph(int index, bool force)
{
    // force: symbols arrived for the paragraph; picwords whose word now has
    // another number of known symbols are made again.
    WDocumentCmlStore* store = cmlStore();
    WParagraph* paragraph = m_paragraphs.value(index);
    if (!store || !paragraph)
        return;
    const WCml& cml = store->cml();
    const QList<QList<int>> paths = wordPaths(cml, index);
    QList<PicwordKey> keys;
    keys.reserve(paths.size());
    for (int k = 0; k < paths.size(); ++k) {
        const WCmlCMap* word = wordAt(cml, paths.at(k));
        QString text = word ? word->text() : QString();
        if (k + 1 < paths.size())
            text += QLatin1Char(' ');
        keys.append({picwordSignature(text, paths.at(k), cml), paths.at(k), force ? knownSymbols(paths.at(k), cml) : -1});
    }
    const QList<PicwordKey>& old = m_keys.at(index);
    bool same = old.size() == keys.size() && paragraph->listPicwords().size() == keys.size();
    for (int k = 0; same && k < keys.size(); ++k)
        same = old.at(k).signature == keys.at(k).signature && (!force || old.at(k).symbols == keys.at(k).symbols);
    if (same) {
        for (int k = 0; k < keys.size(); ++k)
            keys[k].symbols = old.at(k).symbols;
        m_keys[index] = keys;
        return;
    }

    // Picwords whose signature (and, with new symbols, symbol count) is
    // unchanged are kept; the others are made again from their words.
    QMultiHash<QString, QPair<WPicword*, int>> reusable;
    for (int k = int(paragraph->listPicwords().size()) - 1; k >= 0; --k) {
        WPicword* p = paragraph->takePicword(k);
        if (p && k < old.size())
            reusable.insert(old.at(k).signature, qMakePair(p, old.at(k).symbols));
        else
            delete p;
    }
    paragraph->clearPicwords();
    const bool textOnTop = paragraph->textOnTop();
    for (int k = 0; k < keys.size(); ++k) {
        WPicword* p = nullptr;
        auto it = reusable.find(keys.at(k).signature);
        while (it != reusable.end() && it.key() == keys.at(k).signature) {
            if (!force || it.value().second == keys.at(k).symbols) {
                p = it.value().first;
                keys[k].symbols = it.value().second;
                reusable.erase(it);
                break;
            }
            ++it;
        }
        if (!p) {
            p = new WPicword(paragraph);
            p->setupEmpty(textOnTop, paragraph->showSymbols());
            const WCmlCMap* word = wordAt(cml, keys.at(k).path);
            WCmlCMap shown(word ? *word : WCmlCMap());
            shown.setText(keys.at(k).signature.section(QLatin1Char('\x1f'), 0, 0));
            p->updateFromCmap(shown, symbolSource(), textOnTop);
            keys[k].symbols = int(p->listSymbols().size());
        }
        paragraph->appendPicword(p);
    }
    if (keys.isEmpty()) {
        // A paragraph with no word still shows an empty picword to type into.
        auto* p = new WPicword(paragraph);
        p->setupEmpty(textOnTop, paragraph->showSymbols());
        p->reconstruct();
        paragraph->appendPicword(p);
    }
    for (const QPair<WPicword*, int>& left : std::as_const(reusable))
        delete left.first;
    m_keys[index] = keys;
    if (m_synchroniser)
        m_synchroniser->reconstructor()->markParagraphModified(paragraph);
}

int WSubdocument::reconstruct(int startParagraph, int startPicword, const QSet<WParagraph*>& clean,
                              int& overflowParagraph, int& overflowPicword, QSet<WParagraph*>& laidOut, int width,
                              bool& wrapped, bool apply)
{
    Q_UNUSED(startPicword);
    overflowParagraph = -1;
    overflowPicword = -1;
    wrapped = false;
    const int w = width > 0 ? width : (documentWidth() > 0 ? documentWidth() : qMax(this->width(), 100));
    int y = 0;
    int widest = 0;
    for (int i = qMax(0, startParagraph); i < m_paragraphs.size(); ++i) {
        WParagraph* p = m_paragraphs.at(i);
        if (!p)
            continue;
        int h = p->height();
        if (!apply)
            continue;
        if (p->top() != y || p->width() != w)
            p->setGeometry(0, y, w, qMax(h, 1));
        if (!clean.contains(p)) {
            h = p->layout();
            laidOut.insert(p);
            // Moved and new picwords invalidate their own places.
            p->setVisible(true);
        }
        wrapped = wrapped || p->isWrapped();
        widest = qMax(widest, p->longestLine());
        y += qMax(h, 1) + paragraphGap;
    }
    const int height = qMax(0, y - paragraphGap);
    if (apply) {
        m_contentsWidth = qMax(widest, w);
        if (height != m_contentsHeight) {
            m_contentsHeight = height;
            emit contentsHeightChanged(height);
        }
        emit contentsChanged();
    }
    return height;
}

void WSubdocument::setSymFontSizes(int symbolSize, int fontSize, int weight, int italic, int underline, int shadow,
                                   const QColor& colour, const QString& face)
{
    // Sizes live in the creation details of new text; the words of the
    // document take them when they are made again.
    WCreateDetails d = WCreateDetails::current();
    if (symbolSize >= 0)
        d.symbolHeight = d.potentialSymbolHeight = symbolSize;
    if (fontSize >= 0)
        d.size = fontSize;
    if (weight >= 0)
        d.weight = weight;
    if (italic >= 0)
        d.italic = italic != 0;
    if (underline >= 0)
        d.underline = underline != 0;
    if (shadow >= 0)
        d.shadow = shadow != 0;
    if (colour.isValid())
        d.colour = colour;
    if (!face.isEmpty())
        d.face = face;
    WCursorKeeper::current()->setCreateDetails(d);
}

// ------------------------------------------------------------- the cursor

int WSubdocument::cursorParagraph() const
{
    const WCursorPosition& c = WCursorKeeper::current()->cursorPosition();
    if (!c.isValid() || c.subdocument() != this)
        return -1;
    return c.paraIndex();
}

void WSubdocument::placeCursor(int paragraph, int character)
{
    paragraph = qBound(0, paragraph, qMax(0, int(m_paragraphs.size()) - 1));
    WCursorKeeper::current()->newCursor(WCursorPosition(this, paragraph, character), true, true);
}

void WSubdocument::processCursorLeft(int)
{
    const WCursorPosition& c = WCursorKeeper::current()->cursorPosition();
    if (cursorParagraph() < 0)
        return;
    if (c.cursorParaIndex() > 0)
        placeCursor(c.paraIndex(), c.cursorParaIndex() - 1);
    else if (c.paraIndex() > 0)
        placeCursor(c.paraIndex() - 1, paragraphLength(c.paraIndex() - 1));
}

void WSubdocument::processCursorRight(int, bool skipStyleCopy)
{
    const WCursorPosition& c = WCursorKeeper::current()->cursorPosition();
    if (cursorParagraph() < 0)
        return;
    WCursorPosition next;
    if (c.cursorParaIndex() < paragraphLength(c.paraIndex()))
        next = WCursorPosition(this, c.paraIndex(), c.cursorParaIndex() + 1);
    else if (c.paraIndex() + 1 < m_paragraphs.size())
        next = WCursorPosition(this, c.paraIndex() + 1, 0);
    else
        return;
    WCursorKeeper::current()->newCursor(next, true, skipStyleCopy);
}

void WSubdocument::processCursorHome(int)
{
    if (cursorParagraph() >= 0)
        placeCursor(cursorParagraph(), 0);
}

void WSubdocument::processCursorEnd(int)
{
    if (cursorParagraph() >= 0)
        placeCursor(cursorParagraph(), paragraphLength(cursorParagraph()));
}

void WSubdocument::processCursorUp(int)
{
    const WCursorPosition& c = WCursorKeeper::current()->cursorPosition();
    if (cursorParagraph() > 0)
        placeCursor(c.paraIndex() - 1, qMin(c.cursorParaIndex(), paragraphLength(c.paraIndex() - 1)));
}

void WSubdocument::processCursorDown(int)
{
    const WCursorPosition& c = WCursorKeeper::current()->cursorPosition();
    if (cursorParagraph() >= 0 && c.paraIndex() + 1 < m_paragraphs.size())
        placeCursor(c.paraIndex() + 1, qMin(c.cursorParaIndex(), paragraphLength(c.paraIndex() + 1)));
}

QString WSubdocument::getLetterAtCursor(int before) const
{
    const WCursorPosition& c = WCursorKeeper::current()->cursorPosition();
    const int p = cursorParagraph();
    if (p < 0)
        return QString();
    QString text;
    if (const WParagraph* para = m_paragraphs.value(p))
        for (const QPointer<WPicword>& w : para->listPicwords())
            if (w)
                text += w->getAllText();
    const int i = c.cursorParaIndex();
    if (before) {
        if (i > 0)
            return text.mid(i - 1, 1);
        return p > 0 ? QStringLiteral("return") : QString();
    }
    if (i < text.size())
        return text.mid(i, 1);
    return p + 1 < m_paragraphs.size() ? QStringLiteral("return") : QString();
}

// ------------------------------------------------------------------ keys

void WSubdocument::inputText(const QString& input, int key)
{
    m_keyQueue.append(qMakePair(input, key));
    processKeyInputList();
}

void WSubdocument::processKeyInputList()
{
    while (!m_keyQueue.isEmpty() && !m_speakingHold) {
        const QPair<QString, int> key = m_keyQueue.takeFirst();
        processKey(key.first, key.second);
    }
}

void WSubdocument::startEndSpeaking(bool isSpeaking)
{
    m_speakingHold = isSpeaking;
    if (!isSpeaking)
        processKeyInputList();
}

void WSubdocument::endOfSound(bool isSounding)
{
    m_speakingHold = isSounding;
    if (!isSounding)
        processKeyInputList();
}

void WSubdocument::emitCommand(QUndoCommand* command)
{
    if (command)
        emit doAction(command);
}

void WSubdocument::processKey(const QString& input, int keyPress)
{
    if (keyPress == KeyTab)
        keyPress = 0;
    if (WDrawableServices::current().interactMode() == 0 || cursorParagraph() < 0)
        return;
    WTextCommandFactory* commands = WTextCommandFactory::current();
    const bool character = (keyPress & 0x01000000) == 0;
    const WDocumentRange highlight = m_synchroniser ? m_synchroniser->documentRange() : WDocumentRange();
    const bool hasHighlight = highlight.isValid();
    if (character) {
        // A key without text (a dead key, say) types nothing.
        if (!commands || input.isEmpty())
            return;
        if (hasHighlight) {
            m_caseModifier = NoCaseModifier;
            WDrawableServices::current().macroBegin(QString());
            emitCommand(commands->deleteHighlight(highlight));
        }
        emitCommand(commands->insertText(this, input));
        if (hasHighlight)
            WDrawableServices::current().macroEnd();
        return;
    }
    switch (keyPress) {
    case KeyBackspace:
    case KeyDelete: {
        if (!commands)
            return;
        if (hasHighlight) {
            emitCommand(commands->deleteHighlight(highlight));
            return;
        }
        const int direction = keyPress == KeyBackspace ? 1 : 0;
        const QString letter = getLetterAtCursor(direction);
        if (direction == 0 && letter.isEmpty())
            return; // the end of the document
        if (letter == QLatin1String("return"))
            emitCommand(commands->deleteReturn(direction));
        else
            emitCommand(commands->deleteText(direction, letter));
        return;
    }
    case KeyReturn:
    case KeyEnter:
        if (!commands)
            return;
        if (hasHighlight) {
            WDrawableServices::current().macroBegin(QString());
            emitCommand(commands->deleteHighlight(highlight));
            emitCommand(commands->insertReturn());
            WDrawableServices::current().macroEnd();
        } else {
            emitCommand(commands->insertReturn());
        }
        return;
    case KeyHome:
        processCursorHome();
        return;
    case KeyEnd:
        processCursorEnd();
        return;
    case KeyLeft:
        processCursorLeft();
        return;
    case KeyRight:
        processCursorRight(0, false);
        return;
    case KeyUp:
        processCursorUp();
        return;
    case KeyDown:
        processCursorDown();
        return;
    default:
        return;
    }
}

// ----------------------------------------------------------------- editing

void WSubdocument::commit(WCmlParser& local, int paragraph, int sentence)
{
    WDocumentCmlStore* store = cmlStore();
    if (!store)
        return;
    m_committing = true;
    store->takeCmlFromParser(local, false, paragraph, sentence);
    m_committing = false;
    syncParagraph(paragraph);
    WCursorKeeper::current()->refreshCursor();
}

void WSubdocument::symbolise(int paragraph)
{
    WDocumentCmlStore* store = cmlStore();
    if (!store || paragraph < 0 || paragraph >= store->cml().body().elements().size())
        return;
    ++m_symbolisationRequests;
    store->symboliseParagraph(store->rootIndex().getChild(paragraph));
}

void WSubdocument::processStringInput(const QString& text)
{
    for (int n = 0; n < text.size(); ++n) {
        const QChar c = text.at(n);
        if (c == QLatin1Char(' ')) {
            processSpace(SpaceWhitespace);
            continue;
        }
        if (c == QLatin1Char('\t')) {
            if (m_acceptTabs)
                processSpace(TabWhitespace);
            continue;
        }
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            processSpace(ReturnWhitespace);
            continue;
        }
        const WCursorPosition cursor = WCursorKeeper::current()->cursorPosition();
        const int p = cursorParagraph();
        const int k = cursor.picwordIndex();
        WDocumentCmlStore* store = cmlStore();
        if (p < 0 || k < 0 || !store)
            continue;
        WCmlParser local;
        copyParagraphInto(local, store->cml(), p);
        QList<int> path = wordPath(p, k);
        if (path.isEmpty()) {
            // A paragraph without words gets one to type into.
            WCmlCS* sentence = sentenceAt(local.cml(), p, 0);
            WCmlCP* cp = cmlParagraph(local.cml(), p);
            if (!cp)
                continue;
            if (!sentence) {
                cp->sentences().append(WCmlCS());
                sentence = sentenceAt(local.cml(), p, 0);
            }
            sentence->elements().append(emptyWord());
            path = {p, 0, int(sentence->elements().size()) - 1};
        }
        WCmlCMap* word = wordAt(local.cml(), path);
        if (!word)
            continue;
        const int offset = qBound(0, cursor.indexIntoPicword(), int(word->text().size()));
        auto* list = path.size() == 5
            ? dynamic_cast<WCmlAltList*>(sentenceAt(local.cml(), p, path.at(1))->elements().at(path.at(2)))
            : nullptr;
        if (list) {
            // Every reading that carries the same text takes the letter.
            for (const QPair<WCmlCMap*, int>& at : sameTextPositions(*list, path.at(3), path.at(4), offset)) {
                QString t = at.first->text();
                t.insert(qBound(0, at.second, int(t.size())), c);
                at.first->setText(t);
            }
        } else {
            QString t = word->text();
            t.insert(offset, c);
            word->setText(t);
        }
        commit(local, p, path.at(1));
        WCursorKeeper::current()->newCursor(WCursorPosition(this, p, cursor.cursorParaIndex() + 1), true, true);
        symbolise(p);
    }
}

void WSubdocument::processSpace(int kind)
{
    const WCursorPosition cursor = WCursorKeeper::current()->cursorPosition();
    const int p = cursorParagraph();
    const int k = cursor.picwordIndex();
    WDocumentCmlStore* store = cmlStore();
    if (p < 0 || k < 0 || !store)
        return;
    // A space or tab changes one paragraph; a return adds one.
    const std::unique_ptr<WCmlParser> working =
        kind == ReturnWhitespace ? std::make_unique<WCmlParser>(store->cml()) : std::make_unique<WCmlParser>();
    if (kind != ReturnWhitespace)
        copyParagraphInto(*working, store->cml(), p);
    WCmlParser& local = *working;
    const WCml& cml = local.cml();
    QList<int> path = wordPath(p, k);
    WCmlCMap* word = wordAt(cml, path);
    int s = path.value(1, 0);
    bool splitInside = false;
    QString before;
    if (word) {
        const QString text = word->text();
        const int split = qBound(0, cursor.indexIntoPicword(), int(text.size()));
        before = text.left(split);
        const QString after = text.mid(split);
        const bool atEnd = text == before;
        const bool bothEmpty = before.isEmpty() && after.isEmpty();
        if (!atEnd) {
            word->setText(before);
            word->setConcepts(WCmlChildObjectList<WCmlCC>());
            splitInside = true;
        }
        WCmlCS* sentence = sentenceAt(cml, p, s);
        int e = path.at(2);
        if (path.size() == 5) {
            // A word of one reading: the list becomes the words of its
            // chosen reading, so the new word can sit between them.
            auto* list = dynamic_cast<WCmlAltList*>(sentence->elements().at(e));
            const bool lastOfList = path.at(4) == list->alternatives().at(path.at(3)).elements().size() - 1;
            if (!(lastOfList && atEnd)) {
                const QList<WCmlContentElement*> words = chosenWords(*list);
                delete sentence->elements().takeAt(e);
                for (int i = 0; i < words.size(); ++i)
                    sentence->elements().insert(e + i, words.at(i));
                e += path.at(4);
                if (auto* split = dynamic_cast<WCmlCMap*>(sentence->elements().at(e)); split && !atEnd) {
                    split->setText(before);
                    split->setConcepts(WCmlChildObjectList<WCmlCC>());
                }
            }
        }
        // The new word is made in every case, also for a return on an
        // empty word, so that joining the paragraphs again gives back
        // exactly the words there were.
        auto* freshWord = new WCmlCMap;
        freshWord->setText(after);
        sentence->elements().insert(e + 1, freshWord);
        if (kind == ReturnWhitespace) {
            // Everything after the closed word moves to a new paragraph.
            const int moveFrom = atEnd && !bothEmpty ? e + 2 : e + 1;
            WCmlCP* oldParagraph = cmlParagraph(cml, p);
            auto* fresh = new WCmlCP;
            fresh->setLanguage(oldParagraph->language());
            WCmlCS first;
            while (moveFrom < sentence->elements().size())
                first.elements().append(sentence->elements().takeAt(moveFrom));
            fresh->sentences().append(first);
            while (oldParagraph->sentences().size() > s + 1)
                fresh->sentences().append(oldParagraph->sentences().takeAt(s + 1));
            if (splitInside && !before.isEmpty())
                const_cast<WCmlCS&>(oldParagraph->sentences().at(oldParagraph->sentences().size() - 1))
                    .elements()
                    .append(emptyWord());
            if (fresh->sentences().at(0).elements().isEmpty())
                fresh->sentences()[0].elements().append(emptyWord());
            const_cast<WCml&>(cml).body().elements().insert(p + 1, fresh);
        }
    }
    if (kind == ReturnWhitespace) {
        m_paragraphChangeAt = p + 1;
        commit(local, -1, -1);
        // The new paragraph is laid out like the one it was split from.
        WParagraph* from = m_paragraphs.value(p);
        WParagraph* to = m_paragraphs.value(p + 1);
        if (from && to) {
            to->setHorzLeading(from->horzLeadingFromBase(), true);
            to->setVertLeading(from->vertLeadingFromBase(), true);
            to->setTabColumns(from->tabColumns());
            to->setTextOnTop(from->textOnTop());
            to->setAlign(from->align());
            to->setIndent(from->indent());
            to->setBullet(from->bullet());
        }
    } else {
        commit(local, p, s);
    }
    if (kind == ReturnWhitespace)
        WCursorKeeper::current()->newCursor(WCursorPosition(this, p + 1, 0), true, true);
    else
        WCursorKeeper::current()->newCursor(WCursorPosition(this, p, cursor.cursorParaIndex() + 1), true, true);
    symbolise(p);
    if (kind == ReturnWhitespace)
        symbolise(p + 1);
    emit spacePressed();
}

void WSubdocument::processDelete(int direction)
{
    WCursorKeeper* keeper = WCursorKeeper::current();
    if (direction == 0) {
        const WCursorPosition was = keeper->cursorPosition();
        processCursorRight(0, true);
        if (keeper->cursorPosition() == was)
            return; // nothing after the cursor
    }
    const WCursorPosition cursor = keeper->cursorPosition();
    const int p = cursorParagraph();
    const int k = cursor.picwordIndex();
    WDocumentCmlStore* store = cmlStore();
    if (p < 0 || k < 0 || !store)
        return;
    const int i = cursor.indexIntoPicword();
    WPicword* picword = cursor.picword();
    const bool atStart = i == 0;
    const QString picwordText = picword ? picword->getAllText() : QString();
    const bool atEndAfterSpace = i == picwordText.size() && picwordText.endsWith(QLatin1Char(' '));
    // Only Backspace at the start of a paragraph reaches into another one
    // (it joins them); every other deletion stays inside its paragraph.
    const bool joinsParagraphs = atStart && k == 0;
    const std::unique_ptr<WCmlParser> working =
        joinsParagraphs ? std::make_unique<WCmlParser>(store->cml()) : std::make_unique<WCmlParser>();
    if (!joinsParagraphs)
        copyParagraphInto(*working, store->cml(), p);
    WCmlParser& local = *working;
    const WCml& cml = local.cml();
    const QList<int> path = wordPath(p, k);
    WCmlCMap* word = wordAt(cml, path);
    if (!word)
        return;
    processCursorLeft();
    const WCursorPosition after = keeper->cursorPosition();

    int limitParagraph = p;
    int limitSentence = path.at(1);
    if (atStart && word->text().isEmpty() && path.size() == 3 && path.at(2) > 0) {
        // An empty word after another in its sentence just goes.
        delete sentenceAt(cml, p, path.at(1))->elements().takeAt(path.at(2));
    } else if (atStart || atEndAfterSpace) {
        // The separator between two words: they become one.
        QList<int> left;
        QList<int> right;
        if (atStart) {
            if (k > 0)
                left = wordPath(p, k - 1);
            else if (p > 0)
                left = wordPath(p - 1, int(m_keys.value(p - 1).size()) - 1);
            right = path;
        } else {
            left = path;
            right = wordPath(p, k + 1);
        }
        WCmlCMap* leftWord = wordAt(cml, left);
        WCmlCMap* rightWord = wordAt(cml, right);
        if (!leftWord || !rightWord) {
            keeper->newCursor(cursor, true, true);
            return;
        }
        // Words of an alternative list are joined as plain words: the list
        // becomes the words of its chosen reading first.
        if (right.size() == 5) {
            const int e = right.at(2);
            const int w = right.at(4);
            const int added = dissolveList(cml, right);
            right = {right.at(0), right.at(1), e + w};
            if (left.size() == 5 && left.mid(0, 3) == QList<int>{right.at(0), right.at(1), e})
                left = {left.at(0), left.at(1), e + left.at(4)};
            Q_UNUSED(added);
        }
        if (left.size() == 5) {
            const int e = left.at(2);
            const int added = dissolveList(cml, left);
            left = {left.at(0), left.at(1), e + left.at(4)};
            if (right.at(0) == left.at(0) && right.at(1) == left.at(1) && right.at(2) > e)
                right[2] += added;
        }
        leftWord = wordAt(cml, left);
        rightWord = wordAt(cml, right);
        if (!leftWord || !rightWord) {
            keeper->newCursor(cursor, true, true);
            return;
        }
        WCmlCMap* merged;
        if (rightWord->text().isEmpty()) {
            merged = new WCmlCMap(*leftWord);
        } else if (leftWord->text().isEmpty()) {
            merged = new WCmlCMap(*rightWord);
        } else {
            merged = new WCmlCMap;
            merged->setText(leftWord->text() + rightWord->text());
        }
        WCmlCS* leftSentence = sentenceAt(cml, left.at(0), left.at(1));
        WCmlCS* rightSentence = sentenceAt(cml, right.at(0), right.at(1));
        delete rightSentence->elements().takeAt(right.at(2));
        delete leftSentence->elements().takeAt(left.at(2));
        leftSentence->elements().insert(left.at(2), merged);
        limitParagraph = left.at(0);
        limitSentence = left.at(1);
        if (left.at(0) != right.at(0) || left.at(1) != right.at(1)) {
            WCmlCP* leftParagraph = cmlParagraph(cml, left.at(0));
            WCmlCP* rightParagraph = cmlParagraph(cml, right.at(0));
            // The right sentence's words follow on in the left sentence.
            while (!rightSentence->elements().isEmpty())
                leftSentence->elements().append(rightSentence->elements().takeAt(0));
            rightParagraph->sentences().removeAt(right.at(1));
            if (left.at(0) != right.at(0)) {
                while (!rightParagraph->sentences().isEmpty())
                    leftParagraph->sentences().append(rightParagraph->sentences().takeAt(0));
                delete const_cast<WCml&>(cml).body().elements().takeAt(right.at(0));
                m_paragraphChangeAt = right.at(0);
                limitParagraph = -1;
            }
            limitSentence = -1;
        }
    } else {
        // One character inside the word.
        const int at = qBound(0, i - 1, qMax(0, int(word->text().size()) - 1));
        auto* list = path.size() == 5
            ? dynamic_cast<WCmlAltList*>(sentenceAt(cml, p, path.at(1))->elements().at(path.at(2)))
            : nullptr;
        if (list) {
            for (const QPair<WCmlCMap*, int>& pos : sameTextPositions(*list, path.at(3), path.at(4), at)) {
                QString t = pos.first->text();
                t.remove(qBound(0, pos.second, int(t.size())), 1);
                pos.first->setText(t);
                pos.first->setConcepts(WCmlChildObjectList<WCmlCC>());
            }
        } else {
            QString t = word->text();
            t.remove(at, 1);
            word->setText(t);
            word->setConcepts(WCmlChildObjectList<WCmlCC>());
        }
    }
    commit(local, limitParagraph, limitParagraph < 0 ? -1 : limitSentence);
    keeper->newCursor(WCursorPosition(this, after.paraIndex(), after.cursorParaIndex()), true, true);
    symbolise(after.paraIndex());
}

bool WSubdocument::deleteRange(const WDocumentRange& given)
{
    if (!given.isValid() || given.start().subdocument() != this)
        return false;
    const WDocumentRange range = given.normalised();
    setHighlightedRange(WDocumentRange());
    WDocumentCmlStore* store = cmlStore();
    if (!store)
        return false;
    // Deleting character by character from the end keeps every rule of
    // joining words and paragraphs in one place.
    WCursorKeeper* keeper = WCursorKeeper::current();
    const WCursorPosition start(this, range.start().paraIndex(), range.start().cursorParaIndex());
    WCursorPosition at(this, range.end().paraIndex(), range.end().cursorParaIndex());
    bool deleted = false;
    keeper->newCursor(at, true, true);
    while (start < keeper->cursorPosition()) {
        const WCursorPosition was = keeper->cursorPosition();
        processDelete(1);
        if (!(keeper->cursorPosition() < was))
            break;
        deleted = true;
    }
    return deleted;
}

void WSubdocument::checkSpelling()
{
    for (const QPointer<WParagraph>& paragraph : std::as_const(m_paragraphs)) {
        if (!paragraph)
            continue;
        for (const QPointer<WPicword>& picword : paragraph->listPicwords())
            if (picword)
                picword->checkSpelling();
    }
}

#include "moc_WSubdocument.cpp"
