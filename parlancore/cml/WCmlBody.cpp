#include "WCmlBody.h"

#include "WCmlCP.h"
#include "WCmlHR.h"
#include "soapH.h"

const char *WCmlBody::sClassName = "WCmlBody";

WCmlBody::WCmlBody()
    : m_elements(new WCmlBodyElementList(this))
{
}

WCmlBody::WCmlBody(const WCmlBody &other)
    : WCmlBody()
{
    *this = other;
}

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
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("cp")) {
            WCmlCP *cp = new WCmlCP;
            cp->fromXml(child);
            m_elements->append(cp);
        } else if (tag == QLatin1String("hr")) {
            m_elements->append(new WCmlHR);
        }
    }
    return true;
}

bool WCmlBody::toGSoap(cml__body *target) const
{
    struct soap *context = target->soap;
    const int count = m_elements->size();
    target->__size_union_body = 0;
    target->__union_body = soap_instantiate___cml__union_body(context, count, nullptr, nullptr, nullptr);
    if (!target->__union_body)
        return true;
    target->__size_union_body = count;
    for (int i = 0; i < count; ++i) {
        const WCmlBodyElement *element = m_elements->at(i);
        __cml__union_body &entry = target->__union_body[i];
        if (const WCmlCP *cp = dynamic_cast<const WCmlCP *>(element)) {
            entry.__union_union_body = SOAP_UNION__cml__union_body_cp;
            entry.union_body.cp = soap_instantiate_cml__cp(context, -1, nullptr, nullptr, nullptr);
            if (entry.union_body.cp)
                cp->toGSoap(entry.union_body.cp);
        } else if (dynamic_cast<const WCmlHR *>(element)) {
            entry.__union_union_body = SOAP_UNION__cml__union_body_hr;
            entry.union_body.hr = soap_instantiate_cml__hr(context, -1, nullptr, nullptr, nullptr);
        }
    }
    return true;
}

bool WCmlBody::fromGSoap(const cml__body *source)
{
    m_elements->clear();
    if (!source->__union_body)
        return true;
    for (int i = 0; i < source->__size_union_body; ++i) {
        const __cml__union_body &entry = source->__union_body[i];
        if (entry.__union_union_body == SOAP_UNION__cml__union_body_cp && entry.union_body.cp) {
            WCmlCP *cp = new WCmlCP;
            cp->fromGSoap(entry.union_body.cp);
            m_elements->append(cp);
        } else if (entry.__union_union_body == SOAP_UNION__cml__union_body_hr) {
            m_elements->append(new WCmlHR);
        }
    }
    return true;
}

bool WCmlBody::localCompare(const WCmlNode *other, bool) const
{
    return dynamic_cast<const WCmlBody *>(other) != nullptr;
}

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
