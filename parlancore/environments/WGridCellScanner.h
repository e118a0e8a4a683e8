#pragma once
#include "WScannerInterface.h"

#include <QList>
#include <QPointer>

class WAccessibilityStore;
class WScannableCell;

// Steps a highlight through an ordered list of cells (a whole grid, one row
// or column of a grid, or a tray), selects cells, keeps interaction off
// while a cell's cue plays or its actions run, and moves on afterwards as
// the cell asks. A cell deleted while listed is skipped; a list in which no
// cell lives any more shows nothing instead of cycling for ever.
class WGridCellScanner : public WScannerInterface
{
    Q_OBJECT
public:
    enum ScanFreeReason { ScanFreeDefault = 1, ScanFreeCommandsDone = 2, ScanFreeSoundDone = 4 };
    Q_ENUM(ScanFreeReason)

    static constexpr int DEFAULT_SHOT_TIMER_SPEECH_AUDITORY = 1000;
    static constexpr int DEFAULT_SHOT_TIMER_SELECT_AUDITORY = 500;
    static constexpr int DEFAULT_SHOT_TIMER_SCAN_AUDITORY = 0;

    explicit WGridCellScanner(QObject* parent = nullptr);
    ~WGridCellScanner() override;

    // Replaces the list; the highlighted cell stays the current one.
    void setScanList(const QList<WScannableCell*>& cells);
    // The listed cells in order; a deleted one comes back as null.
    QList<WScannableCell*> getScanList() const;
    // 1-based position, or -1 when not listed.
    int getScanOrder(const WScannableCell* cell) const;
    // Swaps the cell with the one at the position; the new position, or -1.
    int setScanOrder(const WScannableCell* cell, int position);
    bool scanOrderChanged(const WScannableCell* cell) const;
    void resetOrderChanged();

    // The highlighted cell (null at the start, at the exit position of a
    // row, or when the cell is gone).
    WScannableCell* currentCell() const;
    bool atExitPosition() const { return m_current == nullptr; }
    WScannableCell* busyCell() const;

    bool playAuditorySound(QObject* cell) override;
    WSound* scanSound() override { return m_sound; }
    bool toggleBusy(QObject* cell) override;
    // Plays the cue of the cell; with none, the end-of-row cue.
    void playSoundFrom(WScannableCell* cell);

public slots:
    void scanNext() override;
    void scanBegin() override;
    void select() override;
    void highlight(bool bEnable, const QColor& clColor) override;
    void clearAllHighlights() override;
    virtual void endOfSound(bool playing);
    void processActionAfterSelect();
    void processTriggerBusy();
    void scanFree(WScannableCell* cell = nullptr, WGridCellScanner::ScanFreeReason reason = ScanFreeDefault);

protected:
    virtual void highlightCell(const void* key);
    void doScanFree(WScannableCell* cell, ScanFreeReason reason);
    void doProcessActionAfterSelect();
    void scanBusy(WScannableCell* cell);
    void freeBusyCell(WScannableCell* cell, const QColor& color);
    WScannableCell* cellOf(const void* key) const;
    WAccessibilityStore* store() const;
    QColor scanColor() const;
    QColor busyColor() const;
    bool auditoryScan() const;

private:
    void releaseSpeech();

    QList<QPointer<WScannableCell>> m_cells;
    QList<const void*> m_keys;
    QList<bool> m_orderChanged;
    const void* m_current = nullptr;
    WSound* m_sound;
    QPointer<WScannableCell> m_busyCell;
    QPointer<WScannableCell> m_soundCell;
    int m_skipped = 0;
};
