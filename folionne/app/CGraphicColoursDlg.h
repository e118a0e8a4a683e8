#pragma once
#include <QDialog>
#include <QList>
#include <QPair>

class CFolionneApp;
class CGraphic;
class CSymCoreView;
class QPushButton;

// "Colores de gráficos": the colours a metafile picture is drawn in (the
// first 55, in the order the drawing meets them), each a swatch that a
// click replaces with a colour chosen, in the picture and in its copies on
// other pages. A colour picked on the page (each channel to five bits) is
// framed in red on the first swatch drawn in it. "Aceptar" keeps the new
// colours as a picture of their own (nothing replaced: as "Cancelar");
// "Cancelar" puts every colour back. While it is open the page takes no
// editing.
class CGraphicColoursDlg : public QDialog
{
    Q_OBJECT
public:
    CGraphicColoursDlg(CFolionneApp& app, CSymCoreView* view, QWidget* parent = nullptr);

    static constexpr int Swatches = 55;
    // The swatches shown (one per colour, at most 55) and the one framed
    // in red (-1 none).
    int ShownSwatches() const;
    int Highlighted() const { return m_nHighlighted; }
    QPushButton* Swatch(int index) const { return m_swatches.value(index); }
    bool Changed() const { return m_bChanged; }
    // A swatch clicked: its colour replaced by one chosen (false when the
    // choice was cancelled).
    bool OnSwatch(int index);
    // The colour under the pointer on the page (0x00BBGGRR, five bits a
    // channel).
    void HighlightColour(int colour);
    // The pictures the palette changes: the one chosen and its copies.
    QList<CGraphic*> Pictures() const;

public slots:
    void accept() override;
    void reject() override;

private:
    void showSwatches();
    void setDrawnColour(int index, int colour);

    CFolionneApp& m_app;
    CSymCoreView* m_view;
    CGraphic* m_picture = nullptr;
    QList<QPushButton*> m_swatches;
    QList<QPair<qint32, qint32>> m_saved;
    int m_nHighlighted = -1;
    bool m_bChanged = false;
};
