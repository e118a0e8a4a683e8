#pragma once
#include "WFrameConfigurationDialog.h"

#include <QPointer>

class WTrayCell;

// "Edit tray cell": the look of one tray cell, edited on a copy without
// its text and applied as one undoable step.
class WTrayCellConfigurationDialog : public WFrameConfigurationDialog
{
    Q_OBJECT
public:
    explicit WTrayCellConfigurationDialog(WDrawable* drawable, QWidget* parent = nullptr);
    ~WTrayCellConfigurationDialog() override;

    WTrayCell* targetCell() const;
    void settargetCell(WTrayCell* cell) { m_targetCell = cell; }
    WFrameAppearanceWidget* appearanceWidget() const;

public slots:
    void accept() override;
    void reject() override;

protected:
    void addPropertiesTabs() override;
    void dialogInitialise() override;

    QPointer<WTrayCell> m_targetCell;
    QPointer<WFrameAppearanceWidget> m_appearance;
};
