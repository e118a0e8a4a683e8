#pragma once
#include "WCursorPosition.h"
#include "WDialogBase.h"

class QComboBox;
class QRadioButton;

// "Symbol Size": a symbol size and where it goes (the whole text, the
// current symbols, or pictures dropped into the text later). Preview
// applies the size at once, one undo step each time, through the user
// event manager's open symbol-size action; Cancel takes every preview
// back; after OK the caller applies the final choice. Preview, OK and
// Cancel each put the text cursor back where it was when the dialog
// opened.
class WSymbolSize : public WDialogBase
{
    Q_OBJECT
public:
    explicit WSymbolSize(QWidget* parent = nullptr);
    ~WSymbolSize() override;

    // Shows the size as the combo box's text.
    void setGraphicSize(int value);
    // The size typed or chosen; 0 when it is not a number.
    int enteredSize() const;
    // True: the whole text; false: the current symbol(s).
    bool wholeDocument() const;
    void setWholeDocument(bool whole);
    // True: the size is for pictures dropped in later ("Future drop in
    // Graphic"); nothing is previewed then.
    bool dropInGraphic() const;
    int previewCount() const { return m_previews; }

public slots:
    // Sizes below the smallest step apply nothing.
    void apply();
    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void restoreCursor() const;

    QComboBox* m_size;
    QRadioButton* m_allDocument;
    QRadioButton* m_selectedSymbols;
    QRadioButton* m_dropIn;
    // Where the cursor stood when the dialog opened.
    WCursorPosition m_position;
    int m_previews = 0;
};
