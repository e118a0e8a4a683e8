#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;

// "Comenzar números de página en…": which page of the document is
// numbered 1. A number past the page count (or below 0) turns into 1 as it
// is typed; "Aceptar" with no page (an empty field or 0) is refused with a
// message and the dialog stays open.
class CPageNumberDlg : public QDialog
{
    Q_OBJECT
public:
    // pageCount: the document's pages; startPage: the page numbered 1 now.
    CPageNumberDlg(int pageCount, int startPage, QWidget* parent = nullptr);

    // The field read as a number: empty (or not a number) is 0.
    int StartPage() const;

    QLineEdit* StartPageEdit() const { return m_pEdit; }
    QLabel* Prompt() const { return m_pPrompt; }

    // The prompt and the refusal, with the page count in place of
    // "$(num)".
    static QString PromptText(int pageCount);
    static QString RefusalText(int pageCount);

    void accept() override;

private:
    void onEdited();

    int m_nPageCount;
    QLabel* m_pPrompt;
    QLineEdit* m_pEdit;
};
