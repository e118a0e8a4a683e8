#pragma once
#include "WDialogBase.h"

class QComboBox;
class QRadioButton;

// "Symbol Size": a symbol size and where it goes (the whole text or the
// current symbols). Preview applies the size at once, one undo step each
// time, through the user event manager's open symbol-size action; Cancel
// takes every preview back; after OK the caller applies the final choice.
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
    int previewCount() const { return m_previews; }

public slots:
    // Sizes below the smallest step apply nothing.
    void apply();
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QComboBox* m_size;
    QRadioButton* m_allDocument;
    QRadioButton* m_selectedSymbols;
    int m_previews = 0;
};
