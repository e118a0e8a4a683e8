#include "WOrvantoDirectAnswer.h"

#include "WCml.h"
#include "WCmlAltList.h"
#include "WCmlBR.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCAlt.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlControl.h"
#include "WCmlControlElementList.h"
#include "WCmlForm.h"
#include "WCmlHR.h"
#include "WCmlHead.h"
#include "WCmlImagearea.h"
#include "WCmlImagemap.h"
#include "WCmlImg.h"
#include "WCmlLink.h"
#include "WCmlOptgroup.h"
#include "WCmlOptitem.h"

#include <QUrl>
#include <QUuid>

#include <cstring>

namespace {

const char* const kLanguages[] = {"ALL",        "UNKNOWN",    "Czech",      "Danish",       "Dutch",
                                  "English_AU", "English_CA", "English_NZ", "English_UK",   "English_US",
                                  "English_GENERIC", "Finnish", "French",   "German",       "Greek",
                                  "Hungarian",  "Italian",    "Norwegian",  "Norwegian_NN", "Polish",
                                  "Portuguese", "Romanian",   "Spanish",    "Swedish",      "DISABLED"};
const char* const kControlTypes[] = {"Text",  "Password", "Radio", "Checkbox", "Select", "Image",
                                     "Hidden", "File",    "Reset", "Button",   "Submit", "Textarea"};
const char* const kAreaShapes[] = {"Default", "Rect", "Circle", "Poly"};

// The envelope as the runtime opens it: the namespace table in its order.
const char kEnvelopeStart[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
    "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:wl=\"http://schemas.parlance.invalid/wordlist\" xmlns:cml=\"http://schemas.parlance.invalid/cml\" "
    "xmlns:orvanto=\"http://schemas.parlance.invalid/orvanto\">";
const char kHeader[] = "<SOAP-ENV:Header></SOAP-ENV:Header>";
const char kBody[] = "<SOAP-ENV:Body>";
const char kEnvelopeEnd[] = "</SOAP-ENV:Body></SOAP-ENV:Envelope>\r\n";

// Writes into a buffer that grows as needed and is cut to its length at
// the end: the answer is made of many short pieces.
class Writer
{
public:
    explicit Writer(QByteArray& out) : m_out(out), m_used(out.size())
    {
        m_out.resize(qMax<qsizetype>(m_used + 4096, m_out.capacity()));
        m_data = m_out.data();
    }
    ~Writer() { m_out.resize(m_used); }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Room for n more bytes.
    char* room(qsizetype n)
    {
        if (m_used + n > m_out.size()) {
            m_out.resize(qMax(m_out.size() * 2, m_used + n));
            m_data = m_out.data();
        }
        return m_data + m_used;
    }
    void raw(const char* text, qsizetype n)
    {
        std::memcpy(room(n), text, size_t(n));
        m_used += n;
    }
    template <qsizetype N>
    void raw(const char (&text)[N])
    {
        raw(text, N - 1);
    }
    void rawText(const char* text) { raw(text, qsizetype(std::strlen(text))); }
    void blank(qsizetype n)
    {
        std::memset(room(n), ' ', size_t(n));
        m_used += n;
    }

    // Text as the runtime writes a wide string: in an attribute value
    // (inAttribute) or as element content.
    void escaped(const QString& text, bool inAttribute);

    void open(const char* tag) { raw("<"), rawText(tag); }
    // An attribute with a value of the library's text.
    template <qsizetype N>
    void attribute(const char (&name)[N], const QString& value)
    {
        raw(" "), raw(name), raw("=\"");
        escaped(value, true);
        raw("\"");
    }
    // An attribute whose value needs no escapes (names, numbers).
    template <qsizetype N>
    void plainAttribute(const char (&name)[N], const char* value)
    {
        raw(" "), raw(name), raw("=\""), rawText(value), raw("\"");
    }
    template <qsizetype N>
    void numberAttribute(const char (&name)[N], long long value)
    {
        char digits[24];
        const int n = std::snprintf(digits, sizeof(digits), "%lld", value);
        raw(" "), raw(name), raw("=\""), raw(digits, n), raw("\"");
    }
    void endOpen() { raw(">"); }
    void close(const char* tag) { raw("</"), rawText(tag), raw(">"); }
    void empty(const char* tag) { open(tag), endOpen(), close(tag); }
    // An element of a string: an empty one is written as "<tag/>".
    void stringElement(const char* tag, const QString& text)
    {
        if (text.isEmpty()) {
            open(tag), raw("/>");
            return;
        }
        open(tag), endOpen();
        escaped(text, false);
        close(tag);
    }

    void cml(const char* tag, const WCml& document);
    void head(const WCmlHead& head);
    void body(const WCmlBody& body);
    void paragraph(const WCmlCP& cp);
    void contents(const WCmlContentElementList& list);
    void conceptMap(const WCmlCMap& cmap);
    void conceptCode(const WCmlCC& cc);
    void altList(const WCmlAltList& alternatives);
    void link(const WCmlLink& link);
    void image(const WCmlImg& img);
    void control(const WCmlControl& control);
    void optionItem(const WCmlOptitem& item);

private:
    QByteArray& m_out;
    char* m_data = nullptr;
    qsizetype m_used = 0;
};

const char* enumName(const char* const* names, int count, int value, QByteArray& number)
{
    if (value >= 0 && value < count)
        return names[value];
    number = QByteArray::number(value);
    return number.constData();
}

void Writer::escaped(const QString& text, bool inAttribute)
{
    const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* const end = p + text.size();
    // At most 10 bytes for one unit ("&#x%X;" of a control character, or
    // 4 of UTF-8 for a pair).
    char* out = room(text.size() * 10);
    auto put = [&out](const char* s, int n) {
        std::memcpy(out, s, size_t(n));
        out += n;
    };
    while (p < end) {
        char32_t c = *p++;
        if (c >= 0x20 && (c < 0x7F || (c == 0x7F && !inAttribute))) {
            switch (c) {
            case '&':
                put("&amp;", 5);
                continue;
            case '<':
                put("&lt;", 4);
                continue;
            case '>':
                if (inAttribute)
                    *out++ = '>';
                else
                    put("&gt;", 4);
                continue;
            case '"':
                if (inAttribute)
                    put("&quot;", 6);
                else
                    *out++ = '"';
                continue;
            default:
                *out++ = char(c);
                continue;
            }
        }
        if (c == '\t') {
            if (inAttribute)
                put("&#x9;", 5);
            else
                *out++ = '\t';
            continue;
        }
        if (c == '\n') {
            if (inAttribute)
                put("&#xA;", 5);
            else
                *out++ = '\n';
            continue;
        }
        if (c == '\r') {
            put("&#xD;", 5);
            continue;
        }
        if (c >= 0xD800 && c <= 0xDBFF && p < end && *p >= 0xDC00 && *p <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (*p++ - 0xDC00);
        else if (c >= 0xD800 && c <= 0xDFFF)
            c = 0xFFFD; // a lone half of a pair, as the text's wide form has it
        if (c < 0x80 || (c < 0xA0 && !inAttribute)) {
            // The other control characters, as references (as the runtime
            // writes them: DEL as it is in element text, the controls from
            // U+0080 as they are in an attribute).
            static const char hex[] = "0123456789ABCDEF";
            put("&#x", 3);
            if (c >= 0x10)
                *out++ = hex[c >> 4];
            *out++ = hex[c & 0xF];
            *out++ = ';';
        } else if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            *out++ = char(0xE0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        } else {
            *out++ = char(0xF0 | (c >> 18));
            *out++ = char(0x80 | ((c >> 12) & 0x3F));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        }
    }
    m_used = out - m_data;
}

void Writer::cml(const char* tag, const WCml& document)
{
    open(tag);
    endOpen();
    if (!document.head().isEmpty())
        head(document.head());
    body(document.body());
    close(tag);
}

void Writer::head(const WCmlHead& head)
{
    raw("<head>");
    if (!head.title().isEmpty()) {
        open("title");
        attribute("value", head.title());
        endOpen();
        close("title");
    }
    for (const WCmlForm* form : head.forms()) {
        open("form");
        attribute("id", form->id());
        attribute("action", form->action().toString());
        plainAttribute("method", form->method() == WCmlForm::POST ? "POST" : "GET");
        if (!form->enctype().isEmpty())
            attribute("enctype", form->enctype());
        endOpen();
        close("form");
    }
    for (const WCmlImagemap* map : head.imagemaps()) {
        open("imagemap");
        attribute("id", map->id());
        endOpen();
        for (const WCmlImagearea* area : map->imageareas()) {
            QByteArray number;
            const int shape = area->shape() >= 1 && area->shape() <= 3 ? int(area->shape()) : 0;
            open("imagearea");
            plainAttribute("shape", enumName(kAreaShapes, 4, shape, number));
            attribute("coords", area->coords());
            attribute("uri", area->uri().toString());
            if (!area->alt().isEmpty())
                attribute("alt", area->alt());
            if (!area->accesskey().isEmpty())
                attribute("accesskey", area->accesskey());
            endOpen();
            close("imagearea");
        }
        close("imagemap");
    }
    raw("</head>");
}

void Writer::body(const WCmlBody& body)
{
    raw("<body>");
    const WCmlBodyElementList& elements = body.elements();
    for (int i = 0; i < elements.size(); ++i) {
        const WCmlBodyElement* element = elements.at(i);
        if (const WCmlCP* cp = dynamic_cast<const WCmlCP*>(element))
            paragraph(*cp);
        else if (dynamic_cast<const WCmlHR*>(element))
            empty("hr");
    }
    raw("</body>");
}

void Writer::paragraph(const WCmlCP& cp)
{
    QByteArray number;
    open("cp");
    if (cp.size() != 0)
        numberAttribute("size", cp.size());
    plainAttribute("language", enumName(kLanguages, 25, WCml::languageToGSoapValue(cp.language()), number));
    endOpen();
    for (const WCmlCS* cs : cp.sentences()) {
        raw("<cs>");
        contents(cs->elements());
        raw("</cs>");
    }
    close("cp");
}

void Writer::contents(const WCmlContentElementList& list)
{
    for (int i = 0; i < list.size(); ++i) {
        const WCmlContentElement* element = list.at(i);
        if (const WCmlLink* l = dynamic_cast<const WCmlLink*>(element))
            link(*l);
        else if (dynamic_cast<const WCmlBR*>(element))
            empty("br");
        else if (const WCmlAltList* alternatives = dynamic_cast<const WCmlAltList*>(element))
            altList(*alternatives);
        else if (const WCmlCMap* cmap = dynamic_cast<const WCmlCMap*>(element))
            conceptMap(*cmap);
        else if (const WCmlImg* img = dynamic_cast<const WCmlImg*>(element))
            image(*img);
        else if (const WCmlControl* c = dynamic_cast<const WCmlControl*>(element))
            control(*c);
    }
}

void Writer::conceptMap(const WCmlCMap& cmap)
{
    open("cmap");
    if (cmap.italic())
        plainAttribute("emphasis", "true");
    if (cmap.bold())
        plainAttribute("strong", "true");
    endOpen();
    for (const WCmlCC* cc : cmap.concepts())
        conceptCode(*cc);
    stringElement("text", cmap.text());
    close("cmap");
}

void Writer::conceptCode(const WCmlCC& cc)
{
    static const WCmlCC::Values none;
    const WCmlCC::Values* record = cc.valuesRecord().data();
    const WCmlCC::Values& v = record ? *record : none;
    QByteArray number;
    open("cc");
    attribute("code", v.conceptCode);
    attribute("pos", v.pos);
    if (!v.tags.isEmpty())
        attribute("tags", v.tags.size() == 1 ? v.tags.first() : v.tags.join(QLatin1Char('+')));
    attribute("base", v.baseWord);
    plainAttribute("language", enumName(kLanguages, 25, WCml::languageToGSoapValue(cc.language()), number));
    if (!v.wordlistSource.isNull())
        attribute("wordlistsource", v.wordlistSource.toString());
    if (!v.wordlistEntry.isNull())
        attribute("wordlistentry", v.wordlistEntry.toString());
    endOpen();
    close("cc");
}

void Writer::altList(const WCmlAltList& alternatives)
{
    raw("<altlist>");
    for (const WCmlCAlt* alt : alternatives.alternatives()) {
        open("calt");
        numberAttribute("priority", alt->weight());
        if (alt->preferred())
            plainAttribute("preferred", "true");
        endOpen();
        contents(alt->elements());
        close("calt");
    }
    raw("</altlist>");
}

void Writer::link(const WCmlLink& link)
{
    open("link");
    attribute("uri", link.uri().toString());
    if (!link.accessKey().isEmpty())
        attribute("accesskey", link.accessKey());
    endOpen();
    contents(link.elements());
    close("link");
}

void Writer::image(const WCmlImg& img)
{
    open("img");
    attribute("src", img.src().toString());
    if (img.size().width() > 0 && img.size().height() > 0) {
        numberAttribute("width", img.size().width());
        numberAttribute("height", img.size().height());
    }
    if (!img.alt().isEmpty())
        attribute("alt", img.alt());
    if (!img.imagemap().isEmpty())
        attribute("imagemap", img.imagemap());
    endOpen();
    close("img");
}

void Writer::control(const WCmlControl& control)
{
    QByteArray number;
    const int type = control.type() >= 1 && control.type() <= WCmlControl::Textarea ? int(control.type()) : 0;
    open("control");
    plainAttribute("type", enumName(kControlTypes, 12, type, number));
    attribute("form", control.form());
    if (!control.name().isEmpty())
        attribute("name", control.name());
    if (!control.value().isEmpty())
        attribute("value", control.value());
    if (control.selected())
        plainAttribute("selected", "true");
    if (!control.alt().isEmpty())
        attribute("alt", control.alt());
    if (control.width() >= 0)
        numberAttribute("width", control.width());
    if (control.height() >= 0)
        numberAttribute("height", control.height());
    if (!control.imagemap().isEmpty())
        attribute("imagemap", control.imagemap());
    if (!control.accesskey().isEmpty())
        attribute("accesskey", control.accesskey());
    endOpen();
    const WCmlControlElementList& elements = control.elements();
    for (int i = 0; i < elements.size(); ++i) {
        const WCmlControlElement* element = elements.at(i);
        if (const WCmlOptitem* item = dynamic_cast<const WCmlOptitem*>(element)) {
            optionItem(*item);
        } else if (const WCmlOptgroup* group = dynamic_cast<const WCmlOptgroup*>(element)) {
            open("optgroup");
            attribute("label", group->label());
            endOpen();
            for (const WCmlOptitem* item : group->items())
                optionItem(*item);
            close("optgroup");
        }
    }
    close("control");
}

void Writer::optionItem(const WCmlOptitem& item)
{
    open("optitem");
    attribute("value", item.value());
    attribute("label", item.label());
    if (item.selected())
        plainAttribute("selected", "true");
    endOpen();
    close("optitem");
}

// The answer: the body after room for the head, then the head once the
// body's length is known, moved up to meet it.
template <typename Body>
void answer(QByteArray& out, int status, WOrvantoDirectAnswer::Form form, Body&& writeBody)
{
    static const char ok[] = "HTTP/1.1 200 OK\r\n";
    static const char fault[] = "HTTP/1.1 500 Internal Server Error\r\n";
    static const char fields[] = "Server: gSOAP/2.8\r\nX-Frame-Options: SAMEORIGIN\r\n"
                                 "Content-Type: text/xml; charset=utf-8\r\nContent-Length: ";
    static const char keep[] = "\r\nConnection: keep-alive\r\n\r\n";
    static const char close[] = "\r\nConnection: close\r\n\r\n";
    const qsizetype headRoom = 256;
    out.clear();
    {
        Writer writer(out);
        writer.blank(headRoom);
        writer.raw(kEnvelopeStart);
        if (form.header)
            writer.raw(kHeader);
        writer.raw(kBody);
        writeBody(writer);
        writer.raw(kEnvelopeEnd);
    }
    const qsizetype length = out.size() - headRoom;
    char head[headRoom];
    const int n = std::snprintf(head, sizeof(head), "%s%s%lld%s", status == 200 ? ok : fault, fields,
                                static_cast<long long>(length), form.keep ? keep : close);
    std::memcpy(out.data() + headRoom - n, head, size_t(n));
    out.remove(0, headRoom - n);
}

} // namespace

void WOrvantoDirectAnswer::textToCML(QByteArray& out, const WCml& cml, Form form)
{
    answer(out, 200, form, [&](Writer& w) { w.cml("orvanto:textToCMLResponse", cml); });
}

void WOrvantoDirectAnswer::text(QByteArray& out, const char* operation, const QString& text, Form form)
{
    const QByteArray tag = QByteArray("orvanto:") + operation + "Response";
    answer(out, 200, form, [&](Writer& w) { w.stringElement(tag.constData(), text); });
}

void WOrvantoDirectAnswer::receiverFault(QByteArray& out, const char* reason, const QString& detail, Form form)
{
    form.keep = false;
    answer(out, 500, form, [&](Writer& w) {
        w.raw("<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>");
        w.escaped(QString::fromUtf8(reason), false);
        w.raw("</faultstring><detail>");
        w.escaped(detail, false);
        w.raw("</detail></SOAP-ENV:Fault>");
    });
}

QByteArray WOrvantoDirectAnswer::escapedText(const QString& text)
{
    QByteArray out;
    Writer(out).escaped(text, false);
    return out;
}

void WOrvantoDirectAnswer::cmlElement(QByteArray& out, const char* tag, const WCml& cml)
{
    Writer writer(out);
    writer.cml(tag, cml);
}

int WOrvantoDirectAnswer::languageValue(QByteArrayView name)
{
    for (int i = 0; i < int(sizeof(kLanguages) / sizeof(kLanguages[0])); ++i)
        if (name == QByteArrayView(kLanguages[i]))
            return i;
    return -1;
}
