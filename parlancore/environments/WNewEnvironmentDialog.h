#pragma once
#include "WBorderLayout.h"

#include <QDialog>

class QTabWidget;
class WSidePanelSelectorWidget;
class WStageSelectorWidget;

// "Lay out a new environment": the stages the new environment starts with
// and the side panels it shows when used.
class WNewEnvironmentDialog : public QDialog
{
    Q_OBJECT
public:
    explicit WNewEnvironmentDialog(QWidget* parent = nullptr);
    ~WNewEnvironmentDialog() override;

    QList<WBorderLayout::Position> stagePositions() const;
    bool symbolChooserSelected() const;
    bool graphicBrowserSelected() const;
    WStageSelectorWidget* stageSelector() const { return m_selector; }
    WSidePanelSelectorWidget* panelsWidget() const { return m_panels; }

private:
    QTabWidget* m_tabs;
    WStageSelectorWidget* m_selector;
    WSidePanelSelectorWidget* m_panels;
};
