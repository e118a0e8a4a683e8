#pragma once
#include "WDialogBase.h"

#include <QString>

class QTextBrowser;

// The program's user guide in a window of its own beside the program: the
// guide shipped in the program's help folder ("<program> guide.html"),
// shown without any other program. It stays open while the user works on.
class WUserGuideDialog : public WDialogBase
{
    Q_OBJECT
public:
    explicit WUserGuideDialog(QWidget* parent = nullptr);
    ~WUserGuideDialog() override;

    // The guide of the running program; empty when none is shipped.
    static QString guideFile();
    // False when the guide could not be read.
    bool loaded() const { return m_loaded; }

private:
    QTextBrowser* m_text = nullptr;
    bool m_loaded = false;
};
