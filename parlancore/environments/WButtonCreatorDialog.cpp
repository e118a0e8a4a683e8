/*
 * Sets the dialog title and supplies a WTrayButton, owned by the dialog, when the base class asks
 * for a new cell.
 */
#include "WButtonCreatorDialog.h"

#include "WTrayButton.h"

WButtonCreatorDialog::WButtonCreatorDialog(QWidget* parent) : WTrayCellCreatorDialog(parent)
{
    setWindowTitle(tr("Create a new button"));
}

WButtonCreatorDialog::~WButtonCreatorDialog() = default;

WTrayCell* WButtonCreatorDialog::createNewCell() { return new WTrayButton(this); }

#include "moc_WButtonCreatorDialog.cpp"
