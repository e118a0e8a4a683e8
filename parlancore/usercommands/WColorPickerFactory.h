#pragma once
#include "QtAbstractEditorFactory.h"
#include "QtVariantPropertyManager.h"

#include <QHash>
#include <QList>

class QtColorPicker;

// Edits colour properties with the colour picker button, which keeps its
// swatch when the browser is disabled (a read-only browser still shows the
// colour).
class WColorPickerFactory : public QtAbstractEditorFactory<QtVariantPropertyManager>
{
    Q_OBJECT
public:
    explicit WColorPickerFactory(QObject* parent = nullptr);
    ~WColorPickerFactory() override;

    QList<QtColorPicker*> editors(QtProperty* property) const { return m_editors.value(property); }

protected:
    void connectPropertyManager(QtVariantPropertyManager* manager) override;
    QWidget* createEditor(QtVariantPropertyManager* manager, QtProperty* property, QWidget* parent) override;

private slots:
    void slotPropertyChanged(QtProperty* property, const QVariant& value);
    void slotSetValue(const QColor& color);
    void slotEditorDestroyed(QObject* object);

private:
    QHash<QtProperty*, QList<QtColorPicker*>> m_editors;
    QHash<QObject*, QtProperty*> m_editorToProperty;
};
