/*
 * Keeps a file path and its dialog settings for each property in one hash keyed by the property
 * pointer. The base class calls initializeProperty and uninitializeProperty to add and drop
 * entries, so a property is known here between those two calls. Getters read the hash and fall
 * back to a default entry for an unknown property. Setters look up the entry, leave early if it is
 * missing or unchanged, store the new value and then signal.
 */
#include "FilePathManager.h"

#include <QDir>

FilePathManager::FilePathManager(QObject* parent)
    : QtAbstractPropertyManager(parent)
{
}

FilePathManager::~FilePathManager()
{
    // Must run here: clear() reaches the override of uninitializeProperty, which the base
    // destructor no longer could, and it needs m_values alive.
    clear();
}

void FilePathManager::initializeProperty(QtProperty* property)
{
    Data d;
    d.title = tr("Choose a file");
    m_values.insert(property, d);
}

void FilePathManager::uninitializeProperty(QtProperty* property)
{
    m_values.remove(property);
}

QString FilePathManager::value(const QtProperty* property) const { return m_values.value(property).value; }
QString FilePathManager::filter(const QtProperty* property) const { return m_values.value(property).filter; }
QString FilePathManager::startDirectory(const QtProperty* property) const
{
    return m_values.value(property).startDirectory;
}
QString FilePathManager::fileDialogTitle(const QtProperty* property) const { return m_values.value(property).title; }
bool FilePathManager::isSaveMode(const QtProperty* property) const { return m_values.value(property).saveMode; }

WFileBrowserLineEdit::LineEditDisplayMode FilePathManager::displayMode(const QtProperty* property) const
{
    return m_values.value(property).displayMode;
}

QString FilePathManager::valueText(const QtProperty* property) const
{
    // Converts for display alone; on Windows a stored "C:/a/b.txt" shows as "C:\a\b.txt", while
    // value() still returns the stored form.
    return QDir::toNativeSeparators(value(property));
}

void FilePathManager::setValue(QtProperty* property, const QString& val)
{
    auto it = m_values.find(property);
    if (it == m_values.end() || it->value == val)
        return;
    // Stored before the signals, so a slot that calls value() sees the new path, and one that sets
    // the same path again ends at the check above.
    it->value = val;
    emit propertyChanged(property);
    emit valueChanged(property, val);
}

void FilePathManager::setFilter(QtProperty* property, const QString& fil)
{
    auto it = m_values.find(property);
    if (it == m_values.end() || it->filter == fil)
        return;
    it->filter = fil;
    // No propertyChanged here, since the text from valueText depends on the path and not on the
    // filter.
    emit filterChanged(property, fil);
}

void FilePathManager::setStartDirectory(QtProperty* property, const QString& dir)
{
    auto it = m_values.find(property);
    if (it == m_values.end() || it->startDirectory == dir)
        return;
    it->startDirectory = dir;
    emit startDirectoryChanged(property, dir);
}

void FilePathManager::setFileDialogTitle(QtProperty* property, const QString& tit)
{
    auto it = m_values.find(property);
    if (it == m_values.end() || it->title == tit)
        return;
    it->title = tit;
    emit fileDialogTitleChanged(property, tit);
}

void FilePathManager::setSaveMode(QtProperty* property, bool mode)
{
    auto it = m_values.find(property);
    if (it == m_values.end() || it->saveMode == mode)
        return;
    it->saveMode = mode;
    emit fileDialogModeChanged(property, mode);
}

void FilePathManager::setDisplayMode(QtProperty* property, WFileBrowserLineEdit::LineEditDisplayMode mode)
{
    auto it = m_values.find(property);
    if (it == m_values.end() || it->displayMode == mode)
        return;
    it->displayMode = mode;
    emit displayModeChanged(property, mode);
}

#include "moc_FilePathManager.cpp"
