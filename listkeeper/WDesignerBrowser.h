#pragma once

#include "WAbstractResourceBrowser.h"

class QModelIndex;
class QStandardItemModel;
class QTreeView;
class WAbstractResourceData;
class WResourceBrowserSelector;
class WResourceStore;
class WResourceStoreSearchResultBox;

// The designer: the picture folders as a tree (graphics or qualifiers) and
// the pictures of the chosen folder with all its sub-folders, by file name.
// Choosing a picture shows it in the previewer (as the main picture, or in
// qualifier mode at the previewer's checked position); "<< Create New Word"
// makes entries of the selected pictures; "Custom Graphic" takes a picture
// from anywhere on disk. "Jump to" moves to the first picture whose name
// starts with the text; Search opens a window of every picture whose name
// holds it. For developers the list's menu hands a picture to the outside
// viewers.
class WDesignerBrowser : public WAbstractResourceBrowser
{
    Q_OBJECT
public:
    // Where a picture chosen goes.
    enum DesignerMode { NoMode = 1, Graphics = 2, Qualifiers = 4 };
    explicit WDesignerBrowser(QWidget* parent = nullptr);

    int hasResourceId() const override { return -1; }
    void setSelectionEnabled(bool on) override;
    void setFolderModel(QStandardItemModel* model);
    DesignerMode designerMode() const;
    bool graphicMode() const { return designerMode() == Graphics; }
    // The graphic folders are shown (Graphic, or Qualifier taken from them).
    bool showsGraphicFolders() const;
    WResourceBrowserSelector* selector() const;
    QTreeView* folderView() const;
    WResourceStoreSearchResultBox* searchBox() const;
    // The pictures listed: those of the folder chosen last.
    WResourceStore* store() const;

signals:
    void currentSelected(const QString& name, const QString& filePath, int mode);
    void clearInformation(int mode);
    // The kind of picture, or the folders qualifiers come from, changed.
    void modeChanged();

public slots:
    void cleanPreviewer();
    void invokeUser1() override;
    void search() override;
    void populateFiles(WAbstractResourceData* data);
    void updateGraphicPreviewer(const QModelIndex& index);
    void addCustomGraphic();
    // A match chosen in the search window: the picture at that row of the
    // list is selected and shown, unless the list has changed since.
    void onSearchReturn(int row, bool colourList);
    void add() override;
    void remove() override {}
    void edit() override {}
    void symbolPreference() override {}
    void handleExternalPreviewer(const QModelIndex& index);
    void handleAdobeIllustrator(const QModelIndex& index);
    void handleOpenFolder(const QModelIndex& index);
    void handleGraphicMode(bool enable);
    void handleQualifierMode(bool enable);

private:
    // The picture's marker path at a row of the list, empty without one.
    QString pathAt(const QModelIndex& index) const;
};
