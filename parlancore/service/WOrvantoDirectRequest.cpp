/*
 * Parses a SOAP request in one forward pass and accepts only a narrow, fixed form of it; anything
 * else makes the read return false, which leaves the request to the runtime.
 * WOrvantoDirectRequest::read() clears the object and runs a Reader over the bytes. The Reader
 * checks envelope, optional empty header, body and operation, noting the namespace prefixes they
 * bind, then reads the operation's children into the request. Its methods share the position m_at,
 * and one that fails leaves it where it stopped, so a failure ends the whole read and is not
 * retried.
 */
#include "WOrvantoDirectRequest.h"

#include "WOrvantoDirectAnswer.h"

#include <QByteArray>

#include <cstring>

namespace {

const char kEnvelopeUri[] = "http://schemas.xmlsoap.org/soap/envelope/";
const char kServiceUri[] = "http://schemas.parlance.invalid/orvanto";

// A view into the request's bytes, without a copy, so it holds only as long as that buffer. Null
// data means that there is no name, which is how a missing prefix is told.
struct Name
{
    const char* data = nullptr;
    qsizetype size = 0;
    bool is(const char* text) const
    {
        // The lengths are compared first, so memcmp does not read beyond the name, which has no
        // terminating zero.
        const qsizetype n = qsizetype(std::strlen(text));
        return n == size && std::memcmp(data, text, size_t(n)) == 0;
    }
    bool operator==(const Name& other) const
    {
        return size == other.size && std::memcmp(data, other.data, size_t(size)) == 0;
    }
};

// A namespace prefix bound on one of the outer elements.
struct Binding
{
    Name prefix;
    int depth = 0;
    bool envelope = false; // bound to the SOAP 1.1 envelope
    bool service = false;  // bound to the service
};

// Keeps m_at between the start of the data and m_end; each look at a byte is preceded by a check
// against the end, since the data need not end in a zero.
class Reader
{
public:
    Reader(const char* data, qsizetype size) : m_at(data), m_end(data + size) {}

    bool read(WOrvantoDirectRequest& request);

private:
    // A start tag just read.
    struct Tag
    {
        Name prefix;
        Name local;
        // When set, the element is already complete and has no end tag, so a caller must not go
        // looking for one.
        bool empty = false; // "<x/>"
    };

    bool atEnd() const { return m_at >= m_end; }
    void skipSpace()
    {
        while (m_at < m_end && (*m_at == ' ' || *m_at == '\t' || *m_at == '\n' || *m_at == '\r'))
            ++m_at;
    }
    bool startsWith(const char* text) const
    {
        const qsizetype n = qsizetype(std::strlen(text));
        return m_end - m_at >= n && std::memcmp(m_at, text, size_t(n)) == 0;
    }
    // ASCII names only. The colon is left out because readName() uses it as the divider, and a
    // name with other characters is declined.
    static bool nameChar(char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
               || c == '.';
    }
    bool readName(Name& prefix, Name& local);
    // The attributes of a start tag, up to and with its ">" or "/>": only
    // namespace bindings, and only where bindings may be (outer elements).
    bool readAttributes(Tag& tag, int depth, bool bindingsAllowed);
    bool readStartTag(Tag& tag, int depth, bool bindingsAllowed);
    // The end tag of the element named, after optional white space.
    bool readEndTag(const Tag& tag);
    const Binding* binding(const Name& prefix) const;
    // A tag without a prefix has no binding and so does not pass, which means that envelope and
    // operation must both be prefixed.
    bool bound(const Tag& tag, bool envelope) const
    {
        const Binding* b = binding(tag.prefix);
        return b && (envelope ? b->envelope : b->service);
    }
    // The next child element's start tag (white space before it), or
    // false at the end tag of the parent (which is then read).
    enum class Next { Child, End, Other };
    Next nextChild(Tag& child, const Tag& parent);
    // An unqualified element without attributes holding text only.
    bool readText(const Tag& tag, QString& text);
    bool readToken(const Tag& tag, QByteArray& token);
    bool readLanguage(const Tag& tag, int& value);
    bool readFlag(const Tag& tag, int& value);
    bool readCreds(const Tag& tag, WOrvantoDirectRequest& request);
    bool readOptions(const Tag& tag, WOrvantoDirectRequest& request);
    bool readWordlists(const Tag& tag, WOrvantoDirectRequest& request);
    bool readRequest(const Tag& tag, WOrvantoDirectRequest& request);

    const char* m_at;
    const char* m_end;
    // Room for eight bindings over all outer elements together; a ninth makes readAttributes()
    // decline.
    Binding m_bindings[8];
    int m_bindingCount = 0;
};

// "xmlns:wl" gives the prefix "xmlns" and the local name "wl"; "creds" gives a null prefix. With
// "a:b:c" the position stops at the second colon, which the callers then refuse.
bool Reader::readName(Name& prefix, Name& local)
{
    const char* start = m_at;
    while (m_at < m_end && nameChar(*m_at))
        ++m_at;
    if (m_at == start)
        return false;
    if (m_at < m_end && *m_at == ':') {
        prefix = Name{start, m_at - start};
        ++m_at;
        const char* localStart = m_at;
        while (m_at < m_end && nameChar(*m_at))
            ++m_at;
        if (m_at == localStart)
            return false;
        local = Name{localStart, m_at - localStart};
    } else {
        prefix = Name{};
        local = Name{start, m_at - start};
    }
    return true;
}

bool Reader::readAttributes(Tag& tag, int depth, bool bindingsAllowed)
{
    for (;;) {
        // Remembered to see whether white space was passed: an attribute must be set off from what
        // stands before it.
        const char* before = m_at;
        skipSpace();
        if (atEnd())
            return false;
        if (*m_at == '>') {
            ++m_at;
            return true;
        }
        if (*m_at == '/') {
            if (m_end - m_at < 2 || m_at[1] != '>')
                return false;
            m_at += 2;
            tag.empty = true;
            return true;
        }
        // Where bindings are not allowed any attribute ends the read, so an inner element with a
        // type attribute is left to the runtime.
        if (m_at == before || !bindingsAllowed)
            return false;
        Name prefix, local;
        // A default namespace, written as plain "xmlns", has no prefix here and is declined too.
        if (!readName(prefix, local) || !prefix.is("xmlns"))
            return false;
        skipSpace();
        if (atEnd() || *m_at != '=')
            return false;
        ++m_at;
        skipSpace();
        if (atEnd() || (*m_at != '"' && *m_at != '\''))
            return false;
        const char quote = *m_at++;
        const char* value = m_at;
        // Stopping at "&" and "<" makes the quote test below fail, so a value that would need
        // decoding is declined and the rest can be compared byte by byte.
        while (m_at < m_end && *m_at != quote && *m_at != '&' && *m_at != '<')
            ++m_at;
        if (atEnd() || *m_at != quote)
            return false;
        const Name uri{value, m_at - value};
        ++m_at;
        if (m_bindingCount == int(sizeof(m_bindings) / sizeof(m_bindings[0])))
            return false;
        for (int i = 0; i < m_bindingCount; ++i)
            if (m_bindings[i].prefix == local)
                return false; // bound again: the runtime decides
        // Bindings to other namespaces are recorded as well, with both marks false, so that the
        // check above also catches a second binding of their prefixes.
        Binding& b = m_bindings[m_bindingCount++];
        b.prefix = local;
        b.depth = depth;
        b.envelope = uri.is(kEnvelopeUri);
        b.service = uri.is(kServiceUri);
    }
}

bool Reader::readStartTag(Tag& tag, int depth, bool bindingsAllowed)
{
    if (atEnd() || *m_at != '<')
        return false;
    ++m_at;
    // Callers use the same Tag again, as read() does for header and body, so an old empty mark
    // must not carry over.
    tag = Tag{};
    if (!readName(tag.prefix, tag.local))
        return false;
    return readAttributes(tag, depth, bindingsAllowed);
}

// The prefix has to be spelled as in the start tag. White space is accepted before the tag and
// before its ">".
bool Reader::readEndTag(const Tag& tag)
{
    skipSpace();
    if (!startsWith("</"))
        return false;
    m_at += 2;
    Name prefix, local;
    if (!readName(prefix, local) || !(prefix == tag.prefix) || !(local == tag.local))
        return false;
    skipSpace();
    if (atEnd() || *m_at != '>')
        return false;
    ++m_at;
    return true;
}

const Binding* Reader::binding(const Name& prefix) const
{
    if (!prefix.data)
        return nullptr;
    for (int i = 0; i < m_bindingCount; ++i)
        if (m_bindings[i].prefix == prefix)
            return &m_bindings[i];
    return nullptr;
}

// On Child the position is just behind the child's start tag and the caller must read that element
// to its end before calling again. On End the parent's end tag is already consumed.
Reader::Next Reader::nextChild(Tag& child, const Tag& parent)
{
    skipSpace();
    if (startsWith("</"))
        return readEndTag(parent) ? Next::End : Next::Other;
    // Text between elements, a comment, a CDATA section or a processing instruction ends up here,
    // because a name character must follow the "<".
    if (atEnd() || *m_at != '<' || m_end - m_at < 2 || !nameChar(m_at[1]))
        return Next::Other;
    // The depth is not recorded, as bindings are not allowed here. A prefixed child is declined.
    if (!readStartTag(child, 9, false) || child.prefix.data)
        return Next::Other;
    return Next::Child;
}

// The code point of a character reference's digits, or -1.
qint64 characterReference(const char* digits, qsizetype n, bool hex)
{
    // Eight digits at most keep the value well inside 64 bits, even in hexadecimal.
    if (n == 0 || n > 8)
        return -1;
    qint64 value = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = digits[i];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return -1;
        // For the hexadecimal digits "41" this gives 4, then 4 * 16 + 1 = 65.
        value = value * (hex ? 16 : 10) + d;
    }
    return value;
}

// Does not check c: the caller must have ruled out surrogates and values beyond Unicode. U+00A0
// gives C2 A0.
void appendUtf8(QByteArray& out, quint32 c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// The length of the well-formed UTF-8 sequence at p (shortest form, no
// surrogate, at most U+10FFFF), or 0.
int utf8Length(const unsigned char* p, const unsigned char* end)
{
    const unsigned char c = p[0];
    int n;
    quint32 value;
    // C0 and C1 could only begin an overlong form and F5 and above would pass U+10FFFF, so they
    // are refused at once, as is a continuation byte in first place. ASCII gives 0 too; the caller
    // handles it beforehand.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        value = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        value = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        value = c & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the data is refused before its missing bytes are read.
    if (end - p < n)
        return 0;
    for (int i = 1; i < n; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        // Each further byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
        value = (value << 6) | (p[i] & 0x3F);
    }
    // E0 80 80 would give 0, a value too small for three bytes, and ED A0 80 gives the surrogate
    // 0xD800; both are refused.
    if ((n == 3 && value < 0x800) || (n == 4 && (value < 0x10000 || value > 0x10FFFF))
        || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    return n;
}

// Takes the text up to the next "<" and then the end tag. As long as no reference turns up,
// nothing is copied and the whole stretch is converted at the end.
bool Reader::readText(const Tag& tag, QString& text)
{
    if (tag.empty) {
        text.clear();
        return true;
    }
    // Plain text is taken as it stands; an entity or a character
    // reference is decoded into a copy.
    const char* start = m_at;
    QByteArray decoded;
    bool copying = false;
    while (m_at < m_end && *m_at != '<') {
        const unsigned char c = static_cast<unsigned char>(*m_at);
        if (c == '&') {
            if (!copying) {
                // The first reference starts the copy with what was passed so far, and from then
                // on each character has to be added to it: "a&amp;b" starts with "a", then gets
                // "&" and "b".
                decoded = QByteArray(start, m_at - start);
                copying = true;
            }
            // The semicolon must lie within 12 bytes of the "&", counting the "&" itself. This
            // also keeps the search from running through a long text.
            const char* semicolon = static_cast<const char*>(std::memchr(m_at, ';', size_t(qMin<qsizetype>(m_end - m_at, 12))));
            if (!semicolon)
                return false;
            const char* name = m_at + 1;
            const qsizetype n = semicolon - name;
            if (n == 2 && std::memcmp(name, "lt", 2) == 0)
                decoded += '<';
            else if (n == 2 && std::memcmp(name, "gt", 2) == 0)
                decoded += '>';
            else if (n == 3 && std::memcmp(name, "amp", 3) == 0)
                decoded += '&';
            else if (n == 4 && std::memcmp(name, "quot", 4) == 0)
                decoded += '"';
            else if (n == 4 && std::memcmp(name, "apos", 4) == 0)
                decoded += '\'';
            else if (n >= 2 && name[0] == '#') {
                // Only a small "x" marks hexadecimal; with a capital one the digits fail as
                // decimal and the result is -1, which the range test below refuses.
                const bool hex = name[1] == 'x';
                const qint64 value = characterReference(name + (hex ? 2 : 1), n - (hex ? 2 : 1), hex);
                // Control characters, surrogates and what lies beyond the
                // first plane are the runtime's to judge (it reads a
                // reference beyond the plane as the character and a ";").
                if (value < 0x20 || (value >= 0xD800 && value <= 0xDFFF) || value >= 0xFFFE)
                    return false;
                appendUtf8(decoded, quint32(value));
            } else {
                return false;
            }
            m_at = semicolon + 1;
            continue;
        }
        if (c < 0x80) {
            // A line feed and a tab are text; a carriage return and any
            // other control character are the runtime's to judge.
            if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7F)
                return false;
            if (copying)
                decoded += char(c);
            ++m_at;
            continue;
        }
        // Checked here because QString::fromUtf8() would silently put replacement characters in
        // place of malformed bytes.
        const int n = utf8Length(reinterpret_cast<const unsigned char*>(m_at), reinterpret_cast<const unsigned char*>(m_end));
        if (n == 0)
            return false;
        if (copying)
            decoded.append(m_at, n);
        m_at += n;
    }
    if (copying)
        text = QString::fromUtf8(decoded);
    else
        text = QString::fromUtf8(start, m_at - start);
    // The end tag must follow at once: a child element, a comment or a
    // CDATA section inside the text is declined.
    if (!startsWith("</"))
        return false;
    m_at += 2;
    Name prefix, local;
    // The end tag must match the start tag, which has no prefix. Unlike readEndTag(), this allows
    // no white space before the ">".
    if (!readName(prefix, local) || prefix.data || !(local == tag.local))
        return false;
    if (atEnd() || *m_at != '>')
        return false;
    ++m_at;
    return true;
}

bool Reader::readToken(const Tag& tag, QByteArray& token)
{
    // An empty token is not an error here; readLanguage() and readFlag() refuse it, since it
    // matches none of their values.
    if (tag.empty) {
        token.clear();
        return true;
    }
    const char* start = m_at;
    while (m_at < m_end && *m_at != '<') {
        const char c = *m_at;
        // Only a bare name: white space, entities and the like are the
        // runtime's to judge.
        if (!nameChar(c))
            return false;
        ++m_at;
    }
    // The token only points into the request's bytes. The callers compare it at once and do not
    // keep it.
    token = QByteArray::fromRawData(start, m_at - start);
    return readEndTag(tag);
}

// Value must be -1 on entry, which means not yet set. A second element of the same name finds a
// number from 0 up and is declined, so no separate mark is needed.
bool Reader::readLanguage(const Tag& tag, int& value)
{
    QByteArray token;
    if (value != -1 || !readToken(tag, token))
        return false;
    value = WOrvantoDirectAnswer::languageValue(token);
    return value >= 0;
}

// Ends with 1 or 0 in value, while -1 stays for a flag that was not sent. The spelling is exact,
// so "True" is declined.
bool Reader::readFlag(const Tag& tag, int& value)
{
    QByteArray token;
    if (value != -1 || !readToken(tag, token))
        return false;
    if (token == "true" || token == "1")
        value = 1;
    else if (token == "false" || token == "0")
        value = 0;
    else
        return false;
    return true;
}

// Account and key may come in either order, each at most once, and either may be absent; this
// method does not require them.
bool Reader::readCreds(const Tag& tag, WOrvantoDirectRequest& request)
{
    if (tag.empty)
        return true;
    bool account = false, key = false;
    for (;;) {
        Tag child;
        switch (nextChild(child, tag)) {
        case Next::End:
            return true;
        case Next::Other:
            return false;
        case Next::Child:
            break;
        }
        if (child.local.is("account") && !account) {
            account = true;
            if (!readText(child, request.account))
                return false;
        } else if (child.local.is("key") && !key) {
            key = true;
            if (!readText(child, request.key))
                return false;
        } else {
            return false;
        }
    }
}

// The options may come in any order and all may be absent. Repeats are caught by the reading
// methods through the value itself, and an unknown option ends the read.
bool Reader::readOptions(const Tag& tag, WOrvantoDirectRequest& request)
{
    if (tag.empty)
        return true;
    for (;;) {
        Tag child;
        switch (nextChild(child, tag)) {
        case Next::End:
            return true;
        case Next::Other:
            return false;
        case Next::Child:
            break;
        }
        bool ok;
        if (child.local.is("language"))
            ok = readLanguage(child, request.language);
        else if (child.local.is("fallbackLanguage"))
            ok = readLanguage(child, request.fallbackLanguage);
        else if (child.local.is("englishDialect"))
            ok = readLanguage(child, request.englishDialect);
        else if (child.local.is("collapseWhitespace"))
            ok = readFlag(child, request.collapseWhitespace);
        else if (child.local.is("generateBlankAlternatives"))
            ok = readFlag(child, request.generateBlankAlternatives);
        else if (child.local.is("allowRecursiveAltlists"))
            ok = readFlag(child, request.allowRecursiveAltlists);
        else
            ok = false;
        if (!ok)
            return false;
    }
}

bool Reader::readWordlists(const Tag& tag, WOrvantoDirectRequest& request)
{
    // Set before the test for an empty element, so "<wordlists/>" differs from a request without
    // that element.
    request.hasWordlists = true;
    if (tag.empty)
        return true;
    for (;;) {
        Tag child;
        switch (nextChild(child, tag)) {
        case Next::End:
            return true;
        case Next::Other:
            return false;
        case Next::Child:
            break;
        }
        // Custom entries are the runtime's to read.
        if (!child.local.is("wordlist") || request.wordlists.size() >= WOrvantoDirectRequest::kMaxWordlists)
            return false;
        // The size was tested before this read, so the list stops at kMaxWordlists and one entry
        // more declines the request.
        QString id;
        if (!readText(child, id))
            return false;
        // Entries keep their order, and repeated or empty ones are kept too.
        request.wordlists.append(id);
    }
}

bool Reader::readRequest(const Tag& tag, WOrvantoDirectRequest& request)
{
    // An empty operation lacks the parts that are required below.
    if (tag.empty)
        return false;
    // One mark for each part: the parts may come in any order, but a second one of the same kind
    // is declined.
    bool creds = false, options = false, text = false, wordlists = false;
    for (;;) {
        Tag child;
        const Next next = nextChild(child, tag);
        if (next == Next::Other)
            return false;
        // The operation's end tag is consumed at this point, so the caller goes on with the
        // body's.
        if (next == Next::End)
            break;
        bool ok;
        if (child.local.is("creds") && !creds) {
            creds = true;
            ok = readCreds(child, request);
        } else if (child.local.is("options") && !options) {
            options = true;
            ok = readOptions(child, request);
        } else if (child.local.is("text") && !text) {
            text = true;
            ok = readText(child, request.text);
        } else if (child.local.is("wordlists") && !wordlists) {
            wordlists = true;
            ok = readWordlists(child, request);
        } else {
            ok = false;
        }
        if (!ok)
            return false;
    }
    // A request without the parts its operation checks is the runtime's
    // (and the operation's) to answer.
    return creds && options && text;
}

bool Reader::read(WOrvantoDirectRequest& request)
{
    skipSpace();
    if (startsWith("<?xml")) {
        // The declaration: its version and an encoding of UTF-8, if any.
        const char* close = static_cast<const char*>(std::memchr(m_at, '>', size_t(qMin<qsizetype>(m_end - m_at, 128))));
        // The byte before the ">" exists, since "<?xml" was already matched in front of it.
        if (!close || close[-1] != '?')
            return false;
        // Compared whole with three accepted spellings, so single quotes, extra spaces or a
        // further attribute are declined. The array only borrows the bytes.
        const QByteArray declaration = QByteArray::fromRawData(m_at, close + 1 - m_at);
        if (declaration != "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" && declaration != "<?xml version=\"1.0\"?>"
            && declaration != "<?xml version=\"1.0\" encoding=\"utf-8\"?>")
            return false;
        m_at = close + 1;
        skipSpace();
    }
    Tag envelope;
    // Reading the tag records its bindings first, so a prefix declared on the envelope itself is
    // known when bound() looks it up.
    if (!readStartTag(envelope, 0, true) || envelope.empty || !envelope.local.is("Envelope") || !bound(envelope, true))
        return false;
    skipSpace();
    Tag body;
    // Comparing the prefixes is enough to prove the namespace, because a prefix cannot be bound a
    // second time.
    if (!readStartTag(body, 1, true) || !(body.prefix == envelope.prefix))
        return false;
    if (body.local.is("Header")) {
        request.header = true;
        // An empty header only: an entry is the runtime's to judge.
        if (!body.empty && !readEndTag(body))
            return false;
        skipSpace();
        // The same variable now takes the body's tag in place of the header's.
        if (!readStartTag(body, 1, true) || !(body.prefix == envelope.prefix))
            return false;
    }
    if (body.empty || !body.local.is("Body"))
        return false;
    skipSpace();
    Tag operation;
    // The service's prefix may be bound on the operation itself or on an element read before it.
    if (!readStartTag(operation, 2, true) || !bound(operation, false))
        return false;
    if (operation.local.is("textToCMLRequest"))
        request.operation = WOrvantoDirectRequest::Operation::TextToCML;
    else if (operation.local.is("testXeldaRequest"))
        request.operation = WOrvantoDirectRequest::Operation::TestXelda;
    else
        return false;
    // The order matters: readRequest() consumes the operation's end tag, after which those of body
    // and envelope must follow from the inside out.
    if (!readRequest(operation, request) || !readEndTag(body) || !readEndTag(envelope))
        return false;
    skipSpace();
    // After the envelope only white space may remain.
    return atEnd();
}

} // namespace

bool WOrvantoDirectRequest::read(const char* data, qsizetype size)
{
    *this = WOrvantoDirectRequest();
    // The strings read are converted into QStrings of their own, so data is needed only during
    // this call. After a false return the request may be partly filled and its fields mean
    // nothing.
    Reader reader(data, size);
    return reader.read(*this);
}
