/*
 * Declares a property manager in the style of the Qt property browser: the manager, not the
 * property, holds the data, and callers pass the property to read or change it. Each setting has
 * its own getter, slot and change signal, so an editor can follow one setting without rereading
 * the rest.
 */
#pragma once
#include "QtAbstractPropertyManager.h"
#include "WFileBrowserLineEdit.h"

#include <QHash>
#include <QString>

// Properties that hold a file path with the settings of the file dialog
// that chooses it (filter, start folder, title, open or save).
class FilePathManager : public QtAbstractPropertyManager
{
    Q_OBJECT
public:
    explicit FilePathManager(QObject* parent = nullptr);
    ~FilePathManager() override;

    QString value(const QtProperty* property) const;
    QString filter(const QtProperty* property) const;
    QString startDirectory(const QtProperty* property) const;
    QString fileDialogTitle(const QtProperty* property) const;
    bool isSaveMode(const QtProperty* property) const;
    WFileBrowserLineEdit::LineEditDisplayMode displayMode(const QtProperty* property) const;
    // The text a property browser shows for the property, built from the path alone.
    QString valueText(const QtProperty* property) const override;

public slots:
    // Each ignores a property of another manager and an unchanged value.
    void setValue(QtProperty* property, const QString& val);
    void setFilter(QtProperty* property, const QString& fil);
    void setStartDirectory(QtProperty* property, const QString& dir);
    void setFileDialogTitle(QtProperty* property, const QString& tit);
    void setSaveMode(QtProperty* property, bool mode);
    void setDisplayMode(QtProperty* property, WFileBrowserLineEdit::LineEditDisplayMode mode);

signals:
    // Emitted after propertyChanged when the path changes; the other settings emit just their own
    // signal.
    void valueChanged(QtProperty* property, const QString& val);
    void filterChanged(QtProperty* property, const QString& fil);
    void startDirectoryChanged(QtProperty* property, const QString& dir);
    void fileDialogTitleChanged(QtProperty* property, const QString& tit);
    void fileDialogModeChanged(QtProperty* property, bool mode);
    void displayModeChanged(QtProperty* property, WFileBrowserLineEdit::LineEditDisplayMode mode);

protected:
    void initializeProperty(QtProperty* property) override;
    void uninitializeProperty(QtProperty* property) override;

private:
    // One property's entry. A default one is also what the getters answer for an unknown property:
    // empty strings, open mode and an empty title, because the "Choose a file" title is set in
    // initializeProperty.
    struct Data {
        QString value;
        QString filter;
        QString startDirectory;
        QString title;
        WFileBrowserLineEdit::LineEditDisplayMode displayMode = WFileBrowserLineEdit::RelativeIfInStartDirectory;
        bool saveMode = false;
    };
    // The pointers serve as keys and are not owned through this hash.
    QHash<const QtProperty*, Data> m_values;
};
