#pragma once
#include "WCursorPosition.h"
#include "WDialogBase.h"
#include "WDialogMacro.h"

class QRadioButton;
class QSpinBox;
class WParagraph;
class WSubdocument;

// "Number of Tabs": the number of tab columns across the page, for the
// paragraph at the cursor or the whole document. Preview and OK change it,
// all inside one undo macro that Cancel undoes once.
class WNumberOfTabs : public WDialogBase
{
    Q_OBJECT
public:
    WNumberOfTabs(WSubdocument* subdocument, WParagraph* paragraph, const WCursorPosition& position,
                  QWidget* parent = nullptr);
    ~WNumberOfTabs() override;

    // How many times Preview or OK applied the settings.
    int appliedCount() const { return m_appliedCount; }
    QSpinBox* tabsSpinBox() const { return m_tabs; }
    QRadioButton* allDocument() const { return m_all; }
    QRadioButton* selectedParas() const { return m_selected; }

public slots:
    void accept() override;
    void reject() override;
    void apply();
    void setNumberOfTabs(int value);

private:
    WSubdocument* m_subdocument;
    WParagraph* m_paragraph;
    WCursorPosition m_cursorPosition;
    int m_appliedCount = 0;
    WDialogMacro m_macro;
    QSpinBox* m_tabs;
    QRadioButton* m_all;
    QRadioButton* m_selected;
};
