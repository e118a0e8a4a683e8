#pragma once

#include "WDialogBase.h"

class QRadioButton;

// "Open a wordlist": the format (.TYKF with its type, .TYK, .MOX and, in
// developer mode, TYKID) and for .TYKF the area (Topic, Symbol set, User
// and, in developer mode, Lexical).
class WOpenResourceDialog : public WDialogBase
{
    Q_OBJECT
public:
    enum Format { NoFormat, Tykf, Tyk, Mox, Tykid };
    explicit WOpenResourceDialog(QWidget* parent = nullptr);

    void setLexicalShown(bool shown);
    void setTykidShown(bool shown);
    Format format() const;
    bool isTopic() const;
    bool isSymbolSet() const;
    bool isUser() const;
    bool isLexicalWordlist() const;

private:
    QRadioButton* m_tykf;
    QRadioButton* m_tyk;
    QRadioButton* m_mox;
    QRadioButton* m_tykid;
    QRadioButton* m_topic;
    QRadioButton* m_symbolSet;
    QRadioButton* m_user;
    QRadioButton* m_lexical;
};
