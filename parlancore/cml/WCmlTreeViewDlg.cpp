/*
 * Shows a four-column tree whose top row is driven by a root WCmlTreeViewNode; that node and its
 * children fill and mark the rows. A normal close hides the dialog and keeps the tree.
 */
#include "WCmlTreeViewDlg.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "WCmlTreeViewNode.h"

WCmlTreeViewDlg::WCmlTreeViewDlg(const WCmlParserIndex &index, QWidget *parent)
    : QDialog(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("WCmlTreeViewDlgClass"));
    resize(400, 300);
    m_layout = new QVBoxLayout(this);
    m_layout->setSpacing(6);
    m_layout->setContentsMargins(9, 9, 9, 9);
    m_layout->setObjectName(QStringLiteral("vboxLayout"));
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("cmlview"));
    // The nodes fill the columns with kind, word, index and status.
    m_tree->setColumnCount(4);
    m_tree->headerItem()->setText(0, QStringLiteral("1"));
    m_layout->addWidget(m_tree);
    setWindowTitle(QCoreApplication::translate("WCmlTreeViewDlgClass", "CML Tree/Diff Viewer"));

    QTreeWidgetItem *item = new QTreeWidgetItem(m_tree);
    m_root = new WCmlTreeViewNode(index, item, nullptr);
}

WCmlTreeViewDlg::~WCmlTreeViewDlg()
{
    // The root node has no QObject parent, so it is deleted here, while the tree and its rows
    // still exist.
    delete m_root;
}

void WCmlTreeViewDlg::clearStatus()
{
    m_root->clearStatus();
}

void WCmlTreeViewDlg::expandAll()
{
    m_tree->expandAll();
}

void WCmlTreeViewDlg::collapseAll()
{
    m_tree->collapseAll();
}

void WCmlTreeViewDlg::really_close()
{
    // Must be set before close(), which calls closeEvent() before it returns.
    m_reallyClose = true;
    close();
}

void WCmlTreeViewDlg::closeEvent(QCloseEvent *event)
{
    if (m_reallyClose) {
        event->accept();
        return;
    }
    event->ignore();
    hide();
}

// The meta-object code of this class, compiled with it.
#include "moc_WCmlTreeViewDlg.cpp"
