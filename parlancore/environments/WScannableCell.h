#pragma once
#include "WAuditoryScanInfo.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>

// One cell as switch scanning sees it: it can be highlighted, run its
// actions (reporting their end with actionsFinished(), also when they did
// nothing or failed) and announce itself. Grids and trays give each cell
// such an object (a child of the cell, so that it goes with the cell).
class WScannableCell : public QObject
{
    Q_OBJECT
public:
    // What follows the cell's actions when it was selected by a switch.
    enum SelectMode { MoveToNextCell = 1, StayOnCell = 2, MoveToEndCell = 4, MoveToStartCell = 8 };
    Q_ENUM(SelectMode)

    explicit WScannableCell(QObject* parent = nullptr);
    ~WScannableCell() override;

    // Shows or removes the switch highlight in the colour (an invalid colour
    // means the environment's scan colour).
    virtual void setSwitchHighlighted(bool on, const QColor& color) = 0;
    // Shows one highlight round the whole group (a row or column, this
    // cell among them). By default each cell shows its own.
    virtual void highlightGroup(const QList<WScannableCell*>& group, const QColor& color);
    // Runs the cell's actions; actionsFinished() follows when they are done.
    virtual void triggerActions() = 0;
    virtual SelectMode actionAfterSelect() const { return MoveToNextCell; }
    // The cell's actions speak what they send.
    virtual bool hasSpeechAfterSend() const { return false; }
    virtual WAuditoryScanInfo auditoryData() const { return WAuditoryScanInfo(); }
    // Stores a new cue (outside the undo history); a cell that keeps none
    // ignores it.
    virtual void setAuditoryData(const WAuditoryScanInfo&) {}
    // The text of the cell's text region; hasTextRegion is false for a cell
    // without one.
    virtual QString cellText() const { return QString(); }
    virtual bool hasTextRegion() const { return true; }

signals:
    void actionsFinished();
};
