#pragma once
#include <QList>
#include <QObject>
#include <QString>

class QtProperty;

// Makes properties and keeps their values. Subclasses hold one record per
// property, made in initializeProperty and dropped in uninitializeProperty.
class QtAbstractPropertyManager : public QObject
{
    Q_OBJECT
public:
    explicit QtAbstractPropertyManager(QObject* parent = nullptr);
    ~QtAbstractPropertyManager() override;

    // A new property of this manager with that name, owned by the manager.
    QtProperty* addProperty(const QString& name = QString());
    QList<QtProperty*> properties() const { return m_properties; }
    bool holds(const QtProperty* property) const;
    void clear();

    virtual QString valueText(const QtProperty* property) const;

    // Called by a property when a property is hung below it or taken away.
    void announceInsertion(QtProperty* property, QtProperty* parent) { emit propertyInserted(property, parent); }
    void announceRemoval(QtProperty* property, QtProperty* parent) { emit propertyRemoved(property, parent); }

signals:
    void propertyInserted(QtProperty* property, QtProperty* parent);
    void propertyRemoved(QtProperty* property, QtProperty* parent);
    // Any change of a property's value.
    void propertyChanged(QtProperty* property);

protected:
    virtual QtProperty* createProperty();
    virtual void initializeProperty(QtProperty* property) = 0;
    virtual void uninitializeProperty(QtProperty*) {}
    QtProperty* makeProperty();

private:
    QList<QtProperty*> m_properties;
};
