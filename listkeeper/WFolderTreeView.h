#pragma once

#include <QTreeView>

// The designer's tree of picture folders. Its context menu gathers the
// user's own picture folders, or every picture folder, afresh; refresh
// tells that the folders were gathered again (also when the controller
// did it for another reason).
class WFolderTreeView : public QTreeView
{
    Q_OBJECT
public:
    explicit WFolderTreeView(QWidget* parent = nullptr);

signals:
    void refresh();

public slots:
    void handleMyPicsRefresh();
    void handleAllResourcesRefresh();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
};
