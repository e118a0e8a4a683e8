#include "WScannableCell.h"

WScannableCell::WScannableCell(QObject* parent)
    : QObject(parent)
{
}

WScannableCell::~WScannableCell() = default;

#include "moc_WScannableCell.cpp"
