/*
 * Links properties into a tree and reports changes in it through the manager of the parent
 * property.
 */
#include "QtProperty.h"

#include "QtAbstractPropertyManager.h"

QtProperty::QtProperty(QtAbstractPropertyManager* manager)
    : m_manager(manager)
{
}

// Unhooks itself from children and parent without announcing it, so a manager can delete its
// properties in any order.
QtProperty::~QtProperty()
{
    for (QtProperty* sub : std::as_const(m_subProperties))
        sub->m_parent = nullptr;
    if (m_parent)
        m_parent->m_subProperties.removeAll(this);
}

QString QtProperty::valueText() const
{
    return m_manager ? m_manager->valueText(this) : QString();
}

void QtProperty::addSubProperty(QtProperty* property)
{
    if (!property || property == this || m_subProperties.contains(property))
        return;
    // A property has one parent at most. Moving it announces the removal from the old parent
    // before the insertion here.
    if (property->m_parent)
        property->m_parent->removeSubProperty(property);
    property->m_parent = this;
    m_subProperties.append(property);
    if (m_manager)
        m_manager->announceInsertion(property, this);
}

void QtProperty::removeSubProperty(QtProperty* property)
{
    if (!property || !m_subProperties.removeAll(property))
        return;
    property->m_parent = nullptr;
    if (m_manager)
        m_manager->announceRemoval(property, this);
}
