/*
 * Keeps the list of top-level properties, the factory chosen for each manager and the editors now
 * on show. A change to the properties or factories ends in structureChanged, which forgets the
 * editors and has the subclass lay everything out again through rebuild. During that, rebuild
 * calls makeEditor for the properties it shows, which fills the editor map anew.
 */
#include "QtAbstractPropertyBrowser.h"

#include "QtAbstractEditorFactoryBase.h"
#include "QtAbstractPropertyManager.h"
#include "QtProperty.h"

#include <QLabel>

QtAbstractPropertyBrowser::QtAbstractPropertyBrowser(QWidget* parent)
    : QWidget(parent)
{
}

QtAbstractPropertyBrowser::~QtAbstractPropertyBrowser() = default;

// A null factory is stored too, and the manager's properties then show as labels. The factory must
// know the manager before the rebuild below, since it makes editors just for managers it serves.
void QtAbstractPropertyBrowser::setFactoryForManager(QtAbstractPropertyManager* manager,
                                                     QtAbstractEditorFactoryBase* factory)
{
    if (!manager)
        return;
    m_factories.insert(manager, factory);
    if (factory)
        factory->addPropertyManager(manager);
    listen(manager);
    structureChanged();
}

QtAbstractEditorFactoryBase* QtAbstractPropertyBrowser::factoryForManager(const QtAbstractPropertyManager* manager) const
{
    return m_factories.value(manager);
}

// Connects to a manager once. A second connection would rebuild the browser twice for one
// insertion.
void QtAbstractPropertyBrowser::listen(QtAbstractPropertyManager* manager)
{
    if (!manager || m_listened.contains(manager))
        return;
    m_listened.append(manager);
    connect(manager, &QtAbstractPropertyManager::propertyInserted, this, &QtAbstractPropertyBrowser::structureChanged);
    connect(manager, &QtAbstractPropertyManager::propertyRemoved, this, &QtAbstractPropertyBrowser::structureChanged);
}

void QtAbstractPropertyBrowser::addProperty(QtProperty* property)
{
    if (!property || m_top.contains(property))
        return;
    m_top.append(property);
    listen(property->propertyManager());
    structureChanged();
}

void QtAbstractPropertyBrowser::removeProperty(QtProperty* property)
{
    if (m_top.removeAll(property))
        structureChanged();
}

void QtAbstractPropertyBrowser::clear()
{
    m_top.clear();
    structureChanged();
}

QWidget* QtAbstractPropertyBrowser::editorFor(const QtProperty* property) const
{
    return m_editors.value(property);
}

// Listening here takes in the managers of sub-properties, which may differ from the top-level
// property's manager. When there is no factory or it returns null, a label stands in; it is not
// remembered, so editorFor gives null for it.
QWidget* QtAbstractPropertyBrowser::makeEditor(QtProperty* property, QWidget* parent)
{
    listen(property->propertyManager());
    QWidget* editor = nullptr;
    if (QtAbstractEditorFactoryBase* factory = m_factories.value(property->propertyManager()))
        editor = factory->createEditor(property, parent);
    if (editor)
        m_editors.insert(property, editor);
    else
        editor = new QLabel(property->valueText(), parent);
    return editor;
}

void QtAbstractPropertyBrowser::structureChanged()
{
    m_editors.clear();
    rebuild();
}

#include "moc_QtAbstractPropertyBrowser.cpp"
