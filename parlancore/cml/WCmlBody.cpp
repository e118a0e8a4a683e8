/*
 * Keeps the top-level elements of a document and turns them into text or XML and back. The work is
 * passed on to each paragraph or rule, while this code decides which tag belongs to which class. A
 * new kind of element therefore needs a branch in both toXml() and fromXml().
 */
#include "WCmlBody.h"

#include "WCmlCP.h"
#include "WCmlHR.h"

const char *WCmlBody::sClassName = "WCmlBody";

WCmlBody::WCmlBody()
    : m_elements(new WCmlBodyElementList(this))
{
}

// Builds an own, empty list first; the assignment then fills it, so the two bodies never share a
// list.
WCmlBody::WCmlBody(const WCmlBody &other)
    : WCmlBody()
{
    *this = other;
}

// The body owns the list object, and the list's destructor frees the elements.
WCmlBody::~WCmlBody()
{
    delete m_elements;
}

WCmlBody &WCmlBody::operator=(const WCmlBody &other)
{
    if (this == &other)
        return *this;
    *m_elements = *other.m_elements;
    copyNode(other);
    return *this;
}

bool WCmlBody::operator==(const WCmlBody &other) const
{
    return *m_elements == *other.m_elements && compareId(&other);
}

QString WCmlBody::text() const
{
    // Every element's text is followed by the separator, the last one too.
    QString result;
    for (const WCmlBodyElement *element : *m_elements)
        result += element->text() + QStringLiteral("\r\n\r\n");
    return result;
}

bool WCmlBody::toXml(QDomElement &element) const
{
    QDomDocument doc = element.ownerDocument();
    // The class of an element decides its tag, and an element that is neither a paragraph nor a
    // rule is left out of the XML.
    for (const WCmlBodyElement *child : *m_elements) {
        QString name;
        if (dynamic_cast<const WCmlCP *>(child))
            name = QStringLiteral("cp");
        else if (dynamic_cast<const WCmlHR *>(child))
            name = QStringLiteral("hr");
        else
            continue;
        QDomElement e = doc.createElement(name);
        child->toXml(e);
        element.appendChild(e);
    }
    return true;
}

bool WCmlBody::fromXml(const QDomElement &element)
{
    // Children are added in document order after the elements already present, and tags other than
    // these two are passed over.
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("cp")) {
            WCmlCP *cp = new WCmlCP;
            cp->fromXml(child);
            m_elements->append(cp);
        } else if (tag == QLatin1String("hr")) {
            // A rule is created from its tag alone; its attributes and children are not read.
            m_elements->append(new WCmlHR);
        }
    }
    return true;
}

bool WCmlBody::localCompare(const WCmlNode *other, bool) const
{
    return dynamic_cast<const WCmlBody *>(other) != nullptr;
}

// Hands out the elements themselves and not copies, so the pointers last only as long as the
// elements stay in the list.
void WCmlBody::getChildNodes(WCmlNodeListConstReference &children) const
{
    children.clear();
    for (const WCmlBodyElement *element : *m_elements)
        children.append(element);
}

void WCmlBody::regenChildIds(bool force)
{
    for (WCmlBodyElement *element : *m_elements)
        element->regenIds(force);
}
