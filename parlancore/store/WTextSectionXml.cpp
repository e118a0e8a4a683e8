#include "WTextSectionXml.h"

#include "WCml.h"
#include "WCmlAltList.h"
#include "WCmlBR.h"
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
#include "WXmlSettings.h"

#include <QDomDocument>
#include <QHash>
#include <QTextStream>
#include <QXmlStreamReader>

#include <charconv>

namespace {
// ------------------------------------------------------------------ writing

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

// A DOM reader keeps text that is not space alone, and character data.
inline bool keptText(const QXmlStreamReader& reader)
{
    return !reader.isWhitespace() || reader.isCDATA();
}

// The text of the element the reader has entered, to its end: of its
// direct children only, or of all it holds.
QString sectionElementText(QXmlStreamReader& reader, bool directOnly)
{
    QString text;
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            break;
        case QXmlStreamReader::EndElement:
            if (depth == 0)
                return text;
            --depth;
            break;
        case QXmlStreamReader::Characters:
            if ((depth == 0 || !directOnly) && keptText(reader))
                text += reader.text();
            break;
        default:
            break;
        }
    }
    return text;
}

// The deepest element a subtree read through the DOM may hold; a list
// inside a link counts a few levels, so this is above what the CML
// readers accept.
constexpr int maxDomDepth = WCmlStream::MaxNesting * 4;

// The element the reader has entered, with all it holds, as DOM.
bool readDom(QXmlStreamReader& reader, QDomDocument& document, QDomElement& out)
{
    auto copyAttributes = [&reader](QDomElement& e) {
        for (const QXmlStreamAttribute& a : reader.attributes())
            e.setAttribute(a.qualifiedName().toString(), a.value().toString());
    };
    out = document.createElement(reader.qualifiedName().toString());
    copyAttributes(out);
    QList<QDomElement> open{out};
    while (!open.isEmpty() && !reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (open.size() > maxDomDepth)
                return false;
            QDomElement e = document.createElement(reader.qualifiedName().toString());
            copyAttributes(e);
            open.last().appendChild(e);
            open.append(e);
            break;
        }
        case QXmlStreamReader::EndElement:
            open.removeLast();
            break;
        case QXmlStreamReader::Characters:
            if (reader.isCDATA())
                open.last().appendChild(document.createCDATASection(reader.text().toString()));
            else if (keptText(reader))
                open.last().appendChild(document.createTextNode(reader.text().toString()));
            break;
        default:
            break;
        }
    }
    return open.isEmpty() && !reader.hasError();
}

bool readFlag(QStringView value)
{
    return value == u"1" || value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

void readConcept(const QXmlStreamAttributes& attributes, WCmlCC& cc)
{
    cc.setConceptCode(attributes.value(QLatin1String("code")).toString());
    cc.setPos(attributes.value(QLatin1String("pos")).toString());
    cc.setBaseWord(attributes.value(QLatin1String("base")).toString());
    const QStringView tags = attributes.value(QLatin1String("tags"));
    cc.setTags(tags.isEmpty() ? QStringList() : tags.toString().split(QLatin1Char('+')));
    cc.setLanguage(WCml::stringToLanguage(attributes.value(QLatin1String("language")).toString()));
    cc.setWordlistSource(QUuid(attributes.value(QLatin1String("wordlistsource"))));
    cc.setWordlistEntry(QUuid(attributes.value(QLatin1String("wordlistentry"))));
}

WCmlCMap* readWord(QXmlStreamReader& reader)
{
    auto* word = new WCmlCMap;
    const QXmlStreamAttributes attributes = reader.attributes();
    word->setBold(readFlag(attributes.value(QLatin1String("strong"))));
    word->setItalic(readFlag(attributes.value(QLatin1String("emphasis"))));
    // Concept codes are its "cc" children; its text all the text it holds.
    QString text;
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (depth == 0 && reader.name() == u"cc") {
                auto* cc = new WCmlCC;
                readConcept(reader.attributes(), *cc);
                word->concepts().appendPointer(cc);
            }
            ++depth;
        } else if (token == QXmlStreamReader::EndElement) {
            if (depth-- == 0)
                break;
        } else if (token == QXmlStreamReader::Characters && keptText(reader)) {
            text += reader.text();
        }
    }
    word->setText(text);
    return word;
}

WCmlContentElement* newContentElement(QStringView tag)
{
    if (tag == u"img") return new WCmlImg;
    if (tag == u"br") return new WCmlBR;
    if (tag == u"link") return new WCmlLink;
    if (tag == u"altlist") return new WCmlAltList;
    if (tag == u"control") return new WCmlControl;
    return nullptr;
}

bool readSentence(QXmlStreamReader& reader, WCmlCS& sentence)
{
    // Counted as the DOM reader of the list counts it.
    WCmlStream::NestingGuard guard;
    if (!guard.ok()) {
        reader.skipCurrentElement();
        return true;
    }
    WCmlContentElementList& list = sentence.elements();
    while (reader.readNextStartElement()) {
        const QStringView tag = reader.name();
        if (tag == u"cmap") {
            list.append(readWord(reader));
        } else if (WCmlContentElement* element = newContentElement(tag)) {
            QDomDocument scratch;
            QDomElement e;
            if (!readDom(reader, scratch, e)) {
                delete element;
                return false;
            }
            element->fromXml(e);
            list.append(element);
        } else {
            reader.skipCurrentElement();
        }
    }
    return !reader.hasError();
}

bool readParagraph(QXmlStreamReader& reader, WCmlCP& paragraph)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    bool ok = false;
    const int size = attributes.value(QLatin1String("size")).toInt(&ok);
    paragraph.setSize(ok ? size : 0);
    paragraph.setLanguage(attributes.hasAttribute(QLatin1String("language"))
                              ? WCml::stringToLanguage(attributes.value(QLatin1String("language")).toString())
                              : WCml::UNKNOWN);
    while (reader.readNextStartElement()) {
        if (reader.name() == u"cs") {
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

bool readBody(QXmlStreamReader& reader, WCmlBody& body)
{
    while (reader.readNextStartElement()) {
        const QStringView tag = reader.name();
        if (tag == u"cp") {
            auto* cp = new WCmlCP;
            body.elements().append(cp);
            if (!readParagraph(reader, *cp))
                return false;
        } else {
            if (tag == u"hr")
                body.elements().append(new WCmlHR);
            reader.skipCurrentElement();
        }
    }
    return !reader.hasError();
}

bool readCml(QXmlStreamReader& reader, WCml& cml)
{
    WCmlStream::takeXmlNestingExceeded();
    bool head = false;
    bool body = false;
    while (reader.readNextStartElement()) {
        const QStringView tag = reader.name();
        if (tag == u"head" && !head) {
            head = true;
            QDomDocument scratch;
            QDomElement e;
            if (!readDom(reader, scratch, e))
                return false;
            cml.head().fromXml(e);
        } else if (tag == u"body" && !body) {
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
    void read(QXmlStreamReader& reader, WCmlElementFormattingInfo& record)
    {
        bool alternative = false;
        while (reader.readNextStartElement()) {
            const QStringView tag = reader.name();
            if (tag == u"segment") {
                record.segments().append(readSegment(reader));
            } else if (tag == u"alternative" && !alternative) {
                alternative = true;
                record.setOverridden(reader.attributes().value(QLatin1String("overridden"))
                                         .compare(QLatin1String("true"), Qt::CaseInsensitive)
                                     == 0);
                const QString hashes = sectionElementText(reader, false).trimmed();
                for (const QStringView part : QStringView(hashes).split(QLatin1Char(':')))
                    record.alternativeHashes().append(part.toUInt());
            } else {
                reader.skipCurrentElement();
            }
        }
    }

private:
    using Segment = WCmlElementFormattingInfo::TextFormattingSegment;
    using SegmentData = WCmlElementFormattingInfo::TextFormattingSegmentData;

    Segment readSegment(QXmlStreamReader& reader)
    {
        bool text = false;
        bool data = false;
        Segment read;
        while (reader.readNextStartElement()) {
            const QStringView tag = reader.name();
            if (tag == u"text" && !text) {
                text = true;
                read.text = sectionElementText(reader, true);
            } else if (tag == u"data" && !data) {
                data = true;
                readData(reader.attributes(), read.data);
                reader.skipCurrentElement();
            } else {
                reader.skipCurrentElement();
            }
        }
        // A segment without both keeps the defaults.
        return text && data ? read : Segment();
    }

    // As the DOM reader reads them: a missing or unreadable number is 0.
    void readData(const QXmlStreamAttributes& attributes, SegmentData& d)
    {
        d = SegmentData();
        d.pointSize = d.weight = d.italic = d.underline = d.shadow = 0;
        d.symbolise = d.symbolHeight = d.tab = d.skinTone = d.showInColor = d.bullet = d.qualifierFlags = 0;
        d.color = d.lineColor = color(QStringView());
        for (const QXmlStreamAttribute& a : attributes) {
            const QStringView name = a.qualifiedName();
            const QStringView value = a.value();
            if (name == u"facename") d.faceName = value.toString();
            else if (name == u"color") d.color = color(value);
            else if (name == u"lineColor") d.lineColor = color(value);
            else if (int* field = intField(d, name)) *field = number(value);
        }
    }

    static int* intField(SegmentData& d, QStringView name)
    {
        if (name == u"pointSize") return &d.pointSize;
        if (name == u"weight") return &d.weight;
        if (name == u"italic") return &d.italic;
        if (name == u"underline") return &d.underline;
        if (name == u"shadow") return &d.shadow;
        if (name == u"symbolise") return &d.symbolise;
        if (name == u"symbolheight") return &d.symbolHeight;
        if (name == u"tab") return &d.tab;
        if (name == u"skinTone") return &d.skinTone;
        if (name == u"showInColor") return &d.showInColor;
        if (name == u"bullet") return &d.bullet;
        if (name == u"qualifierFlags") return &d.qualifierFlags;
        return nullptr;
    }

    static int number(QStringView value)
    {
        bool ok = false;
        const int n = value.toInt(&ok);
        return ok ? n : 0;
    }

    QColor color(QStringView text)
    {
        // Records mostly share a few colours.
        if (m_haveColor && m_lastColorText == text)
            return m_lastColor;
        m_lastColorText = text.toString();
        m_lastColor = WXmlSettings::stringToColor(m_lastColorText);
        m_haveColor = true;
        return m_lastColor;
    }

    bool m_haveColor = false;
    QString m_lastColorText;
    QColor m_lastColor;
};

void readFormatting(QXmlStreamReader& reader, QVector<WCmlElementFormattingInfo>& layer)
{
    RecordReader records;
    while (reader.readNextStartElement()) {
        if (reader.name() == u"element") {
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
    QString text;
    text.reserve(qsizetype(layer.size()) * 400 + 256);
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
    }
    w.raw(QLatin1String("</body></cml>"));
    w.open(QLatin1String("formatting"));
    w.attribute(QLatin1String("generator"), generator);
    w.attribute(QLatin1String("build"), build);
    w.raw(QLatin1String(">"));
    for (const WCmlElementFormattingInfo& record : layer)
        writeRecord(w, record);
    w.close(QLatin1String("formatting"));
    out += text.toUtf8();
}

bool WTextSectionXml::read(QXmlStreamReader& reader, WCml& cml, QVector<WCmlElementFormattingInfo>& layer)
{
    bool haveCml = false;
    bool cmlRead = false;
    bool haveFormatting = false;
    while (reader.readNextStartElement()) {
        const QStringView tag = reader.name();
        if (tag == u"cml" && !haveCml) {
            haveCml = true;
            cmlRead = readCml(reader, cml);
            if (!cmlRead)
                return false;
        } else if (tag == u"formatting" && !haveFormatting) {
            haveFormatting = true;
            readFormatting(reader, layer);
        } else {
            reader.skipCurrentElement();
        }
    }
    return haveCml && cmlRead && !reader.hasError();
}
