/*
 * Forwards each read and write to the manager with this property as the key, so the object holds
 * no value of its own.
 */
#include "QtVariantProperty.h"

#include "QtVariantPropertyManager.h"

// The manager is kept a second time under its full type, because the calls below need its variant
// methods.
QtVariantProperty::QtVariantProperty(QtVariantPropertyManager* manager)
    : QtProperty(manager)
    , m_variantManager(manager)
{
}

QtVariantProperty::~QtVariantProperty() = default;

QVariant QtVariantProperty::value() const
{
    return m_variantManager->value(this);
}

void QtVariantProperty::setValue(const QVariant& value)
{
    m_variantManager->setValue(this, value);
}

QVariant QtVariantProperty::attributeValue(const QString& attribute) const
{
    return m_variantManager->attributeValue(this, attribute);
}

void QtVariantProperty::setAttribute(const QString& attribute, const QVariant& value)
{
    m_variantManager->setAttribute(this, attribute, value);
}

int QtVariantProperty::propertyType() const
{
    return m_variantManager->propertyType(this);
}
