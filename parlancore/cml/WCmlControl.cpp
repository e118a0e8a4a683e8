/*
 * Holds the fields of a form control and an owned list of its options and option groups, and
 * copies, compares, hashes and stores them as XML or in a stream. The setters clear the node hash,
 * since saveHashData covers the fields they change; both readers therefore fill a control through
 * the setters. The options are written before the fields in the stream, and the reader must take
 * everything in that same order. A new field has to be added to the assignment, sameFields,
 * saveHashData, and the XML and stream pairs alike.
 */
#include "WCmlControl.h"

#include "WCmlStreamReader.h"
#include "WCmlStreamWriter.h"

#include "WCmlOptgroup.h"
#include "WCmlOptitem.h"
#include "WCmlStream.h"
#include "WHashGenerator.h"

const char *WCmlControl::sClassName = "WCmlControl";

namespace {
// A name's position is its ControlType value, used as an index in one direction and cast back in
// the other. The array and the enum must be kept in the same order, with Textarea last.
const char *const kTypeNames[] = { "Text", "Password", "Radio", "Checkbox", "Select", "Image",
                                   "Hidden", "File", "Reset", "Button", "Submit", "Textarea" };

} // namespace

WCmlControl::WCmlControl()
    : m_elements(new WCmlControlElementList(this))
{
}

// The default constructor runs first so that m_elements exists when the assignment writes through
// it.
WCmlControl::WCmlControl(const WCmlControl &other)
    : WCmlControl()
{
    *this = other;
}

WCmlControl::~WCmlControl()
{
    delete m_elements;
}

WCmlControl &WCmlControl::operator=(const WCmlControl &other)
{
    // The fields are set directly, not through the setters, so the hash is not cleared for each
    // one. The options are copied into this control's own list; the pointer itself is never
    // shared, which the delete in the destructor relies on.
    if (this == &other)
        return *this;
    m_type = other.m_type;
    m_form = other.m_form;
    m_name = other.m_name;
    m_value = other.m_value;
    m_selected = other.m_selected;
    m_alt = other.m_alt;
    m_width = other.m_width;
    m_height = other.m_height;
    m_imagemap = other.m_imagemap;
    m_accesskey = other.m_accesskey;
    *m_elements = *other.m_elements;
    copyNode(other);
    return *this;
}

// Leaves out the id and the options. operator== adds both, while localCompare uses this result
// alone.
bool WCmlControl::sameFields(const WCmlControl &other) const
{
    return m_type == other.m_type && m_form == other.m_form && m_name == other.m_name && m_value == other.m_value
        && m_selected == other.m_selected && m_alt == other.m_alt && m_width == other.m_width
        && m_height == other.m_height && m_imagemap == other.m_imagemap && m_accesskey == other.m_accesskey;
}

bool WCmlControl::operator==(const WCmlControl &other) const
{
    return compareId(&other) && sameFields(other) && *m_elements == *other.m_elements;
}

bool WCmlControl::operator==(const WCmlContentElement &other) const
{
    // An element of another class gives a null cast and so compares unequal. As `typed` is a
    // WCmlControl, the comparison after it picks the overload above and does not call this one
    // again.
    const WCmlControl *typed = dynamic_cast<const WCmlControl *>(&other);
    return typed && *this == *typed;
}

// The setters clear the hash even when the new value equals the old one. Writing a member without
// doing so would leave a kept hash that no longer fits the fields.
void WCmlControl::setType(ControlType type) { m_type = type; clearNodeHash(); }
void WCmlControl::setForm(const QString &value) { m_form = value; clearNodeHash(); }
void WCmlControl::setName(const QString &value) { m_name = value; clearNodeHash(); }
void WCmlControl::setValue(const QString &value) { m_value = value; clearNodeHash(); }
void WCmlControl::setSelected(bool value) { m_selected = value; clearNodeHash(); }
void WCmlControl::setAlt(const QString &value) { m_alt = value; clearNodeHash(); }
void WCmlControl::setWidth(int value) { m_width = value; clearNodeHash(); }
void WCmlControl::setHeight(int value) { m_height = value; clearNodeHash(); }
void WCmlControl::setImagemap(const QString &value) { m_imagemap = value; clearNodeHash(); }
void WCmlControl::setAccesskey(const QString &value) { m_accesskey = value; clearNodeHash(); }

void WCmlControl::setElements(const WCmlControlElementList &elements)
{
    *m_elements = elements;
    clearNodeHash();
}

QString WCmlControl::controltypeToString(int type)
{
    // Any number outside the enum gives "Text", so -1 is named like a text field and the array is
    // never read past its ends.
    return QString::fromLatin1(type >= 0 && type <= Textarea ? kTypeNames[type] : kTypeNames[0]);
}

// Case is ignored: "RADIO" matches the third name and gives the value 2. An empty or unknown name
// gives Text.
WCmlControl::ControlType WCmlControl::controltypeFromString(const QString &text)
{
    for (int i = 0; i <= Textarea; ++i) {
        if (text.compare(QLatin1String(kTypeNames[i]), Qt::CaseInsensitive) == 0)
            return ControlType(i);
    }
    return Text;
}

bool WCmlControl::toXml(QDomElement &element) const
{
    // Type and form are written even when they are empty or the default. The other attributes are
    // left out when unset, and fromXml turns a missing one back into the same empty, false or -1
    // value.
    element.setAttribute(QStringLiteral("type"), controltypeToString(m_type));
    element.setAttribute(QStringLiteral("form"), m_form);
    if (!m_name.isEmpty())
        element.setAttribute(QStringLiteral("name"), m_name);
    if (!m_value.isEmpty())
        element.setAttribute(QStringLiteral("value"), m_value);
    // A negative size means none was given; 0 is a real value and is written.
    if (m_width >= 0)
        element.setAttribute(QStringLiteral("width"), m_width);
    if (m_height >= 0)
        element.setAttribute(QStringLiteral("height"), m_height);
    if (!m_alt.isEmpty())
        element.setAttribute(QStringLiteral("alt"), m_alt);
    if (!m_accesskey.isEmpty())
        element.setAttribute(QStringLiteral("accesskey"), m_accesskey);
    if (!m_imagemap.isEmpty())
        element.setAttribute(QStringLiteral("imagemap"), m_imagemap);
    if (m_selected)
        element.setAttribute(QStringLiteral("selected"), QStringLiteral("true"));
    QDomDocument doc = element.ownerDocument();
    for (const WCmlControlElement *child : *m_elements) {
        QString name;
        if (dynamic_cast<const WCmlOptitem *>(child))
            name = QStringLiteral("optitem");
        else if (dynamic_cast<const WCmlOptgroup *>(child))
            name = QStringLiteral("optgroup");
        else
            continue;
        QDomElement e = doc.createElement(name);
        child->toXml(e);
        element.appendChild(e);
    }
    return true;
}

bool WCmlControl::fromXml(const QDomElement &element)
{
    const QString selected = element.attribute(QStringLiteral("selected"));
    // "1" and "true" in any case select the control; anything else, a missing attribute included,
    // does not.
    setSelected(selected == QLatin1String("1") || selected.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
    setType(controltypeFromString(element.attribute(QStringLiteral("type"))));
    setForm(element.attribute(QStringLiteral("form")));
    setName(element.attribute(QStringLiteral("name")));
    setValue(element.attribute(QStringLiteral("value")));
    setAlt(element.attribute(QStringLiteral("alt")));
    setImagemap(element.attribute(QStringLiteral("imagemap")));
    setAccesskey(element.attribute(QStringLiteral("accesskey")));
    bool ok = false;
    const int width = element.attribute(QStringLiteral("width")).toInt(&ok);
    // toInt fails on a missing attribute and on text such as "100%", and both then give -1, the
    // value toXml leaves out. `ok` is set anew by each call, so the height does not depend on the
    // width.
    setWidth(ok ? width : -1);
    const int height = element.attribute(QStringLiteral("height")).toInt(&ok);
    setHeight(ok ? height : -1);
    // The options are put behind those the control already has, while the fields above are
    // replaced, so a second read into the same control would add its options again.
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("optitem")) {
            // Read into a local object first; the list then takes over a heap copy, which it
            // deletes later.
            WCmlOptitem item;
            item.fromXml(child);
            m_elements->append(new WCmlOptitem(item));
        } else if (child.tagName() == QLatin1String("optgroup")) {
            WCmlOptgroup group;
            group.fromXml(child);
            m_elements->append(new WCmlOptgroup(group));
        }
    }
    return true;
}

// Compares this node alone, without its id or options. The flag for ignoring preferences is
// unused, as no field here depends on it. A null `other` fails the cast and gives false.
bool WCmlControl::localCompare(const WCmlNode *other, bool) const
{
    const WCmlControl *control = dynamic_cast<const WCmlControl *>(other);
    return control && sameFields(*control);
}

bool WCmlControl::compareHashData(const WCmlNode *other, bool ignorePreferred) const
{
    if (!localCompare(other, ignorePreferred))
        return false;
    // The cast needs no check, because localCompare has already returned false for null and for
    // other classes.
    const WCmlControl *control = static_cast<const WCmlControl *>(other);
    if (control->m_elements->size() != m_elements->size())
        return false;
    // Options are compared by position with their own localCompare rather than operator==, and the
    // sizes were matched above, so the index is valid in both lists.
    for (int i = 0; i < m_elements->size(); ++i) {
        if (!m_elements->at(i)->localCompare(control->m_elements->at(i), ignorePreferred))
            return false;
    }
    return true;
}

// Takes in the same fields as sameFields, so that controls equal there feed the same values to the
// generator. The two flags do not affect the control's own fields and are only handed on to the
// options, which follow in list order.
void WCmlControl::saveHashData(WHashGenerator &generator, bool ignorePreferred, bool exactText) const
{
    generator.addInt(int(m_type));
    generator.addString(m_form);
    generator.addString(m_name);
    generator.addString(m_value);
    generator.addInt(m_selected ? 1 : 0);
    generator.addString(m_alt);
    generator.addInt(m_width);
    generator.addInt(m_height);
    generator.addString(m_imagemap);
    generator.addString(m_accesskey);
    for (const WCmlControlElement *element : *m_elements)
        element->saveHashData(generator, ignorePreferred, exactText);
}

// Only passes the request on to the options; this node's own id is not touched here.
void WCmlControl::regenChildIds(bool force)
{
    for (WCmlControlElement *element : *m_elements)
        element->regenIds(force);
}

namespace {
template <class S>
S &writeForm(S &stream, const WCmlControl &control)
{
    // The options come first, ahead of the type. The sizes are cast to qint32 so that the stored
    // width does not hang on the platform's int.
    stream << control.elements();
    WCmlStream::writeRaw(stream, qint32(control.type()));
    stream << control.form() << control.name() << control.value() << control.selected() << control.alt()
           << qint32(control.width()) << qint32(control.height()) << control.imagemap() << control.accesskey();
    return stream;
}
} // namespace

QDataStream &operator<<(QDataStream &stream, const WCmlControl &control)
{
    return writeForm(stream, control);
}

WCmlStreamWriter &operator<<(WCmlStreamWriter &stream, const WCmlControl &control)
{
    return writeForm(stream, control);
}

namespace {
template <class S>
S &readForm(S &stream, WCmlControl &control)
{
    // Options are read straight into the control's own list, the fields into locals that go
    // through the setters afterwards. The stream status is not tested here; when a control is read
    // as part of a content list, readElement tests it and deletes a control that failed.
    stream >> control.elements();
    const qint32 type = WCmlStream::readRaw(stream);
    QString form, name, value, alt, imagemap, accesskey;
    bool selected = false;
    qint32 width = -1, height = -1;
    stream >> form >> name >> value >> selected >> alt >> width >> height >> imagemap >> accesskey;
    // The number comes from the stream, so it is brought into range before the cast: a stored 40
    // becomes 0, the first type.
    control.setType(WCmlControl::ControlType(type >= 0 && type <= WCmlControl::Textarea ? type : 0));
    control.setForm(form);
    control.setName(name);
    control.setValue(value);
    control.setSelected(selected);
    control.setAlt(alt);
    control.setWidth(width);
    control.setHeight(height);
    control.setImagemap(imagemap);
    control.setAccesskey(accesskey);
    return stream;
}
} // namespace

QDataStream &operator>>(QDataStream &stream, WCmlControl &control)
{
    return readForm(stream, control);
}

WCmlStreamReader &operator>>(WCmlStreamReader &stream, WCmlControl &control)
{
    return readForm(stream, control);
}
