/*
 * Sorts incoming paths into the two catalogue lists of the base class and a separate set of other
 * pictures. Adding, sorting and merging each run the base step as well, so both sets stay in one
 * store.
 */
#include "WResourceStore.h"

WResourceStore::WResourceStore(QObject* parent) : WCatResourceStore(parent) {}

void WResourceStore::addFile(const QString& path)
{
    if (isBlackWhitePath(path) || isColourPath(path)) {
        WCatResourceStore::addFile(path);
        return;
    }
    m_otherPathMap.insert(path, path);
    m_otherPaths << path;
    m_otherNames << fileNameOfPath(path);
    insertFile(path, false);
}

void WResourceStore::sortFiles()
{
    WCatResourceStore::sortFiles();
    // Both lists go together because a name and its path share an index.
    sortPaths(m_otherPaths, m_otherNames);
}

void WResourceStore::mergeFrom(WCatResourceStore* other)
{
    WCatResourceStore::mergeFrom(other);
    auto* store = qobject_cast<WResourceStore*>(other);
    if (!store || store == this)
        return;
    // Paths already held are skipped, so merging the same store twice lists nothing twice.
    for (auto it = store->m_otherPathMap.cbegin(); it != store->m_otherPathMap.cend(); ++it)
        if (!m_otherPathMap.contains(it.key()))
            addFile(it.key());
}

#include "moc_WResourceStore.cpp"
