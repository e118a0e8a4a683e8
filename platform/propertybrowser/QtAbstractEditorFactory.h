#pragma once
#include "QtAbstractEditorFactoryBase.h"
#include "QtProperty.h"

#include <QList>
#include <QPointer>

// A factory for the properties of one kind of manager: it keeps the managers
// it serves and hands each editor request to the typed createEditor.
template <class PropertyManager>
class QtAbstractEditorFactory : public QtAbstractEditorFactoryBase
{
public:
    explicit QtAbstractEditorFactory(QObject* parent = nullptr) : QtAbstractEditorFactoryBase(parent) {}

    QWidget* createEditor(QtProperty* property, QWidget* parent) override
    {
        for (PropertyManager* manager : std::as_const(m_managers)) {
            if (manager && manager == property->propertyManager())
                return createEditor(manager, property, parent);
        }
        return nullptr;
    }
    bool servesManager(const QtAbstractPropertyManager* manager) const override
    {
        for (PropertyManager* m : m_managers) {
            if (m && static_cast<const QtAbstractPropertyManager*>(m) == manager)
                return true;
        }
        return false;
    }
    void addPropertyManager(QtAbstractPropertyManager* manager) override
    {
        auto* typed = qobject_cast<PropertyManager*>(manager);
        if (!typed || servesManager(manager))
            return;
        m_managers.append(typed);
        connectPropertyManager(typed);
    }
    // The served manager that holds the property, or null.
    PropertyManager* propertyManager(QtProperty* property) const
    {
        for (PropertyManager* m : m_managers) {
            if (m && m == property->propertyManager())
                return m;
        }
        return nullptr;
    }

protected:
    virtual void connectPropertyManager(PropertyManager* manager) = 0;
    virtual QWidget* createEditor(PropertyManager* manager, QtProperty* property, QWidget* parent) = 0;

private:
    QList<QPointer<PropertyManager>> m_managers;
};
