#pragma once

#include "WResourceBrowserListView.h"

// The designer's list of pictures. For developers its context menu also
// hands the current picture to the picture viewer or the vector editor, or
// shows the folder that holds it.
class WDesignerBrowserListView : public WResourceBrowserListView
{
    Q_OBJECT
public:
    explicit WDesignerBrowserListView(QWidget* parent = nullptr);

    QMenu* buildContextMenu() override;

signals:
    void notifyExternalPreviewer(const QModelIndex& index);
    void notifyAdobeIllustrator(const QModelIndex& index);
    void openFolder(const QModelIndex& index);

public slots:
    void handleSendGraphicToExternalViewer();
    void handleSendGraphicToAdobeIllustrator();
    void handleOpenFolder();
};
