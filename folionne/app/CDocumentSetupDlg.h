#pragma once
#include <QDialog>

class QButtonGroup;

// "Configurar documento": the page's orientation, and a way on to the
// printer's paper sizes ("Establecer tamaño de papel" ends the dialog as
// "Aceptar" with the paper size asked for). No cancel button: Escape
// cancels.
class CDocumentSetupDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CDocumentSetupDlg(QWidget* parent = nullptr);

    // 0 "Vertical", 1 "Horizontal".
    void SetOrientation(int index);
    int Orientation() const;
    bool PaperSizeRequested() const { return m_bPaperSize; }
    void RequestPaperSize();

private:
    QButtonGroup* m_orientation;
    bool m_bPaperSize = false;
};
