#include "WDocumentCmlStore.h"
#include "WDocumentCmlStoreInternals.h"

#include "parlancore.h"
#include "WAbstractSubdocument.h"
#include "WAbstractSymbolisationClient.h"
#include "WCallStack.h"
#include "WCml.h"
#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCAlt.h"
#include "WCmlCMap.h"
#include "WCmlContentElementList.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlSymbol.h"
#include "WDesktop.h"
#include "WDocumentSynchroniser.h"
#include "WListKeeper.h"
#include "WLogger.h"
#include "WSymboliserCredentials.h"
#include "WSymboliserParseOptions.h"
#include "WSymboliserQualifierOptions.h"
#include "WSymboliserRenderOptions.h"
#include "WSymboliserWordlistOptions.h"
#include "WTracer.h"

#include <algorithm>
#include <memory>
#include <QSet>
#include <utility>

namespace cmlstore {

// The content elements of one paragraph in flat order.
void appendParagraphElements(const WCmlBodyElement* element, QList<const WCmlContentElement*>& out)
{
    const auto* cp = dynamic_cast<const WCmlCP*>(element);
    if (!cp)
        return;
    for (int s = 0; s < cp->sentences().size(); ++s)
        for (const WCmlContentElement* e : cp->sentences().at(s).elements())
            out.append(e);
}

// How many content elements the paragraphs [from, to) of a document hold.
int countElements(const WCml& document, int from, int to)
{
    int n = 0;
    const WCmlBodyElementList& body = document.body().elements();
    for (int p = qMax(0, from); p < to && p < body.size(); ++p)
        if (const auto* cp = dynamic_cast<const WCmlCP*>(body.at(p)))
            for (int s = 0; s < cp->sentences().size(); ++s)
                n += int(cp->sentences().at(s).elements().size());
    return n;
}
// What a sentence holds as an answer is compared (a choice of reading
// aside), in 64 bits; kept by the sentence until it changes.
quint64 sentenceFingerprint(const WCmlCS& sentence)
{
    return sentence.wideHash();
}
} // namespace cmlstore

using namespace cmlstore;

// The sentences the symboliser answered for, by their text as it was sent
// (tabs and all), each with the fingerprint of what the answer left it
// holding, under the options they were asked with. A sentence of a
// paragraph whose text is known and that holds what the answer left is
// not sent again: the symboliser reads a text sentence by sentence.
struct WDocumentCmlStore::AnsweredSentences
{
    // A document's worth of edited paragraphs; past that they are
    // forgotten, and the paragraphs edited next are sent whole again.
    static constexpr int kMostKept = 8192;
    QHash<QString, quint64> sentences;
    WSymboliserParseOptions parseOptions;
    WSymboliserWordlistOptions wordlistOptions;
};

WDocumentCmlStore::WDocumentCmlStore(QObject* parent)
    : WCmlParser(parent), m_answered(std::make_unique<AnsweredSentences>())
{
    m_rootIndex = rootIndex();
    connect(&m_rootIndex, &WCmlParserIndex::childInserted, this, &WDocumentCmlStore::onParagraphInserted);
    connect(&m_rootIndex, &WCmlParserIndex::childRemoved, this, &WDocumentCmlStore::onParagraphRemoved);
    // A tree made before the index was taken already has its paragraphs.
    for (int i = 0; i < cml().body().elements().size(); ++i)
        onParagraphInserted(i);
}

WDocumentCmlStore::~WDocumentCmlStore()
{
    for (const QPointer<WAbstractSymbolisationClient>& c : std::as_const(m_clients))
        delete c.data();
}

// ---------------------------------------------------------------- clients

void WDocumentCmlStore::onParagraphInserted(int index)
{
    // The paragraph keeps its place in the list even without a client, so
    // that the others keep their indexes; it is then never symbolised.
    auto* client = newClient();
    if (!client) {
        W_TRACER(WLogger::GUI)(WLogger::Error, "No symbolisation client can be made: paragraph %d is not symbolised",
                               index);
    }
    m_clients.insert(qBound(0, index, int(m_clients.size())), QPointer<WAbstractSymbolisationClient>(client));
}

void WDocumentCmlStore::onParagraphRemoved(int index)
{
    if (index < 0 || index >= m_clients.size())
        return;
    WAbstractSymbolisationClient* gone = m_clients.takeAt(index).data();
    m_textRequests.remove(gone);
    m_askLater.remove(gone);
    m_checkLater.remove(gone);
    m_lookupsOut.remove(gone);
    delete gone;
}

WAbstractSymbolisationClient* WDocumentCmlStore::client(int paragraph) const
{
    return paragraph >= 0 && paragraph < m_clients.size() ? m_clients.at(paragraph).data() : nullptr;
}

WTextChange WDocumentCmlStore::lastChange() const
{
    WTextChange c;
    c.change = changeCount();
    if (const ParagraphReplacement r = lastReplacement(); r.isValid()) {
        c.kind = r.count == 1 && r.added == 2 ? WTextChange::Split
            : r.count == 2 && r.added == 1   ? WTextChange::Join
            : r.added < r.count              ? WTextChange::Range
                                             : WTextChange::Replace;
        c.paragraph = r.first;
        c.removed = r.count;
        c.added = r.added;
        c.keptSentences = r.keptSentences;
        c.keptTail = r.keptTail;
    } else if (const SentenceMerge m = lastSentenceMerge(); m.isValid()) {
        c.kind = WTextChange::Typing;
        c.paragraph = m.paragraph;
        c.removed = c.added = 1;
        c.sentence = m.sentence;
    } else if (const ParagraphEdit e = lastParagraphEdit(); e.isValid()) {
        c.kind = WTextChange::Paste;
        c.paragraph = e.paragraph;
        c.removed = c.added = 1;
        c.sentence = e.sentence;
        c.sentencesAdded = e.added;
    }
    return c;
}

int WDocumentCmlStore::paragraphFlatStart(int p) const
{
    const WCmlBodyElementList& body = cml().body().elements();
    // A change inside one sentence (a key typed) touched one paragraph:
    // only its own count is taken again, not every paragraph's before a
    // key on a late page of a long document.
    const SentenceMerge merged = lastSentenceMerge();
    if (merged.isValid() && merged.change == changeCount() && m_flatStartsChange + 1 == changeCount()
        && m_flatStarts.size() == body.size() + 1 && merged.paragraph >= 0 && merged.paragraph < body.size()) {
        const int p0 = merged.paragraph;
        const int delta = countElements(cml(), p0, p0 + 1) - (m_flatStarts.at(p0 + 1) - m_flatStarts.at(p0));
        if (delta != 0)
            for (qsizetype i = p0 + 1; i < m_flatStarts.size(); ++i)
                m_flatStarts[i] += delta;
        m_flatStartsChange = changeCount();
    }
    // Every change counts one, and the layer follows every change: a table
    // of another change, or of another count of elements, is counted again.
    if (m_flatStarts.size() != body.size() + 1 || m_flatStartsChange != changeCount()
        || m_flatStarts.constLast() != m_formatting.size()) {
        m_flatStarts.resize(body.size() + 1);
        int flat = 0;
        for (int i = 0; i < body.size(); ++i) {
            m_flatStarts[i] = flat;
            flat += countElements(cml(), i, i + 1);
        }
        m_flatStarts[body.size()] = flat;
        m_flatStartsChange = changeCount();
    }
    return m_flatStarts.at(qBound(0, p, int(body.size())));
}

int WDocumentCmlStore::senderParagraph() const
{
    const QObject* from = sender();
    if (!from)
        return -1;
    for (int i = 0; i < m_clients.size(); ++i)
        if (m_clients.at(i).data() == from)
            return i;
    return -1;
}

// --------------------------------------------------------------- requests

QString WDocumentCmlStore::paragraphText(int p, QList<QPair<int, int>>* spans, QStringList* sentences) const
{
    if (p < 0 || p >= cml().body().elements().size())
        return QString();
    const auto* cp = dynamic_cast<const WCmlCP*>(cml().body().elements().at(p));
    if (!cp)
        return QString();
    const int first = paragraphFlatStart(p);
    const int end = paragraphFlatStart(p + 1);
    // The sentences' texts joined by single spaces, as WCmlCP::text()
    // joins them; tabs only take the place of spaces, so the sentences lie
    // where they are found here. Each sentence keeps its text until it
    // changes: an edit reads again only the sentences it changed.
    const int count = int(cp->sentences().size());
    qsizetype length = count > 0 ? count - 1 : 0;
    for (int s = 0; s < count; ++s)
        length += cp->sentences().at(s).keptText().size();
    QString text = QLatin1String("");
    text.reserve(length);
    if (spans) {
        spans->clear();
        spans->reserve(count);
    }
    for (int s = 0; s < count; ++s) {
        if (s > 0)
            text += QLatin1Char(' ');
        const int at = int(text.size());
        text += cp->sentences().at(s).keptText();
        if (spans)
            spans->append({at, int(text.size()) - at});
    }

    // Tabs live in the formatting layer; the CML holds spaces.
    bool tabbed = false;
    int position = 0;
    for (int k = first; k < end && k < m_formatting.size(); ++k) {
        const auto& segments = m_formatting.at(k).segments();
        for (const auto& segment : segments) {
            if (segment.data.tab > 0) {
                for (int i = 0; i < segment.text.size(); ++i)
                    if (segment.text.at(i) == QLatin1Char(' ') && position + i < text.size()) {
                        text[position + i] = QLatin1Char('\t');
                        tabbed = true;
                    }
            }
            position += int(segment.text.size());
        }
        if (!segments.isEmpty() && segments.last().data.tab > 0 && position < text.size() - 1) {
            text[position] = QLatin1Char('\t');
            tabbed = true;
        }
        position += 1;
    }
    if (sentences) {
        // Without tabs each is the sentence's own kept text, not a copy.
        sentences->clear();
        sentences->reserve(count);
        qsizetype at = 0;
        for (int s = 0; s < count; ++s) {
            const QString& own = cp->sentences().at(s).keptText();
            sentences->append(tabbed ? text.mid(at, own.size()) : own);
            at += own.size() + 1;
        }
    }
    return text;
}

void WDocumentCmlStore::symboliseParagraph(const WCmlParserIndex& paragraph)
{
    if (typeOf(paragraph) != ParagraphType || paragraph.numericalIndex().size() != 1)
        return;
    // Asked for the whole paragraph again when what the symboliser knows
    // changed (a wordlist, a picture given to a word): no answer of before
    // is taken for what a sentence would be answered now.
    m_answered->sentences.clear();
    symboliseWhole(paragraph.numericalIndex().first());
}

void WDocumentCmlStore::symboliseWhole(int p)
{
    const QString text = paragraphText(p);
    if (text.isNull())
        return;
    // The text sent is the paragraph's text now: it is read once.
    symboliseText(rootIndex().getChild(p), text, text);
}

void WDocumentCmlStore::symboliseParagraph(const WCmlParserIndex& paragraph, const QString& text)
{
    symboliseText(paragraph, text, QString());
}

void WDocumentCmlStore::symboliseChanges(const WCmlParserIndex& paragraph)
{
    if (m_unstable || typeOf(paragraph) != ParagraphType || paragraph.numericalIndex().size() != 1)
        return;
    const int p = paragraph.numericalIndex().first();
    QList<QPair<int, int>> spans;
    QStringList sentences;
    const QString text = paragraphText(p, &spans, &sentences);
    if (p < 0 || text.isNull())
        return;
    remember(p, text);
    WAbstractSymbolisationClient* c = client(p);
    if (!c)
        return;
    TextRequest& request = m_textRequests[c];
    if (request.out) {
        // The sentences changed by then are worked out when the answer
        // comes: those it answered for are known by then.
        request.waiting = true;
        request.waitingChanges = true;
        request.waitingText = text;
        request.waitingBasis = text;
        return;
    }
    sendChanges(c, p, text, &spans, &sentences);
}

void WDocumentCmlStore::remember(int p, const QString& text)
{
    QStringList& history = m_history[p];
    history.append(text);
    while (history.size() > historyLength)
        history.removeFirst();
}

void WDocumentCmlStore::symboliseText(const WCmlParserIndex& paragraph, const QString& text, const QString& basis)
{
    if (m_unstable || paragraph.numericalIndex().size() != 1)
        return;
    const int p = paragraph.numericalIndex().first();
    if (p < 0)
        return;
    remember(p, text);

    WAbstractSymbolisationClient* c = client(p);
    if (!c)
        return;
    // While an answer is awaited the newest text waits for it: an answer
    // can then only be for the request recorded, never for an older text.
    TextRequest& request = m_textRequests[c];
    if (request.out) {
        request.waiting = true;
        request.waitingChanges = false;
        request.waitingText = text;
        request.waitingBasis = basis.isNull() ? paragraphText(p) : basis;
        return;
    }
    sendText(c, p, text, basis);
}

void WDocumentCmlStore::requestOptions(WSymboliserParseOptions& parseOptions,
                                       WSymboliserWordlistOptions& wordlistOptions)
{
    if (WListKeeper* keeper = WListKeeper::mgr()) {
        parseOptions = keeper->parseOptions();
        wordlistOptions = keeper->wordlistOptions();
    }
    parseOptions.setLanguage(WCml::Language(language()));
    // Answers to other options say nothing of what these give.
    if (parseOptions != m_answered->parseOptions || wordlistOptions != m_answered->wordlistOptions) {
        m_answered->sentences.clear();
        m_answered->parseOptions = parseOptions;
        m_answered->wordlistOptions = wordlistOptions;
    }
}

WDocumentCmlStore::SentenceWindow WDocumentCmlStore::changedSentences(int p, const QString& text,
                                                                      const QList<QPair<int, int>>* knownSpans,
                                                                      const QStringList* knownSentences) const
{
    SentenceWindow window;
    const auto* cp = p >= 0 && p < cml().body().elements().size()
        ? dynamic_cast<const WCmlCP*>(cml().body().elements().at(p))
        : nullptr;
    // A paragraph of a sentence or two is sent whole: no sentence of it
    // would stay out.
    const int count = cp ? int(cp->sentences().size()) : 0;
    if (count < 3 || m_answered->sentences.isEmpty() || m_answered->parseOptions.requiresLanguageDetection())
        return window;
    QList<QPair<int, int>> spans;
    QStringList sentences;
    if (knownSpans && knownSentences && knownSpans->size() == count && knownSentences->size() == count) {
        spans = *knownSpans;
        sentences = *knownSentences;
    } else if (paragraphText(p, &spans, &sentences) != text) {
        return window;
    }
    if (spans.constLast().first + spans.constLast().second != text.size())
        return window;
    int first = -1;
    int last = -1;
    for (int s = 0; s < count; ++s) {
        const auto known = m_answered->sentences.constFind(sentences.at(s));
        if (known != m_answered->sentences.constEnd() && known.value() == sentenceFingerprint(cp->sentences().at(s)))
            continue;
        if (first < 0)
            first = s;
        last = s;
    }
    window.sentences = count;
    if (first < 0) {
        window.first = 0;
        return window;
    }
    // With the sentence either side: the new text may move where the
    // sentences it changed end, into those sentences or out of them.
    first = qMax(0, first - 1);
    last = qMin(count - 1, last + 1);
    if (first == 0 && last == count - 1)
        return SentenceWindow();
    window.first = first;
    window.count = last - first + 1;
    window.start = spans.at(first).first;
    window.length = spans.at(last).first + spans.at(last).second - window.start;
    return window;
}

void WDocumentCmlStore::sendChanges(WAbstractSymbolisationClient* c, int p, const QString& text,
                                    const QList<QPair<int, int>>* spans, const QStringList* sentences)
{
    WSymboliserParseOptions parseOptions;
    WSymboliserWordlistOptions wordlistOptions;
    requestOptions(parseOptions, wordlistOptions);
    const SentenceWindow window = changedSentences(p, text, spans, sentences);
    if (window.first < 0) {
        sendText(c, p, text, text, SentenceWindow(), parseOptions, wordlistOptions);
        return;
    }
    if (window.count == 0) {
        // Every sentence holds what the symboliser answered for its text:
        // the answer would change nothing. Its symbols are asked for at
        // the next turn, as after such an answer.
        if (m_textRequests.value(c).unanswered) {
            m_textRequests[c].unanswered = false;
            emit symbolisationResumed(p);
        }
        reloadSymbolsLater(c);
        return;
    }
    sendText(c, p, text.mid(window.start, window.length), text, window, parseOptions, wordlistOptions);
}

void WDocumentCmlStore::rememberAnswered(int p, int first, int count)
{
    const auto* cp = p >= 0 && p < cml().body().elements().size()
        ? dynamic_cast<const WCmlCP*>(cml().body().elements().at(p))
        : nullptr;
    if (!cp)
        return;
    QList<QPair<int, int>> spans;
    QStringList sentences;
    const QString text = paragraphText(p, &spans, &sentences);
    if (spans.isEmpty() || spans.constLast().first + spans.constLast().second != text.size())
        return;
    const int end = count < 0 ? int(spans.size()) : qMin(int(spans.size()), first + count);
    if (m_answered->sentences.size() + (end - first) > AnsweredSentences::kMostKept)
        m_answered->sentences.clear();
    for (int s = qMax(0, first); s < end; ++s)
        m_answered->sentences.insert(sentences.at(s), sentenceFingerprint(cp->sentences().at(s)));
}

void WDocumentCmlStore::sendText(WAbstractSymbolisationClient* c, int p, const QString& text, const QString& basis)
{
    WSymboliserParseOptions parseOptions;
    WSymboliserWordlistOptions wordlistOptions;
    requestOptions(parseOptions, wordlistOptions);
    sendText(c, p, text, basis, SentenceWindow(), parseOptions, wordlistOptions);
}

void WDocumentCmlStore::sendText(WAbstractSymbolisationClient* c, int p, const QString& text, const QString& basis,
                                 const SentenceWindow& window, const WSymboliserParseOptions& parseOptions,
                                 const WSymboliserWordlistOptions& wordlistOptions)
{
    TextRequest& request = m_textRequests[c];
    request.out = true;
    request.basis = basis.isNull() ? paragraphText(p) : basis;
    request.window = window.count > 0 ? window : SentenceWindow();
    request.waiting = false;
    request.waitingChanges = false;
    request.waitingText.clear();
    request.waitingBasis.clear();
    request.text = text;
    const bool resumed = request.unanswered;
    request.unanswered = false;
    if (!c->textToCML(WSymboliserCredentials(), parseOptions, wordlistOptions, text, 0)) {
        request.out = false;
        return;
    }
    if (resumed)
        emit symbolisationResumed(p);
    request.due = answerClock() + answerBound();
    request.attempts = 0;
    armAnswerTimer();
    emit symbolsAwaitedChanged();
}

namespace {
int& programLanguageValue()
{
    static int language = WCml::English_UK;
    return language;
}
} // namespace

void WDocumentCmlStore::setProgramLanguage(int language)
{
    if (language > WCml::ALL && language != WCml::UNKNOWN && WCml::isLanguage(language))
        programLanguageValue() = language;
}

int WDocumentCmlStore::programLanguage()
{
    return programLanguageValue();
}

int WDocumentCmlStore::language() const
{
    if (m_language >= 0)
        return m_language;
    // The document's language is kept by its desktop (and saved with it),
    // so two documents open at once can be written in two languages.
    if (const auto* synchroniser = qobject_cast<const WDocumentSynchroniser*>(parent())) {
        for (const QObject* o = synchroniser->masterSubdocument(); o; o = o->parent()) {
            if (const auto* desktop = qobject_cast<const WDesktop*>(o)) {
                const WCml::Language language = WCml::stringToLanguage(desktop->language());
                if (language > WCml::ALL && language != WCml::UNKNOWN)
                    return language;
                break;
            }
        }
    }
    return programLanguage();
}

QStringList WDocumentCmlStore::symbolisationHistory(int paragraph) const
{
    return m_history.value(paragraph);
}

QStringList WDocumentCmlStore::symbolisationHistory(const WCmlParserIndex& index) const
{
    if (index.numericalIndex().isEmpty())
        return QStringList();
    return symbolisationHistory(index.numericalIndex().first());
}

void WDocumentCmlStore::initialiseEmptyCml()
{
    WCmlCMap word;
    WCmlCS sentence;
    sentence.elements().append(new WCmlCMap(word));
    WCmlCP paragraph;
    paragraph.sentences().append(sentence);
    paragraph.setLanguage(WCml::Language(language()));
    paragraph.clearNodeHash();
    WCml document;
    document.body().elements().append(new WCmlCP(paragraph));
    setCml(document, false, -1, -1);
}

// ---------------------------------------------------------------- symbols

namespace {
// The concepts of the words under a node, each once, in reading order;
// those `skip` tells are left out.
template <class Skip>
void gatherConcepts(const WCmlNode* root, QSet<WCmlCC>& seen, WCmlCCList& concepts, Skip skip)
{
    QList<const WCmlNode*> stack{root};
    while (!stack.isEmpty()) {
        const WCmlNode* n = stack.takeFirst();
        if (const auto* word = dynamic_cast<const WCmlCMap*>(n)) {
            for (int i = 0; i < word->concepts().size(); ++i) {
                const WCmlCC& cc = word->concepts().at(i);
                if (!seen.contains(cc)) {
                    seen.insert(cc);
                    if (!skip(cc))
                        concepts.append(cc);
                }
            }
            continue;
        }
        const QList<const WCmlNode*> children = n->childNodes();
        for (int i = int(children.size()) - 1; i >= 0; --i)
            stack.prepend(children.at(i));
    }
}
} // namespace

void WDocumentCmlStore::reloadSymbols(int paragraph)
{
    WAbstractSymbolisationClient* c = client(paragraph);
    m_askLater.remove(c);
    if (!c || paragraph >= cml().body().elements().size())
        return;
    QSet<WCmlCC> seen;
    WCmlCCList concepts;
    gatherConcepts(cml().body().elements().at(paragraph), seen, concepts, [](const WCmlCC&) { return false; });
    askSymbols(c, concepts);
}

void WDocumentCmlStore::askMissingSymbols(int paragraph, int first, int count)
{
    WAbstractSymbolisationClient* c = client(paragraph);
    const auto* cp = c && paragraph < cml().body().elements().size()
        ? dynamic_cast<const WCmlCP*>(cml().body().elements().at(paragraph))
        : nullptr;
    // A paragraph whose symbols wait to be asked for gets them all then.
    if (!cp || m_askLater.contains(c))
        return;
    QSet<WCmlCC> seen;
    WCmlCCList concepts;
    const int end = count < 0 ? int(cp->sentences().size()) : qMin(int(cp->sentences().size()), first + count);
    for (int s = qMax(0, first); s < end; ++s)
        gatherConcepts(cp->sentences().pointerAt(s), seen, concepts,
                       [this](const WCmlCC& cc) { return m_symbolCache.contains(cc) || m_userSymbols.contains(cc); });
    askSymbols(c, concepts);
}

void WDocumentCmlStore::askSymbols(WAbstractSymbolisationClient* c, const WCmlCCList& concepts)
{
    if (concepts.isEmpty())
        return;
    WSymboliserWordlistOptions wordlistOptions;
    if (WListKeeper* keeper = WListKeeper::mgr())
        wordlistOptions = keeper->wordlistOptions();
    const WSymboliserRenderOptions render(WConcept::Symset(m_symbolSet), QStringList(),
                                          WSymboliserQualifierOptions(true, true, true, true, true, true), 0, 50,
                                          true, QColor(0, 0, 0, 255));
    // Counted before asking: the answer may come inside the call.
    ++m_lookupsOut[c];
    emit symbolsAwaitedChanged();
    c->conceptToSymbol(WSymboliserCredentials(), render, WAbstractSymboliser::LocalPath, wordlistOptions, concepts,
                       1);
}

void WDocumentCmlStore::reloadSymbolsLater(WAbstractSymbolisationClient* c)
{
    m_checkLater.insert(c);
    if (m_checkingQueued)
        return;
    m_checkingQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_checkingQueued = false;
            const QSet<const WAbstractSymbolisationClient*> waiting = std::exchange(m_checkLater, {});
            for (int p = 0; p < m_clients.size(); ++p)
                if (waiting.contains(m_clients.at(p).data()))
                    reloadSymbols(p);
        },
        Qt::QueuedConnection);
}

int WDocumentCmlStore::editConceptCodes(const std::function<bool(WCmlCC&)>& edit, bool chosenReadingsOnly)
{
    WCml* document = editableCml();
    const int changed = document ? document->editConceptCodes(edit, chosenReadingsOnly) : 0;
    if (changed > 0)
        reloadAllSymbols();
    return changed;
}

int WDocumentCmlStore::updateWordlistEntries(const QHash<QUuid, QUuid>& moves)
{
    WCml* document = editableCml();
    const int changed = document ? document->setWordlistSources(moves) : 0;
    // The symbols are kept by concept code, which now names another
    // wordlist: they are asked for again.
    if (changed > 0)
        reloadAllSymbols();
    return changed;
}

void WDocumentCmlStore::reloadAllSymbols()
{
    m_askLater.clear();
    for (int p = 0; p < m_clients.size(); ++p)
        reloadSymbols(p);
}

void WDocumentCmlStore::reloadAllSymbols(const QList<int>& first)
{
    m_askLater.clear();
    for (const QPointer<WAbstractSymbolisationClient>& c : std::as_const(m_clients))
        if (c)
            m_askLater.insert(c.data());
    for (int p : first)
        reloadSymbols(p);
    if (!m_askLater.isEmpty() && !m_askingQueued) {
        m_askingQueued = true;
        QMetaObject::invokeMethod(this, &WDocumentCmlStore::askSomeSymbols, Qt::QueuedConnection);
    }
}

void WDocumentCmlStore::askSomeSymbols()
{
    m_askingQueued = false;
    // A few dozen paragraphs a turn: each request walks its paragraph and
    // starts a lookup, a few milliseconds for the lot.
    constexpr int perTurn = 32;
    int asked = 0;
    for (int p = 0; p < m_clients.size() && asked < perTurn && !m_askLater.isEmpty(); ++p)
        if (m_askLater.contains(m_clients.at(p).data())) {
            reloadSymbols(p);
            ++asked;
        }
    // Clients gone meanwhile are not waited for.
    if (asked < perTurn)
        m_askLater.clear();
    if (!m_askLater.isEmpty()) {
        m_askingQueued = true;
        QMetaObject::invokeMethod(this, &WDocumentCmlStore::askSomeSymbols, Qt::QueuedConnection);
    }
}

int WDocumentCmlStore::wordsAwaitingSymbols() const
{
    int words = 0;
    for (int p = 0; p < m_clients.size(); ++p) {
        const WAbstractSymbolisationClient* c = m_clients.at(p).data();
        if (!c)
            continue;
        const auto request = m_textRequests.constFind(c);
        const bool sent = request != m_textRequests.constEnd() && (request->out || request->waiting);
        if (sent || m_lookupsOut.value(c) > 0 || m_askLater.contains(c) || m_checkLater.contains(c))
            words += paragraphFlatStart(p + 1) - paragraphFlatStart(p);
    }
    return words;
}

bool WDocumentCmlStore::symbolsAwaited(int paragraph) const
{
    const WAbstractSymbolisationClient* c = client(paragraph);
    return c && (m_askLater.contains(c) || m_lookupsOut.value(c) > 0);
}

void WDocumentCmlStore::askSymbolsFirst(int paragraph)
{
    // On the next turn, not inside the caller's own making of the
    // paragraph (an answer may come at once).
    if (m_askLater.isEmpty() || !m_askLater.contains(client(paragraph)))
        return;
    const QPointer<WAbstractSymbolisationClient> c = client(paragraph);
    QMetaObject::invokeMethod(
        this,
        [this, c] {
            if (!c || !m_askLater.contains(c.data()))
                return;
            for (int p = 0; p < m_clients.size(); ++p)
                if (m_clients.at(p) == c) {
                    reloadSymbols(p);
                    return;
                }
        },
        Qt::QueuedConnection);
}

WCmlSymbolList WDocumentCmlStore::symbol(const WCmlCC& cc) const
{
    // A picture the user gave a word wins over whatever a lookup found.
    const auto own = m_userSymbols.constFind(cc);
    if (own != m_userSymbols.constEnd())
        return own.value();
    return m_symbolCache.value(cc);
}

const WCmlSymbolList* WDocumentCmlStore::keptSymbolsForConcept(const WCmlCC& cc) const
{
    // The same choice as symbol(), read in place.
    if (const auto own = m_userSymbols.constFind(cc); own != m_userSymbols.constEnd())
        return &own.value();
    if (const auto found = m_symbolCache.constFind(cc); found != m_symbolCache.constEnd())
        return &found.value();
    static const WCmlSymbolList none;
    return &none;
}

void WDocumentCmlStore::symbolLookupComplete(const QList<WCmlSymbolList>& result, int userData,
                                             const WCmlCCList& concepts, bool success)
{
    Q_UNUSED(userData);
    // Answered, found or not.
    if (const auto* from = qobject_cast<const WAbstractSymbolisationClient*>(sender())) {
        const auto out = m_lookupsOut.find(from);
        if (out != m_lookupsOut.end() && --out.value() <= 0)
            m_lookupsOut.erase(out);
        emit symbolsAwaitedChanged();
    }
    if (!success || result.isEmpty())
        return;
    const int paragraph = senderParagraph();
    // A paragraph removed meanwhile: its symbols are not cached, and a
    // negative index is never used as a position.
    if (paragraph >= 0) {
        for (int i = 0; i < result.size() && i < concepts.size(); ++i) {
            const WCmlCC& cc = concepts.at(i);
            const QString prefix = cc.wordlistSource().toString() + cc.wordlistEntry().toString();
            auto wordlistPart = [&](const QString& part) {
                return part.startsWith(QLatin1Char('{')) ? prefix + part : part;
            };
            WCmlSymbolList symbols;
            for (int s = 0; s < result.at(i).size(); ++s) {
                WCmlSymbol symbol = result.at(i).at(s);
                symbol.setMain(wordlistPart(symbol.main()));
                symbol.setTopleft(wordlistPart(symbol.topleft()));
                symbol.setTopright(wordlistPart(symbol.topright()));
                symbol.setBottomleft(wordlistPart(symbol.bottomleft()));
                symbol.setBottomright(wordlistPart(symbol.bottomright()));
                symbol.setFullleft(wordlistPart(symbol.fullleft()));
                symbol.setFullright(wordlistPart(symbol.fullright()));
                symbol.setTop(wordlistPart(symbol.top()));
                symbol.setExtra(wordlistPart(symbol.extra()));
                symbols.append(symbol);
            }
            m_symbolCache.insert(cc, symbols);
        }
    }
    // Each view that shows the paragraph keys its words again to see which
    // symbols changed: a long paragraph spans pages, and its keys are
    // worked out once for all of them.
    const SendingRound round(*this);
    emit symbolsLoaded(paragraph);
}

#include "moc_WDocumentCmlStore.cpp"
