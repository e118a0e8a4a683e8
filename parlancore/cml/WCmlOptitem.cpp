/*
 * Gives an option its copying, comparison, hashing, XML and stream forms. Value, label and
 * selected state take part in every one of them, so a further field has to be added at each place,
 * or copies and comparisons would miss it. The readers go through the setters, which clear the
 * node hash fed from those same three fields.
 */
#include "WCmlOptitem.h"

#include "WCmlStreamReader.h"
#include "WCmlStreamWriter.h"

#include "WHashGenerator.h"

const char *WCmlOptitem::sClassName = "WCmlOptitem";

WCmlOptitem::WCmlOptitem(const WCmlOptitem &other)
    : WCmlControlElement()
{
    *this = other;
}

WCmlOptitem &WCmlOptitem::operator=(const WCmlOptitem &other)
{
    if (this == &other)
        return *this;
    m_value = other.m_value;
    m_label = other.m_label;
    m_selected = other.m_selected;
    copyNode(other);
    return *this;
}

bool WCmlOptitem::operator==(const WCmlOptitem &other) const
{
    // Stricter than localCompare: compareId has to agree as well.
    return compareId(&other) && m_value == other.m_value && m_label == other.m_label
        && m_selected == other.m_selected;
}

bool WCmlOptitem::operator==(const WCmlControlElement &other) const
{
    const WCmlOptitem *typed = dynamic_cast<const WCmlOptitem *>(&other);
    return typed && *this == *typed;
}

void WCmlOptitem::setValue(const QString &value) { m_value = value; clearNodeHash(); }
void WCmlOptitem::setLabel(const QString &label) { m_label = label; clearNodeHash(); }
void WCmlOptitem::setSelected(bool selected) { m_selected = selected; clearNodeHash(); }

bool WCmlOptitem::toXml(QDomElement &element) const
{
    element.setAttribute(QStringLiteral("value"), m_value);
    element.setAttribute(QStringLiteral("label"), m_label);
    // An unselected option carries no such attribute; fromXml reads the missing one as an empty
    // string, hence false.
    if (m_selected)
        element.setAttribute(QStringLiteral("selected"), QStringLiteral("1"));
    return true;
}

bool WCmlOptitem::fromXml(const QDomElement &element)
{
    // Either "1" or "true" in whatever case selects the option: "TRUE" does, "yes" or a missing
    // attribute does not.
    const QString selected = element.attribute(QStringLiteral("selected"));
    setSelected(selected == QLatin1String("1") || selected.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
    setValue(element.attribute(QStringLiteral("value")));
    setLabel(element.attribute(QStringLiteral("label")));
    return true;
}

bool WCmlOptitem::localCompare(const WCmlNode *other, bool) const
{
    // A null or differently typed other makes the cast null, which counts as unequal.
    const WCmlOptitem *item = dynamic_cast<const WCmlOptitem *>(other);
    return item && item->m_value == m_value && item->m_label == m_label && item->m_selected == m_selected;
}

void WCmlOptitem::saveHashData(WHashGenerator &generator, bool, bool) const
{
    generator.addString(m_value);
    generator.addString(m_label);
    generator.addInt(m_selected ? 1 : 0);
}

namespace {
template <class S>
S &writeForm(S &stream, const WCmlOptitem &item)
{
    // readForm takes the fields back in this same order; changing one side alone would swap value
    // and label or misread the flag.
    return stream << item.value() << item.label() << item.selected();
}
} // namespace

QDataStream &operator<<(QDataStream &stream, const WCmlOptitem &item)
{
    return writeForm(stream, item);
}

WCmlStreamWriter &operator<<(WCmlStreamWriter &stream, const WCmlOptitem &item)
{
    return writeForm(stream, item);
}

namespace {
template <class S>
S &readForm(S &stream, WCmlOptitem &item)
{
    QString value, label;
    bool selected = false;
    // Read into locals first, since the getters return copies and the setters clear the hash.
    stream >> value >> label >> selected;
    item.setValue(value);
    item.setLabel(label);
    item.setSelected(selected);
    return stream;
}
} // namespace

QDataStream &operator>>(QDataStream &stream, WCmlOptitem &item)
{
    return readForm(stream, item);
}

WCmlStreamReader &operator>>(WCmlStreamReader &stream, WCmlOptitem &item)
{
    return readForm(stream, item);
}
