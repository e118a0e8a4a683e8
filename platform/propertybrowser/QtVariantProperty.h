#pragma once
#include "QtProperty.h"

#include <QVariant>

class QtVariantPropertyManager;

// A property made by the variant manager: its value and attributes are
// QVariants of the property's type.
class QtVariantProperty : public QtProperty
{
public:
    ~QtVariantProperty() override;

    QVariant value() const;
    void setValue(const QVariant& value);
    QVariant attributeValue(const QString& attribute) const;
    void setAttribute(const QString& attribute, const QVariant& value);
    int propertyType() const;

private:
    friend class QtVariantPropertyManager;
    explicit QtVariantProperty(QtVariantPropertyManager* manager);
    QtVariantPropertyManager* m_variantManager;
};
