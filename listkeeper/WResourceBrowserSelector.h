#pragma once

#include <QMap>
#include <QPersistentModelIndex>
#include <QWidget>

class QGroupBox;
class QModelIndex;
class QRadioButton;
class QStandardItem;
class QStandardItemModel;
class WAbstractResourceData;
class WFolderTreeView;
class WResourceStore;

// The designer's context area: whether a picture chosen becomes the main
// picture or a qualifier (and, for qualifiers, whether the qualifier or the
// graphic folders are shown), and the tree of folders. Choosing a folder
// gathers the pictures of it and all its sub-folders into a store, once
// per folder until the folders are gathered anew.
class WResourceBrowserSelector : public QWidget
{
    Q_OBJECT
public:
    explicit WResourceBrowserSelector(QWidget* parent = nullptr);

    void setFolderModel(QStandardItemModel* model);
    WFolderTreeView* treeView() const { return m_tree; }
    bool graphicChecked() const;
    bool qualifierChecked() const;
    // Graphic, or Qualifier taken from the graphic folders.
    bool showsGraphicFolders() const;
    QRadioButton* graphicButton() const { return m_graphic; }
    QRadioButton* qualifierButton() const { return m_qualifier; }
    QRadioButton* qualifierFoldersButton() const { return m_qualifierFolders; }
    QRadioButton* graphicFoldersButton() const { return m_graphicFolders; }

signals:
    void graphicMode(bool on);
    void qualifierMode(bool on);
    void qualifierQualifierFolderMode(bool on);
    void qualifierGraphicFolderMode(bool on);
    void selectedFiles(WAbstractResourceData* store);

public slots:
    void selectedIndex(const QModelIndex& index);
    void clearCache();
    void refresh();

private:
    void collectFiles(QStandardItem* item, WResourceStore* store);

    QMap<QStandardItem*, WResourceStore*> m_cache;
    QPersistentModelIndex m_lastIndex;
    QRadioButton* m_graphic = nullptr;
    QRadioButton* m_qualifier = nullptr;
    QGroupBox* m_qualifiersFrom = nullptr;
    QRadioButton* m_qualifierFolders = nullptr;
    QRadioButton* m_graphicFolders = nullptr;
    WFolderTreeView* m_tree = nullptr;
};
