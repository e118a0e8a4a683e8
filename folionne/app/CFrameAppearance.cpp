/*
 * Edits one frame format, held in m_format, through four spin boxes and a column of colour
 * buttons, and paints one corner of the resulting frame. SetFormat stores the caller's values and
 * then shows them rounded in the spin boxes; an edit by the user travels the other way, straight
 * into m_format, which Format() hands back. m_bShowing keeps the two directions apart, so that
 * showing a value never rewrites it. The measures are handled by index, and the tables of labels,
 * units, maxima and fields must all keep the same order.
 */
#include "CFrameAppearance.h"
#include "CAppEnvironment.h"

#include <QColorDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

// A millimetre is 1440 / 25.4 = 56.69 twips, so 0.2 mm is 11.34 and 0.1 mm is 5.67.
const double CFrameAppearance::TwipsPerUnit[4] = {288 / 25.4, 1440 / 25.4, 144 / 25.4, 288 / 25.4};
// Counted in units, not twips: 200 steps of 0.2 mm allow a border of 40 mm, and 50 steps of 0.1 mm
// a line of 5 mm.
const int CFrameAppearance::UnitMaximum[4] = {200, 100, 50, 100};

namespace {

// Red is in the low byte: 0x0000FF is pure red. The transparent value -1 would come out as white,
// so paintEvent tests for it before calling this.
QColor frameColour(int ref)
{
    return QColor(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF);
}

} // namespace

// With a border of 136 twips, 136 / 11.34 is 11.99, cut to 11, and the result is 12. The index is
// not checked and must be 0 to 3.
int CFrameAppearance::ToUnits(double twips, int measure)
{
    return 1 + int(std::trunc(twips / TwipsPerUnit[measure]));
}

CFrameAppearance::CFrameAppearance(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CFrameAppearance"));
    auto* layout = new QGridLayout(this);
    auto* text = new QLabel(QStringLiteral("Establezca el formato de su marco. La imagen muestra los resultados de su elección en una de "
                                           "las esquinas del mismo."));
    text->setWordWrap(true);
    layout->addWidget(text, 0, 0, 1, 2);
    auto* form = new QFormLayout;
    const QString labels[4] = {QStringLiteral("Ancho de borde (0.2 mm)"), QStringLiteral("Radio de ángulo (mm)"),
                               QStringLiteral("Grosor de línea (0.1 mm)"), QStringLiteral("Interlineado (0.2 mm)")};
    for (int i = 0; i < 4; ++i) {
        m_measures[i] = new QSpinBox;
        m_measures[i]->setRange(0, UnitMaximum[i]);
        form->addRow(labels[i], m_measures[i]);
        // A change typed or stepped is the measure in twips.
        connect(m_measures[i], qOverload<int>(&QSpinBox::valueChanged), this, [this, i](int units) {
            // setValue emits valueChanged as well. Without this test, merely showing 136 twips as
            // 12 would store 12 * 11.34 = 136.06 in the format.
            if (m_bShowing)
                return;
            // Built at each call from the addresses of the current m_format fields, in the order
            // of TwipsPerUnit.
            double* twips[4] = {&m_format.borderWidth, &m_format.cornerRadius, &m_format.lineThickness, &m_format.internalSpace};
            *twips[i] = units * TwipsPerUnit[i];
            m_preview->update();
            update();
        });
    }
    layout->addLayout(form, 1, 0);
    auto* buttons = new QVBoxLayout;
    const QString colourTexts[3] = {QStringLiteral("Color de fondo"), QStringLiteral("Color de borde"), QStringLiteral("Color de línea")};
    const QString clearTexts[3] = {QStringLiteral("Color de fondo transparente"), QStringLiteral("Color de borde transparente"),
                                   QStringLiteral("Color de línea transparente")};
    for (int i = 0; i < 3; ++i) {
        auto* choose = new QPushButton(colourTexts[i]);
        auto* clear = new QPushButton(clearTexts[i]);
        buttons->addWidget(choose);
        buttons->addWidget(clear);
        connect(choose, &QPushButton::clicked, this, [this, i] {
            const QColor c = QColorDialog::getColor(Qt::black, this);
            // A cancelled colour dialog returns an invalid colour, and the format then stays as it
            // was.
            if (c.isValid())
                SetColour(i, c.red() | (c.green() << 8) | (c.blue() << 16));
        });
        connect(clear, &QPushButton::clicked, this, [this, i] { SetColour(i, -1); });
    }
    // The button's caption is the template's.
    auto* allClear = new QPushButton(QStringLiteral("Apagar todos los sonidos"));
    buttons->addWidget(allClear);
    // Makes background, border and line transparent in one go; the measures keep their values.
    connect(allClear, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < 3; ++i)
            SetColour(i, -1);
    });
    m_restore = new QPushButton(QStringLiteral("Restablecer opciones predeterminadas"));
    buttons->addWidget(m_restore);
    connect(m_restore, &QPushButton::clicked, this, &CFrameAppearance::RestoreDefaults);
    layout->addLayout(buttons, 1, 1, 2, 1);
    // An empty child that only reserves the place: the corner is painted by this widget's own
    // paintEvent, which is why a change has to call update() on this widget too.
    m_preview = new QWidget;
    m_preview->setFixedSize(180, 140);
    layout->addWidget(m_preview, 2, 0);
    auto* current = new QHBoxLayout;
    m_currentLabel = new QLabel(QStringLiteral("Valor RGB de celda actual"));
    m_currentValue = new QLineEdit;
    m_currentValue->setReadOnly(true);
    current->addWidget(m_currentLabel);
    current->addWidget(m_currentValue);
    layout->addLayout(current, 3, 0, 1, 2);
    layout->setRowStretch(4, 1);
    // Writes the initial white into the field as "255, 255, 255"; the member's default value alone
    // would leave the field empty.
    SetCurrentColour(m_nCurrentColour);
}

void CFrameAppearance::SetFormat(const SFormat& format)
{
    // Stored before it is shown, so the exact twips survive whatever the spin boxes can display.
    m_format = format;
    showMeasures();
    update();
}

// A value over the maximum is only displayed at the maximum: a radius of 6000 twips gives 106 and
// shows as 100, while m_format keeps 6000 until the user changes that box.
void CFrameAppearance::showMeasures()
{
    const double twips[4] = {m_format.borderWidth, m_format.cornerRadius, m_format.lineThickness, m_format.internalSpace};
    m_bShowing = true;
    for (int i = 0; i < 4; ++i)
        m_measures[i]->setValue(qMin(ToUnits(twips[i], i), UnitMaximum[i]));
    m_bShowing = false;
}

void CFrameAppearance::SetCurrentColour(int colour)
{
    m_nCurrentColour = colour;
    const QColor c = frameColour(colour);
    m_currentValue->setText(QStringLiteral("%1, %2, %3").arg(c.red()).arg(c.green()).arg(c.blue()));
}

void CFrameAppearance::ShowCurrentColour(bool show)
{
    m_currentLabel->setVisible(show);
    m_currentValue->setVisible(show);
}

void CFrameAppearance::HideRestoreDefaults(bool hide)
{
    m_restore->setVisible(!hide);
}

void CFrameAppearance::SetColour(int which, int colour)
{
    // An index out of range is brought to the nearest end, so 5 sets the line colour.
    int* colours[3] = {&m_format.background, &m_format.border, &m_format.line};
    *colours[qBound(0, which, 2)] = colour;
    // The RGB field follows the background alone, and a transparent background leaves the last
    // colour standing there.
    if (which == 0 && colour != -1)
        SetCurrentColour(colour);
    update();
}

// Builds a whole new format from the "Frames" profile section and passes it through SetFormat, so
// the spin boxes and the preview follow together.
void CFrameAppearance::RestoreDefaults()
{
    const QString frames = QStringLiteral("Frames");
    SFormat f;
    f.background = CAppEnvironment::GetProfileInt(frames, QStringLiteral("Background Color"), 0xFFFFFF);
    f.border = CAppEnvironment::GetProfileInt(frames, QStringLiteral("Border Color"), 255);
    f.line = CAppEnvironment::GetProfileInt(frames, QStringLiteral("Line Color"), 0);
    f.borderWidth = CAppEnvironment::GetProfileInt(frames, QStringLiteral("Border Width"), 136);
    f.cornerRadius = CAppEnvironment::GetProfileInt(frames, QStringLiteral("Corner Radius"), 226);
    f.lineThickness = CAppEnvironment::GetProfileInt(frames, QStringLiteral("Line Thickness"), 34);
    f.internalSpace = CAppEnvironment::GetProfileInt(frames, QStringLiteral("Internal Space"), 45);
    SetCurrentColour(0xFFFFFF);
    SetFormat(f);
}

void CFrameAppearance::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // One corner of the frame at about the page's scale: the border
    // colour all over, the background inside the border with the corner's
    // curve, the line along it, and two guides where the text begins.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // m_preview is a direct child, so its geometry is already in the coordinates this painter
    // uses.
    const QRect area = m_preview->geometry();
    const double scale = 0.02; // pixels per twip
    // This grey stays visible where the border is transparent.
    p.fillRect(area, QColor(200, 200, 200));
    if (m_format.border != -1)
        p.fillRect(area, frameColour(m_format.border));
    const double bw = m_format.borderWidth * scale;
    // Twice the size of the area, so the right and bottom edges fall outside the clip and only the
    // top left corner is seen.
    const QRectF inner(area.left() + bw, area.top() + bw, 2.0 * area.width(), 2.0 * area.height());
    p.setClipRect(area);
    // A transparent background still needs a brush, or the border colour filled before would show
    // inside the frame.
    p.setBrush(m_format.background == -1 ? QColor(0xD4, 0xD0, 0xC8) : frameColour(m_format.background));
    if (m_format.line == -1)
        p.setPen(Qt::NoPen);
    else
        p.setPen(QPen(frameColour(m_format.line), qMax(1.0, m_format.lineThickness * scale)));
    // The radius and the pen width use the same scale as the border; a line of 34 twips would be
    // 0.68 pixels and is drawn 1 pixel wide.
    const double r = m_format.cornerRadius * scale;
    p.drawRoundedRect(inner, r, r);
    const double d = (m_format.cornerRadius * 0.2930 + m_format.internalSpace + m_format.lineThickness + m_format.borderWidth) * scale;
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(QPointF(area.left() + d, area.top() + d), QPointF(area.left() + d, area.bottom() * 2.0));
    p.drawLine(QPointF(area.left() + d, area.top() + d), QPointF(area.right() * 2.0, area.top() + d));
}

#include "moc_CFrameAppearance.cpp"
