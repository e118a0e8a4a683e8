#pragma once
#include <QList>
#include <QString>
#include <QUuid>

class WDrawable;

// The link actions of other cells that lead to grids or trays about to be
// deleted. A deletion takes them out first (each kept as XML with its
// command box and its place there), so that no cell is left leading to
// something gone, and puts them back once the grid or tray is back.
class WDeletedLinks
{
public:
    // The links that lead to the drawable (when it is a grid or tray) or to
    // any grid or tray inside it, except those inside it (they go and come
    // back with it).
    void take(const WDrawable* deleted);
    // Puts back what the last take took, each at its old place.
    void putBack();
    int count() const { return int(m_links.size()); }

private:
    struct Link {
        QUuid box;
        int index = -1;
        QString xml;
    };
    QList<Link> m_links;
};
