#pragma once

#include "WAbstractWordlistBrowser.h"

class QPushButton;

// The main window's left pane: the wordlist being edited, with the New,
// Open, Save and Save as buttons.
class WControlBrowser : public WAbstractWordlistBrowser
{
    Q_OBJECT
public:
    explicit WControlBrowser(QWidget* parent = nullptr);

    // True when the entry count shows 0.
    bool isEmpty() const { return entriesCount() == 0; }
    QPushButton* addFromPreviewerButton() const;
};
