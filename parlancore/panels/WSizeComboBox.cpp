#include "WSizeComboBox.h"

WSizeComboBox::WSizeComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setFocusPolicy(Qt::NoFocus);
    setContextMenuPolicy(Qt::PreventContextMenu);
}

WSizeComboBox::~WSizeComboBox() = default;

#include "moc_WSizeComboBox.cpp"
