/*
 * Creates properties, owns them and deletes them, while subclasses keep the values through the
 * initialize and uninitialize hooks.
 */
#include "QtAbstractPropertyManager.h"

#include "QtProperty.h"

QtAbstractPropertyManager::QtAbstractPropertyManager(QObject* parent)
    : QObject(parent)
{
}

// The subclass part is already destroyed here, so clear reaches this class's empty
// uninitializeProperty, not the subclass's override.
QtAbstractPropertyManager::~QtAbstractPropertyManager()
{
    clear();
}

QtProperty* QtAbstractPropertyManager::createProperty()
{
    return new QtProperty(this);
}

QtProperty* QtAbstractPropertyManager::makeProperty()
{
    return new QtProperty(this);
}

// The property is named and listed before initializeProperty runs, so the hook can rely on its
// name and on holds.
QtProperty* QtAbstractPropertyManager::addProperty(const QString& name)
{
    QtProperty* property = createProperty();
    if (!property)
        return nullptr;
    property->setPropertyName(name);
    m_properties.append(property);
    initializeProperty(property);
    return property;
}

bool QtAbstractPropertyManager::holds(const QtProperty* property) const
{
    return property && m_properties.contains(const_cast<QtProperty*>(property));
}

// Empties the list first, so holds is already false in the hooks. Each hook runs before any
// property is deleted and may still read them all.
void QtAbstractPropertyManager::clear()
{
    const QList<QtProperty*> all = m_properties;
    m_properties.clear();
    for (QtProperty* p : all)
        uninitializeProperty(p);
    qDeleteAll(all);
}

QString QtAbstractPropertyManager::valueText(const QtProperty*) const
{
    return QString();
}

#include "moc_QtAbstractPropertyManager.cpp"
