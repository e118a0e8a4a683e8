#ifndef WCMLTREEVIEWDLG_H
#define WCMLTREEVIEWDLG_H

#include <QDialog>

#include "WCmlParserIndex.h"

class QTreeWidget;
class QVBoxLayout;
class WCmlTreeViewNode;

// Diagnostic view of a parser's document below one index, marking what each
// merge did to the nodes. Closing only hides it until really_close is used.
class WCmlTreeViewDlg : public QDialog
{
    Q_OBJECT
public:
    explicit WCmlTreeViewDlg(const WCmlParserIndex &index, QWidget *parent = nullptr);
    ~WCmlTreeViewDlg() override;

    QTreeWidget *treeWidget() const { return m_tree; }
    WCmlTreeViewNode *rootNode() const { return m_root; }

public slots:
    void clearStatus();
    void expandAll();
    void collapseAll();
    void really_close();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QVBoxLayout *m_layout;
    QTreeWidget *m_tree;
    WCmlTreeViewNode *m_root;
    bool m_reallyClose = false;
};

#endif
