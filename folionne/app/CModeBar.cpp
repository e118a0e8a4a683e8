/*
 * Builds the strip with the two mode buttons, draws their icons and passes a click on to the
 * program as an edit mode. The bar keeps no record of the mode itself. Whether the buttons work is
 * settled by UpdateButtons, which runs at construction and has to be called again when the current
 * view changes, as CMainFrame does when a document window is activated.
 */
#include "CModeBar.h"
#include "CFolionneApp.h"
#include "CPictureButton.h"
#include "CSymCoreView.h"

#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A pencil for writing, four arrows for moving and sizing.
QIcon modeIcon(bool writing)
{
    QPixmap pixmap(48, 48);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (writing) {
        // The pencil is drawn upright around the origin, now at the middle of the picture; the
        // turn of 45 degrees sends its point at (0, 19) to about (10.6, 37.4), the lower left.
        p.translate(24, 24);
        p.rotate(45);
        p.setPen(QPen(QColor(60, 60, 60), 2));
        p.setBrush(QColor(240, 190, 40));
        p.drawRect(QRectF(-5, -18, 10, 28));
        QPolygonF tip;
        tip << QPointF(-5, 10) << QPointF(5, 10) << QPointF(0, 19);
        p.setBrush(QColor(230, 200, 160));
        p.drawPolygon(tip);
    } else {
        p.setPen(QPen(QColor(30, 70, 140), 3));
        p.drawLine(QPointF(24, 6), QPointF(24, 42));
        p.drawLine(QPointF(6, 24), QPointF(42, 24));
        p.setBrush(QColor(30, 70, 140));
        const QPointF tips[4][3] = {{{24, 3}, {18, 11}, {30, 11}},
                                    {{24, 45}, {18, 37}, {30, 37}},
                                    {{3, 24}, {11, 18}, {11, 30}},
                                    {{45, 24}, {37, 18}, {37, 30}}};
        for (const auto& t : tips)
            p.drawPolygon(t, 3);
    }
    return QIcon(pixmap);
}

} // namespace

CModeBar::CModeBar(CFolionneApp& app, QWidget* parent)
    : QWidget(parent), m_app(app), m_write(new CPictureButton), m_layout(new CPictureButton)
{
    setObjectName(QStringLiteral("modeBar"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(255, 247, 153));
    setPalette(palette);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    // Read only here: a change of button size needs a new bar, which CMainFrame::RebuildBars
    // makes.
    const int side = app.SmallButtons() ? 38 : 48;
    const auto add = [layout, side](const QString& label, QToolButton* button, const QString& tip, bool writing) {
        auto* text = new QLabel(label);
        text->setAlignment(Qt::AlignCenter);
        layout->addWidget(text);
        button->setIcon(modeIcon(writing));
        button->setIconSize(QSize(side, side));
        button->setToolTip(tip);
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(button, 0, Qt::AlignHCenter);
    };
    add(QStringLiteral("Crear"), m_write, QStringLiteral("Pinche aquí cuando quiera escribir."), true);
    add(QStringLiteral("Ajustar"), m_layout,
        QStringLiteral("Pinchar aquí para desplazar y establecer el tamaño de objetos."), false);
    layout->addStretch(1);
    connect(m_write, &QToolButton::clicked, this, &CModeBar::OnWriteMode);
    connect(m_layout, &QToolButton::clicked, this, &CModeBar::OnLayoutMode);
    UpdateButtons();
}

void CModeBar::UpdateButtons()
{
    CSymCoreView* view = m_app.CurrentView();
    // A view alone is not enough: without a current text both buttons stay disabled.
    const bool ready = view && view->CurrentText();
    m_write->setEnabled(ready);
    m_layout->setEnabled(ready);
}

void CModeBar::OnWriteMode()
{
    // CMainFrame::ArrangeBarsForMode treats an edit mode of 2 as design and any other as writing.
    m_app.SetEditMode(1);
}

void CModeBar::OnLayoutMode()
{
    m_app.SetEditMode(2);
}

#include "moc_CModeBar.cpp"
