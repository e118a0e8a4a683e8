/*
 * Builds the line panel and carries its choices to the page. The armed tool and the straight-line
 * restriction live only in the shared CAppContext, and the tool buttons are set from there. A
 * choice of arrows, thickness or style takes one path: its handler stops if there is no view,
 * keeps the index, presses the matching button, changes the selected lines and then stores the
 * value in the context for later ones. Control ids tie buttons to handlers, and the same id lists
 * stand in the constructor and the handlers, so their order must agree.
 */
#include "CLineToolbar.h"
#include "CAppContext.h"
#include "CFolionneApp.h"
#include "CFrame.h"
#include "CPictureButton.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

const int CLineToolbar::Thicknesses[4] = {1, 30, 50, 80};

namespace {

const Qt::PenStyle lineStyles[5] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine};

// The page's pictures: the tools, and each option drawn as the line it
// gives.
QIcon lineIcon(int kind, QSize size)
{
    // The tens of kind pick the family and the units the option: 0 to 3 are tools, 10 to 13
    // arrows, 20 to 23 thicknesses, 30 to 34 styles. A kind outside these gives an empty
    // transparent icon.
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(30, 40, 70);
    const int w = size.width(), h = size.height();
    // The sign of dx gives the direction, since the base lies at tip.x - dx. A tip at 4 with dx
    // -12 has its base at 16 and points left. The pen is left at NoPen afterwards, so the shaft
    // has to be drawn before the heads.
    const auto arrowHead = [&p, &ink](QPointF tip, qreal dx) {
        QPolygonF head;
        head << tip << QPointF(tip.x() - dx, tip.y() - 6) << QPointF(tip.x() - dx, tip.y() + 6);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPolygon(head);
    };
    if (kind == 0 || kind == 1) {
        p.setPen(QPen(ink, 3));
        if (kind == 0) {
            p.drawLine(QPointF(8, h - 8), QPointF(w - 8, 8));
        } else {
            const QPointF pts[4] = {{6, h - 8.0}, {w * 0.4, 10}, {w * 0.6, h - 12.0}, {w - 6.0, 8}};
            p.drawPolyline(pts, 4);
        }
    } else if (kind == 2) {
        const QColor colours[3] = {Qt::red, QColor(0, 150, 0), Qt::blue};
        for (int i = 0; i < 3; ++i) {
            p.setPen(QPen(colours[i], 4));
            p.drawLine(QPointF(8, 12 + i * 12), QPointF(w - 8, 12 + i * 12));
        }
    } else if (kind == 3) {
        p.setPen(QPen(ink, 3));
        p.drawLine(QPointF(w / 2.0, 6), QPointF(w / 2.0, h - 6));
        p.drawLine(QPointF(6, h / 2.0), QPointF(w - 6, h / 2.0));
    } else if (kind >= 10 && kind < 14) {
        const int arrows = kind - 10;
        p.setPen(QPen(ink, 2));
        p.drawLine(QPointF(10, h / 2.0), QPointF(w - 10, h / 2.0));
        // The arrow value works as two bits: 1 is the left head, 2 the right head, 3 both and 0 a
        // plain line.
        if (arrows == 1 || arrows == 3)
            arrowHead(QPointF(4, h / 2.0), -12);
        if (arrows == 2 || arrows == 3)
            arrowHead(QPointF(w - 4, h / 2.0), 12);
    } else if (kind >= 20 && kind < 24) {
        const int widths[4] = {1, 3, 5, 8};
        p.setPen(QPen(ink, widths[kind - 20]));
        p.drawLine(QPointF(8, h / 2.0), QPointF(w - 8, h / 2.0));
    } else if (kind >= 30 && kind < 35) {
        p.setPen(QPen(ink, 2, lineStyles[kind - 30]));
        p.drawLine(QPointF(8, h / 2.0), QPointF(w - 8, h / 2.0));
    }
    return QIcon(pixmap);
}

} // namespace

CLineToolbar::CLineToolbar(CFolionneApp& app, QWidget* parent)
    : QWidget(parent), m_app(app)
{
    setObjectName(QStringLiteral("linePage"));
    auto* layout = new QVBoxLayout(this);
    auto* tools = new QGridLayout;
    tools->addWidget(addButton(1108, 0, this), 0, 0);
    tools->addWidget(addButton(1256, 1, this), 0, 1);
    tools->addWidget(addButton(1013, 2, this), 0, 2);
    auto* vertHorz = new QLabel(QStringLiteral("Dibujar líneas verticales y horizontales"));
    vertHorz->setWordWrap(true);
    vertHorz->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    tools->addWidget(vertHorz, 1, 0, 1, 2);
    tools->addWidget(addButton(1257, 3, this), 1, 2);
    layout->addLayout(tools);
    auto* hint = new QLabel(QStringLiteral("Pinchar para comenzar una línea, arrastrar el ratón y volver a pinchar para terminarla."));
    hint->setWordWrap(true);
    layout->addWidget(hint);
    // A button's place in the list picks its picture: 1106 is at index 2 of the arrows, so it gets
    // kind 12, the right-hand head. Reordering a list therefore changes which picture an id shows.
    const auto group = [&](const QString& title, const QList<int>& ids, int firstKind) {
        auto* box = new QGroupBox(title);
        auto* column = new QVBoxLayout(box);
        for (int i = 0; i < ids.size(); ++i)
            column->addWidget(addButton(ids.at(i), firstKind + i, box), 0, Qt::AlignHCenter);
        layout->addWidget(box);
    };
    group(QStringLiteral("Estilo Flecha"), {1290, 1105, 1106, 1107}, 10);
    group(QStringLiteral("Grosor de Línea"), {1298, 1258, 1260, 1262}, 20);
    group(QStringLiteral("Estilo de Línea"), {1300, 1264, 1266, 1268, 1270}, 30);
    layout->addStretch(1);

    // The connections come after all the buttons are made, because Button() finds only those
    // already added.
    connect(Button(1108), &QToolButton::clicked, this, &CLineToolbar::OnOneLine);
    connect(Button(1256), &QToolButton::clicked, this, &CLineToolbar::OnSeveralLines);
    connect(Button(1257), &QToolButton::clicked, this, &CLineToolbar::OnVertHorz);
    connect(Button(1013), &QToolButton::clicked, this, [this] {
        if (!m_app.CurrentView())
            return;
        const QColor c = QColorDialog::getColor(Qt::black, nullptr);
        // A cancelled dialog returns an invalid colour, and the lines keep theirs. Red goes in the
        // low byte: pure red gives 0x0000FF and pure blue 0xFF0000.
        if (c.isValid())
            OnColour(c.red() | (c.green() << 8) | (c.blue() << 16));
    });
    const QList<int> arrows = {1290, 1105, 1106, 1107};
    const QList<int> thickness = {1298, 1258, 1260, 1262};
    const QList<int> styles = {1300, 1264, 1266, 1268, 1270};
    for (int i = 0; i < 4; ++i)
        connect(Button(arrows.at(i)), &QToolButton::clicked, this, [this, i] { OnArrows(i); });
    // Thickness and style are passed on counting from 1, while arrows count from 0, where 0 means
    // no heads.
    for (int i = 0; i < 4; ++i)
        connect(Button(thickness.at(i)), &QToolButton::clicked, this, [this, i] { OnThickness(i + 1); });
    for (int i = 0; i < 5; ++i)
        connect(Button(styles.at(i)), &QToolButton::clicked, this, [this, i] { OnStyle(i + 1); });
    // The program's choices start as the page starts.
    CAppContext& context = CAppContext::app();
    // These are shared by the whole program, so building a panel discards the choices made before.
    // The values must match the first button of each group, pressed just below.
    context.lineWeight = Thicknesses[0];
    context.lineArrows = 0;
    context.lineColour = 0;
    context.lineStyle = 0;
    showGroup(arrows, 0);
    showGroup(thickness, 0);
    showGroup(styles, 0);
    Reset();
}

QToolButton* CLineToolbar::addButton(int id, int kind, QWidget*)
{
    auto* button = new CPictureButton;
    button->setObjectName(QStringLiteral("line%1").arg(id));
    button->setProperty("controlId", id);
    const bool small = m_app.SmallButtons();
    const QSize size = kind < 10 ? (small ? QSize(32, 32) : QSize(52, 52)) : (small ? QSize(82, 20) : QSize(104, 26));
    button->setIcon(lineIcon(kind, size));
    button->setIconSize(size);
    // The colour button only opens a dialog and has no state to show, so it does not stay pressed.
    button->setCheckable(kind != 2);
    button->setAutoRaise(true);
    // Without this a click would take the keyboard focus from the page.
    button->setFocusPolicy(Qt::NoFocus);
    m_buttons.append(button);
    return button;
}

QToolButton* CLineToolbar::Button(int id) const
{
    // An unknown id gives null. Callers in this class use the result unchecked, so they may pass
    // only ids the constructor added.
    for (QToolButton* b : m_buttons)
        if (b->property("controlId").toInt() == id)
            return b;
    return nullptr;
}

int CLineToolbar::Mode() const
{
    return CAppContext::app().lineTool;
}

bool CLineToolbar::VertHorz() const
{
    return CAppContext::app().straightLines;
}

void CLineToolbar::showGroup(const QList<int>& ids, int selected)
{
    // setChecked does not emit clicked, so pressing buttons from here does not run the handlers
    // again. An index outside the list leaves the whole group unpressed.
    for (int i = 0; i < ids.size(); ++i)
        Button(ids.at(i))->setChecked(i == selected);
}

void CLineToolbar::UpdateButtons()
{
    const CAppContext& context = CAppContext::app();
    Button(1108)->setChecked(context.lineTool == 2);
    Button(1256)->setChecked(context.lineTool == 1);
    Button(1257)->setChecked(context.straightLines);
}

void CLineToolbar::Reset()
{
    // Arrows, thickness, style and colour are left alone and go on serving for the next lines.
    CAppContext& context = CAppContext::app();
    context.lineTool = 0;
    context.straightLines = false;
    UpdateButtons();
}

void CLineToolbar::armTool(int mode)
{
    CSymCoreView* view = m_app.CurrentView();
    if (!view)
        return;
    CAppContext& context = CAppContext::app();
    if (context.lineTool == mode) {
        // Pressed again: the tool is put away.
        context.lineTool = 0;
        context.frameDrawing = false;
        context.straightLines = false;
    } else {
        // Going from one line tool to the other keeps the straight-line restriction; only putting
        // the tool away clears it. Frame drawing is switched off in both branches, so it is not
        // left armed beside a line tool.
        context.lineTool = mode;
        context.frameDrawing = false;
    }
    UpdateButtons();
    view->ClearFrameSelection();
    view->setFocus();
    view->Refresh();
}

void CLineToolbar::OnVertHorz()
{
    CSymCoreView* view = m_app.CurrentView();
    if (!view)
        return;
    view->setFocus();
    CAppContext& context = CAppContext::app();
    if (context.straightLines) {
        // Lifting the restriction leaves the armed tool in place.
        context.straightLines = false;
    } else {
        // Set before armTool, which with no tool armed takes its arming branch and leaves this
        // flag as it is.
        context.straightLines = true;
        // The restriction arms one-line drawing when no tool is armed.
        if (context.lineTool == 0)
            armTool(2);
    }
    UpdateButtons();
}

void CLineToolbar::applyToSelection(const std::function<void(CFrame*)>& set)
{
    CSymCoreView* view = m_app.CurrentView();
    CSymCoreDoc* doc = view ? view->GetDocument() : nullptr;
    if (!doc)
        return;
    // The selected frames, at the page level and inside groups.
    QList<CFrame*> frames;
    // Goes down through nested groups. A selected group is collected too, but the loop that sets
    // values passes over whatever is not a line.
    const std::function<void(const QList<CFrame*>&)> collect = [&](const QList<CFrame*>& list) {
        for (CFrame* f : list) {
            if (view->IsFrameSelected(f))
                frames << f;
            if (f->HasChildren() && f->Content())
                collect(f->Content()->Frames());
        }
    };
    collect(doc->m_pMainSubDoc->Frames());
    // Fewer than two hits do not count as a multiple selection, so even a single hit is dropped.
    // The frame that owns the current text then comes first, and the tracked frame serves only
    // when there is none.
    if (frames.size() < 2) {
        frames.clear();
        if (view->CurrentText() && view->CurrentText()->OwnerFrame())
            frames << view->CurrentText()->OwnerFrame();
        else if (view->TrackedFrame())
            frames << view->TrackedFrame();
    }
    if (frames.isEmpty())
        return;
    const QList<CFrame*>& top = doc->m_pMainSubDoc->Frames();
    for (CFrame* f : std::as_const(frames)) {
        if (!f->IsLine())
            continue;
        CFrame* group = f->Parent() ? f->Parent()->OwnerFrame() : nullptr;
        // Inside a group it is the group's link id that counts, and the child's own is not looked
        // at. A negative id means there are no copies, and then only the frame itself is set.
        if (group && group->LinkId() >= 0) {
            // The same child of every copy of the group.
            const int at = group->Content() ? int(group->Content()->Frames().indexOf(f)) : -1;
            // Children are matched by position: the child at index 2 is changed at index 2 of each
            // copy. A copy with too few children is skipped. The selected line's own group also
            // matches its link id, so the line is set by this same loop.
            for (CFrame* copy : top)
                if (copy->LinkId() == group->LinkId() && copy->Content() && at >= 0
                    && at < copy->Content()->Frames().size())
                    set(copy->Content()->Frames().at(at));
        } else if (!group && f->LinkId() >= 0) {
            // If two copies of a line are both selected, each is set twice, so set must give the
            // same result when repeated.
            for (CFrame* copy : top)
                if (copy->LinkId() == f->LinkId())
                    set(copy);
        } else {
            set(f);
        }
    }
    doc->SetModifiedFlag(true);
    view->Refresh();
    view->viewport()->update();
}

void CLineToolbar::OnArrows(int arrows)
{
    if (!m_app.CurrentView())
        return;
    m_nArrows = arrows;
    showGroup({1290, 1105, 1106, 1107}, arrows);
    applyToSelection([arrows](CFrame* f) { f->SetArrowheads(arrows); });
    CAppContext::app().lineArrows = arrows;
}

void CLineToolbar::OnThickness(int index)
{
    if (!m_app.CurrentView())
        return;
    m_nThickness = index;
    showGroup({1298, 1258, 1260, 1262}, index - 1);
    // The index is clamped before the lookup: 3 gives Thicknesses[2], which is 50, and 0 or less
    // gives 1.
    const int weight = Thicknesses[qBound(1, index, 4) - 1];
    applyToSelection([weight](CFrame* f) { f->SetLineWeight(weight); });
    CAppContext::app().lineWeight = weight;
}

void CLineToolbar::OnStyle(int index)
{
    if (!m_app.CurrentView())
        return;
    m_nStyle = index;
    showGroup({1300, 1264, 1266, 1268, 1270}, index - 1);
    // Stored counting from 0, in the order of the style pictures: choice 2, the dashed line, is
    // stored as 1.
    const int style = qBound(1, index, 5) - 1;
    applyToSelection([style](CFrame* f) { f->SetLineStyle(style); });
    CAppContext::app().lineStyle = style;
}

void CLineToolbar::OnColour(int colour)
{
    if (!m_app.CurrentView())
        return;
    applyToSelection([colour](CFrame* f) { f->SetLineFrameColour(colour); });
    // Stored whether or not a line was selected, so with nothing selected the choice still holds
    // for the next lines.
    CAppContext::app().lineColour = colour;
}

#include "moc_CLineToolbar.cpp"
