#pragma once
#include "WTrayCellCreatorDialog.h"

// "Create a new button": a tray button whose text shows symbols.
class WButtonCreatorDialog : public WTrayCellCreatorDialog
{
    Q_OBJECT
public:
    explicit WButtonCreatorDialog(QWidget* parent = nullptr);
    ~WButtonCreatorDialog() override;

protected:
    bool textOnlyCell() const override { return false; }
    WTrayCell* createNewCell() override;
};
