#pragma once
#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

class QtAbstractEditorFactoryBase;
class QtAbstractPropertyManager;
class QtProperty;

// Shows top-level properties with their sub-properties and an editor for
// each property whose manager has a factory set on the browser (the others
// show their value as text). Properties added below a shown property later
// appear at once.
class QtAbstractPropertyBrowser : public QWidget
{
    Q_OBJECT
public:
    explicit QtAbstractPropertyBrowser(QWidget* parent = nullptr);
    ~QtAbstractPropertyBrowser() override;

    void setFactoryForManager(QtAbstractPropertyManager* manager, QtAbstractEditorFactoryBase* factory);
    QtAbstractEditorFactoryBase* factoryForManager(const QtAbstractPropertyManager* manager) const;

    void addProperty(QtProperty* property);
    void removeProperty(QtProperty* property);
    QList<QtProperty*> properties() const { return m_top; }
    void clear();

    // The editor that shows the property now, or null (no factory, or not
    // shown).
    QWidget* editorFor(const QtProperty* property) const;

protected:
    // Lays out the shown properties anew; the subclasses choose the look.
    virtual void rebuild() = 0;
    // The editor of one property (made by its manager's factory) or a label
    // with its value; remembered for editorFor.
    QWidget* makeEditor(QtProperty* property, QWidget* parent);
    void forgetEditors() { m_editors.clear(); }

private slots:
    void structureChanged();

private:
    void listen(QtAbstractPropertyManager* manager);
    QList<QtProperty*> m_top;
    QHash<const QtAbstractPropertyManager*, QPointer<QtAbstractEditorFactoryBase>> m_factories;
    QList<QPointer<QtAbstractPropertyManager>> m_listened;
    QHash<const QtProperty*, QPointer<QWidget>> m_editors;
};
