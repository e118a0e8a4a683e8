#ifndef WCMLTREEVIEWNODE_H
#define WCMLTREEVIEWNODE_H

#include <QObject>
#include <QVector>

#include "WCmlParserIndex.h"

class QTreeWidgetItem;

// One row of the CML tree view: follows its tracked index and marks what
// each merge did to the node.
class WCmlTreeViewNode : public QObject
{
    Q_OBJECT
public:
    WCmlTreeViewNode(const WCmlParserIndex &index, QTreeWidgetItem *item, WCmlTreeViewNode *parent);
    ~WCmlTreeViewNode() override;

    const WCmlParserIndex &index() const { return m_index; }
    QTreeWidgetItem *item() const { return m_item; }
    const QVector<WCmlTreeViewNode *> &children() const { return m_children; }

    static QString kindName(int type);

public slots:
    void updateInfo();
    void clearStatus();
    void dataChanged();
    void removed();
    void indexChanged();
    void childInserted(int position);
    void childRemoved(int position);

private:
    void setStatus(const QString &text, const QColor &color);

    WCmlParserIndex m_index;
    QTreeWidgetItem *m_item;
    QVector<WCmlTreeViewNode *> m_children;
    WCmlTreeViewNode *m_parent;
};

#endif
