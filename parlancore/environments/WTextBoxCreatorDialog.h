#pragma once
#include "WTrayCellCreatorDialog.h"

// "Create a new text box": a tray cell of plain text, half as tall as a
// button, that sends its text.
class WTextBoxCreatorDialog : public WTrayCellCreatorDialog
{
    Q_OBJECT
public:
    explicit WTextBoxCreatorDialog(QWidget* parent = nullptr);
    ~WTextBoxCreatorDialog() override;

protected:
    WTrayCell* createPreviewDrawable() override;
    bool textOnlyCell() const override { return true; }
    WTrayCell* createNewCell() override;
};
