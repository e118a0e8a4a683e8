/*
 * Shows two checkable buttons whose state is polled rather than pushed: a timer rereads the
 * current view and sets them enabled and pressed to match. A click makes Qt flip the button before
 * the handler runs, whether or not the action then takes place. For that reason the click handlers
 * also end by rereading the view, which puts the button back when nothing changed.
 */
#include "CLayoutToolbar.h"
#include "CBarPictures.h"
#include "CFolionneApp.h"
#include "CFrame.h"
#include "CSubDocument.h"
#include "CSymCoreView.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QToolButton>

namespace {

enum : int { IdPalette = 1294, IdRotate = 1587 };

// A frame that turns with the mouse: not a group, a line or a member of a
// group.
bool turns(const CFrame* f)
{
    return f && !f->HasChildren() && !f->IsLine() && !f->IsTableCell();
}

} // namespace

CLayoutToolbar::CLayoutToolbar(CFolionneApp& app, QWidget* parent)
    : QWidget(parent), m_app(app)
{
    setObjectName(QStringLiteral("layoutBar"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(144, 232, 202));
    setPalette(palette);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);
    row->addWidget(addButton(IdPalette, QStringLiteral("pallett"), QStringLiteral("Permite cambiar los colores de muchos gráficos.")));
    row->addWidget(addButton(IdRotate, QStringLiteral("rotate"), QStringLiteral("Giran gráficos y marcos de texto")));
    Button(IdRotate)->setCheckable(true);
    Button(IdPalette)->setCheckable(true);
    connect(Button(IdRotate), &QToolButton::clicked, this, &CLayoutToolbar::OnRotate);
    connect(Button(IdPalette), &QToolButton::clicked, this, [this] {
        if (CSymCoreView* view = m_app.CurrentView(); view && m_app.CanShowColoursPalette())
            view->OnShowColoursPalette();
        UpdateButtons();
    });
    // The buttons can lag behind the page by up to 250 ms, so the click handlers test the view
    // again instead of relying on a button being enabled.
    auto* idle = new QTimer(this);
    idle->setInterval(250);
    connect(idle, &QTimer::timeout, this, &CLayoutToolbar::UpdateButtons);
    idle->start();
    // Needs both buttons in m_buttons already, as it uses what Button() returns without a null
    // check.
    UpdateButtons();
}

QToolButton* CLayoutToolbar::addButton(int id, const QString& picture, const QString& tip)
{
    QToolButton* button = CBarPictures::Button(QStringLiteral("layoutBar"), id, picture, m_app.SmallButtons() ? QSize(31, 31) : QSize(40, 40), tip);
    m_buttons.append(button);
    return button;
}

QToolButton* CLayoutToolbar::Button(int id) const
{
    return CBarPictures::Find(m_buttons, id);
}

void CLayoutToolbar::OnRotate()
{
    CSymCoreView* view = m_app.CurrentView();
    CFrame* frame = view ? view->TrackedFrame() : nullptr;
    if (!view || !view->CurrentText() || !frame) {
        UpdateButtons();
        return;
    }
    // Leaving comes before the refusal and lock tests, so a frame that would now be refused does
    // not hold the page in rotate mode.
    if (view->IsRotateMode()) {
        view->SetRotateMode(false);
    } else if (const QString refusal = CSymCoreView::RotateRefusal(frame); !refusal.isEmpty()) {
        m_app.ShowMessage(refusal);
    } else if (!frame->IsPositionLocked() && !frame->IsContentLocked()) {
        view->SetRotateMode(true);
    }
    view->setFocus();
    UpdateButtons();
}

void CLayoutToolbar::UpdateButtons()
{
    const CSymCoreView* view = m_app.CurrentView();
    // Guards each use of view below: when it is false, && stops before the null pointer is
    // reached.
    const bool ready = view && view->CurrentText();
    QToolButton* palette = Button(IdPalette);
    // An open palette keeps its button enabled even when a new one could not be shown.
    palette->setEnabled(ready && (view->IsColoursPaletteOpen() || m_app.CanShowColoursPalette()));
    palette->setChecked(ready && view->IsColoursPaletteOpen());
    QToolButton* rotate = Button(IdRotate);
    // Groups and lines grey the button, so their refusal message in OnRotate is met only when that
    // method is called directly or before the next tick.
    rotate->setEnabled(ready && turns(view->TrackedFrame()));
    rotate->setChecked(ready && view->IsRotateMode());
}

#include "moc_CLayoutToolbar.cpp"
