#pragma once
#include "WTableDecorations.h"

class WCommandBoxHotspot;
class WHomeGridIndicator;
class WGridCell;

// The selection frame of a stack that shows a grid: the table's dividers,
// and on every cell the small controls of its command box (the hotspot
// that opens the actions editor, the send indicator and the link anchor).
// Clicks on cells select them: Ctrl adds to the selection, a click
// toggles the cell. Cells become selectable only once the click that made
// the frame has been handled.
class WGridDecorations : public WTableDecorations
{
    Q_OBJECT
public:
    WGridDecorations(QObject* parent, WDrawable* stack, int flag);
    ~WGridDecorations() override;

    const QList<QPointer<WCommandBoxHotspot>>& hotspots() const { return m_hotspots; }
    const QList<QPointer<WDrawable>>& indicators() const { return m_indicators; }
    bool cellSelectionEnabled() const { return m_cellSelectionEnabled; }
    virtual void selectCell(WGridCell* cell, bool additive, bool highlighted);
    WDrawable* createOneOf(QObject* parent) const override;
    WHomeGridIndicator* homeIndicator() const;
    void positionControls() override;

signals:
    void queueCellSelectionRequest();

public slots:
    void positionCellControls() override;

protected:
    bool handleClick(const QPoint& point, Qt::MouseButton button, ModifierState modifiers) override;

protected slots:
    virtual void commandBoxContentsChanged() { lockToDrawable(); }
    void enableCellSelection() { m_cellSelectionEnabled = true; }

private:
    QList<QPointer<WCommandBoxHotspot>> m_hotspots;
    QList<QPointer<WDrawable>> m_indicators;
    bool m_cellSelectionEnabled = false;
    QPointer<WHomeGridIndicator> m_home;
};
