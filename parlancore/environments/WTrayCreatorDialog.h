#pragma once
#include "WTrayConfigurationDialog.h"

// "Create tray": the look, name and notes of a new tray, shown as the
// preview; the caller places it after OK.
class WTrayCreatorDialog : public WTrayConfigurationDialog
{
    Q_OBJECT
public:
    explicit WTrayCreatorDialog(QWidget* parent = nullptr);
    ~WTrayCreatorDialog() override;

    WDrawable* newDrawable() const override;

public slots:
    void accept() override;
    void saveDefaults() override;
    void loadDefaults() override;

protected:
    void dialogInitialise() override;
    virtual WTray* createPreviewDrawable();

private:
    QPointer<WDrawable> m_newTray;
};
