/*
 * Builds the text box flavour of the tray cell creator: it supplies a WTrayTextBox as the new cell
 * and reshapes the preview that the base class has already sized.
 */
#include "WTextBoxCreatorDialog.h"

#include "WTrayTextBox.h"

WTextBoxCreatorDialog::WTextBoxCreatorDialog(QWidget* parent) : WTrayCellCreatorDialog(parent)
{
    setWindowTitle(tr("Create a new text box"));
}

WTextBoxCreatorDialog::~WTextBoxCreatorDialog() = default;

WTrayCell* WTextBoxCreatorDialog::createNewCell() { return new WTrayTextBox(this); }

WTrayCell* WTextBoxCreatorDialog::createPreviewDrawable()
{
    WTrayCell* cell = WTrayCellCreatorDialog::createPreviewDrawable();
    const QRect r = cell->geometry();
    // Halves only the height: 200 x 200 becomes 200 x 100, and 75 high becomes 38, as qRound takes
    // 37.5 up.
    cell->setGeometry(QRect(r.x(), r.y(), r.width(), qRound(r.height() / 2.0)));
    return cell;
}

#include "moc_WTextBoxCreatorDialog.cpp"
