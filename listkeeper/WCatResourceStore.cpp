/*
 * Keeps picture paths in two pairs of parallel lists, black-and-white and colour, so that one row
 * number means the same picture in a path list and in its name list. addFile() and mergeFrom()
 * fill the lists through insertFile(), while sortFiles() reorders the paths and rebuilds the names
 * from them. Additions and sorts go through changed(), which sets the modified flag and raises the
 * revision; setModified() touches only the flag.
 */
#include "WCatResourceStore.h"

#include <algorithm>

WCatResourceStore::WCatResourceStore(QObject* parent) : WAbstractResourceData(parent) {}

bool WCatResourceStore::isBlackWhitePath(const QString& path)
{
    // The slash after the folder name matters: it keeps "/graphics_co/a.wmf" from counting as
    // black-and-white.
    return path.contains(QLatin1String("/graphics/")) || path.contains(QLatin1String("/qualifiers/"));
}

bool WCatResourceStore::isColourPath(const QString& path)
{
    return path.contains(QLatin1String("/graphics_co/")) || path.contains(QLatin1String("/qualifiers_co/"));
}

QString WCatResourceStore::fileNameOfPath(const QString& path)
{
    const int slash = int(path.lastIndexOf(QLatin1Char('/')));
    return slash < 0 ? QString() : path.mid(slash + 1);
}

bool WCatResourceStore::compareFileNames(const QString& a, const QString& b)
{
    const auto key = [](const QString& path) {
        const int slash = int(path.lastIndexOf(QLatin1Char('/')));
        return slash < 0 ? QStringView(path) : QStringView(path).mid(slash + 1);
    };
    return key(a) < key(b);
}

void WCatResourceStore::changed()
{
    m_modified = true;
    ++m_revision;
}

void WCatResourceStore::insertFile(const QString& path, bool classify)
{
    if (!classify) {
        // The multimap takes the path twice, as both lists do; pathMapKeys() still returns it
        // once.
        m_pathMap.insert(path, path);
        m_pathMap.insert(path, path);
        m_bwPaths << path;
        m_bwNames << fileNameOfPath(path);
        m_coPaths << path;
        m_coNames << fileNameOfPath(path);
        changed();
        return;
    }
    const bool blackWhite = isBlackWhitePath(path);
    if (!blackWhite && !isColourPath(path))
        return;
    // A path added a second time keeps one map entry but gets a second row, so mergeFrom() checks
    // the map before adding.
    m_pathMap.replace(path, path);
    (blackWhite ? m_bwPaths : m_coPaths) << path;
    (blackWhite ? m_bwNames : m_coNames) << fileNameOfPath(path);
    changed();
}

void WCatResourceStore::addFile(const QString& path)
{
    insertFile(path, true);
}

void WCatResourceStore::sortPaths(QStringList& paths, QStringList& names)
{
    // Pictures with equal file names in different folders keep their earlier order, because the
    // sort is stable.
    std::stable_sort(paths.begin(), paths.end(), &WCatResourceStore::compareFileNames);
    names.clear();
    for (const QString& path : std::as_const(paths))
        names << fileNameOfPath(path);
}

void WCatResourceStore::sortFiles()
{
    changed();
    sortPaths(m_bwPaths, m_bwNames);
    sortPaths(m_coPaths, m_coNames);
}

void WCatResourceStore::mergeFrom(WCatResourceStore* other)
{
    if (!other || other == this)
        return;
    // Paths are classified again on the way in, so those outside the catalogue folders are left
    // out. New rows stand at the end until sortFiles() runs.
    for (const QString& path : other->pathMapKeys())
        if (!m_pathMap.contains(path))
            addFile(path);
}

QString WCatResourceStore::filePath(int row, bool colour) const
{
    return (colour ? m_coPaths : m_bwPaths).value(row);
}

QString WCatResourceStore::fileName(int row, bool colour) const
{
    return (colour ? m_coNames : m_bwNames).value(row);
}

#include "moc_WCatResourceStore.cpp"
