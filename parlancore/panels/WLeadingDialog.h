#pragma once
#include "WCursorPosition.h"
#include "WDialogBase.h"
#include "WDialogMacro.h"

class QRadioButton;
class QSpinBox;
class WParagraph;
class WSubdocument;

// "Leading": spacing between words, line spacing and extra space between
// paragraphs of the paragraph at the cursor or of the whole document.
// Preview and OK apply the three settings, all inside one undo macro that
// Cancel undoes once.
class WLeadingDialog : public WDialogBase
{
    Q_OBJECT
public:
    WLeadingDialog(WSubdocument* subdocument, WParagraph* paragraph, const WCursorPosition& position,
                   QWidget* parent = nullptr);
    ~WLeadingDialog() override;

    // How many times Preview or OK applied the settings.
    int appliedCount() const { return m_appliedCount; }
    QSpinBox* horzLeading() const { return m_horz; }
    QSpinBox* vertLeading() const { return m_vert; }
    QSpinBox* interParaLeading() const { return m_interPara; }
    QRadioButton* allDocument() const { return m_all; }
    QRadioButton* selectedParas() const { return m_selected; }

public slots:
    void accept() override;
    void reject() override;
    void apply();
    void setVertLeading(int value);
    void setHorzLeading(int value);
    void setInterParaLeading(int value);

private:
    WSubdocument* m_subdocument;
    WParagraph* m_paragraph;
    WCursorPosition m_cursorPosition;
    int m_appliedCount = 0;
    WDialogMacro m_macro;
    QSpinBox* m_horz;
    QSpinBox* m_vert;
    QSpinBox* m_interPara;
    QRadioButton* m_all;
    QRadioButton* m_selected;
};
