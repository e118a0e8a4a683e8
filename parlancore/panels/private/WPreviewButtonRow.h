#pragma once
#include <QHBoxLayout>

#include <functional>

class QDialog;

// OK, Cancel and Preview side by side ("okButton", "cancelButton" and
// "apply"), as the dialogs that preview their changes show them: OK accepts
// the dialog, Cancel rejects it, Preview runs the preview given.
class WPreviewButtonRow : public QHBoxLayout
{
public:
    WPreviewButtonRow(QDialog* dialog, const std::function<void()>& preview);
};
