#pragma once
#include <QDialog>

// Base of the library's dialogs: every one gets the system menu in its
// title bar, whatever flags its caller gives.
class WDialogBase : public QDialog
{
    Q_OBJECT
public:
    explicit WDialogBase(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~WDialogBase() override;
};
