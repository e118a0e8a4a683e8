#pragma once
#include <QDialog>
#include <QPageSize>

class QButtonGroup;
class QComboBox;

// "Configurar impresión": the printer pages are laid out for, its paper
// and the paper's orientation, as "Establecer tamaño de papel" asks for
// them. Without a printer the pages are laid out for a PDF file.
class CPrintSetupDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CPrintSetupDlg(QWidget* parent = nullptr);

    // The printers offered (empty: none, printing goes to a file) and the
    // one shown chosen (the first when it is not among them).
    void SetPrinters(const QStringList& names, const QString& current);
    QString PrinterName() const;
    // The papers offered: A4 first, then the other A sizes and the
    // American ones. A paper not offered shows as A4.
    static QList<QPageSize::PageSizeId> Papers();
    void SetPaper(QPageSize::PageSizeId id);
    QPageSize::PageSizeId Paper() const;
    // 1 "Vertical", 2 "Horizontal", as documents store it.
    void SetOrientation(int orientation);
    int Orientation() const;

private:
    QComboBox* m_printer;
    QComboBox* m_paper;
    QButtonGroup* m_orientation;
};
