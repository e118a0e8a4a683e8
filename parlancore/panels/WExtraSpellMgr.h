#pragma once
#include "WDialogBase.h"

#include <QPointer>

class QLineEdit;
class QPushButton;
class QTableWidget;
class WExtraSpeller;

// Edits the extra-word speller's list of spelling suggestions: one row per
// misspelling, its suggestions joined by commas. Done saves the list, Cancel
// leaves it as it was.
class WExtraSpellMgr : public WDialogBase
{
    Q_OBJECT
public:
    // The speller edited; the program's when null.
    explicit WExtraSpellMgr(QWidget* parent = nullptr, WExtraSpeller* speller = nullptr);
    ~WExtraSpellMgr() override;

    QTableWidget* entryList() const { return m_entries; }
    QLineEdit* misspelledWord() const { return m_misspelled; }
    QLineEdit* suggestionList() const { return m_suggestions; }

public slots:
    void deleteEntry();
    void addEntry();
    void cellClicked(int row, int column);
    void jumpTo(const QString& match);
    void accept() override;

private:
    // The row whose misspelling (first column) is exactly the text, or -1.
    int rowOfMisspelling(const QString& text) const;

    QPointer<WExtraSpeller> m_speller;
    QTableWidget* m_entries;
    QLineEdit* m_misspelled;
    QLineEdit* m_suggestions;
    QLineEdit* m_jumpTo;
};
