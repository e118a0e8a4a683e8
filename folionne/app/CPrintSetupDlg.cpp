/*
 * Lets the person choose a printer, a paper and an orientation, and hands the choices back through
 * getters; it applies and stores nothing itself. The constructor leaves the dialog complete, with
 * no printer, the first paper and upright pages, so the setters can be called in any order.
 * Printer and paper entries carry their value as item data, which the getters read instead of the
 * text shown.
 */
#include "CPrintSetupDlg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The name is UTF-8, as it contains "×", and is converted with fromUtf8() when shown.
struct SOfferedPaper {
    QPageSize::PageSizeId id;
    const char* name;
};

// A4 must stay first, because SetPaper() falls back to index 0, whatever stands there.
const SOfferedPaper offeredPapers[] = {
    {QPageSize::A4, "A4 (210 × 297 mm)"},
    {QPageSize::A3, "A3 (297 × 420 mm)"},
    {QPageSize::A5, "A5 (148 × 210 mm)"},
    {QPageSize::Letter, "Carta (8,5 × 11 pulgadas)"},
    {QPageSize::Legal, "Legal (8,5 × 14 pulgadas)"},
    {QPageSize::Executive, "Ejecutivo (7,25 × 10,5 pulgadas)"},
    {QPageSize::Tabloid, "Tabloide (11 × 17 pulgadas)"},
};

} // namespace

CPrintSetupDlg::CPrintSetupDlg(QWidget* parent)
    : QDialog(parent), m_printer(new QComboBox), m_paper(new QComboBox), m_orientation(new QButtonGroup(this))
{
    setWindowTitle(QStringLiteral("Configurar impresión"));
    auto* printerBox = new QGroupBox(QStringLiteral("Impresora"));
    auto* printerForm = new QFormLayout(printerBox);
    printerForm->addRow(QStringLiteral("&Nombre:"), m_printer);
    auto* paperBox = new QGroupBox(QStringLiteral("Papel"));
    auto* paperForm = new QFormLayout(paperBox);
    for (const SOfferedPaper& p : offeredPapers)
        m_paper->addItem(QString::fromUtf8(p.name), int(p.id));
    paperForm->addRow(QStringLiteral("&Tamaño:"), m_paper);
    auto* orientationBox = new QGroupBox(QStringLiteral("Orientación"));
    auto* radios = new QVBoxLayout(orientationBox);
    const QString texts[2] = {QStringLiteral("&Vertical"), QStringLiteral("&Horizontal")};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QRadioButton(texts[i]);
        // The ids are 1 and 2, the orientation numbers themselves.
        m_orientation->addButton(b, i + 1);
        radios->addWidget(b);
    }
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addWidget(paperBox, 1);
    row->addWidget(orientationBox);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(printerBox);
    layout->addLayout(row);
    layout->addWidget(buttons);
    // Called last, as they need the printer box and both radios.
    SetPrinters({}, QString());
    SetOrientation(1);
}

// Can be called again: old entries are cleared, and a box disabled for lack of printers is enabled
// once there are some.
void CPrintSetupDlg::SetPrinters(const QStringList& names, const QString& current)
{
    m_printer->clear();
    if (names.isEmpty()) {
        // The data is an empty string, so PrinterName() returns that and not the message shown.
        m_printer->addItem(QStringLiteral("Ninguna: se imprime en un archivo PDF"), QString());
        m_printer->setEnabled(false);
        return;
    }
    for (const QString& n : names)
        m_printer->addItem(n, n);
    m_printer->setEnabled(true);
    // A name not in the list gives -1, which qMax() turns into 0.
    m_printer->setCurrentIndex(qMax(0, names.indexOf(current)));
}

QString CPrintSetupDlg::PrinterName() const
{
    return m_printer->currentData().toString();
}

QList<QPageSize::PageSizeId> CPrintSetupDlg::Papers()
{
    QList<QPageSize::PageSizeId> ids;
    for (const SOfferedPaper& p : offeredPapers)
        ids << p.id;
    return ids;
}

void CPrintSetupDlg::SetPaper(QPageSize::PageSizeId id)
{
    m_paper->setCurrentIndex(qMax(0, m_paper->findData(int(id))));
}

QPageSize::PageSizeId CPrintSetupDlg::Paper() const
{
    return QPageSize::PageSizeId(m_paper->currentData().toInt());
}

void CPrintSetupDlg::SetOrientation(int orientation)
{
    // Every number but 2 counts as 1, so button() finds a radio for any input.
    m_orientation->button(orientation == 2 ? 2 : 1)->setChecked(true);
}

int CPrintSetupDlg::Orientation() const
{
    return m_orientation->checkedId() == 2 ? 2 : 1;
}

#include "moc_CPrintSetupDlg.cpp"
