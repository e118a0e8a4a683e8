/*
 * Keeps the type, value and attributes of each property in a hash keyed by the property's address.
 * A typed addProperty() leaves the type in a member for initializeProperty(), which builds the
 * record; uninitializeProperty() drops it. Writes go through setValue() and setAttribute(), which
 * emit signals only for a real change. Reads of a property without a record give empty results.
 */
#include "QtVariantPropertyManager.h"

#include "QtVariantProperty.h"

#include <QColor>
#include <QFont>
#include <QMetaType>
#include <QStringList>

QtVariantPropertyManager::QtVariantPropertyManager(QObject* parent)
    : QtAbstractPropertyManager(parent)
{
}

QtVariantPropertyManager::~QtVariantPropertyManager()
{
    // Done here because a base destructor can no longer reach this class's uninitializeProperty()
    // or its records.
    clear();
}

int QtVariantPropertyManager::enumTypeId()
{
    // Only a tag for the record: the value itself is stored as an int.
    return QMetaType::User + 0x4E01;
}

int QtVariantPropertyManager::groupTypeId()
{
    return QMetaType::User + 0x4E02;
}

bool QtVariantPropertyManager::isPropertyTypeSupported(int type) const
{
    switch (type) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::QString:
    case QMetaType::QColor:
    case QMetaType::QFont:
        return true;
    default:
        return type == enumTypeId() || type == groupTypeId();
    }
}

QtVariantProperty* QtVariantPropertyManager::addProperty(int type, const QString& name)
{
    if (!isPropertyTypeSupported(type))
        return nullptr;
    // initializeProperty() receives only the property, so the type travels in this member, and
    // zero again means none was asked for.
    m_pendingType = type;
    auto* property = static_cast<QtVariantProperty*>(QtAbstractPropertyManager::addProperty(name));
    m_pendingType = 0;
    return property;
}

QtVariantProperty* QtVariantPropertyManager::variantProperty(const QtProperty* property) const
{
    // The lookup compares addresses only, and the cast holds because createProperty() makes
    // nothing but QtVariantProperty objects.
    return m_records.contains(property) ? static_cast<QtVariantProperty*>(const_cast<QtProperty*>(property))
                                        : nullptr;
}

QtProperty* QtVariantPropertyManager::createProperty()
{
    return new QtVariantProperty(this);
}

void QtVariantPropertyManager::initializeProperty(QtProperty* property)
{
    Record r;
    // Without a pending type the property becomes a group.
    r.type = m_pendingType ? m_pendingType : groupTypeId();
    if (r.type == enumTypeId()) {
        r.value = 0;
        r.attributes.insert(QStringLiteral("enumNames"), QStringList());
    } else if (r.type != groupTypeId()) {
        // Starts with the type's default, such as false or 0, rather than an invalid variant.
        r.value = QVariant(QMetaType(r.type));
    }
    m_records.insert(property, r);
}

void QtVariantPropertyManager::uninitializeProperty(QtProperty* property)
{
    m_records.remove(property);
}

QVariant QtVariantPropertyManager::value(const QtProperty* property) const
{
    return m_records.value(property).value;
}

int QtVariantPropertyManager::propertyType(const QtProperty* property) const
{
    return m_records.value(property).type;
}

QVariant QtVariantPropertyManager::attributeValue(const QtProperty* property, const QString& attribute) const
{
    return m_records.value(property).attributes.value(attribute);
}

QString QtVariantPropertyManager::valueText(const QtProperty* property) const
{
    auto it = m_records.constFind(property);
    if (it == m_records.constEnd())
        return QString();
    if (it->type == enumTypeId()) {
        const QStringList names = it->attributes.value(QStringLiteral("enumNames")).toStringList();
        const int i = it->value.toInt();
        // An index can lie outside the names, since setValue() takes any non-negative one while
        // the list is empty.
        return i >= 0 && i < names.size() ? names.at(i) : QString();
    }
    if (it->type == QMetaType::QColor)
        return it->value.value<QColor>().name(QColor::HexArgb);
    if (it->type == QMetaType::QFont)
        return it->value.value<QFont>().family();
    if (it->type == QMetaType::Bool)
        return it->value.toBool() ? tr("True") : tr("False");
    return it->value.toString();
}

void QtVariantPropertyManager::setValue(QtProperty* property, const QVariant& value)
{
    auto it = m_records.find(property);
    if (it == m_records.end() || it->type == groupTypeId())
        return;
    const int storedType = it->type == enumTypeId() ? int(QMetaType::Int) : it->type;
    QVariant converted = value;
    if (!converted.convert(QMetaType(storedType)))
        return;
    if (it->type == enumTypeId()) {
        const int count = int(it->attributes.value(QStringLiteral("enumNames")).toStringList().size());
        const int i = converted.toInt();
        // With three names 0 to 2 pass and 3 is ignored.
        if (i < 0 || (count > 0 && i >= count))
            return;
    }
    if (converted == it->value)
        return;
    // Stored before the signals, so a slot that calls value() reads the new one. The iterator is
    // not used after them, as a slot may alter the hash.
    it->value = converted;
    emit propertyChanged(property);
    emit valueChanged(property, converted);
}

void QtVariantPropertyManager::setAttribute(QtProperty* property, const QString& attribute, const QVariant& value)
{
    auto it = m_records.find(property);
    // A missing attribute compares as an invalid variant, so setting one to that changes nothing.
    if (it == m_records.end() || it->attributes.value(attribute) == value)
        return;
    it->attributes.insert(attribute, value);
    emit attributeChanged(property, attribute, value);
}

#include "moc_QtVariantPropertyManager.cpp"
