#pragma once
#include "WScannableCell.h"

#include <QPointer>

class WCommandBox;
class WGridCell;

// A grid or tray cell as the scanners see it. Each cell gets at most one
// adapter, a child of the cell, so that it goes with the cell. Its actions
// are the cell's command box; the adapter reports their end for every run
// of the box (a switch selection or a click), and at once when the cell has
// no box or the box did not run (nothing there to wait for).
class WGridCellScanAdapter : public WScannableCell
{
    Q_OBJECT
public:
    ~WGridCellScanAdapter() override;

    // The cell's adapter, made on first use; null for a null cell.
    static WGridCellScanAdapter* of(WGridCell* cell);
    WGridCell* cell() const;

    void setSwitchHighlighted(bool on, const QColor& color) override;
    // The cells' shared highlight goes round all of them together.
    void highlightGroup(const QList<WScannableCell*>& group, const QColor& color) override;
    void triggerActions() override;
    SelectMode actionAfterSelect() const override;
    bool hasSpeechAfterSend() const override;
    WAuditoryScanInfo auditoryData() const override;
    void setAuditoryData(const WAuditoryScanInfo& info) override;
    QString cellText() const override;
    bool hasTextRegion() const override;

private:
    explicit WGridCellScanAdapter(WGridCell* cell);
    // Follows the cell's current box (a cell may be given a new one).
    WCommandBox* followBox();
    void boxFinished();

    QPointer<WCommandBox> m_box;
    bool m_finished = false;
};
