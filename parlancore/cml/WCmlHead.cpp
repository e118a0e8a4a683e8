/*
 * Keeps a title with lists of forms and imagemaps, and converts them to and from child elements in
 * XML. Both lists are constructed with the head that holds them, and copying goes through
 * assignment so that this binding is set up first. Full equality covers the title, both lists and
 * compareId, while localCompare looks at the title only.
 */
#include "WCmlHead.h"

const char *WCmlHead::sClassName = "WCmlHead";

WCmlHead::WCmlHead()
    : m_forms(this), m_imagemaps(this)
{
}

// Delegates to the default constructor so that the lists are built with this head, not the source,
// before assignment fills them.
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
    // Drops the node hash so that one computed before the title changed is not reused.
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
    // Forms are written before imagemaps whatever order they were read in: an imagemap followed by
    // a form comes back out as form, then imagemap.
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
    // A repeated title replaces the earlier one, while forms and imagemaps add to those already
    // held. Children with other tags are skipped.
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
