/*
 * Keeps the colour pickers and the property manager in step in both directions. createEditor
 * enters each picker in two maps: a change in the manager reaches the pickers through m_editors,
 * and a picked colour reaches the manager through m_editorToProperty. The two maps must change
 * together, which slotEditorDestroyed sees to when a picker goes.
 */
#include "WColorPickerFactory.h"

#include "QtColorPicker.h"

#include <QSignalBlocker>

WColorPickerFactory::WColorPickerFactory(QObject* parent)
    : QtAbstractEditorFactory<QtVariantPropertyManager>(parent)
{
}

WColorPickerFactory::~WColorPickerFactory() = default;

void WColorPickerFactory::connectPropertyManager(QtVariantPropertyManager* manager)
{
    connect(manager, &QtVariantPropertyManager::valueChanged, this, &WColorPickerFactory::slotPropertyChanged);
}

QWidget* WColorPickerFactory::createEditor(QtVariantPropertyManager* manager, QtProperty* property, QWidget* parent)
{
    if (manager->propertyType(property) != QMetaType::QColor)
        return nullptr;
    auto* picker = new QtColorPicker(parent, -1, true);
    picker->setStandardColors();
    picker->setColorDialogEnabled(true);
    {
        const QSignalBlocker block(picker);
        picker->setCurrentColor(manager->value(property).value<QColor>());
    }
    picker->setDisabledAppearance(1);
    picker->update();
    m_editors[property].append(picker);
    m_editorToProperty.insert(picker, property);
    connect(picker, &QtColorPicker::colorChanged, this, &WColorPickerFactory::slotSetValue);
    connect(picker, &QObject::destroyed, this, &WColorPickerFactory::slotEditorDestroyed);
    return picker;
}

void WColorPickerFactory::slotPropertyChanged(QtProperty* property, const QVariant& value)
{
    const QColor color = value.value<QColor>();
    for (QtColorPicker* picker : m_editors.value(property)) {
        // The picker that caused the change already shows this colour and is skipped. The others
        // are set with signals blocked, so they do not send colorChanged back into slotSetValue.
        if (picker->currentColor() != color) {
            const QSignalBlocker block(picker);
            picker->setCurrentColor(color);
        }
    }
}

void WColorPickerFactory::slotSetValue(const QColor& color)
{
    QtProperty* property = m_editorToProperty.value(sender());
    if (!property)
        return;
    if (QtVariantPropertyManager* manager = propertyManager(property))
        manager->setValue(property, color);
}

void WColorPickerFactory::slotEditorDestroyed(QObject* object)
{
    // destroyed comes from the QObject destructor, when the picker part is already gone, so the
    // pointer serves only as a key and for comparison.
    QtProperty* property = m_editorToProperty.take(object);
    if (!property)
        return;
    auto it = m_editors.find(property);
    if (it == m_editors.end())
        return;
    it->removeAll(static_cast<QtColorPicker*>(object));
    if (it->isEmpty())
        m_editors.erase(it);
}

#include "moc_WColorPickerFactory.cpp"
