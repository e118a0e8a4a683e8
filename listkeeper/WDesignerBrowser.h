#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QModelIndex;
class QRadioButton;
class QStandardItemModel;
class QStandardItem;
class QTreeView;
class WResourceStore;
class WResourceStoreSearchResultBox;

// The designer: the picture folders as a tree (graphics or qualifiers) and
// the pictures of the chosen folder with all its sub-folders, by file name.
// Choosing a picture shows it in the previewer (as the main picture, or in
// qualifier mode at the previewer's chosen position); Add makes entries of
// the selected pictures. "Jump to" moves to the first picture whose name
// starts with the text; Search opens a window of every picture whose name
// holds it. Each folder's pictures are gathered once, until the folders
// are shown anew.
class WDesignerBrowser : public QWidget
{
    Q_OBJECT
public:
    enum DesignerMode { Graphics = 0, Qualifiers = 1 };
    explicit WDesignerBrowser(QWidget* parent = nullptr);

    void setFolderModel(QStandardItemModel* model);
    bool graphicMode() const;
    QTreeView* folderView() const { return m_tree; }
    QListWidget* pictureList() const { return m_pictures; }
    QLineEdit* searchField() const { return m_searchText; }
    QLineEdit* jumpToField() const { return m_jumpTo; }
    WResourceStoreSearchResultBox* searchBox() const;
    // The pictures listed: those of the folder chosen last.
    WResourceStore* store() const;
    // Shows the folder that holds a picture path (marker form) and selects
    // the picture.
    bool revealPicture(const QString& path);

signals:
    void currentSelected(const QString& name, const QString& filePath, int mode);
    void clearInformation(int mode);
    void modeChanged();

public slots:
    void add();
    void cleanPreviewer();
    void search();
    void jumpTo(const QString& text);
    // A match chosen in the search window: the picture at that row of the
    // list is selected and shown, unless the list has changed since.
    void onSearchReturn(int row, bool colourList);

private slots:
    void folderChosen(const QModelIndex& index);
    void pictureChosen(QListWidgetItem* item);

private:
    WResourceStore* storeOf(QStandardItem* folder);
    void clearCache();

    QRadioButton* m_graphics;
    QRadioButton* m_qualifiers;
    QTreeView* m_tree;
    QListWidget* m_pictures;
    QLineEdit* m_jumpTo = nullptr;
    QLineEdit* m_searchText = nullptr;
    QHash<QStandardItem*, WResourceStore*> m_cache;
    QPointer<WResourceStore> m_store;
    QPointer<WResourceStoreSearchResultBox> m_searchBox;
};
