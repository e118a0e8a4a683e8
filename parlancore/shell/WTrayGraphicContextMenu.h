#pragma once
#include "WTrayCellContextMenu.h"

// The context menu of a tray's graphic cell while designing: making its
// picture the tray's background, then the entries of a tray cell.
class WTrayGraphicContextMenu : public WTrayCellContextMenu
{
    Q_OBJECT
public:
    WTrayGraphicContextMenu(WDrawable* graphicCell, QWidget* parent);
    ~WTrayGraphicContextMenu() override;

    QString contextObjectType() const override;

public slots:
    // The cell's picture becomes the background of its tray and the cell
    // goes, as one undo step.
    void setGraphicAsBackground();

protected:
    void buildMenu() override;
};
