#pragma once

#include "WDialogBase.h"

class QRadioButton;

// "Save as": a compiled wordlist of a type (Topic, Symbol set, User and, in
// developer mode, Lexical) or one of the older formats (.TYK, .MOX and, in
// developer mode, TYKID).
class WWordlistTypeDialog : public WDialogBase
{
    Q_OBJECT
public:
    enum Choice { NoChoice, Topic, SymbolSet, User, Lexical, Tyk, Mox, Tykid };
    explicit WWordlistTypeDialog(QWidget* parent = nullptr);

    void hideLexicalOption(bool shown);
    void hideTykidOption(bool shown);
    Choice choice() const;

private:
    QList<QRadioButton*> m_choices;
    QRadioButton* m_compiled = nullptr;
};
