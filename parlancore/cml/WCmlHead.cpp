#include "WCmlHead.h"

#include "soapH.h"

const char *WCmlHead::sClassName = "WCmlHead";

WCmlHead::WCmlHead()
    : m_forms(this), m_imagemaps(this)
{
}

WCmlHead::WCmlHead(const WCmlHead &other)
    : WCmlHead()
{
    *this = other;
}

WCmlHead &WCmlHead::operator=(const WCmlHead &other)
{
    if (this == &other)
        return *this;
    m_title = other.m_title;
    m_forms = other.m_forms;
    m_imagemaps = other.m_imagemaps;
    copyNode(other);
    return *this;
}

bool WCmlHead::operator==(const WCmlHead &other) const
{
    return m_title == other.m_title && m_forms == other.m_forms && m_imagemaps == other.m_imagemaps
        && compareId(&other);
}

void WCmlHead::setTitle(const QString &title)
{
    m_title = title;
    clearNodeHash();
}

bool WCmlHead::isEmpty() const
{
    return m_title.isEmpty() && m_forms.isEmpty() && m_imagemaps.isEmpty();
}

bool WCmlHead::toXml(QDomElement &element) const
{
    QDomDocument doc = element.ownerDocument();
    if (!m_title.isEmpty()) {
        QDomElement title = doc.createElement(QStringLiteral("title"));
        title.setAttribute(QStringLiteral("value"), m_title);
        element.appendChild(title);
    }
    for (const WCmlForm *form : m_forms) {
        QDomElement child = doc.createElement(QStringLiteral("form"));
        form->toXml(child);
        element.appendChild(child);
    }
    for (const WCmlImagemap *map : m_imagemaps) {
        QDomElement child = doc.createElement(QStringLiteral("imagemap"));
        map->toXml(child);
        element.appendChild(child);
    }
    return true;
}

bool WCmlHead::fromXml(const QDomElement &element)
{
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("title")) {
            setTitle(child.attribute(QStringLiteral("value")));
        } else if (tag == QLatin1String("form")) {
            WCmlForm form;
            form.fromXml(child);
            m_forms.append(form);
        } else if (tag == QLatin1String("imagemap")) {
            WCmlImagemap map;
            map.fromXml(child);
            m_imagemaps.append(map);
        }
    }
    return true;
}

bool WCmlHead::toGSoap(cml__head *target) const
{
    struct soap *context = target->soap;
    if (!m_title.isEmpty()) {
        target->title = soap_instantiate_cml__title(context, -1, nullptr, nullptr, nullptr);
        if (target->title)
            target->title->value = m_title.toStdWString();
    } else {
        target->title = nullptr;
    }
    for (const WCmlForm *form : m_forms) {
        cml__form *f = soap_instantiate_cml__form(context, -1, nullptr, nullptr, nullptr);
        if (!f)
            continue;
        form->toGSoap(f);
        target->form.push_back(f);
    }
    for (const WCmlImagemap *map : m_imagemaps) {
        cml__imagemap *m = soap_instantiate_cml__imagemap(context, -1, nullptr, nullptr, nullptr);
        if (!m)
            continue;
        map->toGSoap(m);
        target->imagemap.push_back(m);
    }
    return true;
}

bool WCmlHead::fromGSoap(const cml__head *source)
{
    setTitle(source->title ? QString::fromStdWString(source->title->value) : QString());
    for (const cml__form *f : source->form) {
        if (!f)
            continue;
        WCmlForm form;
        form.fromGSoap(f);
        m_forms.append(form);
    }
    for (const cml__imagemap *m : source->imagemap) {
        if (!m)
            continue;
        WCmlImagemap map;
        map.fromGSoap(m);
        m_imagemaps.append(map);
    }
    return true;
}

bool WCmlHead::localCompare(const WCmlNode *other, bool) const
{
    const WCmlHead *head = dynamic_cast<const WCmlHead *>(other);
    return head && head->m_title == m_title;
}

void WCmlHead::regenChildIds(bool force)
{
    for (WCmlForm *form : m_forms)
        form->regenIds(force);
    for (WCmlImagemap *map : m_imagemaps)
        map->regenIds(force);
}
