#pragma once
#include "WFrameConfigurationDialog.h"

#include <QPointer>

class WStackableIdentityWidget;
class WTray;

// "Edit tray": the tray's look, name and notes, edited on an empty copy
// and applied as one undoable step.
class WTrayConfigurationDialog : public WFrameConfigurationDialog
{
    Q_OBJECT
public:
    explicit WTrayConfigurationDialog(WDrawable* drawable, QWidget* parent = nullptr);
    ~WTrayConfigurationDialog() override;

    WTray* targetTray() const;
    void setTargetTray(WTray* tray) { m_targetTray = tray; }
    WFrameAppearanceWidget* appearanceWidget() const;
    WStackableIdentityWidget* advancedWidget() const;

public slots:
    void accept() override;
    void reject() override;

protected:
    void addPropertiesTabs() override;
    void dialogInitialise() override;

    QPointer<WTray> m_targetTray;
    QPointer<WFrameAppearanceWidget> m_appearance;
    QPointer<WStackableIdentityWidget> m_identity;
};
