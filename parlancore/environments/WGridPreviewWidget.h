#pragma once
#include "WFramePreviewWidget.h"

#include <QList>
#include <QPointer>

class WFrame;
class WGrid;
class WGridCell;

// The live preview of a grid in the grid dialogs: appearance changes go to
// the cells being edited (all cells, or the selected ones), and the others
// are greyed over.
class WGridPreviewWidget : public WFramePreviewWidget
{
    Q_OBJECT
public:
    explicit WGridPreviewWidget(QWidget* parent = nullptr);
    ~WGridPreviewWidget() override;

    void setDrawable(WDrawable* drawable) override;
    WGrid* grid() const;
    QList<WGridCell*> editedCells() const;
    bool allCellsEdited() const { return m_allCells; }
    int coverCount() const;
    virtual void excludeCell(int row, int column);

public slots:
    void setBorderColor(QColor color) override;
    void setBgColor(QColor color) override;
    void setLineColor(QColor color) override;
    void setLineThickness(int value) override;
    void setCornerRadius(int value) override;
    void setBorderWidth(int value) override;
    void setInternalMargin(int value) override;
    void setLinkedCellsColor(QColor color) override;
    virtual void addRow();
    virtual void addColumn();
    void repositionDrawable() override;

private:
    template <typename F> void forEdited(F apply);

    QPointer<WGrid> m_grid;
    QList<QPointer<WGridCell>> m_cells;
    bool m_allCells = true;
    QList<QPointer<WFrame>> m_covers;
};
