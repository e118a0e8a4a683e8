#include "WDialogBase.h"

WDialogBase::WDialogBase(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags | Qt::WindowSystemMenuHint)
{
}

WDialogBase::~WDialogBase() = default;

// The meta-object code of this class, compiled with it.
#include "moc_WDialogBase.cpp"
