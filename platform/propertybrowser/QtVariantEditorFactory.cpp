/*
 * Makes editing widgets for variant properties and keeps them in step with the manager's values.
 * createEditor picks a widget by the property's type, or leaves the work to a sub-factory set for
 * that type. An edit goes from the widget to the manager's setValue, and the manager's
 * valueChanged comes back to slotValueChanged, which updates the tracked editors of that property.
 * When an editor is destroyed it drops out of both tracking maps.
 */
#include "QtVariantEditorFactory.h"

#include "QtColorPicker.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QFontComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <climits>

QtVariantEditorFactory::QtVariantEditorFactory(QObject* parent)
    : QtAbstractEditorFactory<QtVariantPropertyManager>(parent)
{
}

QtVariantEditorFactory::~QtVariantEditorFactory() = default;

// Managers already connected are handed to the sub-factory here, later ones in
// connectPropertyManager, so the two may be set up in either order. A null factory brings back the
// built-in editor for the type.
void QtVariantEditorFactory::setSubFactory(int propertyType, QtAbstractEditorFactoryBase* factory)
{
    m_subFactories.insert(propertyType, factory);
    if (!factory)
        return;
    for (QtVariantPropertyManager* m : std::as_const(m_connected)) {
        if (m)
            factory->addPropertyManager(m);
    }
}

void QtVariantEditorFactory::connectPropertyManager(QtVariantPropertyManager* manager)
{
    m_connected.append(manager);
    connect(manager, &QtVariantPropertyManager::valueChanged, this, &QtVariantEditorFactory::slotValueChanged);
    for (const auto& sub : std::as_const(m_subFactories)) {
        if (sub)
            sub->addPropertyManager(manager);
    }
}

// Keeps the link both ways: from property to editors for value updates, and from editor to
// property for clean-up, when just the editor's address is known. One property may have several
// editors.
void QtVariantEditorFactory::track(QtProperty* property, QWidget* editor)
{
    m_editors[property].append(editor);
    m_editorProperty.insert(editor, property);
    connect(editor, &QObject::destroyed, this, &QtVariantEditorFactory::slotEditorDestroyed);
}

QWidget* QtVariantEditorFactory::createEditor(QtVariantPropertyManager* manager, QtProperty* property, QWidget* parent)
{
    const int type = manager->propertyType(property);
    // Editors from a sub-factory are not tracked here, so keeping them up to date is left to that
    // factory.
    if (QtAbstractEditorFactoryBase* sub = m_subFactories.value(type))
        return sub->createEditor(property, parent);
    // In the branches below the value is put in before the signal is connected, so filling the
    // editor does not write back to the manager. The manager is the context of each connection,
    // which ends when the manager is destroyed. A type without a branch gives null, and the
    // property browser then shows a label.
    const QVariant value = manager->value(property);
    QWidget* editor = nullptr;
    if (type == QMetaType::Bool) {
        auto* box = new QCheckBox(parent);
        box->setChecked(value.toBool());
        connect(box, &QCheckBox::toggled, manager, [manager, property](bool on) { manager->setValue(property, on); });
        editor = box;
    } else if (type == QMetaType::Int) {
        auto* box = new QSpinBox(parent);
        // QSpinBox ranges from 0 to 99 by default and would clamp a value such as 250 to 99.
        box->setRange(INT_MIN, INT_MAX);
        box->setValue(value.toInt());
        connect(box, &QSpinBox::valueChanged, manager, [manager, property](int v) { manager->setValue(property, v); });
        editor = box;
    } else if (type == QMetaType::QString) {
        auto* edit = new QLineEdit(parent);
        edit->setText(value.toString());
        // textEdited reports the user's typing but not setText, unlike textChanged.
        connect(edit, &QLineEdit::textEdited, manager,
                [manager, property](const QString& t) { manager->setValue(property, t); });
        editor = edit;
    } else if (type == QtVariantPropertyManager::enumTypeId()) {
        auto* box = new QComboBox(parent);
        // The names go in before the index is set, since a combo box cannot select an entry it
        // does not have yet.
        box->addItems(manager->attributeValue(property, QStringLiteral("enumNames")).toStringList());
        box->setCurrentIndex(value.toInt());
        connect(box, &QComboBox::currentIndexChanged, manager,
                [manager, property](int i) { manager->setValue(property, i); });
        editor = box;
    } else if (type == QMetaType::QFont) {
        auto* box = new QFontComboBox(parent);
        box->setCurrentFont(value.value<QFont>());
        connect(box, &QFontComboBox::currentFontChanged, manager,
                [manager, property](const QFont& f) { manager->setValue(property, f); });
        editor = box;
    } else if (type == QMetaType::QColor) {
        auto* picker = new QtColorPicker(parent);
        picker->setStandardColors();
        picker->setCurrentColor(value.value<QColor>());
        connect(picker, &QtColorPicker::colorChanged, manager,
                [manager, property](const QColor& c) { manager->setValue(property, c); });
        editor = picker;
    }
    if (editor)
        track(property, editor);
    return editor;
}

void QtVariantEditorFactory::slotValueChanged(QtProperty* property, const QVariant& value)
{
    for (QWidget* editor : m_editors.value(property)) {
        // Without the block, setting the value would make the editor signal a change and call
        // setValue on the manager again.
        const QSignalBlocker block(editor);
        // QFontComboBox is itself a QComboBox, so it must be tested first; otherwise a font would
        // be read as an index.
        if (auto* box = qobject_cast<QCheckBox*>(editor))
            box->setChecked(value.toBool());
        else if (auto* spin = qobject_cast<QSpinBox*>(editor))
            spin->setValue(value.toInt());
        else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            // setText moves the cursor to the end. Skipping equal text keeps the cursor in place
            // when the change came from the user typing in the middle of this same field.
            if (edit->text() != value.toString())
                edit->setText(value.toString());
        } else if (auto* font = qobject_cast<QFontComboBox*>(editor))
            font->setCurrentFont(value.value<QFont>());
        else if (auto* combo = qobject_cast<QComboBox*>(editor))
            combo->setCurrentIndex(value.toInt());
        else if (auto* picker = qobject_cast<QtColorPicker*>(editor))
            picker->setCurrentColor(value.value<QColor>());
    }
}

// The widget part of the editor is already gone when destroyed is emitted, so the pointer serves
// just as a key and is not used to reach the widget.
void QtVariantEditorFactory::slotEditorDestroyed(QObject* editor)
{
    QtProperty* property = m_editorProperty.take(editor);
    if (!property)
        return;
    auto it = m_editors.find(property);
    if (it == m_editors.end())
        return;
    it->removeAll(static_cast<QWidget*>(editor));
    // Dropping the empty list keeps the map from holding on to properties that have no editor
    // left.
    if (it->isEmpty())
        m_editors.erase(it);
}

#include "moc_QtVariantEditorFactory.cpp"
