#include "WTextSectionXml.h"

#include "WCml.h"
#include "WCmlAltList.h"
#include "WCmlBR.h"
#include "WCmlCAlt.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlControl.h"
#include "WCmlElementFormattingInfo.h"
#include "WCmlHR.h"
#include "WCmlHead.h"
#include "WCmlImg.h"
#include "WCmlLink.h"
#include "WCmlStream.h"
#include "WDocumentCmlStoreInternals.h"
#include "WCmlSharedValues.h"
#include "WXmlSettings.h"

#include <QDomDocument>
#include <QHash>
#include <QTextStream>
#include <QVarLengthArray>

#include <charconv>
#include <optional>
#include <cstring>

namespace {
// ------------------------------------------------------------------ writing

// About what a word takes in UTF-8, its element and its formatting record
// together (a symbolised English text takes 450 bytes a word): the bytes
// are reserved once for the whole text rather than grown and copied.
constexpr qsizetype kBytesPerRecord = 480;

// Characters XML 1.0 cannot hold at all; a DOM would write them and make a
// file that no longer opens.
inline bool unwritable(char16_t c)
{
    return (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0xfffe || c == 0xffff;
}

class SectionWriter
{
public:
    explicit SectionWriter(QString& out) : m_out(out) {}

    void raw(QLatin1StringView text) { m_out += text; }
    void open(QLatin1StringView name)
    {
        m_out += QLatin1Char('<');
        m_out += name;
    }
    void close(QLatin1StringView name)
    {
        m_out += QLatin1String("</");
        m_out += name;
        m_out += QLatin1Char('>');
    }
    void attribute(QLatin1StringView name, QStringView value)
    {
        m_out += QLatin1Char(' ');
        m_out += name;
        m_out += QLatin1String("=\"");
        escaped(value, true);
        m_out += QLatin1Char('"');
    }
    void attribute(QLatin1StringView name, int value)
    {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        m_out += QLatin1Char(' ');
        m_out += name;
        m_out += QLatin1String("=\"");
        m_out += QLatin1StringView(digits, end - digits);
        m_out += QLatin1Char('"');
    }
    void colorAttribute(QLatin1StringView name, const QColor& color)
    {
        // Records mostly share a few colours.
        const QRgb key = color.rgba();
        auto it = m_colors.constFind(key);
        if (it == m_colors.constEnd())
            it = m_colors.insert(key, WXmlSettings::colorToString(color));
        attribute(name, *it);
    }
    void text(QStringView value) { escaped(value, false); }
    // Character data: as it is, but for what XML cannot hold.
    void characterData(QStringView value)
    {
        m_out += QLatin1String("<![CDATA[");
        for (const QChar c : value)
            if (!unwritable(c.unicode()))
                m_out += c;
        m_out += QLatin1String("]]>");
    }
    void number(unsigned value)
    {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        m_out += QLatin1StringView(digits, end - digits);
    }
    // Any node through its DOM form, for the elements without a direct path.
    void dom(QLatin1StringView name, const WCmlNode& node)
    {
        QDomDocument scratch;
        QDomElement element = scratch.createElement(name);
        node.toXml(element);
        QString text;
        QTextStream stream(&text);
        element.save(stream, -1);
        stream.flush();
        m_out += text;
    }

private:
    void escaped(QStringView value, bool inAttribute)
    {
        qsizetype plain = 0;
        const qsizetype n = value.size();
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = value.at(i).unicode();
            const char* replacement = nullptr;
            switch (c) {
            case '&': replacement = "&amp;"; break;
            case '<': replacement = "&lt;"; break;
            case '>': replacement = "&gt;"; break;
            case '"': replacement = "&quot;"; break;
            case '\r': replacement = "&#xd;"; break;
            case '\n': replacement = inAttribute ? "&#xa;" : nullptr; break;
            case '\t': replacement = inAttribute ? "&#x9;" : nullptr; break;
            default:
                if (!unwritable(c))
                    continue;
                replacement = "";
            }
            if (!replacement)
                continue;
            m_out += value.mid(plain, i - plain);
            m_out += QLatin1StringView(replacement);
            plain = i + 1;
        }
        m_out += value.mid(plain);
    }

    QString& m_out;
    QHash<QRgb, QString> m_colors;
};

bool whiteSpaceOnly(const QString& text)
{
    for (const QChar c : text)
        if (!c.isSpace())
            return false;
    return true;
}

void writeConcept(SectionWriter& w, const WCmlCC& cc)
{
    w.open(QLatin1String("cc"));
    w.attribute(QLatin1String("code"), cc.conceptCode());
    w.attribute(QLatin1String("pos"), cc.pos());
    w.attribute(QLatin1String("base"), cc.baseWord());
    if (!cc.tags().isEmpty())
        w.attribute(QLatin1String("tags"), cc.tags().join(QLatin1Char('+')));
    w.attribute(QLatin1String("language"), WCml::languageString(cc.language()));
    if (!cc.wordlistSource().isNull())
        w.attribute(QLatin1String("wordlistsource"), cc.wordlistSource().toString());
    if (!cc.wordlistEntry().isNull())
        w.attribute(QLatin1String("wordlistentry"), cc.wordlistEntry().toString());
    w.raw(QLatin1String("/>"));
}

void writeWord(SectionWriter& w, const WCmlCMap& word)
{
    w.open(QLatin1String("cmap"));
    if (word.bold())
        w.attribute(QLatin1String("strong"), u"true");
    if (word.italic())
        w.attribute(QLatin1String("emphasis"), u"true");
    w.raw(QLatin1String(">"));
    for (const WCmlCC* cc : word.concepts())
        writeConcept(w, *cc);
    w.raw(QLatin1String("<text>"));
    const QString text = word.text();
    if (!text.isEmpty() && whiteSpaceOnly(text)) {
        // Space alone would be dropped as layout by a reader.
        w.characterData(text);
    } else {
        w.text(text);
    }
    w.raw(QLatin1String("</text></cmap>"));
}

// The element names of the content elements, as their list writes them.
const char* contentName(const WCmlContentElement* element)
{
    if (dynamic_cast<const WCmlCMap*>(element)) return "cmap";
    if (dynamic_cast<const WCmlImg*>(element)) return "img";
    if (dynamic_cast<const WCmlBR*>(element)) return "br";
    if (dynamic_cast<const WCmlLink*>(element)) return "link";
    if (dynamic_cast<const WCmlAltList*>(element)) return "altlist";
    if (dynamic_cast<const WCmlControl*>(element)) return "control";
    return nullptr;
}

void writeParagraph(SectionWriter& w, const WCmlCP& cp)
{
    w.open(QLatin1String("cp"));
    w.attribute(QLatin1String("size"), cp.size());
    w.attribute(QLatin1String("language"), WCml::languageString(cp.language()));
    w.raw(QLatin1String(">"));
    for (const WCmlCS* cs : cp.sentences()) {
        w.raw(QLatin1String("<cs>"));
        for (const WCmlContentElement* element : cs->elements()) {
            if (const auto* word = dynamic_cast<const WCmlCMap*>(element))
                writeWord(w, *word);
            else if (const char* name = contentName(element))
                w.dom(QLatin1String(name), *element);
        }
        w.raw(QLatin1String("</cs>"));
    }
    w.close(QLatin1String("cp"));
}

void writeRecord(SectionWriter& w, const WCmlElementFormattingInfo& record)
{
    w.raw(QLatin1String("<element>"));
    for (const WCmlElementFormattingInfo::TextFormattingSegment& segment : record.segments()) {
        w.raw(QLatin1String("<segment><text>"));
        if (!segment.text.isEmpty() && whiteSpaceOnly(segment.text)) {
            // Space alone would be dropped as layout by a reader.
            w.characterData(segment.text);
        } else {
            w.text(segment.text);
        }
        w.raw(QLatin1String("</text>"));
        const WCmlElementFormattingInfo::TextFormattingSegmentData& d = segment.data;
        w.open(QLatin1String("data"));
        w.attribute(QLatin1String("pointSize"), d.pointSize);
        w.attribute(QLatin1String("weight"), d.weight);
        w.attribute(QLatin1String("italic"), d.italic);
        w.attribute(QLatin1String("underline"), d.underline);
        w.attribute(QLatin1String("shadow"), d.shadow);
        w.attribute(QLatin1String("facename"), d.faceName);
        w.colorAttribute(QLatin1String("color"), d.color);
        w.attribute(QLatin1String("symbolise"), d.symbolise);
        w.attribute(QLatin1String("symbolheight"), d.symbolHeight);
        w.attribute(QLatin1String("tab"), d.tab);
        w.attribute(QLatin1String("skinTone"), d.skinTone);
        w.attribute(QLatin1String("showInColor"), d.showInColor);
        w.colorAttribute(QLatin1String("lineColor"), d.lineColor);
        w.attribute(QLatin1String("bullet"), d.bullet);
        w.attribute(QLatin1String("qualifierFlags"), d.qualifierFlags);
        w.raw(QLatin1String("/></segment>"));
    }
    if (!record.alternativeHashes().isEmpty()) {
        w.open(QLatin1String("alternative"));
        if (record.isOverridden())
            w.attribute(QLatin1String("overridden"), u"true");
        w.raw(QLatin1String(">"));
        bool first = true;
        for (unsigned int hash : record.alternativeHashes()) {
            if (!first)
                w.raw(QLatin1String(":"));
            first = false;
            w.number(hash);
        }
        w.close(QLatin1String("alternative"));
    }
    w.raw(QLatin1String("</element>"));
}

// ------------------------------------------------------------------ reading

// A name against a literal, its length known when compiled (a view
// compared with a literal by == first measures the literal).
template <std::size_t N>
inline bool is(QByteArrayView name, const char (&literal)[N])
{
    return name.size() == qsizetype(N - 1) && std::memcmp(name.data(), literal, N - 1) == 0;
}

// The values an attribute took last, by their raw bytes (which point into
// the XML being read): the parts of speech, tags, languages and font
// names of a long text are a handful of values repeated a hundred thousand
// times, each read once and then shared rather than made again.
template <class T, int N = 8>
class RecentValues
{
public:
    template <class Make>
    const T& value(QByteArrayView raw, Make make)
    {
        for (int i = 0; i < m_used; ++i)
            if (m_raw[i] == raw)
                return m_values[i];
        const int i = m_used < N ? m_used++ : (m_next++ % N);
        m_raw[i] = raw;
        m_values[i] = make();
        return m_values[i];
    }

private:
    std::array<QByteArrayView, N> m_raw;
    std::array<T, N> m_values;
    int m_used = 0;
    int m_next = 0;
};

// A pull reader of the section's UTF-8 XML, much lighter than a general
// reader on the many small elements of a text: elements and attributes,
// text and character data (comments and processing instructions are
// passed over), the predefined entities and character references. A
// document type, any other entity, a tag or value that does not close and
// crossed tags are errors.
class SectionScanner
{
public:
    enum Token { Start, End, Text, Done, Error };

    explicit SectionScanner(const QByteArray& xml) : m_p(xml.constData()), m_end(xml.constData() + xml.size()) {}

    bool hasError() const { return m_error; }
    QByteArrayView name() const { return m_name; }

    // The values of the words' concepts and the records' font names, as
    // read last (see RecentValues).
    struct Recent
    {
        RecentValues<QString> pos;
        RecentValues<QStringList> tags;
        RecentValues<WCml::Language> language;
        RecentValues<QString> faceName;
        // Readings with equal values share one record; each reading's
        // values are read into the same scratch record first, so that only
        // a value not read before takes a record of its own.
        WCmlSharedValues readings;
        QExplicitlySharedDataPointer<WCmlCC::Values> scratch{new WCmlCC::Values};
    };
    Recent& recent() const { return m_recent; }
    bool isCData() const { return m_cdata; }
    // Text that is XML space alone (which a DOM reader drops).
    bool isWhitespace() const { return m_whitespace; }
    QString text() const { return m_cdata ? normalised(m_raw, false) : decoded(m_raw, false); }
    // As text() and attributeValue(), for the values a long text repeats
    // (its words' texts, concept codes and base words): each is read once
    // by its bytes and then shared, so the document holds one string for
    // every "the" instead of one for each.
    QString sharedText() const { return shared(m_cdata ? m_cdataTexts : m_texts, m_raw, [this] { return text(); }); }
    QString sharedAttributeValue(qsizetype i) const
    {
        return shared(m_values, m_attributes.at(i).second, [this, i] { return attributeValue(i); });
    }

    qsizetype attributeCount() const { return m_attributes.size(); }
    QByteArrayView attributeName(qsizetype i) const { return m_attributes.at(i).first; }
    QString attributeValue(qsizetype i) const { return decoded(m_attributes.at(i).second, true); }
    // The raw value of a number: no entity in a number that reads.
    QByteArrayView rawAttributeValue(qsizetype i) const { return m_attributes.at(i).second; }
    template <std::size_t N>
    qsizetype attributeIndex(const char (&name)[N]) const
    {
        for (qsizetype i = 0; i < m_attributes.size(); ++i)
            if (is(m_attributes.at(i).first, name))
                return i;
        return -1;
    }
    template <std::size_t N>
    bool hasAttribute(const char (&name)[N]) const { return attributeIndex(name) >= 0; }
    template <std::size_t N>
    QString attribute(const char (&name)[N]) const
    {
        const qsizetype i = attributeIndex(name);
        return i < 0 ? QString() : attributeValue(i);
    }

    Token next()
    {
        if (m_error)
            return Error;
        if (m_pendingEnd) {
            m_pendingEnd = false;
            m_name = m_open.takeLast();
            return End;
        }
        while (m_p < m_end) {
            if (*m_p != '<') {
                const char* lt = static_cast<const char*>(std::memchr(m_p, '<', size_t(m_end - m_p)));
                if (!lt)
                    lt = m_end;
                m_raw = QByteArrayView(m_p, lt - m_p);
                m_p = lt;
                if (m_open.isEmpty())
                    continue; // space around the element
                m_cdata = false;
                m_whitespace = true;
                for (char c : m_raw)
                    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
                        m_whitespace = false;
                        break;
                    }
                return Text;
            }
            // Most markup is a tag: only "<!" and "<?" start anything else.
            if (m_p + 1 < m_end && m_p[1] != '!' && m_p[1] != '?')
                return tag();
            const QByteArrayView rest(m_p, m_end - m_p);
            if (rest.startsWith("<!--")) {
                if (!skipPast("-->"))
                    return fail();
                continue;
            }
            if (rest.startsWith("<![CDATA[")) {
                const char* from = m_p + 9;
                if (!skipPast("]]>") || m_open.isEmpty())
                    return fail();
                m_raw = QByteArrayView(from, m_p - 3 - from);
                m_cdata = true;
                m_whitespace = false;
                return Text;
            }
            if (rest.startsWith("<?")) {
                if (!skipPast("?>"))
                    return fail();
                continue;
            }
            if (rest.startsWith("<!"))
                return fail();
            return tag();
        }
        return m_open.isEmpty() && m_started ? Done : fail();
    }

    // To the next start element inside the current one: false at its end
    // (or an error).
    bool readNextStartElement()
    {
        for (;;) {
            const Token t = next();
            if (t == Start)
                return true;
            if (t != Text)
                return false;
        }
    }
    // Past the end of the element just started.
    void skipCurrentElement()
    {
        int depth = 1;
        while (depth > 0) {
            const Token t = next();
            if (t == Start)
                ++depth;
            else if (t == End)
                --depth;
            else if (t != Text)
                return;
        }
    }

private:
    Token fail()
    {
        m_error = true;
        return Error;
    }

    bool skipPast(const char* close)
    {
        const qsizetype n = qsizetype(qstrlen(close));
        for (const char* q = m_p; q + n <= m_end; ++q) {
            if (std::memcmp(q, close, size_t(n)) == 0) {
                m_p = q + n;
                return true;
            }
        }
        return false;
    }

    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    static bool endsName(char c) { return isSpace(c) || c == '>' || c == '/' || c == '=' || c == '<'; }

    QByteArrayView readName()
    {
        const char* from = m_p;
        while (m_p < m_end && !endsName(*m_p) && *m_p != '"' && *m_p != '\'')
            ++m_p;
        return QByteArrayView(from, m_p - from);
    }
    void skipSpace()
    {
        while (m_p < m_end && isSpace(*m_p))
            ++m_p;
    }

    Token tag()
    {
        if (m_p + 1 < m_end && m_p[1] == '/') {
            m_p += 2;
            m_name = readName();
            skipSpace();
            if (m_p >= m_end || *m_p != '>' || m_open.isEmpty() || m_open.last() != m_name)
                return fail();
            ++m_p;
            m_open.removeLast();
            return End;
        }
        if (m_open.isEmpty() && m_started)
            return fail(); // a second element at the top
        ++m_p;
        m_name = readName();
        if (m_name.isEmpty())
            return fail();
        m_attributes.clear();
        for (;;) {
            const char* before = m_p;
            skipSpace();
            if (m_p >= m_end)
                return fail();
            if (*m_p == '>') {
                ++m_p;
                break;
            }
            if (*m_p == '/') {
                if (m_p + 1 >= m_end || m_p[1] != '>')
                    return fail();
                m_p += 2;
                m_pendingEnd = true;
                break;
            }
            if (before == m_p)
                return fail(); // attributes are set apart by space
            const QByteArrayView attribute = readName();
            skipSpace();
            if (attribute.isEmpty() || m_p >= m_end || *m_p != '=')
                return fail();
            ++m_p;
            skipSpace();
            if (m_p >= m_end || (*m_p != '"' && *m_p != '\''))
                return fail();
            const char quote = *m_p++;
            const char* from = m_p;
            while (m_p < m_end && *m_p != quote) {
                if (*m_p == '<')
                    return fail();
                ++m_p;
            }
            if (m_p >= m_end)
                return fail();
            m_attributes.append(qMakePair(attribute, QByteArrayView(from, m_p - from)));
            ++m_p;
        }
        m_started = true;
        m_open.append(m_name);
        if (m_open.size() > maxDepth)
            return fail();
        return Start;
    }

    // Line ends as an XML reader gives them; in values, space for each.
    static QString normalised(QByteArrayView raw, bool value)
    {
        QString text = QString::fromUtf8(raw);
        if (!text.contains(QLatin1Char('\r')) && !(value && (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\t')))))
            return text;
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        if (value) {
            text.replace(QLatin1Char('\n'), QLatin1Char(' '));
            text.replace(QLatin1Char('\t'), QLatin1Char(' '));
        }
        return text;
    }

    // The text with its references resolved; an unknown entity is an error
    // (the text reads as empty and the scanner fails from then on).
    QString decoded(QByteArrayView raw, bool value) const
    {
        if (find(raw, '&', 0) < 0)
            return normalised(raw, value);
        QString out;
        qsizetype from = 0;
        for (;;) {
            const qsizetype amp = find(raw, '&', from);
            out += normalised(raw.sliced(from, (amp < 0 ? raw.size() : amp) - from), value);
            if (amp < 0)
                return out;
            const qsizetype semi = find(raw, ';', amp);
            if (semi < 0)
                return markBad();
            const QByteArrayView entity = raw.sliced(amp + 1, semi - amp - 1);
            if (is(entity, "amp")) out += QLatin1Char('&');
            else if (is(entity, "lt")) out += QLatin1Char('<');
            else if (is(entity, "gt")) out += QLatin1Char('>');
            else if (is(entity, "quot")) out += QLatin1Char('"');
            else if (is(entity, "apos")) out += QLatin1Char('\'');
            else if (entity.startsWith('#')) {
                bool ok = false;
                const uint code = entity.startsWith("#x") ? entity.sliced(2).toByteArray().toUInt(&ok, 16)
                                                          : entity.sliced(1).toByteArray().toUInt(&ok, 10);
                if (!ok || code == 0 || code > 0x10ffff || (code >= 0xd800 && code < 0xe000))
                    return markBad();
                const char32_t c = char32_t(code);
                out += QString::fromUcs4(&c, 1);
            } else {
                return markBad();
            }
            from = semi + 1;
        }
    }
    static qsizetype find(QByteArrayView text, char c, qsizetype from)
    {
        if (from >= text.size())
            return -1;
        const void* at = std::memchr(text.data() + from, c, size_t(text.size() - from));
        return at ? static_cast<const char*>(at) - text.data() : -1;
    }
    QString markBad() const
    {
        m_error = true;
        return QString();
    }
    template <class Read>
    static QString shared(QHash<QByteArrayView, QString>& pool, QByteArrayView raw, Read read)
    {
        const auto it = pool.constFind(raw);
        if (it != pool.constEnd())
            return *it;
        const QString value = read();
        pool.insert(raw, value);
        return value;
    }

    static constexpr int maxDepth = WCmlStream::MaxNesting * 4;

    const char* m_p;
    const char* m_end;
    mutable bool m_error = false;
    bool m_started = false;
    bool m_pendingEnd = false;
    bool m_cdata = false;
    bool m_whitespace = false;
    QByteArrayView m_name;
    QByteArrayView m_raw;
    QList<QByteArrayView> m_open;
    QList<QPair<QByteArrayView, QByteArrayView>> m_attributes;
    mutable Recent m_recent;
    // By their bytes, which point into the XML being read.
    mutable QHash<QByteArrayView, QString> m_texts;
    mutable QHash<QByteArrayView, QString> m_cdataTexts;
    mutable QHash<QByteArrayView, QString> m_values;
};

// A DOM reader keeps text that is not space alone, and character data.
inline bool keptText(const SectionScanner& reader)
{
    return !reader.isWhitespace() || reader.isCData();
}

// The text of the element the reader has entered, to its end: of its
// direct children only (a record's text, shared with the equal texts read
// before it), or of all it holds.
QString sectionElementText(SectionScanner& reader, bool directOnly)
{
    QString text;
    int depth = 0;
    for (;;) {
        switch (reader.next()) {
        case SectionScanner::Start:
            ++depth;
            break;
        case SectionScanner::End:
            if (depth == 0)
                return text;
            --depth;
            break;
        case SectionScanner::Text:
            if ((depth == 0 || !directOnly) && keptText(reader))
                text += directOnly ? reader.sharedText() : reader.text();
            break;
        default:
            return text;
        }
    }
}

// The element the reader has entered, with all it holds, as DOM.
bool readDom(SectionScanner& reader, QDomDocument& document, QDomElement& out)
{
    auto make = [&reader, &document]() {
        QDomElement e = document.createElement(QString::fromUtf8(reader.name()));
        for (qsizetype i = 0; i < reader.attributeCount(); ++i)
            e.setAttribute(QString::fromUtf8(reader.attributeName(i)), reader.attributeValue(i));
        return e;
    };
    out = make();
    QList<QDomElement> open{out};
    while (!open.isEmpty()) {
        switch (reader.next()) {
        case SectionScanner::Start: {
            QDomElement e = make();
            open.last().appendChild(e);
            open.append(e);
            break;
        }
        case SectionScanner::End:
            open.removeLast();
            break;
        case SectionScanner::Text:
            if (reader.isCData())
                open.last().appendChild(document.createCDATASection(reader.text()));
            else if (keptText(reader))
                open.last().appendChild(document.createTextNode(reader.text()));
            break;
        default:
            return false;
        }
    }
    return !reader.hasError();
}

bool readFlag(const QString& value)
{
    return value == QLatin1String("1") || value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}


void readConcept(const SectionScanner& reader, WCmlCC& cc)
{
    // One pass over the attributes (the first of a name counts); a missing
    // one reads as an empty value.
    qsizetype code = -1, pos = -1, base = -1, tags = -1, language = -1, source = -1, entry = -1;
    for (qsizetype i = reader.attributeCount() - 1; i >= 0; --i) {
        const QByteArrayView name = reader.attributeName(i);
        if (is(name, "code")) code = i;
        else if (is(name, "pos")) pos = i;
        else if (is(name, "base")) base = i;
        else if (is(name, "tags")) tags = i;
        else if (is(name, "language")) language = i;
        else if (is(name, "wordlistsource")) source = i;
        else if (is(name, "wordlistentry")) entry = i;
    }
    const auto value = [&reader](qsizetype i) { return i < 0 ? QString() : reader.attributeValue(i); };
    SectionScanner::Recent& recent = reader.recent();
    WCmlCC::Values& v = *recent.scratch;
    v.conceptCode = code < 0 ? QString() : reader.sharedAttributeValue(code);
    v.pos = pos < 0 ? QString() : recent.pos.value(reader.rawAttributeValue(pos), [&] { return value(pos); });
    v.baseWord = base < 0 ? QString() : reader.sharedAttributeValue(base);
    v.tags = tags < 0 ? QStringList() : recent.tags.value(reader.rawAttributeValue(tags), [&] {
        const QString text = value(tags);
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('+'));
    });
    v.wordlistSource = source >= 0 ? QUuid(value(source)) : QUuid();
    v.wordlistEntry = entry >= 0 ? QUuid(value(entry)) : QUuid();
    cc.setLanguage(language < 0 ? WCml::stringToLanguage(QString())
                                : recent.language.value(reader.rawAttributeValue(language),
                                                        [&] { return WCml::stringToLanguage(value(language)); }));
    cc.setValuesRecord(recent.readings.shared(recent.scratch));
}

WCmlCMap* readWord(SectionScanner& reader)
{
    auto* word = new WCmlCMap;
    word->setBold(readFlag(reader.attribute("strong")));
    word->setItalic(readFlag(reader.attribute("emphasis")));
    // Concept codes are its "cc" children; its text all the text it holds.
    QString text;
    int depth = 0;
    for (bool reading = true; reading;) {
        switch (reader.next()) {
        case SectionScanner::Start:
            if (depth == 0 && is(reader.name(), "cc")) {
                auto* cc = new WCmlCC;
                readConcept(reader, *cc);
                word->concepts().appendPointer(cc);
            }
            ++depth;
            break;
        case SectionScanner::End:
            reading = depth-- > 0;
            break;
        case SectionScanner::Text:
            // (The first piece is taken as it is, shared.)
            if (keptText(reader))
                text += reader.sharedText();
            break;
        default:
            reading = false;
        }
    }
    word->setText(text);
    return word;
}

WCmlContentElement* newContentElement(QByteArrayView tag)
{
    if (is(tag, "img")) return new WCmlImg;
    if (is(tag, "br")) return new WCmlBR;
    if (is(tag, "link")) return new WCmlLink;
    if (is(tag, "altlist")) return new WCmlAltList;
    if (is(tag, "control")) return new WCmlControl;
    return nullptr;
}

bool readElements(SectionScanner& reader, WCmlContentElementList& list);

// A word's readings, read as the DOM reader reads them (each nesting level
// counted as it counts it), without a DOM of each: a long text has one
// list for every phrase with more than one reading.
WCmlAltList* readAlternatives(SectionScanner& reader)
{
    auto* list = new WCmlAltList;
    WCmlStream::NestingGuard guard;
    if (!guard.ok()) {
        reader.skipCurrentElement();
        return list;
    }
    while (reader.readNextStartElement()) {
        if (!is(reader.name(), "calt")) {
            reader.skipCurrentElement();
            continue;
        }
        auto* alternative = new WCmlCAlt;
        list->alternatives().appendPointer(alternative);
        alternative->setPreferred(readFlag(reader.attribute("preferred")));
        alternative->setProtected(readFlag(reader.attribute("protected")));
        bool ok = false;
        const int weight = reader.attribute("priority").toInt(&ok);
        alternative->setWeight(ok ? weight : 0);
        WCmlStream::NestingGuard inner;
        if (!inner.ok()) {
            reader.skipCurrentElement();
            continue;
        }
        if (!readElements(reader, alternative->elements()))
            break;
    }
    return list;
}

// The content elements of the element the reader is in, to its end. They
// go into the list together, which takes the room they need: grown an
// element at a time, a sentence's list held room for up to twice its words.
bool readElements(SectionScanner& reader, WCmlContentElementList& list)
{
    QVarLengthArray<WCmlContentElement*, 64> read;
    const auto hand = [&list, &read] {
        list.reserve(list.size() + int(read.size()));
        for (WCmlContentElement* element : read)
            list.append(element);
    };
    while (reader.readNextStartElement()) {
        const QByteArrayView tag = reader.name();
        if (is(tag, "cmap")) {
            read.append(readWord(reader));
        } else if (is(tag, "altlist")) {
            read.append(readAlternatives(reader));
        } else if (WCmlContentElement* element = newContentElement(tag)) {
            QDomDocument scratch;
            QDomElement e;
            if (!readDom(reader, scratch, e)) {
                delete element;
                hand();
                return false;
            }
            element->fromXml(e);
            read.append(element);
        } else {
            reader.skipCurrentElement();
        }
    }
    hand();
    return !reader.hasError();
}

bool readSentence(SectionScanner& reader, WCmlCS& sentence)
{
    // Counted as the DOM reader of the list counts it.
    WCmlStream::NestingGuard guard;
    if (!guard.ok()) {
        reader.skipCurrentElement();
        return !reader.hasError();
    }
    return readElements(reader, sentence.elements());
}

bool readParagraph(SectionScanner& reader, WCmlCP& paragraph)
{
    bool ok = false;
    const int size = reader.attribute("size").toInt(&ok);
    paragraph.setSize(ok ? size : 0);
    paragraph.setLanguage(reader.hasAttribute("language") ? WCml::stringToLanguage(reader.attribute("language"))
                                                          : WCml::UNKNOWN);
    while (reader.readNextStartElement()) {
        if (is(reader.name(), "cs")) {
            auto* cs = new WCmlCS;
            paragraph.sentences().appendPointer(cs);
            if (!readSentence(reader, *cs))
                return false;
        } else {
            reader.skipCurrentElement();
        }
    }
    return !reader.hasError();
}

bool readBody(SectionScanner& reader, WCmlBody& body)
{
    while (reader.readNextStartElement()) {
        const QByteArrayView tag = reader.name();
        if (is(tag, "cp")) {
            auto* cp = new WCmlCP;
            body.elements().append(cp);
            if (!readParagraph(reader, *cp))
                return false;
        } else {
            if (is(tag, "hr"))
                body.elements().append(new WCmlHR);
            reader.skipCurrentElement();
        }
    }
    return !reader.hasError();
}

bool readCml(SectionScanner& reader, WCml& cml)
{
    WCmlStream::takeXmlNestingExceeded();
    bool head = false;
    bool body = false;
    while (reader.readNextStartElement()) {
        const QByteArrayView tag = reader.name();
        if (is(tag, "head") && !head) {
            head = true;
            QDomDocument scratch;
            QDomElement e;
            if (!readDom(reader, scratch, e))
                return false;
            cml.head().fromXml(e);
        } else if (is(tag, "body") && !body) {
            body = true;
            if (!readBody(reader, cml.body()))
                return false;
        } else {
            reader.skipCurrentElement();
        }
    }
    if (reader.hasError() || !body)
        return false;
    if (WCmlStream::takeXmlNestingExceeded()) {
        qWarning("WCml: the document nests its elements deeper than %d levels and cannot be read.",
                 WCmlStream::MaxNesting);
        return false;
    }
    return true;
}

class RecordReader
{
public:
    void read(SectionScanner& reader, WCmlElementFormattingInfo& record)
    {
        bool alternative = false;
        // A record of one segment (nearly every one) takes the list of an
        // equal record read before it, so a text holds one list for every
        // word written alike in the same letters.
        Segment first;
        int segments = 0;
        while (reader.readNextStartElement()) {
            const QByteArrayView tag = reader.name();
            if (is(tag, "segment")) {
                Segment next = readSegment(reader);
                if (segments == 0) {
                    first = std::move(next);
                } else {
                    if (segments == 1)
                        record.segments().append(std::move(first));
                    record.segments().append(std::move(next));
                }
                ++segments;
            } else if (is(tag, "alternative") && !alternative) {
                alternative = true;
                record.setOverridden(reader.attribute("overridden").compare(QLatin1String("true"), Qt::CaseInsensitive)
                                     == 0);
                const QString hashes = sectionElementText(reader, false).trimmed();
                for (const QStringView part : QStringView(hashes).split(QLatin1Char(':')))
                    record.alternativeHashes().append(part.toUInt());
            } else {
                reader.skipCurrentElement();
            }
        }
        if (segments == 1 && !alternative)
            record = sharedRecord(std::move(first));
        else if (segments == 1)
            record.segments() = sharedList(std::move(first));
    }

private:
    using Segment = WCmlElementFormattingInfo::TextFormattingSegment;
    using SegmentData = WCmlElementFormattingInfo::TextFormattingSegmentData;

    // Equal in every field written (the data's own comparison leaves some
    // out).
    static bool sameSegment(const Segment& a, const Segment& b)
    {
        return a.text == b.text && a.data == b.data && a.data.showInColor == b.data.showInColor
            && a.data.bullet == b.data.bullet && a.data.qualifierFlags == b.data.qualifierFlags;
    }
    QList<Segment> sharedList(Segment&& segment)
    {
        const auto it = m_lists.constFind(segment.text);
        if (it != m_lists.constEnd() && sameSegment(it->first(), segment))
            return *it;
        QList<Segment> list;
        list.reserve(1);
        list.append(std::move(segment));
        m_lists.insert(list.first().text, list);
        return list;
    }

    // A record of one segment and nothing else (nearly every word) shares
    // the data of an equal record read before it, not only its list.
    WCmlElementFormattingInfo sharedRecord(Segment&& segment)
    {
        const auto it = m_records.constFind(segment.text);
        if (it != m_records.constEnd() && sameSegment(it->segments().first(), segment))
            return *it;
        WCmlElementFormattingInfo record;
        record.segments() = sharedList(std::move(segment));
        m_records.insert(record.segments().first().text, record);
        return record;
    }

    Segment readSegment(SectionScanner& reader)
    {
        bool text = false;
        bool data = false;
        Segment read;
        while (reader.readNextStartElement()) {
            const QByteArrayView tag = reader.name();
            if (is(tag, "text") && !text) {
                text = true;
                read.text = sectionElementText(reader, true);
            } else if (is(tag, "data") && !data) {
                data = true;
                readData(reader, read.data);
                reader.skipCurrentElement();
            } else {
                reader.skipCurrentElement();
            }
        }
        // A segment without both keeps the defaults.
        return text && data ? read : Segment();
    }

    // As the DOM reader reads them: a missing or unreadable number is 0.
    void readData(const SectionScanner& reader, SegmentData& d)
    {
        d = SegmentData();
        d.pointSize = d.weight = d.italic = d.underline = d.shadow = 0;
        d.symbolise = d.symbolHeight = d.tab = d.skinTone = d.showInColor = d.bullet = d.qualifierFlags = 0;
        d.color = d.lineColor = noColor();
        for (qsizetype i = 0; i < reader.attributeCount(); ++i) {
            const QByteArrayView name = reader.attributeName(i);
            if (is(name, "facename"))
                d.faceName = reader.recent().faceName.value(reader.rawAttributeValue(i),
                                                            [&reader, i] { return reader.attributeValue(i); });
            else if (is(name, "color")) d.color = color(reader, i);
            else if (is(name, "lineColor")) d.lineColor = color(reader, i);
            else if (int* field = intField(d, name)) *field = number(reader, i);
        }
    }

    static int* intField(SegmentData& d, QByteArrayView name)
    {
        if (is(name, "pointSize")) return &d.pointSize;
        if (is(name, "weight")) return &d.weight;
        if (is(name, "italic")) return &d.italic;
        if (is(name, "underline")) return &d.underline;
        if (is(name, "shadow")) return &d.shadow;
        if (is(name, "symbolise")) return &d.symbolise;
        if (is(name, "symbolheight")) return &d.symbolHeight;
        if (is(name, "tab")) return &d.tab;
        if (is(name, "skinTone")) return &d.skinTone;
        if (is(name, "showInColor")) return &d.showInColor;
        if (is(name, "bullet")) return &d.bullet;
        if (is(name, "qualifierFlags")) return &d.qualifierFlags;
        return nullptr;
    }

    static int number(const SectionScanner& reader, qsizetype i)
    {
        // Plain digits (what is written) without a string; anything else as
        // a string reads it.
        const QByteArrayView raw = reader.rawAttributeValue(i);
        qsizetype k = 0;
        const bool negative = !raw.isEmpty() && raw.at(0) == '-';
        if (negative)
            k = 1;
        qint64 value = 0;
        bool plain = k < raw.size() && raw.size() - k <= 9;
        for (; plain && k < raw.size(); ++k) {
            if (raw.at(k) < '0' || raw.at(k) > '9')
                plain = false;
            else
                value = value * 10 + (raw.at(k) - '0');
        }
        if (plain)
            return int(negative ? -value : value);
        bool ok = false;
        const int n = reader.attributeValue(i).toInt(&ok);
        return ok ? n : 0;
    }

    // The colour of a record without one, read once.
    const QColor& noColor()
    {
        if (!m_noColor)
            m_noColor = WXmlSettings::stringToColor(QString());
        return *m_noColor;
    }
    // Records mostly share a few colours.
    QColor color(const SectionScanner& reader, qsizetype i)
    {
        return m_colors.value(reader.rawAttributeValue(i), [&reader, i] {
            return WXmlSettings::stringToColor(reader.attributeValue(i));
        });
    }

    RecentValues<QColor> m_colors;
    std::optional<QColor> m_noColor;
    // The last list of one segment read for each text.
    QHash<QString, QList<Segment>> m_lists;
    // The last record of one segment alone read for each text.
    QHash<QString, WCmlElementFormattingInfo> m_records;
};

// The content elements of the document's sentences: a record for each.
qsizetype recordsWanted(const WCml& cml)
{
    qsizetype n = 0;
    for (const WCmlBodyElement* element : cml.body().elements())
        if (const auto* cp = dynamic_cast<const WCmlCP*>(element))
            for (const WCmlCS* sentence : cp->sentences())
                n += sentence->elements().size();
    return n;
}

void readFormatting(SectionScanner& reader, QVector<WCmlElementFormattingInfo>& layer)
{
    RecordReader records;
    while (reader.readNextStartElement()) {
        if (is(reader.name(), "element")) {
            layer.emplace_back();
            records.read(reader, layer.back());
        } else {
            reader.skipCurrentElement();
        }
    }
}
} // namespace

void WTextSectionXml::write(const WCml& cml, const QVector<WCmlElementFormattingInfo>& layer,
                            const QString& generator, const QString& build, QByteArray& out)
{
    // The XML is made in UTF-16 a stretch at a time and goes on into the
    // UTF-8 bytes after each paragraph and record: a long text's XML held
    // whole in UTF-16 beside its UTF-8 copy took three times its size in
    // memory at the height of a save. A stretch ends between elements, so
    // no character is cut.
    constexpr qsizetype kStretch = 1 << 16;
    out.reserve(out.size() + qsizetype(layer.size()) * kBytesPerRecord + 4096);
    QString text;
    text.reserve(kStretch + 4096);
    const auto pass = [&text, &out](qsizetype atLeast) {
        if (text.size() < atLeast)
            return;
        out += QStringView(text).toUtf8();
        text.truncate(0);
    };
    SectionWriter w(text);
    w.raw(QLatin1String("<cml>"));
    if (!cml.head().isEmpty())
        w.dom(QLatin1String("head"), cml.head());
    w.raw(QLatin1String("<body>"));
    for (const WCmlBodyElement* element : cml.body().elements()) {
        if (const auto* cp = dynamic_cast<const WCmlCP*>(element))
            writeParagraph(w, *cp);
        else if (dynamic_cast<const WCmlHR*>(element))
            w.dom(QLatin1String("hr"), *element);
        pass(kStretch);
    }
    w.raw(QLatin1String("</body></cml>"));
    w.open(QLatin1String("formatting"));
    w.attribute(QLatin1String("generator"), generator);
    w.attribute(QLatin1String("build"), build);
    w.raw(QLatin1String(">"));
    for (const WCmlElementFormattingInfo& record : layer) {
        writeRecord(w, record);
        pass(kStretch);
    }
    w.close(QLatin1String("formatting"));
    pass(0);
}

bool WTextSectionXml::read(const QByteArray& element, WCml& cml, QVector<WCmlElementFormattingInfo>& layer,
                           QDomElement* others)
{
    SectionScanner reader(element);
    if (!reader.readNextStartElement())
        return false;
    bool haveCml = false;
    bool haveFormatting = false;
    while (reader.readNextStartElement()) {
        const QByteArrayView tag = reader.name();
        if (is(tag, "cml") && !haveCml) {
            haveCml = true;
            if (!readCml(reader, cml))
                return false;
        } else if (is(tag, "formatting") && !haveFormatting) {
            haveFormatting = true;
            // A record for each word read, with room to grow as a merge
            // leaves a whole document's layer: grown a record at a time it
            // took up to twice its size, and the first word typed could
            // move it whole.
            if (haveCml) {
                cmlstore::reserveLayer(layer, recordsWanted(cml));
            }
            readFormatting(reader, layer);
        } else if (others) {
            QDomDocument document = others->ownerDocument();
            QDomElement other;
            if (!readDom(reader, document, other))
                return false;
            others->appendChild(other);
        } else {
            reader.skipCurrentElement();
        }
    }
    // Nothing may follow the element.
    return haveCml && !reader.hasError() && reader.next() == SectionScanner::Done;
}
