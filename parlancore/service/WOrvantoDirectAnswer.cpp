/*
 * Builds whole HTTP responses around a SOAP envelope from a WCml document, a string or a fault.
 * The answering methods go through answer(), which fills a buffer of its own with the envelope,
 * lets a lambda write the content through a Writer, and puts the HTTP head in front last, since
 * the head states the body's length. Writer descends from head and body to paragraphs, sentences
 * and their content, and contents() is entered again from links and alternatives. Writer keeps no
 * record of open elements, so the order of its calls is the order of the bytes.
 */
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

// The position of a name is its number: enumName() goes from number to name and languageValue()
// from name to number, so a moved entry changes both answers and requests. The callers of
// enumName() pass the length as a literal 25, which must follow a change here.
const char* const kLanguages[] = {"ALL",        "UNKNOWN",    "Czech",      "Danish",       "Dutch",
                                  "English_AU", "English_CA", "English_NZ", "English_UK",   "English_US",
                                  "English_GENERIC", "Finnish", "French",   "German",       "Greek",
                                  "Hungarian",  "Italian",    "Norwegian",  "Norwegian_NN", "Polish",
                                  "Portuguese", "Romanian",   "Spanish",    "Swedish",      "DISABLED"};
// Indexed by the control's type; entry 0 also stands for a type that control() finds out of range.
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
// The closing line break is part of the body, so it is counted in Content-Length.
const char kEnvelopeEnd[] = "</SOAP-ENV:Body></SOAP-ENV:Envelope>\r\n";

// Appends markup to a byte array that the caller owns and that must outlive the Writer. Each
// open() needs its attributes next, then endOpen() before any content, then close() with the same
// tag.
class Writer
{
public:
    explicit Writer(QByteArray& out) : m_out(out) {}

    // Nothing is escaped here, so text must be finished markup or a value known to hold no special
    // characters.
    void raw(const char* text) { m_out.append(text, qsizetype(std::strlen(text))); }
    void raw(const char* text, qsizetype n) { m_out.append(text, n); }

    // Text as the runtime writes a wide string: in an attribute value
    // (inAttribute) or as element content.
    void escaped(const QString& text, bool inAttribute);

    void open(const char* tag) { raw("<"), raw(tag); }
    // An attribute with a value of the library's text.
    void attribute(const char* name, const QString& value)
    {
        raw(" "), raw(name), raw("=\"");
        escaped(value, true);
        raw("\"");
    }
    // An attribute whose value needs no escapes (names, numbers).
    void plainAttribute(const char* name, const char* value)
    {
        raw(" "), raw(name), raw("=\""), raw(value), raw("\"");
    }
    void numberAttribute(const char* name, long long value)
    {
        // The temporary number lives until the end of this statement, so its pointer holds for the
        // whole call.
        plainAttribute(name, QByteArray::number(value).constData());
    }
    void endOpen() { raw(">"); }
    void close(const char* tag) { raw("</"), raw(tag), raw(">"); }
    // Writes a start and an end tag, as in "<br></br>", unlike stringElement(), which shortens an
    // empty element to "<tag/>".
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
};

// The name for value, or its decimal digits when it lies outside the table: with a count of 25,
// value 9 gives the tenth name and value 30 gives "30". The digits live in number, so the caller
// must keep number unchanged until it has used the result.
const char* enumName(const char* const* names, int count, int value, QByteArray& number)
{
    if (value >= 0 && value < count)
        return names[value];
    number = QByteArray::number(value);
    return number.constData();
}

// Reads UTF-16 units and writes UTF-8 with the needed escapes. Bytes gather in a small stack
// buffer, so the output array is appended to in blocks and not once per character.
void Writer::escaped(const QString& text, bool inAttribute)
{
    const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* const end = p + text.size();
    char buffer[256];
    int n = 0;
    auto flush = [&] {
        m_out.append(buffer, n);
        n = 0;
    };
    auto put = [&](const char* s) {
        while (*s) {
            if (n == int(sizeof(buffer)))
                flush();
            buffer[n++] = *s++;
        }
    };
    while (p < end) {
        // Leaves at least 16 free bytes for each character. The direct writes below rely on this
        // and check nothing: they need four bytes at most, and a reference stays within the 16
        // given to snprintf. put() checks for itself.
        if (n > int(sizeof(buffer)) - 16)
            flush();
        char32_t c = *p++;
        // Printable ASCII is settled here. U+007F enters only as element content, where it is
        // copied as it is; in an attribute it goes on to the reference branch and becomes
        // "&#x7F;".
        if (c >= 0x20 && (c < 0x7F || (c == 0x7F && !inAttribute))) {
            switch (c) {
            case '&':
                put("&amp;");
                continue;
            case '<':
                put("&lt;");
                continue;
            case '>':
                // Quote and ">" swap roles: the quote would end an attribute value but is harmless
                // in content, while ">" is escaped in content only.
                if (inAttribute)
                    buffer[n++] = '>';
                else
                    put("&gt;");
                continue;
            case '"':
                if (inAttribute)
                    put("&quot;");
                else
                    buffer[n++] = '"';
                continue;
            default:
                buffer[n++] = char(c);
                continue;
            }
        }
        // An XML parser turns a literal tab or line feed in an attribute value into a space, so
        // both are written there as references; in content they survive as they are.
        if (c == '\t') {
            if (inAttribute)
                put("&#x9;");
            else
                buffer[n++] = '\t';
            continue;
        }
        if (c == '\n') {
            if (inAttribute)
                put("&#xA;");
            else
                buffer[n++] = '\n';
            continue;
        }
        // A parser reads a literal carriage return as a line feed, even in content, so it takes a
        // reference in both places.
        if (c == '\r') {
            put("&#xD;");
            continue;
        }
        // Joins a surrogate pair into one code point and consumes its second half. For D83D DE00
        // this is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The test of p against end keeps a high
        // half at the end of the text from reading past it.
        if (c >= 0xD800 && c <= 0xDBFF && p < end && *p >= 0xDC00 && *p <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (*p++ - 0xDC00);
        else if (c >= 0xD800 && c <= 0xDFFF)
            c = 0xFFFD; // a lone half of a pair, as the text's wide form has it
        // U+0085 comes out as "&#x85;" in content but as the two bytes C2 85 in an attribute. The
        // terminating zero of snprintf is not counted in n, so the next byte overwrites it.
        if (c < 0x80 || (c < 0xA0 && !inAttribute)) {
            // The other control characters, as references (as the runtime
            // writes them: DEL as it is in element text, the controls from
            // U+0080 as they are in an attribute).
            n += std::snprintf(buffer + n, 16, "&#x%X;", unsigned(c));
        } else if (c < 0x800) {
            // Two-byte form: U+00E9 gives C3 A9.
            buffer[n++] = char(0xC0 | (c >> 6));
            buffer[n++] = char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // Three-byte form: U+20AC gives E2 82 AC.
            buffer[n++] = char(0xE0 | (c >> 12));
            buffer[n++] = char(0x80 | ((c >> 6) & 0x3F));
            buffer[n++] = char(0x80 | (c & 0x3F));
        } else {
            buffer[n++] = char(0xF0 | (c >> 18));
            buffer[n++] = char(0x80 | ((c >> 12) & 0x3F));
            buffer[n++] = char(0x80 | ((c >> 6) & 0x3F));
            buffer[n++] = char(0x80 | (c & 0x3F));
        }
    }
    // Hands over what is still in the buffer; without it the tail of each text would be lost.
    flush();
}

// The head is left out when it is empty, while the body element is written even if nothing is in
// it. Only the outer tag carries the caller's prefix; the elements inside have none.
void Writer::cml(const char* tag, const WCml& document)
{
    open(tag);
    endOpen();
    if (!document.head().isEmpty())
        head(document.head());
    body(document.body());
    close(tag);
}

// Writes the title, then the forms, then the image maps, whatever order they were added in. The
// title goes into a value attribute and not into the element's content.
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
        // A method other than POST is written as GET.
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
            // A shape outside 1 to 3 becomes 0, "Default", so enumName() finds a name here and
            // does not fall back to digits.
            const int shape = area->shape() >= 1 && area->shape() <= 3 ? int(area->shape()) : 0;
            open("imagearea");
            plainAttribute("shape", enumName(kAreaShapes, 4, shape, number));
            // The coordinates and the address are written even when empty; the alternative text
            // and access key only when they hold something.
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

// Paragraphs and rules are written in document order. An element of another type matches neither
// cast and is passed over without a trace in the output.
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
    // Size 0 means no size was given, so the attribute is left out; a negative size would be
    // written.
    if (cp.size() != 0)
        numberAttribute("size", cp.size());
    // The result may point into number, which is why number is declared for the whole method and
    // not inside the call.
    plainAttribute("language", enumName(kLanguages, 25, WCml::languageToGSoapValue(cp.language()), number));
    endOpen();
    for (const WCmlCS* cs : cp.sentences()) {
        raw("<cs>");
        contents(cs->elements());
        raw("</cs>");
    }
    close("cp");
}

// Picks the writing method by the element's dynamic type and skips types it does not know. Links
// and alternatives call back into this method, so the recursion goes as deep as the document nests
// them.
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

// The concepts come before the text. Italic is written as "emphasis" and bold as "strong", each
// only when set, and an empty text still yields "<text/>".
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
    QByteArray number;
    open("cc");
    attribute("code", cc.conceptCode());
    attribute("pos", cc.pos());
    const QStringList tags = cc.tags();
    // Several tags share one attribute, so "a" and "b" become "a+b"; without tags there is no
    // attribute at all.
    if (!tags.isEmpty())
        attribute("tags", tags.join(QLatin1Char('+')));
    attribute("base", cc.baseWord());
    plainAttribute("language", enumName(kLanguages, 25, WCml::languageToGSoapValue(cc.language()), number));
    const QUuid source = cc.wordlistSource();
    // A null identifier means there is none and is not written. QUuid's default text form includes
    // the braces.
    if (!source.isNull())
        attribute("wordlistsource", source.toString());
    const QUuid entry = cc.wordlistEntry();
    if (!entry.isNull())
        attribute("wordlistentry", entry.toString());
    endOpen();
    close("cc");
}

// The weight goes out as "priority" for each alternative, "preferred" only when true. An
// alternative's content passes through contents(), so it may hold a further list.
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
    // Width and height go out as a pair or not at all: 0 by 50 writes neither.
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
    // A type outside 1 to Textarea is written as entry 0, "Text".
    const int type = control.type() >= 1 && control.type() <= WCmlControl::Textarea ? int(control.type()) : 0;
    open("control");
    plainAttribute("type", enumName(kControlTypes, 12, type, number));
    // The form's name is written even when empty, unlike the optional attributes that follow.
    attribute("form", control.form());
    if (!control.name().isEmpty())
        attribute("name", control.name());
    if (!control.value().isEmpty())
        attribute("value", control.value());
    if (control.selected())
        plainAttribute("selected", "true");
    if (!control.alt().isEmpty())
        attribute("alt", control.alt());
    // Here a negative number means that no width was set, so 0 is written, in contrast to image().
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
        // Items may stand directly in the control or in a group. A group's items go straight to
        // optionItem(), so groups do not nest.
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

// Value and label are both attributes, present even when empty; the element has no content.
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

// The HTTP head the runtime writes before an answer of length bytes.
void httpHead(QByteArray& out, int status, qsizetype length, bool keep)
{
    // A status other than 200 gets the line for 500, whatever its number.
    out += status == 200 ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 500 Internal Server Error\r\n";
    out += "Server: gSOAP/2.8\r\nX-Frame-Options: SAMEORIGIN\r\nContent-Type: text/xml; charset=utf-8\r\n"
           "Content-Length: ";
    // The length counts bytes of UTF-8, not characters, and must match the body exactly or a kept
    // connection loses its place.
    out += QByteArray::number(length);
    out += keep ? "\r\nConnection: keep-alive\r\n\r\n" : "\r\nConnection: close\r\n\r\n";
}

// The answer: the head once the body's length is known, then the body.
template <typename Body>
void answer(QByteArray& out, int status, WOrvantoDirectAnswer::Form form, Body&& writeBody)
{
    // The body is built apart from out because its length has to stand in the head before it.
    QByteArray body;
    body.reserve(4096);
    // The size of a literal includes its terminating zero, which must not reach the wire.
    body.append(kEnvelopeStart, qsizetype(sizeof(kEnvelopeStart) - 1));
    if (form.header)
        body.append(kHeader, qsizetype(sizeof(kHeader) - 1));
    body.append(kBody, qsizetype(sizeof(kBody) - 1));
    Writer writer(body);
    writeBody(writer);
    body.append(kEnvelopeEnd, qsizetype(sizeof(kEnvelopeEnd) - 1));
    // What out held before is dropped. The 200 further bytes are room for the head, so the appends
    // that follow need no second allocation.
    out.clear();
    out.reserve(body.size() + 200);
    httpHead(out, status, body.size(), form.keep);
    out += body;
}

} // namespace

void WOrvantoDirectAnswer::textToCML(QByteArray& out, const WCml& cml, Form form)
{
    answer(out, 200, form, [&](Writer& w) { w.cml("orvanto:textToCMLResponse", cml); });
}

void WOrvantoDirectAnswer::text(QByteArray& out, const char* operation, const QString& text, Form form)
{
    // The lambda holds tag by reference, which works because answer() runs it before returning.
    // For the operation "testXelda" the tag is "orvanto:testXeldaResponse".
    const QByteArray tag = QByteArray("orvanto:") + operation + "Response";
    answer(out, 200, form, [&](Writer& w) { w.stringElement(tag.constData(), text); });
}

void WOrvantoDirectAnswer::receiverFault(QByteArray& out, const char* reason, const QString& detail, Form form)
{
    // The form came by value, so this does not change the caller's copy.
    form.keep = false;
    answer(out, 500, form, [&](Writer& w) {
        w.raw("<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>");
        w.escaped(QString::fromUtf8(reason), false);
        w.raw("</faultstring><detail>");
        // The detail is escaped here and must come as plain text: an already escaped "&lt;" would
        // go out as "&amp;lt;".
        w.escaped(detail, false);
        w.raw("</detail></SOAP-ENV:Fault>");
    });
}

// Quotes stay as they are, so the result suits element content but not an attribute value.
QByteArray WOrvantoDirectAnswer::escapedText(const QString& text)
{
    QByteArray out;
    Writer(out).escaped(text, false);
    return out;
}

// Appends to out without clearing it, unlike the methods that write a whole answer.
void WOrvantoDirectAnswer::cmlElement(QByteArray& out, const char* tag, const WCml& cml)
{
    Writer writer(out);
    writer.cml(tag, cml);
}

// The comparison is exact, with case: "English_US" gives 9 and "english_us" gives -1. The bound
// comes from the table itself, so a new name is found without a change here.
int WOrvantoDirectAnswer::languageValue(QByteArrayView name)
{
    for (int i = 0; i < int(sizeof(kLanguages) / sizeof(kLanguages[0])); ++i)
        if (name == QByteArrayView(kLanguages[i]))
            return i;
    return -1;
}
