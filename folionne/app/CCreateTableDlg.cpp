/*
 * Asks for the size of a table in cells and in millimetres, and keeps the two in step. The size
 * mode decides who writes the width and height fields: the user in mode 0, the dialog in mode 1,
 * where each change of a count, cell size or mode recomputes them. The fields' text is the one
 * store of the table size; it is parsed again whenever the size is asked for and when the dialog
 * is accepted.
 */
#include "CCreateTableDlg.h"
#include "CInsertPagesDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QString millimetres(double value)
{
    // Six significant digits without trailing zeros, with a point as decimal sign: 62.5 gives
    // "62.5" and 80 gives "80".
    return QString::number(value, 'g', 6);
}

double readMillimetres(const QLineEdit* edit, bool* ok)
{
    bool fine = false;
    // Takes a decimal comma or point whatever the desktop's language: "12,5" is read as 12.5. An
    // empty field fails, and so does "1.234,5", which turns into "1.234.5".
    const double v = QLocale::c().toDouble(edit->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')), &fine);
    if (ok)
        *ok = fine;
    return fine ? v : 0.0;
}

} // namespace

CCreateTableDlg::CCreateTableDlg(QWidget* parent)
    : QDialog(parent), m_across(new QSpinBox), m_down(new QSpinBox), m_width(new QLineEdit), m_height(new QLineEdit)
{
    setWindowTitle(QStringLiteral("Crear una Tabla"));
    auto* column = new QVBoxLayout(this);
    auto* intro = new QLabel(QStringLiteral("Se creará una tabla utilizando el marco seleccionado como una \"plantilla\". "
                                            "Escriba cuantos marcos horizontales y verticales necesita"));
    intro->setWordWrap(true);
    column->addWidget(intro);
    auto* grid = new QGridLayout;
    for (QSpinBox* box : {m_across, m_down}) {
        box->setRange(1, 50);
        box->setAlignment(Qt::AlignRight);
    }
    grid->addWidget(new QLabel(QStringLiteral("Marcos horizontales")), 0, 0);
    grid->addWidget(m_across, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Marcos verticales")), 0, 1);
    grid->addWidget(m_down, 1, 1);
    m_modes[0] = new QRadioButton(QStringLiteral("Tamaño de tabla fijo"));
    m_modes[1] = new QRadioButton(QStringLiteral("Tamaño de celda fijo"));
    grid->addWidget(m_modes[0], 2, 0);
    grid->addWidget(m_modes[1], 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Ancho (mm)     Min 25, Max 290")), 3, 0);
    grid->addWidget(m_width, 4, 0);
    grid->addWidget(new QLabel(QStringLiteral("Alto (mm)        Min 25, Max 290")), 3, 1);
    grid->addWidget(m_height, 4, 1);
    column->addLayout(grid);
    column->addWidget(new QLabel(QStringLiteral("Los tamaños serán correctos al imprimir en A4.")));
    column->addWidget(CInsertPagesDlg::OkCancel(this));
    m_across->setValue(2);
    m_down->setValue(3);
    m_width->setText(millimetres(0));
    m_height->setText(millimetres(0));
    SetSizeMode(0);
    // Connected to clicked, which setChecked() does not emit, so SetSizeMode() can check the
    // button without calling itself again.
    connect(m_modes[0], &QRadioButton::clicked, this, [this] { SetSizeMode(0); });
    connect(m_modes[1], &QRadioButton::clicked, this, [this] { SetSizeMode(1); });
    // In the fixed-cell mode the table grows and shrinks with the counts;
    // otherwise what was typed stays.
    connect(m_across, &QSpinBox::valueChanged, this, [this] { showCellTable(); });
    connect(m_down, &QSpinBox::valueChanged, this, [this] { showCellTable(); });
}

void CCreateTableDlg::SetCounts(int across, int down)
{
    m_across->setValue(across);
    m_down->setValue(down);
}

void CCreateTableDlg::SetCellSize(double widthMm, double heightMm)
{
    m_dCellWidth = widthMm;
    m_dCellHeight = heightMm;
    showCellTable();
}

void CCreateTableDlg::SetTableSize(double widthMm, double heightMm)
{
    m_width->setText(millimetres(widthMm));
    m_height->setText(millimetres(heightMm));
}

int CCreateTableDlg::Across() const
{
    return m_across->value();
}

int CCreateTableDlg::Down() const
{
    return m_down->value();
}

void CCreateTableDlg::SetSizeMode(int mode)
{
    // Any value but 1 counts as 0, which keeps the index into m_modes within its two buttons.
    m_nMode = mode == 1 ? 1 : 0;
    m_modes[m_nMode]->setChecked(true);
    m_width->setReadOnly(m_nMode == 1);
    m_height->setReadOnly(m_nMode == 1);
    showCellTable();
}

void CCreateTableDlg::showCellTable()
{
    // In mode 0 the typed size must survive a change of the counts. On leaving mode 1 the last
    // computed size stays in the fields as the starting point for typing.
    if (m_nMode != 1)
        return;
    // With 2 across and cells 40 mm wide the width shows "80". Until SetCellSize() is called the
    // cell size is 0, and so is the result.
    m_width->setText(millimetres(m_across->value() * m_dCellWidth));
    m_height->setText(millimetres(m_down->value() * m_dCellHeight));
}

double CCreateTableDlg::TableWidth(bool* ok) const
{
    return readMillimetres(m_width, ok);
}

double CCreateTableDlg::TableHeight(bool* ok) const
{
    return readMillimetres(m_height, ok);
}

QString CCreateTableDlg::NotANumberText()
{
    return QStringLiteral("Escriba un número.");
}

void CCreateTableDlg::accept()
{
    bool wide = false, high = false;
    TableWidth(&wide);
    TableHeight(&high);
    if (!wide || !high) {
        // When both fields are bad the width is dealt with first; the height gets its turn at the
        // next attempt.
        QLineEdit* bad = wide ? m_height : m_width;
        QMessageBox::warning(this, windowTitle(), NotANumberText());
        bad->setFocus();
        bad->selectAll();
        return;
    }
    QDialog::accept();
}

#include "moc_CCreateTableDlg.cpp"
