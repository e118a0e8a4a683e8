/*
 * Asks for a table's size and two options for its content. The setters fill the controls and the
 * getters read them back, so the controls themselves hold the values and nothing is kept beside
 * them. Numbers pass through RoundToTenth both when shown and when read, so a caller gets one
 * decimal even while a field is still being edited. The event filter rewrites a field with its own
 * reading when the focus leaves it.
 */
#include "CTableSizeDlg.h"
#include "CInsertPagesDlg.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

#include <cmath>

CTableSizeDlg::CTableSizeDlg(QWidget* parent)
    : QDialog(parent), m_width(new QLineEdit), m_height(new QLineEdit),
      m_fit(new QCheckBox(QStringLiteral("Expandir si se amplía el tamaño"))),
      m_centre(new QCheckBox(QStringLiteral("Centre cell content?")))
{
    setWindowTitle(QStringLiteral("Editar el tamaño de una tabla"));
    auto* column = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Ancho (mm)     Min 25, Max 290")), 0, 0);
    grid->addWidget(m_width, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Alto (mm)        Min 25, Max 290")), 0, 1);
    grid->addWidget(m_height, 1, 1);
    column->addLayout(grid);
    column->addWidget(m_fit);
    column->addWidget(m_centre);
    column->addWidget(new QLabel(QStringLiteral("Los tamaños serán correctos al imprimir en A4.")));
    column->addWidget(CInsertPagesDlg::OkCancel(this));
    showSize(m_width, 0);
    showSize(m_height, 0);
    // A field left is shown again as it is read: to one decimal.
    m_width->installEventFilter(this);
    m_height->installEventFilter(this);
}

double CTableSizeDlg::RoundToTenth(double value)
{
    // 25.25 becomes 252.5, is rounded to 253 and comes back as 25.3.
    return std::round(value * 10.0) * 0.1;
}

double CTableSizeDlg::read(const QLineEdit* edit)
{
    bool ok = false;
    // Comma and point both serve as the decimal mark, whatever the system's language: "12,34" is
    // read as 12.34 and returned as 12.3. With a thousands mark the text is no number, so
    // "1.234,5" gives 0.
    const double v = QLocale::c().toDouble(edit->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')), &ok);
    return ok ? RoundToTenth(v) : 0.0;
}

void CTableSizeDlg::showSize(QLineEdit* edit, double value)
{
    edit->setText(QString::asprintf("%.1f", RoundToTenth(value)));
}

void CTableSizeDlg::SetSize(double widthMm, double heightMm)
{
    showSize(m_width, widthMm);
    showSize(m_height, heightMm);
}

double CTableSizeDlg::TableWidth() const
{
    return read(m_width);
}

double CTableSizeDlg::TableHeight() const
{
    return read(m_height);
}

bool CTableSizeDlg::FitContent() const
{
    return m_fit->isChecked();
}

bool CTableSizeDlg::CentreContent() const
{
    return m_centre->isChecked();
}

void CTableSizeDlg::SetFitContent(bool on)
{
    m_fit->setChecked(on);
}

void CTableSizeDlg::SetCentreContent(bool on)
{
    m_centre->setChecked(on);
}

bool CTableSizeDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && (watched == m_width || watched == m_height)) {
        auto* edit = static_cast<QLineEdit*>(watched);
        showSize(edit, read(edit));
    }
    // The event is only watched here; passing it on lets the field handle its own loss of focus.
    return QDialog::eventFilter(watched, event);
}

#include "moc_CTableSizeDlg.cpp"
