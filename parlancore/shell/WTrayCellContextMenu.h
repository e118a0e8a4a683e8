#pragma once
#include "WAbstractDrawableContextMenu.h"

// The context menu of a tray's button or text box while designing: the
// interface's tray cell appearance, removing the cell's picture, its switch
// scanning behaviour and auditory scan sound, and deleting it.
class WTrayCellContextMenu : public WAbstractDrawableContextMenu
{
    Q_OBJECT
public:
    WTrayCellContextMenu(WDrawable* cell, QWidget* parent);
    ~WTrayCellContextMenu() override;

    // The kind of cell, translated for use inside sentences.
    virtual QString contextObjectType() const;
    // The interface's delete, under the kind's name; none when the
    // interface has no delete.
    virtual QAction* createDeleteAction();

    // The scan behaviour and sound entries for the cell, or for several
    // when more than one cell of its frame is selected; null for a target
    // that is no frame.
    QAction* createSwitchOnSelectionAction();
    QAction* createSwitchSoundMapAction();

protected:
    void buildMenu() override;

private:
    int selectedCells(bool stackToo) const;
};
