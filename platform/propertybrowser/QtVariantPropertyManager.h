#pragma once
#include "QtAbstractPropertyManager.h"

#include <QHash>
#include <QMap>
#include <QVariant>

class QtVariantProperty;

// Makes properties of the value types the cell actions edit: bool, int,
// string, colour, font, an enumeration (an int with the attribute
// "enumNames") and groups (no value, only sub-properties).
class QtVariantPropertyManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit QtVariantPropertyManager(QObject* parent = nullptr);
    ~QtVariantPropertyManager() override;

    static int enumTypeId();
    static int groupTypeId();
    // The types this manager can make.
    bool isPropertyTypeSupported(int propertyType) const;

    // A new property of the type, or null for a type not supported.
    QtVariantProperty* addProperty(int propertyType, const QString& name = QString());
    // The variant property behind a property of this manager, or null.
    QtVariantProperty* variantProperty(const QtProperty* property) const;

    QVariant value(const QtProperty* property) const;
    int propertyType(const QtProperty* property) const;
    QVariant attributeValue(const QtProperty* property, const QString& attribute) const;
    QString valueText(const QtProperty* property) const override;

public slots:
    // Converts the value to the property's type; a value that does not
    // convert, or an unchanged one, is ignored.
    void setValue(QtProperty* property, const QVariant& value);
    void setAttribute(QtProperty* property, const QString& attribute, const QVariant& value);

signals:
    void valueChanged(QtProperty* property, const QVariant& value);
    void attributeChanged(QtProperty* property, const QString& attribute, const QVariant& value);

protected:
    QtProperty* createProperty() override;
    void initializeProperty(QtProperty* property) override;
    void uninitializeProperty(QtProperty* property) override;

private:
    struct Record {
        int type = 0;
        QVariant value;
        QMap<QString, QVariant> attributes;
    };
    QHash<const QtProperty*, Record> m_records;
    int m_pendingType = 0;
};
