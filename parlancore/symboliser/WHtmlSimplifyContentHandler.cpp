/*
 * Rebuilds a parsed page as a smaller DOM tree, steered by two lookup tables that are filled on
 * construction. Each start tag is looked up and either appended below m_current, which then moves
 * down to it, or passed over; each matching end tag moves m_current back up. Text is hung on
 * whatever m_current is at that moment, so the text of an element that was passed over lands in
 * the nearest kept one around it. While m_skipDepth is above zero nothing is added at all.
 * startDocument() has to run first, as it creates the document that owns the nodes.
 */
#include "WHtmlSimplifyContentHandler.h"

#include <QXmlAttributes>
#include <QXmlParseException>

#include "WHtmlLinkPolicy.h"

namespace {
// How startElement() treats an element. SimplifyDropped is what the table lookup yields for
// unlisted names: the tag goes but its content stays, whereas SimplifySkipped loses the content as
// well.
enum SimplifyElementKind {
    SimplifyDropped = 0,
    SimplifyKept = 1,
    SimplifyImage = 2,
    SimplifyParagraph = 3,
    SimplifyPlugin = 4,
    SimplifyForm = 5,
    SimplifySkipped = 6
};
// Attributes without an entry look up as 0, which is neither of these, and are left out.
enum SimplifyAttributeKind { SimplifyCopied = 1, SimplifyUrl = 2 };

// The element is part of the key because the same attribute is treated differently from one
// element to another: "name" is copied on a but has no entry for img.
QString simplifyAttributeKey(const QString& element, const QString& attribute)
{
    return element + QLatin1String("::") + attribute;
}
} // namespace

WHtmlSimplifyContentHandler::WHtmlSimplifyContentHandler(bool allowForms, bool allowPlugins)
    : m_allowPlugins(allowPlugins)
    , m_allowForms(allowForms)
{
    initializeTables();
}

WHtmlSimplifyContentHandler::~WHtmlSimplifyContentHandler() = default;

void WHtmlSimplifyContentHandler::initializeTables()
{
    const auto add = [this](int kind, std::initializer_list<const char*> names) {
        for (const char* name : names)
            m_elements.insert(QString::fromLatin1(name), kind);
    };
    add(SimplifyKept, {"p", "a", "b", "i", "u", "s", "strong", "em", "h1", "h2", "h3", "h4", "h5",
                       "h6", "br", "hr", "html", "head", "title", "body", "base", "frameset",
                       "frame", "area", "map"});
    add(SimplifyImage, {"img"});
    // "p" is also in the kept list above. A later insert replaces the earlier kind, so this call
    // has to follow that one for p to be handled as a paragraph.
    add(SimplifyParagraph, {"p", "div", "td", "layer"});
    add(SimplifyPlugin, {"embed", "object", "applet", "param"});
    add(SimplifyForm, {"form", "input", "select", "option", "textarea"});
    add(SimplifySkipped, {"script", "style"});

    const auto attrs = [this](const char* element, int kind,
                              std::initializer_list<const char*> names) {
        for (const char* name : names)
            m_attributes.insert(
                simplifyAttributeKey(QString::fromLatin1(element), QString::fromLatin1(name)),
                kind);
    };
    attrs("a", SimplifyUrl, {"href"});
    attrs("a", SimplifyCopied, {"target", "name", "accesskey"});
    attrs("img", SimplifyUrl, {"src"});
    attrs("img", SimplifyCopied, {"width", "height", "alt", "usemap"});
    attrs("map", SimplifyCopied, {"name"});
    attrs("area", SimplifyUrl, {"href"});
    attrs("area", SimplifyCopied, {"shape", "coords", "alt", "accesskey"});
    attrs("frame", SimplifyUrl, {"src"});
    attrs("frame", SimplifyCopied, {"name"});
    attrs("frameset", SimplifyCopied, {"rows", "cols"});
    attrs("form", SimplifyUrl, {"action"});
    attrs("form", SimplifyCopied, {"method"});
    // An image button's picture is an address like any other.
    attrs("input", SimplifyUrl, {"src"});
    attrs("input", SimplifyCopied,
          {"name", "value", "type", "checked", "size", "maxlength", "accesskey"});
    attrs("select", SimplifyCopied, {"name"});
    attrs("option", SimplifyCopied, {"value"});
    attrs("textarea", SimplifyCopied, {"rows", "cols", "name"});
    attrs("base", SimplifyUrl, {"href"});
    // Plug-in elements are never written, so their attributes need no entries.
}

bool WHtmlSimplifyContentHandler::startDocument()
{
    m_stack.clear();
    // A document made from a (null) document type exists at once, so that
    // nodes can be hung on it before any has been created.
    m_document = QDomDocument(QDomDocumentType());
    // Counts open script and style elements; a parse that broke off inside one would otherwise
    // silence the next document.
    m_skipDepth = 0;
    m_current = m_document;
    return true;
}

bool WHtmlSimplifyContentHandler::endDocument()
{
    return true;
}

bool WHtmlSimplifyContentHandler::startElement(const QString&, const QString& localName,
                                               const QString&, const QXmlAttributes& atts)
{
    const int kind = m_elements.value(localName, SimplifyDropped);
    if (kind == SimplifySkipped)
        ++m_skipDepth;
    // A container met directly inside an open p starts no second p, since paragraphs do not nest
    // in XHTML; its text flows into the one already open.
    const bool inParagraph = m_current.isElement() && m_current.nodeName() == QLatin1String("p");
    const bool kept = m_skipDepth == 0
        && (kind == SimplifyKept || kind == SimplifyImage
            || (kind == SimplifyParagraph && !inParagraph)
            || (kind == SimplifyForm && m_allowForms));
    if (!kept)
        return true;

    // Attributes are looked up under the new name. There are no entries for p, so a div or td that
    // becomes a paragraph loses every attribute, such as class or style.
    const QString name = kind == SimplifyParagraph ? QStringLiteral("p") : localName;
    QDomElement element = m_document.createElement(name);
    for (int i = 0; i < atts.count(); ++i) {
        // Some attributes may come without a local name; the qualified name then serves as the
        // key.
        const QString attribute = atts.localName(i).isEmpty() ? atts.qName(i) : atts.localName(i);
        const int attributeKind = m_attributes.value(simplifyAttributeKey(name, attribute), 0);
        if (attributeKind == SimplifyCopied) {
            element.setAttribute(attribute, atts.value(i));
        } else if (attributeKind == SimplifyUrl) {
            const QString value = atts.value(i).trimmed();
            // The address has to pass the policy twice: as written, and again after resolving,
            // because a relative address has no scheme of its own until the base supplies one.
            // Failing either test drops the attribute, not the element.
            if (!WHtmlLinkPolicy::isSafeLink(value))
                continue;
            QUrl url(value);
            if (url.isRelative() && m_baseUrl.isValid() && !m_baseUrl.isRelative())
                url = m_baseUrl.resolved(url);
            if (!WHtmlLinkPolicy::isSafeLink(url))
                continue;
            element.setAttribute(attribute, url.toString());
        }
    }
    if (name == QLatin1String("img")) {
        // One small side is enough: width 1 with height 200 drops the image, while 6 by 6 stays. A
        // missing dimension does not count as small. The element has not been appended yet, so
        // returning here leaves no trace of it, and returning true lets the parse go on.
        for (const char* dimension : {"width", "height"}) {
            const QString key = QString::fromLatin1(dimension);
            if (element.hasAttribute(key) && element.attribute(key).toInt() <= 5)
                return true;
        }
    }
    m_current.appendChild(element);
    m_stack.append(element);
    // DOM nodes are handles to shared data, so what is appended through m_current lands in the
    // element just placed in the tree.
    m_current = element;
    return true;
}

bool WHtmlSimplifyContentHandler::characters(const QString& ch)
{
    if (m_skipDepth == 0)
        m_current.appendChild(m_document.createTextNode(ch));
    return true;
}

bool WHtmlSimplifyContentHandler::endElement(const QString&, const QString& localName,
                                             const QString&)
{
    const int kind = m_elements.value(localName, SimplifyDropped);
    // Lowered before the test below. The guard keeps a stray end tag from taking the count under
    // zero.
    if (kind == SimplifySkipped && m_skipDepth > 0)
        --m_skipDepth;
    // Has to mirror the renaming in startElement(), or the end tag of a div would never match the
    // p made from it.
    const QString expected = kind == SimplifyParagraph ? QStringLiteral("p") : localName;
    const QDomNode entry = m_current;
    // End tags of elements that were passed over find another name here and change nothing: after
    // a span inside a p, m_current is still the p.
    if (m_current.isElement() && m_current.nodeName() == expected && m_skipDepth == 0) {
        if (expected == QLatin1String("html")) {
            m_current = m_document;
        } else {
            QDomNode parent = m_current.parentNode();
            m_current = parent.isNull() ? QDomNode(m_document) : parent;
        }
        // Emptiness can be judged only now that all children are present. By this point m_current
        // is the parent, which is the node that can remove the entry.
        if (kind == SimplifyParagraph && isEmptyNode(entry))
            m_current.removeChild(entry);
    }
    return true;
}

// Looks through the whole subtree for anything that counts as content. A paragraph holding only a
// line break, or only blanks or no-break spaces, is empty, since trimmed() strips both.
bool WHtmlSimplifyContentHandler::isEmptyNode(const QDomNode& node) const
{
    // Pictures and form controls are content though they hold no text: a
    // paragraph of input fields is not empty.
    if (node.isElement()
        && (m_elements.value(node.nodeName()) == SimplifyImage
            || m_elements.value(node.nodeName()) == SimplifyForm))
        return false;
    if (node.isText() && !node.nodeValue().trimmed().isEmpty())
        return false;
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (!isEmptyNode(child))
            return false;
    }
    return true;
}

bool WHtmlSimplifyContentHandler::warning(const QXmlParseException& exception)
{
    // Only remembered; returning true lets the reader carry on.
    m_error = exception.message();
    return true;
}

// Returning false tells the reader to stop. The tree built up to then remains available through
// document().
bool WHtmlSimplifyContentHandler::fatalError(const QXmlParseException& exception)
{
    m_error = exception.message();
    return false;
}
