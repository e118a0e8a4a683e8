#include "WCmlForm.h"

#include "WCmlStream.h"
#include "soapH.h"

const char *WCmlForm::sClassName = "WCmlForm";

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
    return m_method == other.m_method && m_action == other.m_action && m_enctype == other.m_enctype
        && m_id == other.m_id && compareId(&other);
}

void WCmlForm::setId(const QString &id) { m_id = id; clearNodeHash(); }
void WCmlForm::setAction(const QUrl &action) { m_action = action; clearNodeHash(); }
void WCmlForm::setMethod(Method method) { m_method = method; clearNodeHash(); }
void WCmlForm::setEnctype(const QString &enctype) { m_enctype = enctype; clearNodeHash(); }

bool WCmlForm::toXml(QDomElement &element) const
{
    element.setAttribute(QStringLiteral("action"), m_action.toString());
    element.setAttribute(QStringLiteral("id"), m_id);
    element.setAttribute(QStringLiteral("method"), methodToString(m_method));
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

bool WCmlForm::toGSoap(cml__form *target) const
{
    target->action = m_action.toString().toStdWString();
    target->id = m_id.toStdWString();
    target->method = methodToGSoap(m_method);
    target->enctype = nullptr;
    if (!m_enctype.isEmpty()) {
        target->enctype = soap_instantiate_std__wstring(target->soap, -1, nullptr, nullptr, nullptr);
        if (target->enctype)
            *target->enctype = m_enctype.toStdWString();
    }
    return true;
}

bool WCmlForm::fromGSoap(const cml__form *source)
{
    setEnctype(source->enctype ? QString::fromStdWString(*source->enctype) : QString());
    setAction(QUrl(QString::fromStdWString(source->action)));
    setId(QString::fromStdWString(source->id));
    setMethod(methodFromGSoap(source->method));
    return true;
}

QString WCmlForm::methodToString(Method method)
{
    return method == POST ? QStringLiteral("POST") : QStringLiteral("GET");
}

WCmlForm::Method WCmlForm::methodFromString(const QString &text)
{
    return text.toUpper() == QLatin1String("POST") ? POST : GET;
}

cml__method WCmlForm::methodToGSoap(Method method)
{
    return method == POST ? cml__method__POST : cml__method__GET;
}

WCmlForm::Method WCmlForm::methodFromGSoap(cml__method method)
{
    return method == cml__method__POST ? POST : GET;
}

bool WCmlForm::localCompare(const WCmlNode *other, bool) const
{
    const WCmlForm *form = dynamic_cast<const WCmlForm *>(other);
    return form && form->m_id == m_id && form->m_action == m_action && form->m_enctype == m_enctype
        && form->m_method == m_method;
}

QDataStream &operator<<(QDataStream &stream, const WCmlForm &form)
{
    stream << form.id() << form.action();
    WCmlStream::writeRaw(stream, qint32(form.method()));
    stream << form.enctype();
    return stream;
}

QDataStream &operator>>(QDataStream &stream, WCmlForm &form)
{
    QString id;
    QUrl action;
    QString enctype;
    stream >> id >> action;
    const qint32 method = WCmlStream::readRaw(stream);
    stream >> enctype;
    form.setId(id);
    form.setAction(action);
    form.setMethod(method == 1 ? WCmlForm::POST : WCmlForm::GET);
    form.setEnctype(enctype);
    return stream;
}
