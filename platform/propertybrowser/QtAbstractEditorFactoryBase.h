#pragma once
#include <QObject>

class QWidget;
class QtAbstractPropertyManager;
class QtProperty;

// Makes the editing widgets of the properties of the managers it serves.
class QtAbstractEditorFactoryBase : public QObject
{
    Q_OBJECT
public:
    explicit QtAbstractEditorFactoryBase(QObject* parent = nullptr);
    ~QtAbstractEditorFactoryBase() override;

    // An editor for the property under the parent widget, or null when this
    // factory has none for it.
    virtual QWidget* createEditor(QtProperty* property, QWidget* parent) = 0;
    // Whether the factory edits the properties of that manager.
    virtual bool servesManager(const QtAbstractPropertyManager* manager) const = 0;
    // Starts serving the manager (once).
    virtual void addPropertyManager(QtAbstractPropertyManager* manager) = 0;
};
