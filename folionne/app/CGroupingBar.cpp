/*
 * Passes grouping and stacking commands to the current view and runs the mode in which frames are
 * picked on the page. m_nGroupState is 0 while picking and -1 otherwise; during picking an event
 * filter on the page's viewport, remembered in m_pWatched, turns left clicks into selections.
 * OnGroup() starts and finishes this mode, and EndGrouping() is the one way back, also used when
 * the page closes or loses its text. A timer keeps the buttons in step with the current view.
 */
#include "CGroupingBar.h"
#include "CBarPictures.h"
#include "CFolionneApp.h"
#include "CFrame.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

enum : int {
    IdGroup = 1044,
    IdUngroup = 1043,
    IdFront = 1045,
    IdForward = 1046,
    IdBack = 1047,
    IdToBack = 1048,
};

const QColor Background(144, 232, 202);

} // namespace

CGroupingBar::CGroupingBar(CFolionneApp& app, QWidget* parent)
    : QWidget(parent), m_app(app)
{
    setObjectName(QStringLiteral("groupingBar"));
    // Without this the palette's Window colour would not be painted.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Background);
    setPalette(palette);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(2);
    const auto heading = [column](const QString& text) {
        auto* label = new QLabel(text);
        label->setAlignment(Qt::AlignCenter);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        column->addWidget(label);
    };
    heading(QStringLiteral("Grupo"));
    column->addWidget(addButton(IdGroup, QStringLiteral("group"),
                                QStringLiteral("Pinchar para agrupar marcos. Volver a pinchar para terminar.")));
    column->addWidget(addButton(IdUngroup, QStringLiteral("ungroup"),
                                QStringLiteral("Eliminar un objeto de un grupo, o desagrupar todos los objetos.")));
    column->addSpacing(8);
    heading(QStringLiteral("Organizar"));
    column->addWidget(addButton(IdFront, QStringLiteral("arrangefront"), QStringLiteral("Coloca el objeto en primer plano.")));
    column->addWidget(addButton(IdForward, QStringLiteral("arrangeforward"), QStringLiteral("Trae el objeto hacia adelante")));
    column->addWidget(addButton(IdBack, QStringLiteral("arrangeback"), QStringLiteral("Envia el objeto hacia atrás.")));
    column->addWidget(addButton(IdToBack, QStringLiteral("arrangeend"), QStringLiteral("Envia el objeto al fondo.")));
    column->addStretch(1);
    // Button() searches m_buttons, so these lines have to follow the addButton() calls. The
    // pressed look of this button stands for picking under way.
    Button(IdGroup)->setCheckable(true);
    connect(Button(IdGroup), &QToolButton::clicked, this, &CGroupingBar::OnGroup);
    connect(Button(IdUngroup), &QToolButton::clicked, this, &CGroupingBar::OnUngroup);
    connect(Button(IdFront), &QToolButton::clicked, this, [this] { OnArrange(CSymCoreView::ToFront); });
    connect(Button(IdForward), &QToolButton::clicked, this, [this] { OnArrange(CSymCoreView::OneForward); });
    connect(Button(IdBack), &QToolButton::clicked, this, [this] { OnArrange(CSymCoreView::OneBack); });
    connect(Button(IdToBack), &QToolButton::clicked, this, [this] { OnArrange(CSymCoreView::ToBack); });
    // The state is polled four times a second; as a child of the bar the timer goes with it.
    auto* idle = new QTimer(this);
    idle->setInterval(250);
    connect(idle, &QTimer::timeout, this, &CGroupingBar::UpdateButtons);
    idle->start();
    UpdateButtons();
}

CGroupingBar::~CGroupingBar()
{
    // watchPage() asks the application for its current view even when switching off, so the
    // application object must still exist here.
    watchPage(false);
}

QToolButton* CGroupingBar::addButton(int id, const QString& picture, const QString& tip)
{
    // The size is settled when the bar is built, from the setting at that moment.
    QToolButton* button = CBarPictures::Button(QStringLiteral("groupingBar"), id, picture, m_app.SmallButtons() ? QSize(38, 38) : QSize(48, 48), tip);
    m_buttons.append(button);
    return button;
}

QToolButton* CGroupingBar::Button(int id) const
{
    return CBarPictures::Find(m_buttons, id);
}

void CGroupingBar::OnGroup()
{
    CSymCoreView* view = m_app.CurrentView();
    CSymCoreDoc* doc = m_app.CurrentDocument();
    if (m_nGroupState == -1) {
        if (!view || !doc || !doc->m_pMainSubDoc || doc->m_pMainSubDoc->Frames().size() <= 1) {
            // The click has already checked the button; this unchecks it, as no picking began.
            UpdateButtons();
            return;
        }
        if (view->SelectedFrames().size() < 2) {
            // The frames are picked on the page, one click each.
            m_nGroupState = 0;
            watchPage(true);
        } else {
            view->OnJoinFrames();
        }
    } else {
        // The filter is taken off before the frames are joined. With fewer than two picked, the
        // second press just ends the mode.
        EndGrouping();
        if (view && view->SelectedFrames().size() >= 2)
            view->OnJoinFrames();
    }
    if (view)
        view->setFocus();
    UpdateButtons();
}

// Can be called with no picking under way; it then sets the same idle state again.
void CGroupingBar::EndGrouping()
{
    m_nGroupState = -1;
    watchPage(false);
    Button(IdGroup)->setChecked(false);
}

void CGroupingBar::OnUngroup()
{
    if (CSymCoreView* view = m_app.CurrentView()) {
        view->OnUnjoin();
        view->setFocus();
    }
}

void CGroupingBar::OnArrange(int request)
{
    if (CSymCoreView* view = m_app.CurrentView()) {
        view->OnFrameOrder(request);
        view->setFocus();
    }
}

void CGroupingBar::watchPage(bool on)
{
    // The old page is always let go first, so at most one is watched. Its destroyed connection
    // must go too, or closing that page later would end a picking begun on another.
    if (m_pWatched) {
        m_pWatched->removeEventFilter(this);
        disconnect(m_pWatched, nullptr, this, nullptr);
        m_pWatched = nullptr;
    }
    CSymCoreView* view = m_app.CurrentView();
    if (!on || !view)
        return;
    m_pWatched = view->viewport();
    m_pWatched->installEventFilter(this);
    // A page closed while picking ends the picking.
    connect(m_pWatched, &QObject::destroyed, this, [this] {
        // Cleared first because EndGrouping() calls watchPage(false), which would otherwise use
        // the widget while it is being destroyed.
        m_pWatched = nullptr;
        EndGrouping();
    });
}

bool CGroupingBar::eventFilter(QObject* watched, QEvent* event)
{
    // While picking, a click on a frame adds it to those picked (a click
    // off every frame changes nothing).
    if (watched != m_pWatched || m_nGroupState != 0 || event->type() != QEvent::MouseButtonPress)
        return QWidget::eventFilter(watched, event);
    auto* press = static_cast<QMouseEvent*>(event);
    CSymCoreView* view = m_app.CurrentView();
    // Other mouse buttons keep their usual effect, and so does a click on a watched page that is
    // no longer the current view's.
    if (press->button() != Qt::LeftButton || !view || view->viewport() != watched)
        return QWidget::eventFilter(watched, event);
    CFrame* frame = view->FrameAt(press->position().toPoint(), 0);
    if (frame && !view->IsFrameSelected(frame)) {
        // The second argument is false for the first frame picked and true once something is
        // selected.
        view->SelectFrame(frame, !view->SelectedFrames().isEmpty());
        // Covers all the selected frames, not only the new one.
        for (CFrame* f : std::as_const(view->SelectedFrames()))
            f->SetSelectionState(2);
        view->Refresh();
    }
    // Also returned when the click met no new frame: the page never sees the press and so cannot
    // act on it.
    return true;
}

void CGroupingBar::UpdateButtons()
{
    const CSymCoreView* view = m_app.CurrentView();
    const bool ready = view && view->CurrentText();
    for (QToolButton* b : std::as_const(m_buttons))
        b->setEnabled(ready);
    // Losing the view or its current text during picking ends the mode at the next update.
    if (m_nGroupState == 0 && !ready)
        EndGrouping();
    // A click toggles the button by itself, so its look is set again from the state. setChecked()
    // does not emit clicked, so OnGroup() is not called.
    Button(IdGroup)->setChecked(m_nGroupState == 0);
}

#include "moc_CGroupingBar.cpp"
