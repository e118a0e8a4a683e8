#include "WDialogBase.h"

WDialogBase::WDialogBase(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags | Qt::WindowSystemMenuHint)
{
}

WDialogBase::~WDialogBase() = default;
