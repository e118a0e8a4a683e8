/*
 * Checks in a single pass over the raw bytes that a request is well-nested XML within set limits,
 * and returns an empty string or a message about the first problem. The run loop hands each "<" to
 * markup and everything else to text, both of which move the shared position m_at forward. Start
 * tags push their names on m_open and closing tags must match and pop them, so an empty stack
 * means the position is outside the root element. Names stay pointers into the caller's buffer.
 */
#include "WXmlRequestScreen.h"

#include <QCoreApplication>

#include <cstring>
#include <vector>

namespace {

// Serves one run: the position is not reset. Reads are bounded by m_end, so the data needs no
// terminating zero.
class Screen
{
    // Gives this plain class a tr() whose texts are looked up under the context WXmlRequestScreen.
    Q_DECLARE_TR_FUNCTIONS(WXmlRequestScreen)
public:
    Screen(const char* data, qsizetype size, const WXmlRequestScreen::Limits& limits)
        : m_at(data), m_end(data + size), m_limits(limits)
    {
    }

    QString run();

private:
    // A name inside the request's buffer, not zero-terminated, so it is usable only together with
    // its length and while the buffer lives.
    struct Open
    {
        const char* name;
        qsizetype length;
    };

    static bool space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    static bool nameEnd(char c) { return space(c) || c == '/' || c == '>' || c == '=' || c == '<'; }
    void skipSpace()
    {
        while (m_at < m_end && space(*m_at))
            ++m_at;
    }
    bool startsWith(const char* text) const
    {
        const std::size_t length = std::strlen(text);
        return std::size_t(m_end - m_at) >= length && std::memcmp(m_at, text, length) == 0;
    }
    // Moves past the next occurrence of text; false when there is none.
    bool skipPast(const char* text)
    {
        const std::size_t length = std::strlen(text);
        while (std::size_t(m_end - m_at) >= length) {
            // Searches only the places where the whole text still fits: with 5 bytes left and
            // "-->" wanted, the first 3. The memcmp below therefore never reads past m_end.
            const void* found = std::memchr(m_at, text[0], std::size_t(m_end - m_at) - length + 1);
            if (!found)
                break;
            m_at = static_cast<const char*>(found);
            if (std::memcmp(m_at, text, length) == 0) {
                m_at += length;
                return true;
            }
            ++m_at;
        }
        m_at = m_end;
        return false;
    }
    // Reads up to the next space, "/", ">", "=" or "<" and leaves the position on it. Returns a
    // problem or an empty string; other characters are not checked.
    QString name(const char*& start, qsizetype& length)
    {
        start = m_at;
        while (m_at < m_end && !nameEnd(*m_at))
            ++m_at;
        length = m_at - start;
        if (length == 0)
            return tr("A tag has no name.");
        if (length > m_limits.maxNameLength)
            return tr("A name is longer than %1 characters.").arg(m_limits.maxNameLength);
        return QString();
    }
    // Cuts names to 60 bytes to keep messages short.
    static QString shown(const char* name, qsizetype length)
    {
        return QString::fromUtf8(name, int(qMin<qsizetype>(length, 60)));
    }

    QString markup();
    QString startTag();
    QString endTag();
    QString text();

    const char* m_at;
    const char* const m_end;
    // Kept by reference, so the limits must outlive the Screen.
    const WXmlRequestScreen::Limits& m_limits;
    std::vector<Open> m_open;
    bool m_rootSeen = false;
};

// Each round either uses up at least one byte or returns a problem, so the loop ends.
QString Screen::run()
{
    // A UTF-8 byte order mark is skipped at the very start only. The UTF-16 marks are refused
    // because the scan compares single bytes.
    if (startsWith("\xEF\xBB\xBF"))
        m_at += 3;
    else if (startsWith("\xFF\xFE") || startsWith("\xFE\xFF"))
        return tr("The service reads requests in UTF-8 only.");
    while (m_at < m_end) {
        const QString problem = *m_at == '<' ? markup() : text();
        if (!problem.isEmpty())
            return problem;
    }
    if (!m_open.empty())
        return tr("The request ends before its element <%1> is closed.")
            .arg(shown(m_open.back().name, m_open.back().length));
    if (!m_rootSeen)
        return tr("The request holds no XML element.");
    return QString();
}

// Outside the root element only white space may stand; inside, all text passes as long as each "&"
// starts a reference.
QString Screen::text()
{
    const bool inside = !m_open.empty();
    while (m_at < m_end && *m_at != '<') {
        const char c = *m_at;
        if (!inside && !space(c))
            return m_rootSeen ? tr("Text follows the end of the request's root element.")
                              : tr("Text comes before the request's root element.");
        if (c == '&') {
            // A reference: a name or a character number, then ";".
            const char* start = ++m_at;
            // Looks at most 33 bytes ahead for the ";", so a stray "&" does not cause a long
            // search. "&amp;" stops on its ";" after three bytes, while "&;" and "a & b" are
            // refused. Whether the name is a known entity is not checked.
            while (m_at < m_end && m_at - start <= 32 && *m_at != ';' && !space(*m_at) && *m_at != '<' && *m_at != '&')
                ++m_at;
            if (m_at >= m_end || *m_at != ';' || m_at == start)
                return tr("The request holds an \"&\" that starts no reference.");
        }
        ++m_at;
    }
    return QString();
}

// The order of the tests matters: comments and character data also begin with "<!" and have to be
// recognised before that prefix is refused. Refusing document types means a request cannot define
// entities of its own.
QString Screen::markup()
{
    if (startsWith("<?")) {
        m_at += 2;
        return skipPast("?>") ? QString() : tr("A processing instruction is not closed.");
    }
    if (startsWith("<!--")) {
        // Stepping over the opening first keeps its dashes from counting towards the end, so
        // "<!-->" is still an open comment.
        m_at += 4;
        return skipPast("-->") ? QString() : tr("A comment is not closed.");
    }
    if (startsWith("<![CDATA[")) {
        if (m_open.empty())
            return tr("A character data section lies outside the request's root element.");
        m_at += 9;
        return skipPast("]]>") ? QString() : tr("A character data section is not closed.");
    }
    if (startsWith("<!"))
        return tr("A document type declaration is not allowed in a request.");
    if (startsWith("</"))
        return endTag();
    return startTag();
}

QString Screen::startTag()
{
    if (m_open.empty() && m_rootSeen)
        return tr("An element follows the end of the request's root element.");
    ++m_at;
    Open element{nullptr, 0};
    QString problem = name(element.name, element.length);
    if (!problem.isEmpty())
        return problem;
    int attributes = 0;
    for (;;) {
        // Remembers where the last name or value ended. In <a b="1"c="2"> the position has not
        // moved when c is reached, which shows the missing space.
        const char* before = m_at;
        skipSpace();
        if (m_at >= m_end)
            return tr("The request ends inside the tag <%1>.").arg(shown(element.name, element.length));
        if (*m_at == '>' || startsWith("/>")) {
            const bool empty = *m_at == '/';
            m_at += empty ? 2 : 1;
            m_rootSeen = true;
            if (!empty) {
                // With a maxDepth of 3, a fourth open element is refused. An empty element such as
                // <a/> is never pushed and so passes even at full depth.
                if (int(m_open.size()) >= m_limits.maxDepth)
                    return tr("The request nests elements deeper than %1.").arg(m_limits.maxDepth);
                m_open.push_back(element);
            }
            return QString();
        }
        if (m_at == before)
            return tr("The attributes of <%1> are not separated by space.").arg(shown(element.name, element.length));
        if (++attributes > m_limits.maxAttributes)
            return tr("The element <%1> has more than %2 attributes.")
                .arg(shown(element.name, element.length))
                .arg(m_limits.maxAttributes);
        const char* attribute = nullptr;
        qsizetype length = 0;
        problem = name(attribute, length);
        if (!problem.isEmpty())
            return problem;
        skipSpace();
        if (m_at >= m_end || *m_at != '=')
            return tr("The attribute %1 of <%2> has no value.")
                .arg(shown(attribute, length), shown(element.name, element.length));
        ++m_at;
        skipSpace();
        if (m_at >= m_end || (*m_at != '"' && *m_at != '\''))
            return tr("The value of the attribute %1 is not quoted.").arg(shown(attribute, length));
        const char quote = *m_at++;
        // Jumps straight to the matching quote, so a value may hold ">" and the other kind of
        // quote.
        const void* close = std::memchr(m_at, quote, std::size_t(m_end - m_at));
        if (!close)
            return tr("The value of the attribute %1 is not closed.").arg(shown(attribute, length));
        const char* valueEnd = static_cast<const char*>(close);
        if (std::memchr(m_at, '<', std::size_t(valueEnd - m_at)))
            return tr("The value of the attribute %1 holds \"<\".").arg(shown(attribute, length));
        m_at = valueEnd + 1;
    }
}

// Space is allowed after the name but not before it. Names are compared byte for byte with their
// prefix, so </s:Body> closes <s:Body> but not <Body>.
QString Screen::endTag()
{
    m_at += 2;
    const char* closing = nullptr;
    qsizetype length = 0;
    const QString problem = name(closing, length);
    if (!problem.isEmpty())
        return problem;
    skipSpace();
    if (m_at >= m_end || *m_at != '>')
        return tr("The closing tag </%1> is not closed.").arg(shown(closing, length));
    ++m_at;
    if (m_open.empty())
        return tr("The closing tag </%1> closes no element.").arg(shown(closing, length));
    const Open& open = m_open.back();
    if (open.length != length || std::memcmp(open.name, closing, std::size_t(length)) != 0)
        return tr("The closing tag </%1> does not match the element <%2>.")
            .arg(shown(closing, length), shown(open.name, open.length));
    // Popping the last entry ends the root element; from here on only white space, comments and
    // processing instructions are accepted. It also ends the life of the reference open, so the
    // message above has to be built first.
    m_open.pop_back();
    return QString();
}

} // namespace

// Nothing of the buffer is kept after the call, as messages hold their own copy of the names.
// Empty input is refused because it has no element.
QString WXmlRequestScreen::check(const char* data, qsizetype size, const Limits& limits)
{
    return Screen(data, size, limits).run();
}
