#pragma once
#include <QDialog>

class CSpeller;
class QLineEdit;
class QListWidget;

// "Eliminar correcciones ": the words added to the spelling session's user
// lexicon, in alphabetical order, taken out one by one with "Borrar";
// "Saltar a" selects the first word beginning with what is typed (letter
// case aside). A closed session lists nothing.
class CDeleteCorrectionsDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CDeleteCorrectionsDlg(CSpeller* speller, QWidget* parent = nullptr);

    static QString TitleText() { return QStringLiteral("Eliminar correcciones "); }

    QListWidget* List() const { return m_list; }
    QLineEdit* JumpTo() const { return m_jumpTo; }
    QStringList Words() const;

    // "Borrar": the selected word leaves the user lexicon and the list.
    void OnDelete();
    void OnChangeJumpTo(const QString& text);

private:
    void fill();

    CSpeller* m_pSpeller;
    QListWidget* m_list = nullptr;
    QLineEdit* m_jumpTo = nullptr;
};
