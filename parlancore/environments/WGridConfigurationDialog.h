#pragma once
#include "WFrameConfigurationDialog.h"

#include <QPointer>

class WFrameAppearanceWidget;
class WGrid;
class WGridCell;
class WStackableIdentityWidget;

// "Edit grid": the look of a grid's cells (all, or the selected ones) and
// its name and notes, edited on a copy shown in the preview and applied to
// the grid as one undoable step.
class WGridConfigurationDialog : public WFrameConfigurationDialog
{
    Q_OBJECT
public:
    explicit WGridConfigurationDialog(WGrid* grid, QWidget* parent = nullptr);
    ~WGridConfigurationDialog() override;

    WGrid* targetGrid() const;
    void setTargetGrid(WGrid* grid) { m_targetGrid = grid; }
    WFrameAppearanceWidget* appearanceWidget() const;
    WStackableIdentityWidget* advancedWidget() const;
    // The grid the preview shows (the copy, or the creator's new grid).
    WGrid* previewGrid() const;

    void copyCellProperties(const WFrame* source, WFrame* target) override;

public slots:
    void accept() override;
    void reject() override;

protected:
    // The creator builds the page set without a grid to copy.
    struct NoGrid {};
    WGridConfigurationDialog(NoGrid, QWidget* parent);
    void addPropertiesTabs() override;
    void dialogInitialise() override;

    QPointer<WGrid> m_targetGrid;
    QPointer<WFrameAppearanceWidget> m_appearance;
    QPointer<WStackableIdentityWidget> m_identity;

private:
    void buildCommon();
};
