/*
 * Makes path editors for properties and keeps editor and property in step. createEditor() fills an
 * editor from the manager and enters it in two tables: property to editors, used to pass manager
 * changes on, and editor to property, used to find where a user's choice belongs.
 * slotEditorDestroyed() removes an editor from both, so the tables must be filled and cleared
 * together.
 */
#include "WFileBrowserLineEditFactory.h"

#include "WIconProvider.h"
#include "WServiceRegistry.h"

WFileBrowserLineEditFactory::WFileBrowserLineEditFactory(QObject* parent)
    : QtAbstractEditorFactory<FilePathManager>(parent)
{
}

WFileBrowserLineEditFactory::~WFileBrowserLineEditFactory()
{
    // The editors still open go with the factory.
    const QList<QObject*> open = m_editorToProperty.keys();
    m_editorToProperty.clear();
    m_editors.clear();
    qDeleteAll(open);
}

void WFileBrowserLineEditFactory::connectPropertyManager(FilePathManager* manager)
{
    connect(manager, &FilePathManager::valueChanged, this, &WFileBrowserLineEditFactory::slotPropertyChanged);
    connect(manager, &FilePathManager::filterChanged, this, &WFileBrowserLineEditFactory::slotFilterChanged);
    connect(manager, &FilePathManager::startDirectoryChanged, this,
            &WFileBrowserLineEditFactory::slotStartDirectoryChanged);
    connect(manager, &FilePathManager::fileDialogTitleChanged, this,
            &WFileBrowserLineEditFactory::slotFileDialogTitleChanged);
    connect(manager, &FilePathManager::fileDialogModeChanged, this,
            &WFileBrowserLineEditFactory::slotFileDialogModeChanged);
    connect(manager, &FilePathManager::displayModeChanged, this, &WFileBrowserLineEditFactory::slotDisplayModeChanged);
}

QWidget* WFileBrowserLineEditFactory::createEditor(FilePathManager* manager, QtProperty* property, QWidget* parent)
{
    auto* editor = new WFileBrowserLineEdit(parent);
    {
        // setFilePath() emits valueChanged(), but this value comes from the manager and is no news
        // to it.
        const QSignalBlocker block(editor);
        editor->setFilePath(manager->value(property));
    }
    editor->setFileFilter(manager->filter(property));
    editor->setStartDirectory(manager->startDirectory(property));
    editor->setFileDialogTitle(manager->fileDialogTitle(property));
    editor->setSaveMode(manager->isSaveMode(property));
    editor->setLineEditDisplayMode(manager->displayMode(property));
    // The path was set before the start folder and the save mode, so the text is built once more
    // with both in place.
    editor->updateTextField();
    // The icon is optional: with no provider registered the editor is made all the same.
    if (auto* icons = WServiceRegistry::get<WIconProvider>())
        editor->setBrowseIcon(icons->icon(QStringLiteral("open")));
    m_editors[property].append(editor);
    m_editorToProperty.insert(editor, property);
    // Only now: making the editor writes nothing back to the property.
    connect(editor, &WFileBrowserLineEdit::valueChanged, this, &WFileBrowserLineEditFactory::slotSetValue);
    connect(editor, &QObject::destroyed, this, &WFileBrowserLineEditFactory::slotEditorDestroyed);
    return editor;
}

void WFileBrowserLineEditFactory::slotPropertyChanged(QtProperty* property, const QString& value)
{
    // value() returns a copy of the list, empty for a property with no open editor. Each
    // setFilePath() emits valueChanged(), so the value also travels back through slotSetValue().
    for (WFileBrowserLineEdit* e : m_editors.value(property))
        e->setFilePath(value);
}

void WFileBrowserLineEditFactory::slotFilterChanged(QtProperty* property, const QString& filter)
{
    for (WFileBrowserLineEdit* e : m_editors.value(property))
        e->setFileFilter(filter);
}

void WFileBrowserLineEditFactory::slotStartDirectoryChanged(QtProperty* property, const QString& dir)
{
    for (WFileBrowserLineEdit* e : m_editors.value(property))
        e->setStartDirectory(dir);
}

void WFileBrowserLineEditFactory::slotFileDialogTitleChanged(QtProperty* property, const QString& title)
{
    for (WFileBrowserLineEdit* e : m_editors.value(property))
        e->setFileDialogTitle(title);
}

void WFileBrowserLineEditFactory::slotFileDialogModeChanged(QtProperty* property, bool mode)
{
    for (WFileBrowserLineEdit* e : m_editors.value(property))
        e->setSaveMode(mode);
}

void WFileBrowserLineEditFactory::slotDisplayModeChanged(QtProperty* property,
                                                         WFileBrowserLineEdit::LineEditDisplayMode mode)
{
    for (WFileBrowserLineEdit* e : m_editors.value(property))
        e->setLineEditDisplayMode(mode);
}

void WFileBrowserLineEditFactory::slotSetValue(const QString& value)
{
    // sender() is the editor that emitted, so this works only as a slot; an editor not in the
    // table is ignored.
    QtProperty* property = m_editorToProperty.value(sender());
    if (!property)
        return;
    if (FilePathManager* manager = propertyManager(property))
        manager->setValue(property, value);
}

void WFileBrowserLineEditFactory::slotEditorDestroyed(QObject* object)
{
    QtProperty* property = m_editorToProperty.take(object);
    if (!property)
        return;
    auto it = m_editors.find(property);
    if (it == m_editors.end())
        return;
    // At destroyed() only the QObject part of the editor is left, so the pointer is compared and
    // not used; qobject_cast would give null here.
    it->removeAll(static_cast<WFileBrowserLineEdit*>(object));
    // No entry stays behind for a property without editors.
    if (it->isEmpty())
        m_editors.erase(it);
}

#include "moc_WFileBrowserLineEditFactory.cpp"
