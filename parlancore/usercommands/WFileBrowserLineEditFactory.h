/*
 * Declares the factory that gives file-path properties their editors. Its slots pass the manager's
 * changes on to the open editors, and slotSetValue() carries a user's choice back to the manager.
 */
#pragma once
#include "FilePathManager.h"
#include "QtAbstractEditorFactory.h"

#include <QHash>
#include <QList>

// Edits file-path properties with a file browser line.
class WFileBrowserLineEditFactory : public QtAbstractEditorFactory<FilePathManager>
{
    Q_OBJECT
public:
    explicit WFileBrowserLineEditFactory(QObject* parent = nullptr);
    ~WFileBrowserLineEditFactory() override;

    QList<WFileBrowserLineEdit*> editors(QtProperty* property) const { return m_editors.value(property); }

protected:
    void connectPropertyManager(FilePathManager* manager) override;
    QWidget* createEditor(FilePathManager* manager, QtProperty* property, QWidget* parent) override;

private slots:
    void slotPropertyChanged(QtProperty* property, const QString& value);
    void slotFilterChanged(QtProperty* property, const QString& filter);
    void slotStartDirectoryChanged(QtProperty* property, const QString& dir);
    void slotFileDialogTitleChanged(QtProperty* property, const QString& title);
    void slotFileDialogModeChanged(QtProperty* property, bool mode);
    void slotDisplayModeChanged(QtProperty* property, WFileBrowserLineEdit::LineEditDisplayMode mode);
    void slotSetValue(const QString& value);
    void slotEditorDestroyed(QObject* object);

private:
    // One property may have several editors open at once.
    QHash<QtProperty*, QList<WFileBrowserLineEdit*>> m_editors;
    // The reverse table; its key is QObject* because sender() and destroyed() give that type, and
    // a dying editor is found by its address.
    QHash<QObject*, QtProperty*> m_editorToProperty;
};
