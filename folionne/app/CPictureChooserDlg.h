#pragma once
#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

class CFolionneApp;
class CWordlist;
class QLineEdit;
class QRadioButton;

// "Usar Lista", the picture browser's third tab (the "Avanzada" set only):
// a word looked up in the document's wordlist ("Lista de símbolos") or in
// the shared "Imágenes Pellix.tyk" ("Lista de imágenes"); its pictures (up
// to 18, three a row) are shown, and the one clicked (framed in red) goes
// onto the page with the next click there. A right click forgets it.
class CPictureChooserDlg : public QWidget
{
    Q_OBJECT
public:
    explicit CPictureChooserDlg(CFolionneApp& app, QWidget* parent = nullptr);
    ~CPictureChooserDlg() override;

    struct SResult {
        QString picture; // as the wordlist stores it
        int colour = 0;
    };

    QLineEdit* WordField() const { return m_word; }
    QRadioButton* SymbolList() const { return m_symbols; }
    QRadioButton* PictureList() const { return m_pictures; }
    QWidget* PictureArea() const { return m_area; }
    const QList<SResult>& Results() const { return m_results; }
    int Chosen() const { return m_nChosen; }

    // "Buscar" (or Enter): the word's pictures in the list chosen.
    void OnSearch();
    // The result under a point of the picture area; -1 for none.
    int ResultAt(const QPoint& point) const;
    // A left click picks the result (a picture not on this computer, its
    // name ending "*", cannot be picked); a right click forgets the pick.
    void Pick(int index);
    void ClearPick();
    // The picture area's cell of a result.
    QRect CellRect(int index) const;

    static QString PictureListName() { return QStringLiteral("Imágenes Pellix.tyk"); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    const CWordlist* listInUse() const;
    void paintArea();

    CFolionneApp& m_app;
    QLineEdit* m_word = nullptr;
    QRadioButton* m_symbols = nullptr;
    QRadioButton* m_pictures = nullptr;
    QWidget* m_area = nullptr;
    std::unique_ptr<CWordlist> m_pPictureList;
    bool m_bPictureListRead = false;
    QList<SResult> m_results;
    int m_nChosen = -1;
};
