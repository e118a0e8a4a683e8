/*
 * Turns the parser's events into lists of paragraphs, markups and links that share one index, plus
 * rules, forms and the title. startDocument has to run first, because it opens the paragraph that
 * the other events write to. Text passes through appendText, which keeps the collapsed length that
 * the element handlers record as positions. The end of a p or a heading opens the next paragraph,
 * and endDocument simplifies the texts so that they fit those positions.
 */
#include "WHtmlParseContentHandler.h"

#include <QUrl>
#include <QXmlAttributes>
#include <QXmlParseException>

#include "WHtmlLinkPolicy.h"

// With noBodyTag true, text is collected from the start, without waiting for a body element.
// startDocument copies the flag to m_inBody, so it holds for each document read with this handler.
WHtmlParseContentHandler::WHtmlParseContentHandler(bool noBodyTag)
    : m_initialInBody(noBodyTag)
{
}

WHtmlParseContentHandler::~WHtmlParseContentHandler() = default;

bool WHtmlParseContentHandler::startDocument()
{
    m_paragraphs.clear();
    m_markups.clear();
    m_links.clear();
    m_rules.clear();
    m_forms.clear();
    m_currentForm = -1;
    m_title.clear();
    m_error.clear();
    m_inBody = m_initialInBody;
    m_markupState = 0;
    m_heading = false;
    m_inTitle = false;
    m_inTextarea = false;
    m_skipDepth = 0;
    // At -1, startNewPara skips its test for an unused paragraph and creates paragraph 0, whatever
    // length an earlier document left behind.
    m_currentPara = -1;
    startNewPara();
    return true;
}

void WHtmlParseContentHandler::startNewPara()
{
    if (m_currentPara != -1 && m_collapsedLength == 0)
        return; // only white space so far: the paragraph is used further
    ++m_currentPara;
    // A heading gets no closing mark; its bold ends here, with the reset state and the new markup
    // list.
    m_heading = false;
    m_markupState = 0;
    m_paragraphs.append(QString());
    m_markups.append(QList<Markup>());
    m_links.append(QList<LinkMark>());
    m_collapsedLength = 0;
    m_pendingSpace = false;
}

// Stores the text as it comes and counts the length it will have once simplified. White space only
// sets m_pendingSpace, and counts as one character when visible text follows, so leading and
// trailing space add nothing. For "a  b", a makes 1, the spaces set the flag, and b adds 2, giving
// 3. Both fields last between calls, since the parser may deliver one text in pieces.
void WHtmlParseContentHandler::appendText(const QString& text)
{
    m_paragraphs[m_currentPara].append(text);
    for (const QChar c : text) {
        if (c.isSpace()) {
            if (m_collapsedLength > 0)
                m_pendingSpace = true;
        } else {
            if (m_pendingSpace) {
                ++m_collapsedLength;
                m_pendingSpace = false;
            }
            ++m_collapsedLength;
        }
    }
}

bool WHtmlParseContentHandler::characters(const QString& ch)
{
    if (collecting())
        appendText(ch);
    else if (m_inTitle)
        m_title.append(ch);
    return true;
}

// Elements are matched by their local name in lower case, so the parser has to report names in
// that form.
bool WHtmlParseContentHandler::startElement(const QString&, const QString& localName,
                                            const QString&, const QXmlAttributes& atts)
{
    const QString& name = localName;
    if (name == QLatin1String("script") || name == QLatin1String("style")) {
        ++m_skipDepth;
        return true;
    }
    if (collecting()) {
        // A pending space is not counted yet: in "one &lt;b&gt;two&lt;/b&gt;" the marks fall at 3
        // and 7.
        const int pos = position();
        QList<Markup>& markups = m_markups[m_currentPara];
        if (name.size() == 2 && name.at(0) == QLatin1Char('h') && name.at(1) >= QLatin1Char('1')
            && name.at(1) <= QLatin1Char('6')) {
            // A heading makes its whole paragraph bold: besides the mark at 0, marks already there
            // gain Bold, so an italic mark (4, 2) becomes (4, 3). m_heading then makes b and
            // strong tags inside it do nothing, as their end tag would otherwise switch the bold
            // off.
            markups.append(Markup(0, Bold));
            for (Markup& markup : markups)
                markup.second |= Bold;
            m_markupState |= Bold;
            m_heading = true;
        } else if (name == QLatin1String("b") || name == QLatin1String("strong")) {
            if (!m_heading) {
                m_markupState |= Bold;
                markups.append(Markup(pos, m_markupState));
            }
        } else if (name == QLatin1String("i") || name == QLatin1String("em")) {
            m_markupState |= Italic;
            // A mark holds the whole state from its position on, not just the change: i inside b
            // records 3.
            markups.append(Markup(pos, m_markupState));
        } else if (name == QLatin1String("hr")) {
            m_rules.append(m_currentPara);
        } else if (name == QLatin1String("a")) {
            // A link that would run code or read local data opens no link.
            QString target = atts.value(QStringLiteral("href")).trimmed();
            // An empty target is also what ends a link, so the text of a refused link stays as
            // plain text.
            if (!WHtmlLinkPolicy::isSafeLink(target))
                target.clear();
            m_links[m_currentPara].append(LinkMark(pos, target));
        } else if (name == QLatin1String("form")) {
            WCmlForm form;
            const int action = atts.index(QStringLiteral("action"));
            // A form whose action is refused is still added, only without the action.
            if (action >= 0 && WHtmlLinkPolicy::isSafeLink(atts.value(action).trimmed()))
                form.setAction(QUrl(atts.value(action).trimmed()));
            form.setMethod(atts.value(QStringLiteral("method")).toUpper() == QLatin1String("POST")
                               ? WCmlForm::POST
                               : WCmlForm::GET);
            const int enctype = atts.index(QStringLiteral("enctype"));
            if (enctype >= 0)
                form.setEnctype(atts.value(enctype));
            // The id is the form's index in m_forms, so the first form gets "0".
            m_currentForm = m_forms.size();
            form.setId(QString::number(m_currentForm));
            m_forms.append(form);
        } else if (name == QLatin1String("textarea")) {
            m_inTextarea = true;
        }
    }
    // Handled outside the block above, because on a page with a body tag both elements start while
    // collecting() is still false.
    if (name == QLatin1String("body"))
        m_inBody = true;
    else if (name == QLatin1String("title"))
        m_inTitle = true;
    return true;
}

bool WHtmlParseContentHandler::endElement(const QString&, const QString& localName,
                                          const QString&)
{
    const QString& name = localName;
    if (name == QLatin1String("script") || name == QLatin1String("style")) {
        if (m_skipDepth > 0)
            --m_skipDepth;
        return true;
    }
    if (collecting()) {
        const int pos = position();
        QList<Markup>& markups = m_markups[m_currentPara];
        if (name == QLatin1String("b") || name == QLatin1String("strong")) {
            if (!m_heading) {
                m_markupState &= ~Bold;
                markups.append(Markup(pos, m_markupState));
            }
        } else if (name == QLatin1String("i") || name == QLatin1String("em")) {
            m_markupState &= ~Italic;
            markups.append(Markup(pos, m_markupState));
        } else if (name == QLatin1String("a")) {
            m_links[m_currentPara].append(LinkMark(pos, QString()));
        } else if (name == QLatin1String("p")
                   || (name.size() == 2 && name.at(0) == QLatin1Char('h')
                       && name.at(1) >= QLatin1Char('1') && name.at(1) <= QLatin1Char('6'))) {
            // Only end tags open a paragraph. Loose text before a p therefore shares its
            // paragraph, and a page ending in a p with text leaves an empty paragraph last.
            startNewPara();
        } else if (name == QLatin1String("form")) {
            m_currentForm = -1;
        }
    }
    // collecting() is false inside a textarea, so this cannot move into the block above: the flag
    // would stay set and the rest of the page would be lost.
    if (m_inTextarea && name == QLatin1String("textarea"))
        m_inTextarea = false;
    if (name == QLatin1String("title"))
        m_inTitle = false;
    return true;
}

bool WHtmlParseContentHandler::endDocument()
{
    // Done only now, because simplifying each piece on arrival would strip the spaces between
    // pieces.
    for (QString& paragraph : m_paragraphs)
        paragraph = paragraph.simplified();
    return true;
}

bool WHtmlParseContentHandler::warning(const QXmlParseException& exception)
{
    m_error = exception.message();
    return true;
}

bool WHtmlParseContentHandler::error(const QXmlParseException& exception)
{
    if (m_error.isEmpty())
        m_error = exception.message();
    return true;
}

bool WHtmlParseContentHandler::fatalError(const QXmlParseException& exception)
{
    m_error = exception.message();
    // Returning false tells the parser to stop; warning and error return true, so reading goes on.
    return false;
}
