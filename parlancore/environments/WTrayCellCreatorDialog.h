#pragma once
#include "WTrayCellConfigurationDialog.h"

class QCheckBox;

// The base of the dialogs that create a tray cell: the new cell itself is
// the preview, and the caller places it after OK.
class WTrayCellCreatorDialog : public WTrayCellConfigurationDialog
{
    Q_OBJECT
public:
    explicit WTrayCellCreatorDialog(QWidget* parent = nullptr);
    ~WTrayCellCreatorDialog() override;

    WDrawable* newDrawable() const override;
    QCheckBox* sendCommandCheckBox() const;

public slots:
    void accept() override;
    void saveDefaults() override;
    void loadDefaults() override;

protected:
    void addPropertiesTabs() override;
    void dialogInitialise() override;
    virtual WTrayCell* createPreviewDrawable();
    virtual bool textOnlyCell() const = 0;
    virtual WTrayCell* createNewCell() = 0;

private:
    QPointer<WDrawable> m_newCell;
    QPointer<QCheckBox> m_sendCommand;
};
