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
} // namespace cmlstore

using namespace cmlstore;

WDocumentCmlStore::WDocumentCmlStore(QObject* parent)
    : WCmlParser(parent)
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
    m_lookupsOut.remove(gone);
    delete gone;
}

WAbstractSymbolisationClient* WDocumentCmlStore::client(int paragraph) const
{
    return paragraph >= 0 && paragraph < m_clients.size() ? m_clients.at(paragraph).data() : nullptr;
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

QString WDocumentCmlStore::paragraphText(int p) const
{
    if (p < 0 || p >= cml().body().elements().size())
        return QString();
    const auto* cp = dynamic_cast<const WCmlCP*>(cml().body().elements().at(p));
    if (!cp)
        return QString();
    const int first = paragraphFlatStart(p);
    const int end = paragraphFlatStart(p + 1);
    QString text = cp->text();
    if (text.isNull())
        text = QLatin1String("");

    // Tabs live in the formatting layer; the CML holds spaces.
    int position = 0;
    for (int k = first; k < end && k < m_formatting.size(); ++k) {
        const auto& segments = m_formatting.at(k).segments();
        for (const auto& segment : segments) {
            if (segment.data.tab > 0) {
                for (int i = 0; i < segment.text.size(); ++i)
                    if (segment.text.at(i) == QLatin1Char(' ') && position + i < text.size())
                        text[position + i] = QLatin1Char('\t');
            }
            position += int(segment.text.size());
        }
        if (!segments.isEmpty() && segments.last().data.tab > 0 && position < text.size() - 1)
            text[position] = QLatin1Char('\t');
        position += 1;
    }
    return text;
}

void WDocumentCmlStore::symboliseParagraph(const WCmlParserIndex& paragraph)
{
    if (typeOf(paragraph) != ParagraphType || paragraph.numericalIndex().size() != 1)
        return;
    const QString text = paragraphText(paragraph.numericalIndex().first());
    if (text.isNull())
        return;
    // The text sent is the paragraph's text now: it is read once.
    symboliseText(paragraph, text, text);
}

void WDocumentCmlStore::symboliseParagraph(const WCmlParserIndex& paragraph, const QString& text)
{
    symboliseText(paragraph, text, QString());
}

void WDocumentCmlStore::symboliseText(const WCmlParserIndex& paragraph, const QString& text, const QString& basis)
{
    if (m_unstable || paragraph.numericalIndex().size() != 1)
        return;
    const int p = paragraph.numericalIndex().first();
    if (p < 0)
        return;

    QStringList& history = m_history[p];
    history.append(text);
    while (history.size() > historyLength)
        history.removeFirst();

    WAbstractSymbolisationClient* c = client(p);
    if (!c)
        return;
    // While an answer is awaited the newest text waits for it: an answer
    // can then only be for the request recorded, never for an older text.
    TextRequest& request = m_textRequests[c];
    if (request.out) {
        request.waiting = true;
        request.waitingText = text;
        request.waitingBasis = basis.isNull() ? paragraphText(p) : basis;
        return;
    }
    sendText(c, p, text, basis);
}

void WDocumentCmlStore::sendText(WAbstractSymbolisationClient* c, int p, const QString& text, const QString& basis)
{
    WSymboliserParseOptions parseOptions;
    WSymboliserWordlistOptions wordlistOptions;
    if (WListKeeper* keeper = WListKeeper::mgr()) {
        parseOptions = keeper->parseOptions();
        wordlistOptions = keeper->wordlistOptions();
    }
    parseOptions.setLanguage(WCml::Language(language()));

    TextRequest& request = m_textRequests[c];
    request.out = true;
    request.basis = basis.isNull() ? paragraphText(p) : basis;
    request.waiting = false;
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

void WDocumentCmlStore::reloadSymbols(int paragraph)
{
    WAbstractSymbolisationClient* c = client(paragraph);
    m_askLater.remove(c);
    if (!c || paragraph >= cml().body().elements().size())
        return;
    QSet<WCmlCC> seen;
    WCmlCCList concepts;
    QList<const WCmlNode*> stack{cml().body().elements().at(paragraph)};
    while (!stack.isEmpty()) {
        const WCmlNode* n = stack.takeFirst();
        if (const auto* word = dynamic_cast<const WCmlCMap*>(n)) {
            for (int i = 0; i < word->concepts().size(); ++i)
                if (!seen.contains(word->concepts().at(i))) {
                    seen.insert(word->concepts().at(i));
                    concepts.append(word->concepts().at(i));
                }
            continue;
        }
        const QList<const WCmlNode*> children = n->childNodes();
        for (int i = int(children.size()) - 1; i >= 0; --i)
            stack.prepend(children.at(i));
    }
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
    c->conceptToSymbol(WSymboliserCredentials(), render, WAbstractSymboliser::LocalPath, wordlistOptions, concepts,
                       1);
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

void WDocumentCmlStore::symbolLookupComplete(const QList<WCmlSymbolList>& result, int userData,
                                             const WCmlCCList& concepts, bool success)
{
    Q_UNUSED(userData);
    // Answered, found or not.
    if (const auto* from = qobject_cast<const WAbstractSymbolisationClient*>(sender())) {
        const auto out = m_lookupsOut.find(from);
        if (out != m_lookupsOut.end() && --out.value() <= 0)
            m_lookupsOut.erase(out);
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
