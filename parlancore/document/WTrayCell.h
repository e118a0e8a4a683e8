#pragma once
#include "WGridCell.h"

// A cell of a tray: a grid cell placed freely on the tray, with the
// position the tray's scanner visits it in. It takes no part in the cell
// selection of grids.
class WTrayCell : public WGridCell
{
    Q_OBJECT
public:
    explicit WTrayCell(QObject* parent = nullptr);
    ~WTrayCell() override;

    // The cell's place in its tray's scan order (from 1), -1 without one.
    int scanOrder() const;
    int storedScanOrder() const { return m_storedScanOrder; }
    void setStoredScanOrder(int position) { m_storedScanOrder = position; }
    // Tray cells take no part in the cell selection of grids.
    bool cellSelectable() const override { return false; }
    WDecorations* decorate() override;

    void saveData(WXmlSerializer& s) const override;
    bool loadData(WXmlSerializer& s) override;
    bool doubleClicked(const QPoint& point, Qt::MouseButton button, ModifierState modifiers) override;
    WDrawable* createOneOf(QObject* parent) const override { return new WTrayCell(parent); }

signals:
    // Ctrl double click in design mode: a new cell in the tray.
    void createNewFrame();

protected:
    void copyContents(const WDrawable* source) override;

private:
    int m_storedScanOrder = -1;
};
