#pragma once
#include "WDrawableConfigurationDialog.h"

class QUndoCommand;
class WFrame;
class WGridCell;
class WFrameAppearanceWidget;
class WFramePreviewWidget;

// The base of the dialogs that edit frame-shaped elements: the differences
// between the previewed frame and the real one become undo commands.
class WFrameConfigurationDialog : public WDrawableConfigurationDialog
{
    Q_OBJECT
public:
    explicit WFrameConfigurationDialog(QWidget* parent = nullptr);
    ~WFrameConfigurationDialog() override;

    // One command for each of border colour, background colour, line
    // colour, line thickness, corner radius and border width in which the
    // target differs from the source; the caller wraps them in a macro.
    virtual void copyCellProperties(const WFrame* source, WFrame* target);

protected:
    // Each change on the page shows in the preview at once.
    static void connectAppearance(WFrameAppearanceWidget* page, WFramePreviewWidget* preview);
    // A deep copy of the drawable, through its saved form, without parent;
    // null when it cannot be made.
    static WDrawable* copyForPreview(WDrawable* drawable);
    // The grid cells in and below a drawable, depth first.
    static QList<WGridCell*> gridCellsIn(WDrawable* drawable);
    // Issues a command that sets the property when the value differs: the
    // frame command of that property, or the generic property command for
    // a property no frame command covers.
    void setPropertyIfChanged(WDrawable* target, const char* property, const QVariant& value, const QString& text);
    // The command with the text the undo history shows for it.
    static QUndoCommand* named(QUndoCommand* command, const QString& text);
};
