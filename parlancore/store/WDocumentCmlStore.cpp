#include "WDocumentCmlStore.h"

#include "WCallStack.h"
#include "WCml.h"
#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCAlt.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlGarbageDump.h"
#include "WCmlSymbol.h"
#include "WListKeeper.h"
#include "WLogger.h"
#include "WAbstractSymbolisationClient.h"
#include "WSymboliserCredentials.h"
#include "WSymboliserParseOptions.h"
#include "WSymboliserQualifierOptions.h"
#include "WSymboliserRenderOptions.h"
#include "WSymboliserWordlistOptions.h"
#include "WTracer.h"
#include "WUnstableDocumentException.h"
#include "parlancore.h"

#include <QCoreApplication>
#include <QDomDocument>

#include <QSet>

#include <algorithm>

namespace {
// The words of a paragraph in reading order, each as the place of its
// top-level element (sentence, element) and its text; the words of an
// alternative list are those of its chosen reading.
struct AnswerWord
{
    int sentence;
    int element;
    QString text;
};

QList<AnswerWord> paragraphWords(const WCmlCP& cp)
{
    QList<AnswerWord> out;
    for (int s = 0; s < cp.sentences().size(); ++s) {
        const WCmlContentElementList& elements = cp.sentences().at(s).elements();
        for (int e = 0; e < elements.size(); ++e) {
            if (const auto* w = dynamic_cast<const WCmlCMap*>(elements.at(e))) {
                out.append({s, e, w->text()});
            } else if (const auto* list = dynamic_cast<const WCmlAltList*>(elements.at(e))) {
                const int a = qMax(0, list->preferredAlternativeIndex());
                if (a < list->alternatives().size())
                    for (const WCmlContentElement* c : list->alternatives().at(a).elements())
                        if (const auto* w = dynamic_cast<const WCmlCMap*>(c))
                            out.append({s, e, w->text()});
            }
        }
    }
    return out;
}

// The symboliser reads a text as its words and leaves out the empty words
// the editor keeps where the user typed a space with nothing after it yet
// (the word being typed next, or a second space). The answer gets them back
// where the paragraph had them, so that what the user typed stays as typed.
void keepEmptyWords(WCmlCP& answer, const WCmlCP& current)
{
    const QList<AnswerWord> had = paragraphWords(current);
    const QList<AnswerWord> got = paragraphWords(answer);
    // A paragraph with no word yet holds only the empty placeholder of an
    // empty paragraph: an answer with words replaces it rather than keeps it.
    const auto noWord = [](const QList<AnswerWord>& words) {
        return std::all_of(words.cbegin(), words.cend(), [](const AnswerWord& w) { return w.text.isEmpty(); });
    };
    if (noWord(had) && !noWord(got))
        return;
    QList<QPair<int, int>> insertions; // (sentence, element) to insert before; element -1: at the end
    int j = 0;
    for (const AnswerWord& w : had) {
        if (!w.text.isEmpty()) {
            ++j;
            continue;
        }
        if (j < got.size() && got.at(j).text.isEmpty()) {
            ++j;
            continue;
        }
        if (j < got.size())
            insertions.append(qMakePair(got.at(j).sentence, got.at(j).element));
        else
            insertions.append(qMakePair(-1, -1));
    }
    if (insertions.isEmpty())
        return;
    if (answer.sentences().isEmpty())
        answer.sentences().append(WCmlCS());
    // From the back, so the places found stay right.
    for (int i = int(insertions.size()) - 1; i >= 0; --i) {
        const QPair<int, int> at = insertions.at(i);
        auto* empty = new WCmlCMap;
        empty->setText(QString());
        if (at.first < 0) {
            answer.sentences()[answer.sentences().size() - 1].elements().append(empty);
        } else {
            answer.sentences()[at.first].elements().insert(at.second, empty);
        }
    }
    answer.clearNodeHash();
}
} // namespace

WDocumentCmlStore::WDocumentCmlStore(QObject* parent)
    : WCmlParser(parent), m_language(WCml::English_UK)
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
    auto* client = WAbstractSymbolisationClient::create();
    if (client) {
        connect(client, &WAbstractSymbolisationClient::symbolisationComplete, this,
                &WDocumentCmlStore::symbolisationComplete);
        connect(client, &WAbstractSymbolisationClient::symbolLookupComplete, this,
                &WDocumentCmlStore::symbolLookupComplete);
    } else {
        W_TRACER(WLogger::GUI)(WLogger::Error, "No symbolisation client can be made: paragraph %d is not symbolised",
                               index);
    }
    m_clients.insert(qBound(0, index, int(m_clients.size())), QPointer<WAbstractSymbolisationClient>(client));
}

void WDocumentCmlStore::onParagraphRemoved(int index)
{
    if (index < 0 || index >= m_clients.size())
        return;
    delete m_clients.takeAt(index).data();
}

WAbstractSymbolisationClient* WDocumentCmlStore::client(int paragraph) const
{
    return paragraph >= 0 && paragraph < m_clients.size() ? m_clients.at(paragraph).data() : nullptr;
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

void WDocumentCmlStore::symboliseParagraph(const WCmlParserIndex& paragraph)
{
    if (typeOf(paragraph) != ParagraphType || paragraph.numericalIndex().size() != 1)
        return;
    const int p = paragraph.numericalIndex().first();
    QList<int> starts;
    flatElements(&cml(), &starts);
    const auto* cp = dynamic_cast<const WCmlCP*>(cml().body().elements().at(p));
    if (!cp)
        return;
    const int first = starts.value(p, int(m_formatting.size()));
    const int end = p + 1 < starts.size() ? starts.at(p + 1) : int(m_formatting.size());
    QString text = cp->text();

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
    symboliseParagraph(paragraph, text);
}

void WDocumentCmlStore::symboliseParagraph(const WCmlParserIndex& paragraph, const QString& text)
{
    if (m_unstable || paragraph.numericalIndex().size() != 1)
        return;
    const int p = paragraph.numericalIndex().first();
    if (p < 0)
        return;

    WSymboliserParseOptions parseOptions;
    WSymboliserWordlistOptions wordlistOptions;
    if (WListKeeper* keeper = WListKeeper::mgr()) {
        parseOptions = keeper->parseOptions();
        wordlistOptions = keeper->wordlistOptions();
    }
    parseOptions.setLanguage(WCml::Language(m_language));

    QStringList& history = m_history[p];
    history.append(text);
    while (history.size() > historyLength)
        history.removeFirst();

    if (WAbstractSymbolisationClient* c = client(p))
        c->textToCML(WSymboliserCredentials(), parseOptions, wordlistOptions, text, 0);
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
    paragraph.setLanguage(WCml::Language(m_language));
    paragraph.clearNodeHash();
    WCml document;
    document.body().elements().append(new WCmlCP(paragraph));
    setCml(document, false, -1, -1);
}

// ------------------------------------------------------------------ merge

void WDocumentCmlStore::markUnstable(const QString& report)
{
    m_unstable = true;
    m_unstableReport = report;
    W_TRACER(WLogger::GUI)(WLogger::Error, "Document made read-only, it became unstable:\n%s", qPrintable(report));
    emit documentUnstable(report);
}

void WDocumentCmlStore::symbolisationComplete(const WCml& result, int userdata, bool success)
{
    Q_UNUSED(userdata);
    if (!success || result.body().elements().size() != 1 || m_unstable)
        return;
    const int p = senderParagraph();
    if (p < 0)
        return;
    const auto* newParagraph = dynamic_cast<const WCmlCP*>(result.body().elements().at(0));
    if (!newParagraph || p >= cml().body().elements().size()
        || !dynamic_cast<const WCmlCP*>(cml().body().elements().at(p)))
        return;

    // Only paragraph p is compared; the others are empty stand-ins.
    WCml scratch;
    auto* answer = new WCmlCP(*newParagraph);
    keepEmptyWords(*answer, *static_cast<const WCmlCP*>(cml().body().elements().at(p)));
    for (int i = 0; i < cml().body().elements().size(); ++i)
        scratch.body().elements().append(i == p ? answer : new WCmlCP);

    // A crash report of a failing merge shows the texts that led to it.
    const QStringList history = m_history.value(p);
    QList<QByteArray> lines;
    const char* labels[] = {"Current Symbolisation: ", "-1: ", "-2: ", "-3: ", "-4: "};
    for (int i = 0; i < 5; ++i) {
        QByteArray line(labels[i]);
        const int at = int(history.size()) - 1 - i;
        if (at >= 0)
            line += history.at(at).toUtf8();
        lines.append(line);
    }
    for (const QByteArray& line : lines)
        callStackPush(line.constData());
    try {
        setCml(scratch, true, p, -1);
    } catch (const WUnstableDocumentException& e) {
        for (int i = 0; i < 5; ++i)
            callStackPop();
        markUnstable(e.exceptionInformation());
        return;
    }
    for (int i = 0; i < 5; ++i)
        callStackPop();
    reloadSymbols(p);
}

QList<const WCmlContentElement*> WDocumentCmlStore::flatElements(const WCmlNode* root, QList<int>* paragraphStarts)
{
    QList<const WCmlContentElement*> out;
    const auto* document = dynamic_cast<const WCml*>(root);
    if (!document)
        return out;
    for (const WCmlBodyElement* element : document->body().elements()) {
        if (paragraphStarts)
            paragraphStarts->append(int(out.size()));
        const auto* cp = dynamic_cast<const WCmlCP*>(element);
        if (!cp)
            continue;
        for (int s = 0; s < cp->sentences().size(); ++s)
            for (const WCmlContentElement* e : cp->sentences().at(s).elements())
                out.append(e);
    }
    return out;
}

QString WDocumentCmlStore::elementText(const WCmlContentElement* element)
{
    if (const auto* word = dynamic_cast<const WCmlCMap*>(element))
        return word->text();
    if (const auto* list = dynamic_cast<const WCmlAltList*>(element)) {
        const WCmlCAlt* preferred = list->preferredAlternative();
        if (!preferred)
            return QString();
        QStringList words;
        for (const WCmlContentElement* e : preferred->elements())
            if (const auto* w = dynamic_cast<const WCmlCMap*>(e))
                words.append(w->text());
        return words.join(QLatin1Char(' '));
    }
    return QString();
}

WCmlElementFormattingInfo WDocumentCmlStore::defaultRecord(const QString& text) const
{
    WCmlElementFormattingInfo record;
    record.segments().append(WCmlElementFormattingInfo::TextFormattingSegment(m_typing, text));
    return record;
}

// Edits a record's segments to cover a new text: only the changed middle is
// touched, so the formatting of the characters around it stays.
void WDocumentCmlStore::followText(WCmlElementFormattingInfo& record, const QString& text,
                                   const WCmlElementFormattingInfo::TextFormattingSegmentData& typing)
{
    auto& segments = record.segments();
    if (segments.isEmpty()) {
        segments.append(WCmlElementFormattingInfo::TextFormattingSegment(typing, text));
        return;
    }
    const QString old = record.text();
    if (old == text)
        return;
    int prefix = 0;
    const int shorter = int(qMin(old.size(), text.size()));
    while (prefix < shorter && old.at(prefix) == text.at(prefix))
        ++prefix;
    int suffix = 0;
    while (suffix < shorter - prefix && old.at(old.size() - 1 - suffix) == text.at(text.size() - 1 - suffix))
        ++suffix;
    const int removed = int(old.size()) - prefix - suffix;
    const QString inserted = text.mid(prefix, text.size() - prefix - suffix);

    // Delete old[prefix, prefix + removed) segment by segment; start and
    // end are positions in the old text.
    int start = 0;
    int toRemove = removed;
    for (int i = 0; i < segments.size() && toRemove > 0; ++i) {
        QString& t = segments[i].text;
        const int length = int(t.size());
        const int end = start + length;
        if (prefix < end) {
            const int from = qMax(0, prefix - start);
            const int n = qMin(toRemove, length - from);
            t.remove(from, n);
            toRemove -= n;
        }
        start = end;
    }
    // Remove segments emptied by the deletion, keeping one.
    for (int i = int(segments.size()) - 1; i >= 0 && segments.size() > 1; --i)
        if (segments.at(i).text.isEmpty())
            segments.removeAt(i);

    if (!inserted.isEmpty()) {
        // The inserted text joins the segment it is typed into, which gives
        // the characters typed after a word its formatting.
        int at = 0;
        int i = 0;
        for (; i < segments.size(); ++i) {
            const int length = int(segments.at(i).text.size());
            if (prefix <= at + length)
                break;
            at += length;
        }
        if (i >= segments.size())
            i = int(segments.size()) - 1;
        segments[i].text.insert(qBound(0, prefix - at, int(segments[i].text.size())), inserted);
    }
}

void WDocumentCmlStore::markState(const WCmlNode* node, bool previousSide, int state)
{
    // The content element that holds the node (itself, or its ancestor).
    const WCmlNode* n = node;
    const WCmlNode* element = nullptr;
    while (n) {
        const WCmlNode* parent = n->parentNode();
        if (parent && dynamic_cast<const WCmlCS*>(parent)) {
            element = n;
            break;
        }
        n = parent;
    }
    if (!element)
        return;
    const bool deep = element != node;
    const QHash<QUuid, int>& positions = previousSide ? m_previousPositions : m_newPositions;
    QVector<int>& states = previousSide ? m_previousStates : m_newStates;
    const int at = positions.value(element->nodeUuid(), -1);
    if (at < 0 || at >= states.size())
        return;
    int value = state;
    if (deep)
        value = (state == Deleted || state == ChildDeleted)    ? ChildDeleted
                : (state == Inserted || state == ChildInserted) ? ChildInserted
                : (state == Updated || state == ChildUpdated)   ? ChildUpdated
                                                                : Unchanged;
    if (!deep || states.at(at) == Unchanged)
        states[at] = value;
}

void WDocumentCmlStore::mergeCml(const WCmlNode* oldNode, const WCmlNode* newNode, bool merge)
{
    if (isLoading()) {
        WCmlParser::mergeCml(oldNode, newNode, merge);
        return;
    }
    // The document as it is now (the parser's mirror of the live tree).
    const WCmlNode* oldRoot = oldNode;
    while (oldRoot->parentNode())
        oldRoot = oldRoot->parentNode();
    const QList<const WCmlContentElement*> previous = flatElements(oldRoot, nullptr);
    for (const WCmlContentElement* e : previous)
        if (e->nodeUuid().isNull())
            throw WUnstableDocumentException(WUnstableDocumentException::InconsistentMergeTrees,
                                             QStringList(), QStringList());
    if (previous.size() != m_formatting.size())
        throw WUnstableDocumentException(
            WUnstableDocumentException::FormattingMismatch, QStringList(),
            QStringList() << QStringLiteral("%1 formatting records for %2 elements")
                                 .arg(m_formatting.size())
                                 .arg(previous.size()));

    const QVector<WCmlElementFormattingInfo> previousLayer = m_formatting;
    m_previousPositions.clear();
    for (int i = 0; i < previous.size(); ++i)
        m_previousPositions.insert(previous.at(i)->nodeUuid(), i);
    m_previousStates = QVector<int>(previous.size(), CarriedOver);
    m_newStates.clear();
    m_newPositions.clear();
    // Elements inside the merged region start unchanged.
    {
        QList<const WCmlContentElement*> region;
        QList<const WCmlNode*> stack{oldNode};
        while (!stack.isEmpty()) {
            const WCmlNode* n = stack.takeLast();
            if (n->parentNode() && dynamic_cast<const WCmlCS*>(n->parentNode())) {
                const int at = m_previousPositions.value(n->nodeUuid(), -1);
                if (at >= 0)
                    m_previousStates[at] = Unchanged;
                continue;
            }
            stack.append(n->childNodes());
        }
    }

    WCmlParser::mergeCml(oldNode, newNode, merge);

    // The new numbering, over the live tree after the merge. Elements the
    // merge kept (same node) keep their record, their text followed;
    // elements it made get the typing formatting.
    const QList<const WCmlContentElement*> now = flatElements(&cml(), nullptr);
    // A word the symboliser gave a new node (its concepts changed with its
    // context) takes the formatting of the removed word with its text.
    QSet<QUuid> kept;
    for (const WCmlContentElement* e : now)
        kept.insert(e->nodeUuid());
    QHash<QString, QList<int>> removedByText;
    for (int i = 0; i < previous.size(); ++i)
        if (!kept.contains(previous.at(i)->nodeUuid()))
            removedByText[elementText(previous.at(i))].append(i);
    m_formatting.clear();
    m_formatting.reserve(now.size());
    m_newStates = QVector<int>(now.size(), Unchanged);
    for (int i = 0; i < now.size(); ++i) {
        const WCmlContentElement* e = now.at(i);
        m_newPositions.insert(e->nodeUuid(), i);
        const int old = m_previousPositions.value(e->nodeUuid(), -1);
        if (old >= 0) {
            WCmlElementFormattingInfo record = previousLayer.at(old);
            followText(record, elementText(e), m_typing);
            m_formatting.append(record);
            if (m_previousStates.at(old) == CarriedOver)
                m_newStates[i] = CarriedOver;
        } else {
            QList<int>& sameText = removedByText[elementText(e)];
            if (!sameText.isEmpty()) {
                WCmlElementFormattingInfo record = previousLayer.at(sameText.takeFirst());
                // The choice among alternatives belonged to the old list.
                record.setAlternativeHashes(QList<unsigned int>());
                record.setOverridden(false);
                m_formatting.append(record);
            } else {
                m_formatting.append(defaultRecord(elementText(e)));
            }
            m_newStates[i] = Inserted;
        }
    }
    if (merge)
        readPreferredAlternatives();
}

void WDocumentCmlStore::applyDelete(WCmlParser& scratch, const WCmlNode* oldNode, const WCmlNode* oldParent,
                                    int position)
{
    if (!isLoading() && oldNode)
        markState(oldNode, true, Deleted);
    WCmlParser::applyDelete(scratch, oldNode, oldParent, position);
}

void WDocumentCmlStore::applyInsertion(WCmlParser& scratch, const WCmlNode* oldParent, const WCmlNode* newNode,
                                       const WCmlNode* newParent, int position)
{
    WCmlParser::applyInsertion(scratch, oldParent, newNode, newParent, position);
}

void WDocumentCmlStore::applyMove(WCmlParser& scratch, const WCmlNode* oldNode, const WCmlNode* oldParent,
                                  const WCmlNode* newParentCounterpart, const WCmlNode* newNode, int oldPosition,
                                  int newPosition)
{
    if (!isLoading() && oldNode)
        markState(oldNode, true, Deleted);
    WCmlParser::applyMove(scratch, oldNode, oldParent, newParentCounterpart, newNode, oldPosition, newPosition);
}

void WDocumentCmlStore::applyUpdate(WCmlParser& scratch, const WCmlNode* oldNode, const WCmlNode* newNode)
{
    if (!isLoading() && oldNode)
        markState(oldNode, true, Updated);
    WCmlParser::applyUpdate(scratch, oldNode, newNode);
}

// ------------------------------------------------------------- formatting

int WDocumentCmlStore::flatIndexOf(const WCmlParserIndex& index) const
{
    const QList<int>& path = index.numericalIndex();
    if (path.size() < 3)
        return -1;
    const WCmlBodyElementList& body = cml().body().elements();
    if (path.at(0) < 0 || path.at(0) >= body.size())
        return -1;
    int flat = 0;
    for (int p = 0; p <= path.at(0); ++p) {
        const auto* cp = dynamic_cast<const WCmlCP*>(body.at(p));
        if (!cp)
            continue;
        const int sentences = p == path.at(0) ? path.at(1) : cp->sentences().size();
        if (p == path.at(0) && (path.at(1) < 0 || path.at(1) >= cp->sentences().size()))
            return -1;
        for (int s = 0; s < sentences; ++s)
            flat += cp->sentences().at(s).elements().size();
        if (p == path.at(0)) {
            if (path.at(2) < 0 || path.at(2) >= cp->sentences().at(path.at(1)).elements().size())
                return -1;
            return flat + path.at(2);
        }
    }
    return -1;
}

WCmlElementFormattingInfo& WDocumentCmlStore::formattingFor(const WCmlParserIndex& index)
{
    const int at = flatIndexOf(index);
    if (at < 0 || at >= m_formatting.size())
        throw WUnstableDocumentException(WUnstableDocumentException::FormattingMismatch,
                                         symbolisationHistory(index), QStringList());
    return m_formatting[at];
}

void WDocumentCmlStore::formattingFor(const WCmlParserIndex& index, WCmlElementFormattingInfo& out) const
{
    const int at = flatIndexOf(index);
    if (at >= 0 && at < m_formatting.size())
        out = m_formatting.at(at);
}

bool WDocumentCmlStore::wordFormatting(const WCmlParserIndex& index, WCmlElementFormattingInfo& out)
{
    const int at = flatIndexOf(index);
    if (at < 0 || at >= m_formatting.size())
        return false;
    out = m_formatting.at(at);
    return true;
}

bool WDocumentCmlStore::setFormatting(int flatIndex, const WCmlElementFormattingInfo& record)
{
    if (flatIndex < 0 || flatIndex >= m_formatting.size())
        return false;
    m_formatting[flatIndex] = record;
    return true;
}

bool WDocumentCmlStore::chooseAlternative(const WCmlParserIndex& index, int alternative)
{
    const int at = flatIndexOf(index);
    auto* list = dynamic_cast<WCmlAltList*>(element(indexFor(index)));
    if (at < 0 || at >= m_formatting.size() || !list || alternative < 0
        || alternative >= list->alternatives().size())
        return false;
    for (int i = 0; i < list->alternatives().size(); ++i) {
        WCmlCAlt* alt = list->alternatives().pointerAt(i);
        alt->setPreferred(i == alternative);
        alt->clearNodeHash();
    }
    list->clearNodeHash();
    m_formatting[at].setAlternativeHashes(list->alternatives().at(alternative).alternativeHash());
    m_formatting[at].setOverridden(true);
    return true;
}

void WDocumentCmlStore::readPreferredAlternatives()
{
    QList<const WCmlContentElement*> all = flatElements(&cml(), nullptr);
    for (int k = 0; k < all.size() && k < m_formatting.size(); ++k) {
        auto* list = const_cast<WCmlAltList*>(dynamic_cast<const WCmlAltList*>(all.at(k)));
        const WCmlElementFormattingInfo& record = m_formatting.at(k);
        if (!list || !record.isOverridden() || record.alternativeHashes().isEmpty())
            continue;
        const QList<QList<unsigned int>> hashes = list->alternativeHashes();
        const int found = int(hashes.indexOf(record.alternativeHashes()));
        for (int i = 0; i < list->alternatives().size(); ++i) {
            WCmlCAlt* alt = list->alternatives().pointerAt(i);
            alt->setPreferred(i == found);
            alt->clearNodeHash();
        }
        list->clearNodeHash();
    }
}

// ---------------------------------------------------------- stored form

bool WDocumentCmlStore::toXml(QDomElement& element) const
{
    if (!WCmlParser::toXml(element))
        return false;
    QDomDocument document = element.ownerDocument();
    QDomElement formatting = document.createElement(QStringLiteral("formatting"));
    formatting.setAttribute(QStringLiteral("generator"), QCoreApplication::applicationName());
    formatting.setAttribute(QStringLiteral("build"), parlancore::buildId());
    for (const WCmlElementFormattingInfo& record : m_formatting) {
        QDomElement e = document.createElement(QStringLiteral("element"));
        record.toXml(e);
        formatting.appendChild(e);
    }
    element.appendChild(formatting);
    return true;
}

bool WDocumentCmlStore::fromXml(const QDomElement& element)
{
    QVector<WCmlElementFormattingInfo> records;
    const QDomElement formatting = element.firstChildElement(QStringLiteral("formatting"));
    for (QDomElement e = formatting.firstChildElement(QStringLiteral("element")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("element"))) {
        WCmlElementFormattingInfo record;
        if (!record.fromXml(e))
            record = WCmlElementFormattingInfo();
        records.append(record);
    }
    if (!WCmlParser::fromXml(element))
        return false;

    const QList<const WCmlContentElement*> elements = flatElements(&cml(), nullptr);
    auto squeezed = [](QString text) {
        text.remove(QLatin1Char(' '));
        return text;
    };
    int rebuilt = 0;
    if (records.size() != elements.size()) {
        rebuilt = int(elements.size());
        records.clear();
        for (const WCmlContentElement* e : elements)
            records.append(defaultRecord(elementText(e)));
    } else {
        for (int i = 0; i < elements.size(); ++i)
            if (squeezed(records.at(i).text()) != squeezed(elementText(elements.at(i)))
                || records.at(i).segments().isEmpty()) {
                records[i] = defaultRecord(elementText(elements.at(i)));
                ++rebuilt;
            }
    }
    if (rebuilt)
        W_TRACER(WLogger::GUI)(WLogger::Warning,
                               "Document formatting did not match its text: %d of %d words get default formatting",
                               rebuilt, int(elements.size()));
    m_formatting = records;
    return true;
}

bool WDocumentCmlStore::fromStore(const WDocumentCmlStore& other, bool assign)
{
    m_formatting = other.m_formatting;
    setLoadingFlag(true);
    const bool ok = fromParser(other, assign);
    setLoadingFlag(false);
    // An assignment replaces the tree without reporting paragraphs.
    while (m_clients.size() < cml().body().elements().size())
        onParagraphInserted(int(m_clients.size()));
    while (m_clients.size() > cml().body().elements().size())
        onParagraphRemoved(int(m_clients.size()) - 1);
    if (flatElements(&cml(), nullptr).size() != m_formatting.size()) {
        m_formatting.clear();
        for (const WCmlContentElement* e : flatElements(&cml(), nullptr))
            m_formatting.append(defaultRecord(elementText(e)));
    }
    return ok;
}

// ---------------------------------------------------------------- symbols

void WDocumentCmlStore::reloadSymbols(int paragraph)
{
    WAbstractSymbolisationClient* c = client(paragraph);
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
    c->conceptToSymbol(WSymboliserCredentials(), render, WAbstractSymboliser::LocalPath, wordlistOptions, concepts,
                       1);
}

void WDocumentCmlStore::reloadAllSymbols()
{
    for (int p = 0; p < m_clients.size(); ++p)
        reloadSymbols(p);
}

WCmlSymbolList WDocumentCmlStore::symbol(const WCmlCC& cc) const
{
    return m_symbolCache.value(cc);
}

void WDocumentCmlStore::symbolLookupComplete(const QList<WCmlSymbolList>& result, int userData,
                                             const WCmlCCList& concepts, bool success)
{
    Q_UNUSED(userData);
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
    emit symbolsLoaded(paragraph);
}

// ---------------------------------------------------------- range copy and paste

namespace {
QList<int> firstThree(const QList<int>& path)
{
    return path.mid(0, 3);
}

// The flat index of the element at (paragraph, sentence, element), or -1.
int flatIndexAt(const WCml& cml, const QList<int>& starts, const QList<int>& at)
{
    if (at.size() < 3 || at.at(0) < 0 || at.at(0) >= cml.body().elements().size() || at.at(0) >= starts.size())
        return -1;
    const auto* cp = dynamic_cast<const WCmlCP*>(cml.body().elements().at(at.at(0)));
    if (!cp || at.at(1) < 0 || at.at(1) >= cp->sentences().size())
        return -1;
    int index = starts.at(at.at(0));
    for (int s = 0; s < at.at(1); ++s)
        index += cp->sentences().at(s).elements().size();
    if (at.at(2) < 0 || at.at(2) >= cp->sentences().at(at.at(1)).elements().size())
        return -1;
    return index + at.at(2);
}

// Neighbouring segments of the same formatting become one.
void joinEqualSegments(WCmlElementFormattingInfo& record)
{
    QList<WCmlElementFormattingInfo::TextFormattingSegment> joined;
    for (const auto& segment : record.segments()) {
        if (!joined.isEmpty() && joined.last().data == segment.data)
            joined.last().text += segment.text;
        else if (!segment.text.isEmpty() || joined.isEmpty())
            joined.append(segment);
    }
    record.setSegments(joined);
}

WCmlCMap* plainWord(const QString& text)
{
    auto* word = new WCmlCMap;
    word->setText(text);
    return word;
}
} // namespace

bool WDocumentCmlStore::copyRangeToXml(const QList<int>& startWord, int startOffset, const QList<int>& endWord,
                                       int endOffset, QDomNode& node, QString& text) const
{
    text.clear();
    if (startWord.size() < 3 || endWord.size() < 3 || !hasDocument())
        return false;
    const QList<int> s3 = firstThree(startWord);
    const QList<int> e3 = firstThree(endWord);
    if (e3 < s3 || (s3 == e3 && endOffset <= startOffset))
        return false;
    QList<int> starts;
    flatElements(&cml(), &starts);
    if (flatIndexAt(cml(), starts, s3) < 0 || flatIndexAt(cml(), starts, e3) < 0)
        return false;

    WCml out;
    QList<WCmlElementFormattingInfo> records;
    bool lineStart = true;
    const WCmlBodyElementList& body = cml().body().elements();
    for (int p = s3.at(0); p <= e3.at(0); ++p) {
        const auto* cp = dynamic_cast<const WCmlCP*>(body.at(p));
        if (!cp)
            continue;
        auto* outParagraph = new WCmlCP;
        outParagraph->setLanguage(cp->language());
        int flat = starts.at(p);
        for (int s = 0; s < cp->sentences().size(); ++s) {
            const WCmlCS& sentence = cp->sentences().at(s);
            WCmlCS outSentence;
            for (int e = 0; e < sentence.elements().size(); ++e, ++flat) {
                const QList<int> here{p, s, e};
                if (here < s3 || e3 < here)
                    continue;
                const WCmlContentElement* element = sentence.elements().at(e);
                const QString full = elementText(element);
                const int from = here == s3 ? qBound(0, startOffset, int(full.size())) : 0;
                const int to = here == e3 ? qBound(from, endOffset, int(full.size())) : int(full.size());
                const bool whole = from == 0 && to == full.size();
                outSentence.elements().append(whole ? cmlCopyContentElement(*element)
                                                    : plainWord(full.mid(from, to - from)));
                WCmlElementFormattingInfo record =
                    flat < m_formatting.size() ? m_formatting.at(flat) : defaultRecord(full);
                if (!whole) {
                    record = record.mid(from, to - from);
                    if (record.segments().isEmpty())
                        record = defaultRecord(full.mid(from, to - from));
                }
                records.append(record);
                if (!lineStart)
                    text += QLatin1Char(' ');
                text += full.mid(from, to - from);
                lineStart = false;
            }
            if (!outSentence.elements().isEmpty())
                outParagraph->sentences().append(outSentence);
        }
        out.body().elements().append(outParagraph);
        if (p < e3.at(0)) {
            text += QStringLiteral("\r\n");
            lineStart = true;
        }
    }

    QDomElement element = node.toElement();
    QDomDocument document = node.ownerDocument();
    if (element.isNull() || document.isNull())
        return false;
    QDomElement cmlElement = document.createElement(QStringLiteral("cml"));
    if (!out.toXml(cmlElement))
        return false;
    element.appendChild(cmlElement);
    QDomElement formatting = document.createElement(QStringLiteral("formatting"));
    formatting.setAttribute(QStringLiteral("generator"), QCoreApplication::applicationName());
    formatting.setAttribute(QStringLiteral("build"), parlancore::buildId());
    for (const WCmlElementFormattingInfo& record : std::as_const(records)) {
        QDomElement e = document.createElement(QStringLiteral("element"));
        record.toXml(e);
        formatting.appendChild(e);
    }
    element.appendChild(formatting);
    return true;
}

bool WDocumentCmlStore::insertClipboardXml(const QDomElement& clip, const QList<int>& at, int offset,
                                           bool keepFormatting, QList<int>* lastInserted, int* lastLength)
{
    if (clip.isNull() || at.size() < 3 || !hasDocument() || m_unstable)
        return false;
    const QList<int> target = firstThree(at);
    QList<int> starts;
    flatElements(&cml(), &starts);
    const int c = flatIndexAt(cml(), starts, target);
    if (c < 0)
        return false;
    WCml pasted;
    if (!pasted.fromXml(clip.firstChildElement(QStringLiteral("cml"))))
        return false;

    // The pasted words, paragraph by paragraph (sentences are found again
    // when the paragraphs are symbolised).
    QList<QList<WCmlContentElement*>> paragraphs;
    int total = 0;
    for (const WCmlBodyElement* b : pasted.body().elements()) {
        const auto* cp = dynamic_cast<const WCmlCP*>(b);
        if (!cp)
            continue;
        QList<WCmlContentElement*> words;
        for (int s = 0; s < cp->sentences().size(); ++s)
            for (const WCmlContentElement* e : cp->sentences().at(s).elements())
                words.append(cmlCopyContentElement(*e));
        total += int(words.size());
        paragraphs.append(words);
    }
    // Empty pasted paragraphs stand for line breaks, but a clip must carry
    // at least one word.
    if (total == 0) {
        for (const auto& words : std::as_const(paragraphs))
            qDeleteAll(words);
        return false;
    }
    QList<WCmlElementFormattingInfo> records;
    const QDomElement formatting = clip.firstChildElement(QStringLiteral("formatting"));
    for (QDomElement e = formatting.firstChildElement(QStringLiteral("element")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("element"))) {
        WCmlElementFormattingInfo record;
        if (!record.fromXml(e))
            record = WCmlElementFormattingInfo();
        records.append(record);
    }
    QList<WCmlContentElement*> flatPasted;
    for (const auto& words : std::as_const(paragraphs))
        flatPasted += words;
    const bool recordsFit = records.size() == flatPasted.size();
    for (int i = 0; i < flatPasted.size(); ++i) {
        const QString t = elementText(flatPasted.at(i));
        if (!recordsFit || records.at(i).segments().isEmpty() || records.at(i).text() != t) {
            if (i < records.size())
                records[i] = defaultRecord(t);
            else
                records.append(defaultRecord(t));
        } else if (!keepFormatting) {
            WCmlElementFormattingInfo plain = defaultRecord(t);
            plain.setAlternativeHashes(records.at(i).alternativeHashes());
            plain.setOverridden(records.at(i).isOverridden());
            records[i] = plain;
        }
    }
    records = records.mid(0, flatPasted.size());

    WCml working(cml());
    auto* cp = dynamic_cast<WCmlCP*>(working.body().elements()[target.at(0)]);
    WCmlCS& sentence = cp->sentences()[target.at(1)];
    const QString targetText = elementText(sentence.elements().at(target.at(2)));
    offset = qBound(0, offset, int(targetText.size()));
    const QString head = targetText.left(offset);
    const QString tail = targetText.mid(offset);
    const WCmlElementFormattingInfo targetRecord = c < m_formatting.size() ? m_formatting.at(c) : defaultRecord(targetText);

    // The target word's head joins the first pasted word, its tail the last.
    auto joinText = [&](QList<WCmlContentElement*>& words, int index, const QString& before, const QString& after) {
        const QString joined = before + elementText(words.at(index)) + after;
        delete words.at(index);
        words[index] = plainWord(joined);
    };
    int firstParagraph = 0;
    while (paragraphs.at(firstParagraph).isEmpty())
        ++firstParagraph;
    int lastParagraph = int(paragraphs.size()) - 1;
    while (paragraphs.at(lastParagraph).isEmpty())
        --lastParagraph;
    if (!head.isEmpty()) {
        joinText(paragraphs[firstParagraph], 0, head, QString());
        WCmlElementFormattingInfo& first = records.first();
        QList<WCmlElementFormattingInfo::TextFormattingSegment> segments = targetRecord.mid(0, offset).segments();
        segments += first.segments();
        first.setSegments(segments);
        joinEqualSegments(first);
    }
    const int lastIndex = int(paragraphs.at(lastParagraph).size()) - 1;
    if (lastLength)
        *lastLength = int(elementText(paragraphs.at(lastParagraph).at(lastIndex)).size());
    if (!tail.isEmpty()) {
        joinText(paragraphs[lastParagraph], lastIndex, QString(), tail);
        WCmlElementFormattingInfo& last = records.last();
        QList<WCmlElementFormattingInfo::TextFormattingSegment> segments = last.segments();
        segments += targetRecord.mid(offset, int(tail.size())).segments();
        last.setSegments(segments);
        joinEqualSegments(last);
    }
    // Leading and trailing empty paragraphs of the clip add nothing.
    paragraphs = paragraphs.mid(firstParagraph, lastParagraph - firstParagraph + 1);

    // Splice: the target word goes, the first pasted paragraph continues its
    // sentence, and the rest of the target paragraph follows the last.
    int k = target.at(2);
    delete sentence.elements().takeAt(k);
    QList<WCmlContentElement*> rest;
    if (paragraphs.size() > 1)
        while (sentence.elements().size() > k)
            rest.append(sentence.elements().takeAt(k));
    for (WCmlContentElement* e : std::as_const(paragraphs.first()))
        sentence.elements().insert(k++, e);
    QList<int> last{target.at(0), target.at(1), k - 1};
    if (paragraphs.size() > 1) {
        QList<WCmlCS> laterSentences;
        while (cp->sentences().size() > target.at(1) + 1)
            laterSentences.append(cp->sentences().takeAt(target.at(1) + 1));
        for (int i = 1; i < paragraphs.size(); ++i) {
            auto* paragraph = new WCmlCP;
            paragraph->setLanguage(cp->language());
            WCmlCS one;
            paragraph->sentences().append(one);
            WCmlCS& into = paragraph->sentences()[0];
            for (WCmlContentElement* e : std::as_const(paragraphs.at(i)))
                into.elements().append(e);
            if (i == paragraphs.size() - 1) {
                last = {target.at(0) + i, 0, into.elements().size() - 1};
                for (WCmlContentElement* e : std::as_const(rest))
                    into.elements().append(e);
                for (const WCmlCS& later : std::as_const(laterSentences))
                    paragraph->sentences().append(later);
            }
            working.body().elements().insert(target.at(0) + i, paragraph);
        }
    }

    QVector<WCmlElementFormattingInfo> layer = m_formatting;
    layer.remove(c);
    for (int i = 0; i < records.size(); ++i)
        layer.insert(c + i, records.at(i));

    WCmlParser local(working);
    setLoadingFlag(true);
    takeCmlFromParser(local, false, -1, -1);
    setLoadingFlag(false);
    while (m_clients.size() < cml().body().elements().size())
        onParagraphInserted(int(m_clients.size()));
    const QList<const WCmlContentElement*> now = flatElements(&cml(), nullptr);
    if (now.size() == layer.size()) {
        m_formatting = layer;
    } else {
        m_formatting.clear();
        for (const WCmlContentElement* e : now)
            m_formatting.append(defaultRecord(elementText(e)));
    }
    if (lastInserted)
        *lastInserted = last;
    for (int p = target.at(0); p <= last.at(0); ++p)
        symboliseParagraph(rootIndex().getChild(p));
    return true;
}

#include "moc_WDocumentCmlStore.cpp"
