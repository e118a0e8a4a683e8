#pragma once
#include <QList>
#include <QString>

class QtAbstractPropertyManager;

// One property of a property browser: a name, the manager that made it and
// holds its value, and the properties that hang below it. Properties belong
// to their manager, which deletes them with itself.
class QtProperty
{
public:
    virtual ~QtProperty();

    QtAbstractPropertyManager* propertyManager() const { return m_manager; }
    QString propertyName() const { return m_name; }
    void setPropertyName(const QString& name) { m_name = name; }
    // The value as the manager shows it in text.
    QString valueText() const;

    QList<QtProperty*> subProperties() const { return m_subProperties; }
    QtProperty* parentProperty() const { return m_parent; }
    // Appends a property below this one (once); the browsers that show this
    // property hear of it through this property's manager.
    void addSubProperty(QtProperty* property);
    void removeSubProperty(QtProperty* property);

protected:
    friend class QtAbstractPropertyManager;
    explicit QtProperty(QtAbstractPropertyManager* manager);

private:
    QtAbstractPropertyManager* m_manager;
    QString m_name;
    QList<QtProperty*> m_subProperties;
    QtProperty* m_parent = nullptr;
};
