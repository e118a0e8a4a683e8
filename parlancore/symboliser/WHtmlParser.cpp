/*
 * Reads a page with a recovering XML reader, hands the collected paragraphs to a symboliser as one
 * text, and lays the page's structure over the CML that comes back. parse() drives the whole run.
 * The handler gathers text together with marks given as character positions, and reformatCml()
 * then walks the symbolised paragraphs in step with the handler's lists, matching them by
 * paragraph number. The handler has to stay alive until that walk is over, and m_cml has to hold
 * the symboliser's answer before it starts.
 */
#include "WHtmlParser.h"

#include <QRegularExpression>
#include <QXmlInputSource>

#include <algorithm>
#include <numeric>
#include <vector>

#include "QtLibxmlReader.h"
#include "WAbstractSymboliser.h"
#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlCAlt.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlHR.h"
#include "WCmlHead.h"
#include "WCmlLink.h"
#include "WHtmlParseContentHandler.h"
#include "WServiceRegistry.h"

namespace {
// Answers "the value of the last pair, in list order, whose position is at
// most c" for positions c that never decrease, in linear time overall: the
// pairs are visited by position and the latest list index seen so far wins.
template <class Pair>
class WHtmlPositionLookup
{
public:
    // Holds the list by reference, so the list has to outlive the lookup. Indices are sorted
    // instead of the pairs themselves because the original list order still decides which pair
    // wins.
    explicit WHtmlPositionLookup(const QList<Pair>& pairs)
        : m_pairs(pairs)
        , m_order(size_t(pairs.size()))
    {
        std::iota(m_order.begin(), m_order.end(), 0);
        std::stable_sort(m_order.begin(), m_order.end(), [&pairs](int a, int b) {
            return pairs.at(a).first < pairs.at(b).first;
        });
    }
    // Index of the answering pair, or -1.
    int at(int c)
    {
        // Each call goes on where the last one stopped. With positions 5, 3, 7 in list order,
        // at(4) sees only index 1 and answers 1; at(6) also passes index 0 but still answers 1,
        // the later entry of the list; at(7) answers 2.
        while (m_next < m_order.size() && m_pairs.at(m_order[m_next]).first <= c) {
            m_best = std::max(m_best, m_order[m_next]);
            ++m_next;
        }
        return m_best;
    }

private:
    const QList<Pair>& m_pairs;
    std::vector<int> m_order;
    size_t m_next = 0;
    int m_best = -1;
};
} // namespace

WHtmlParser::WHtmlParser(const WSymboliserCredentials& credentials,
                         const WSymboliserParseOptions& parseOptions,
                         const WSymboliserWordlistOptions& wordlistOptions, QObject* parent)
    : QObject(parent)
    , m_wordlistOptions(wordlistOptions)
    , m_parseOptions(parseOptions)
    , m_credentials(credentials)
{
}

WHtmlParser::~WHtmlParser() = default;

bool WHtmlParser::parse(const QString& html)
{
    // A parser can be used again, so nothing of an earlier page may remain, even when this run
    // fails halfway.
    m_cml = WCml();
    m_errorText.clear();
    m_errorCode = 0;
    bool result = true;

    static const QRegularExpression bodyTag(QStringLiteral("<body[ >]"));
    WHtmlParseContentHandler handler(!bodyTag.match(html).hasMatch());
    QtLibxmlReader reader;
    reader.setFeature(QtLibxmlReader::recoverFeature(), true);
    reader.setContentHandler(&handler);
    reader.setErrorHandler(&handler);
    QXmlInputSource source;
    source.setData(html);
    // A failed read does not end the run: the text gathered so far still goes to the symboliser,
    // and only the result and the error fields tell that the page is incomplete.
    if (!reader.parse(&source)) {
        m_errorText = handler.errorString();
        if (m_errorText.isEmpty())
            m_errorText = tr("The page could not be read to its end.");
        m_errorCode = -1;
        result = false;
    }

    // A parse cut short never reached the end of the document, where the
    // paragraphs are tidied, so it is done here for every road.
    QStringList paragraphs;
    for (const QString& paragraph : handler.paragraphs())
        paragraphs << paragraph.simplified();
    // The paragraph opened by the last paragraph's end holds nothing.
    while (paragraphs.size() > 1 && paragraphs.last().isEmpty())
        paragraphs.removeLast();
    const QString text = paragraphs.join(QStringLiteral("\n\n"));

    // A symboliser set by the caller takes precedence; the registry is asked only when there is
    // none, and it may have none to give.
    WAbstractSymboliser* symboliser =
        m_symboliser ? m_symboliser : WServiceRegistry::get<WAbstractSymboliser>();
    if (!symboliser) {
        m_errorText = tr("No symboliser is available.");
        m_errorCode = -1;
        return false;
    }
    // The answer goes into a local first, so m_cml stays empty when symbolisation fails. An error
    // here also replaces one left by the reader.
    WCml symbolised;
    QString error;
    if (!symboliser->textToCML(m_credentials, m_parseOptions, m_wordlistOptions, text, symbolised,
                               error)) {
        m_errorText = error;
        m_errorCode = -1;
        return false;
    }
    m_cml = symbolised;
    reformatCml(handler);
    return result;
}

// Works on m_cml in place. The index i runs over the body elements, k over the page's paragraphs;
// the two drift apart as rules are inserted and blank paragraphs are removed.
void WHtmlParser::reformatCml(const WHtmlParseContentHandler& handler)
{
    // Without a valid absolute base address a relative one is left as it is.
    const auto absolute = [this](const QUrl& url) {
        return url.isRelative() && m_baseUrl.isValid() && !m_baseUrl.isRelative()
            ? m_baseUrl.resolved(url)
            : url;
    };
    WCmlHead head;
    head.setTitle(handler.title());
    WCmlChildObjectList<WCmlForm> forms = handler.forms();
    for (int f = 0; f < forms.size(); ++f) {
        // An empty action has to be skipped: resolved against the base it would turn into the
        // page's own address.
        if (!forms.at(f).action().isEmpty())
            forms[f].setAction(absolute(forms.at(f).action()));
    }
    head.setForms(forms);
    m_cml.setHead(head);

    WCmlBodyElementList& body = m_cml.body().elements();
    // Number of the page paragraph that the next non-empty WCmlCP stands for. Other body elements
    // do not advance it.
    int k = 0;
    for (int i = 0; i < body.size(); ++i) {
        auto* paragraph = dynamic_cast<WCmlCP*>(body.at(i));
        if (!paragraph)
            continue;
        // The symboliser may answer the blank line between two paragraphs
        // with an empty paragraph of its own: it stands for no paragraph
        // of the page and would shift every later one's marks.
        if (paragraph->text().trimmed().isEmpty() && body.size() > 1) {
            delete body.takeAt(i);
            --i;
            continue;
        }
        // The rule goes in before the paragraph, which pushes the paragraph to i + 1; stepping i
        // keeps the loop from meeting it again.
        if (handler.ruleParagraphs().contains(k)) {
            body.insert(i, new WCmlHR);
            ++i;
        }
        // Paragraphs beyond the handler's lists get these empty ones. They are static because the
        // lookups keep references to them.
        static const QList<WHtmlParseContentHandler::Markup> noMarkups;
        static const QList<WHtmlParseContentHandler::LinkMark> noLinks;
        const auto& markups = k < handler.markupLists().size() ? handler.markupLists().at(k)
                                                               : noMarkups;
        const auto& links = k < handler.linkLists().size() ? handler.linkLists().at(k) : noLinks;
        WHtmlPositionLookup<WHtmlParseContentHandler::Markup> markupAt(markups);
        WHtmlPositionLookup<WHtmlParseContentHandler::LinkMark> linkAt(links);

        // Counted over the whole paragraph and not restarted for each sentence, since the marks
        // are positions within the paragraph.
        int running = 0; // length of the running text
        bool endsWithSpace = false;
        for (int s = 0; s < paragraph->sentences().size(); ++s) {
            WCmlCS& sentence = paragraph->sentences()[s];
            WCmlContentElementList& elements = sentence.elements();
            // Collects neighbouring elements that share a target. It starts afresh in each
            // sentence, so a link running over two sentences becomes two WCmlLink elements.
            WCmlLink* open = new WCmlLink;
            QString currentTarget;
            for (int e = 0; e < elements.size();) {
                WCmlContentElement* element = elements.at(e);
                const int c = running;
                const int markupIndex = markupAt.at(c);
                const int state = markupIndex >= 0 ? markups.at(markupIndex).second : 0;
                const int linkIndex = linkAt.at(c);
                const QString target = linkIndex >= 0 ? links.at(linkIndex).second : QString();
                const QString elementText = element->text();
                // Counts one space between elements unless the text already ends in one. "Hi" and
                // "you" give 2, then 3 for the space, then 6, the length of "Hi you". An empty
                // element in between adds no second space.
                if (running > 0 && !endsWithSpace) {
                    ++running;
                    endsWithSpace = true;
                }
                running += int(elementText.size());
                if (!elementText.isEmpty())
                    endsWithSpace = elementText.endsWith(QLatin1Char(' '));
                // Has to come before the element is copied into a link, as the original is deleted
                // afterwards.
                setMarkupStateOnElement(element, state);
                // A change of target closes the link in progress. For elements A and B with target
                // x and C with none, A and B move into the link while e stays 0; at C the link is
                // inserted at 0 and e steps to 1, leaving the link followed by C.
                if (target != currentTarget) {
                    if (!open->elements().isEmpty()) {
                        elements.insert(e, new WCmlLink(*open));
                        ++e;
                    }
                    delete open;
                    open = new WCmlLink;
                    // For an empty target this address is never used: such elements stay where
                    // they are, the link remains empty, and empty links are not inserted.
                    open->setUri(absolute(QUrl(target)));
                    currentTarget = target;
                }
                if (target.isEmpty()) {
                    ++e;
                } else {
                    open->elements().append(cmlCopyContentElement(*element));
                    // Removing the element brings the next one to position e, so e must not
                    // advance here.
                    delete elements.takeAt(e);
                }
            }
            // A link that reaches the end of the sentence meets no further change of target and is
            // added here.
            if (!open->elements().isEmpty())
                elements.append(new WCmlLink(*open));
            delete open;
        }
        ++k;
    }
}

void WHtmlParser::setMarkupStateOnElement(WCmlContentElement* element, int markupState)
{
    // Both flags are overwritten, so a clear bit also removes bold or italic that was set before.
    // Elements that are neither words nor alternative lists are left alone.
    if (auto* word = dynamic_cast<WCmlCMap*>(element)) {
        word->setBold(markupState & WHtmlParseContentHandler::Bold);
        word->setItalic(markupState & WHtmlParseContentHandler::Italic);
    } else if (auto* list = dynamic_cast<WCmlAltList*>(element)) {
        // The state goes to the words of every alternative, so the formatting does not depend on
        // which one is chosen.
        for (int a = 0; a < list->alternatives().size(); ++a) {
            WCmlCAlt& alternative = list->alternatives()[a];
            for (WCmlContentElement* inner : alternative.elements())
                setMarkupStateOnElement(inner, markupState);
        }
    }
}

// The meta-object code of this class, compiled with it.
#include "moc_WHtmlParser.cpp"
