/*
 * Supplies the default group highlight, which lights the cells of the group one by one in the same
 * colour and skips null entries.
 */
#include "WScannableCell.h"

WScannableCell::WScannableCell(QObject* parent)
    : QObject(parent)
{
}

WScannableCell::~WScannableCell() = default;

void WScannableCell::highlightGroup(const QList<WScannableCell*>& group, const QColor& color)
{
    for (WScannableCell* c : group) {
        if (c)
            c->setSwitchHighlighted(true, color);
    }
}

#include "moc_WScannableCell.cpp"
