#pragma once
#include "WDialogBase.h"

#include <QPointer>

class QLineEdit;
class QListWidget;
class QPushButton;
class WSpeller;

// "Edit your custom dictionary": the words the user taught the speller.
// Words are added after a question, refused when already listed or known to
// the main dictionary, and removed after a question. Closing has the open
// documents' spelling checked again.
class WEditDictionaryDialog : public WDialogBase
{
    Q_OBJECT
public:
    // The speller edited; the program's when null.
    explicit WEditDictionaryDialog(QWidget* parent = nullptr, WSpeller* speller = nullptr);
    ~WEditDictionaryDialog() override;

    QListWidget* listSpellings() const { return m_list; }
    QLineEdit* addWordEdit() const { return m_addWord; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* deleteButton() const { return m_delete; }

public slots:
    void accept() override;
    void addEntry();
    void deleteEntry();
    void jumpTo(const QString& match);
    void checkButtons();

protected:
    // The message boxes, titled with the application's name; tests answer
    // them without showing anything.
    virtual void showCritical(const QString& text);
    virtual bool confirm(const QString& text);

private:
    void makeCurrent(int row);

    QPointer<WSpeller> m_speller;
    QListWidget* m_list;
    QLineEdit* m_addWord;
    QPushButton* m_add;
    QPushButton* m_delete;
    QLineEdit* m_jumpTo;
};
