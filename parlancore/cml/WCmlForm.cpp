/*
 * Stores a form's id, action, method and encoding type, and carries them through copying,
 * comparison, XML and streams. Both readers, from XML and from a stream, assign through the
 * setters, so the node hash is cleared on every such change. Unknown methods fall back to GET in
 * either reader. The stream layout is written once as a template for both stream families and must
 * be matched step by step by its reading counterpart.
 */
#include "WCmlForm.h"

#include "WCmlStreamReader.h"
#include "WCmlStreamWriter.h"

#include "WCmlStream.h"

const char *WCmlForm::sClassName = "WCmlForm";

// Starts with a default node and leaves the copying to the assignment operator, so a new field has
// to be added in only one place.
WCmlForm::WCmlForm(const WCmlForm &other)
    : WCmlNode()
{
    *this = other;
}

WCmlForm &WCmlForm::operator=(const WCmlForm &other)
{
    if (this == &other)
        return *this;
    m_id = other.m_id;
    m_enctype = other.m_enctype;
    m_action = other.m_action;
    m_method = other.m_method;
    copyNode(other);
    return *this;
}

bool WCmlForm::operator==(const WCmlForm &other) const
{
    // Also requires compareId() to agree, which localCompare() does not ask for.
    return m_method == other.m_method && m_action == other.m_action && m_enctype == other.m_enctype
        && m_id == other.m_id && compareId(&other);
}

// Each setter changes its field first and then clears the node hash, so no hash of the former
// value remains.
void WCmlForm::setId(const QString &id) { m_id = id; clearNodeHash(); }
void WCmlForm::setAction(const QUrl &action) { m_action = action; clearNodeHash(); }
void WCmlForm::setMethod(Method method) { m_method = method; clearNodeHash(); }
void WCmlForm::setEnctype(const QString &enctype) { m_enctype = enctype; clearNodeHash(); }

bool WCmlForm::toXml(QDomElement &element) const
{
    element.setAttribute(QStringLiteral("action"), m_action.toString());
    element.setAttribute(QStringLiteral("id"), m_id);
    element.setAttribute(QStringLiteral("method"), methodToString(m_method));
    // Removing the attribute matters when the element is reused: an earlier encoding type would
    // otherwise stay on it.
    if (!m_enctype.isEmpty())
        element.setAttribute(QStringLiteral("enctype"), m_enctype);
    else
        element.removeAttribute(QStringLiteral("enctype"));
    return true;
}

bool WCmlForm::fromXml(const QDomElement &element)
{
    setAction(QUrl(element.attribute(QStringLiteral("action"))));
    setId(element.attribute(QStringLiteral("id")));
    setMethod(methodFromString(element.attribute(QStringLiteral("method"))));
    setEnctype(element.attribute(QStringLiteral("enctype")));
    return true;
}

QString WCmlForm::methodToString(Method method)
{
    return method == POST ? QStringLiteral("POST") : QStringLiteral("GET");
}

WCmlForm::Method WCmlForm::methodFromString(const QString &text)
{
    // Case does not matter, so "post" gives POST. Empty or unknown text gives GET.
    return text.toUpper() == QLatin1String("POST") ? POST : GET;
}

bool WCmlForm::localCompare(const WCmlNode *other, bool) const
{
    // A null pointer or a node of another class fails the cast and compares as different.
    const WCmlForm *form = dynamic_cast<const WCmlForm *>(other);
    return form && form->m_id == m_id && form->m_action == m_action && form->m_enctype == m_enctype
        && form->m_method == m_method;
}

namespace {
template <class S>
S &writeForm(S &stream, const WCmlForm &form)
{
    stream << form.id() << form.action();
    // The method goes out as its number, 0 or 1, between the action and the encoding type.
    WCmlStream::writeRaw(stream, qint32(form.method()));
    stream << form.enctype();
    return stream;
}
} // namespace

QDataStream &operator<<(QDataStream &stream, const WCmlForm &form)
{
    return writeForm(stream, form);
}

WCmlStreamWriter &operator<<(WCmlStreamWriter &stream, const WCmlForm &form)
{
    return writeForm(stream, form);
}

namespace {
template <class S>
S &readForm(S &stream, WCmlForm &form)
{
    QString id;
    QUrl action;
    QString enctype;
    stream >> id >> action;
    const qint32 method = WCmlStream::readRaw(stream);
    stream >> enctype;
    form.setId(id);
    form.setAction(action);
    // Numbers other than 1 become GET, so no value outside the enumeration gets in.
    form.setMethod(method == 1 ? WCmlForm::POST : WCmlForm::GET);
    form.setEnctype(enctype);
    return stream;
}
} // namespace

QDataStream &operator>>(QDataStream &stream, WCmlForm &form)
{
    return readForm(stream, form);
}

WCmlStreamReader &operator>>(WCmlStreamReader &stream, WCmlForm &form)
{
    return readForm(stream, form);
}
