#pragma once
#include "QtAbstractEditorFactory.h"
#include "QtVariantPropertyManager.h"

#include <QHash>
#include <QList>
#include <QPointer>

// Edits variant properties: a check box for bool, a spin box for int, a
// line edit for strings, a combo box for enumerations, a font box for fonts
// and a colour picker for colours. Another factory may take over the
// editors of one type (the cell actions use their own colour editor).
class QtVariantEditorFactory : public QtAbstractEditorFactory<QtVariantPropertyManager>
{
    Q_OBJECT
public:
    explicit QtVariantEditorFactory(QObject* parent = nullptr);
    ~QtVariantEditorFactory() override;

    // The factory that makes the editors of properties of that type; it is
    // given each manager this factory serves. Null gives the type back.
    void setSubFactory(int propertyType, QtAbstractEditorFactoryBase* factory);
    QtAbstractEditorFactoryBase* subFactory(int propertyType) const { return m_subFactories.value(propertyType); }

protected:
    void connectPropertyManager(QtVariantPropertyManager* manager) override;
    QWidget* createEditor(QtVariantPropertyManager* manager, QtProperty* property, QWidget* parent) override;

private slots:
    void slotValueChanged(QtProperty* property, const QVariant& value);
    void slotEditorDestroyed(QObject* editor);

private:
    void track(QtProperty* property, QWidget* editor);
    QHash<int, QPointer<QtAbstractEditorFactoryBase>> m_subFactories;
    QList<QPointer<QtVariantPropertyManager>> m_connected;
    QHash<QtProperty*, QList<QWidget*>> m_editors;
    QHash<QObject*, QtProperty*> m_editorProperty;
};
