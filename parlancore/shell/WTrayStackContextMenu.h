#pragma once
#include "WAbstractStackContextMenu.h"

// The context menu of a stack that shows a tray, while designing: the
// interface's tray appearance and stack actions, clearing the tray's
// background picture, the user-defined scan order, making the tray home and
// deleting it. In text mode it offers only the home entry.
class WTrayStackContextMenu : public WAbstractStackContextMenu
{
    Q_OBJECT
public:
    WTrayStackContextMenu(QWidget* parent, WDrawableStack* stack);
    ~WTrayStackContextMenu() override;

    QString stackTypeName() const override;
    QString stackTypeKey() const override;

protected:
    void buildMenu() override;
};
