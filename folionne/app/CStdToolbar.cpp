/*
 * Builds the standard bar, draws its icons and turns clicks into commands. The constructor makes
 * each button through addButton, which tags it with its control id; that id later leads Button to
 * the widget and OnButton to the action. Actions go to the application, to the current view or to
 * the two private helpers for the right panel and the skin tone. UpdateButtons sets the enabled
 * states from the current view and document, on a timer and after each click.
 */
#include "CStdToolbar.h"
#include "CAppContext.h"
#include "CCommandTable.h"
#include "CFolionneApp.h"
#include "CMainFrame.h"
#include "CPictureButton.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QToolButton>

namespace {

// These only select a drawing in stdBarIcon; the ids the buttons answer to are separate numbers.
enum StdBarIcon { New, Open, Save, Print, Cut, Copy, Paste, Duplicate, Undo, Redo, Panel, Palette, Colour, Skin };

// The bar's pictures, drawn here in one style.
QIcon stdBarIcon(int kind)
{
    // The drawings below use fixed coordinates on this 40 by 40 canvas. Each case starts with the
    // ink pen and white brush set here and may change them freely, as only one case runs per call.
    QPixmap pixmap(40, 40);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(40, 60, 110);
    p.setPen(QPen(ink, 2));
    p.setBrush(Qt::white);
    // Draws a sheet with its top right corner cut off by 7 units, using whatever pen and brush are
    // set at the time. Callers that want a white sheet must therefore call it while the brush is
    // white.
    const auto page = [&p](QRectF r) {
        QPainterPath path;
        path.moveTo(r.topLeft());
        path.lineTo(r.right() - 7, r.top());
        path.lineTo(r.right(), r.top() + 7);
        path.lineTo(r.bottomRight());
        path.lineTo(r.bottomLeft());
        path.closeSubpath();
        p.drawPath(path);
    };
    // The two directions mirror each other about x = 20, each x becoming 40 - x: the curve starts
    // at 30 for back and at 10 for forward. It leaves the painter with no pen and an ink brush, so
    // anything drawn after it has to set its own.
    const auto arrow = [&p, &ink](bool back) {
        QPainterPath curve;
        if (back) {
            curve.moveTo(30, 28);
            curve.cubicTo(30, 12, 14, 10, 10, 18);
        } else {
            curve.moveTo(10, 28);
            curve.cubicTo(10, 12, 26, 10, 30, 18);
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ink, 3));
        p.drawPath(curve);
        QPolygonF head;
        if (back)
            head << QPointF(4, 14) << QPointF(14, 12) << QPointF(10, 22);
        else
            head << QPointF(36, 14) << QPointF(26, 12) << QPointF(30, 22);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPolygon(head);
    };
    switch (kind) {
    case New:
        page(QRectF(9, 5, 22, 30));
        p.setPen(QPen(QColor(0, 140, 0), 3));
        p.drawLine(QPointF(20, 14), QPointF(20, 28));
        p.drawLine(QPointF(13, 21), QPointF(27, 21));
        break;
    case Open: {
        p.setBrush(QColor(250, 210, 110));
        QPolygonF folder;
        folder << QPointF(4, 10) << QPointF(15, 10) << QPointF(18, 14) << QPointF(35, 14) << QPointF(35, 32)
               << QPointF(4, 32);
        p.drawPolygon(folder);
        break;
    }
    case Save:
        p.setBrush(QColor(70, 110, 190));
        p.drawRoundedRect(QRectF(6, 6, 28, 28), 3, 3);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(12, 6, 16, 10));
        p.drawRect(QRectF(11, 22, 18, 12));
        break;
    case Print:
        page(QRectF(12, 4, 16, 12));
        p.setBrush(QColor(180, 180, 190));
        p.drawRoundedRect(QRectF(5, 15, 30, 13), 3, 3);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(11, 24, 18, 12));
        break;
    case Cut:
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(13, 29), 5, 5);
        p.drawEllipse(QPointF(27, 29), 5, 5);
        p.drawLine(QPointF(16, 25), QPointF(28, 5));
        p.drawLine(QPointF(24, 25), QPointF(12, 5));
        break;
    case Copy:
        page(QRectF(6, 4, 18, 24));
        // Drawn second so that its white fill covers the overlap and it lies on top of the first
        // sheet.
        page(QRectF(15, 12, 18, 24));
        break;
    case Paste:
        p.setBrush(QColor(200, 160, 100));
        p.drawRoundedRect(QRectF(7, 7, 26, 30), 3, 3);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(14, 4, 12, 6));
        page(QRectF(13, 14, 16, 19));
        break;
    case Duplicate:
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(5, 5, 20, 16));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(13, 15, 20, 16));
        p.setPen(QPen(QColor(0, 140, 0), 3));
        p.drawLine(QPointF(23, 18), QPointF(23, 28));
        p.drawLine(QPointF(18, 23), QPointF(28, 23));
        break;
    case Undo:
        arrow(true);
        break;
    case Redo:
        arrow(false);
        break;
    case Panel:
        p.drawRect(QRectF(4, 7, 32, 26));
        p.setBrush(QColor(160, 190, 220));
        p.drawRect(QRectF(24, 7, 12, 26));
        break;
    case Palette: {
        p.setBrush(QColor(235, 215, 175));
        p.drawEllipse(QRectF(4, 7, 32, 26));
        const QColor dots[4] = {Qt::red, QColor(0, 150, 0), Qt::blue, QColor(240, 200, 0)};
        const QPointF at[4] = {{13, 15}, {21, 12}, {29, 16}, {28, 25}};
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 4; ++i) {
            p.setBrush(dots[i]);
            p.drawEllipse(at[i], 3, 3);
        }
        break;
    }
    case Colour:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(230, 60, 60));
        // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock. Starting
        // at 90 degrees and spanning 180 gives the left half in red; the grey one below starts at
        // 270 and fills the right half.
        p.drawPie(QRectF(6, 6, 28, 28), 90 * 16, 180 * 16);
        p.setBrush(QColor(90, 90, 90));
        p.drawPie(QRectF(6, 6, 28, 28), 270 * 16, 180 * 16);
        break;
    case Skin:
        p.setBrush(QColor(224, 172, 105));
        p.drawEllipse(QRectF(8, 6, 24, 28));
        p.setBrush(ink);
        p.drawEllipse(QPointF(16, 17), 2, 2);
        p.drawEllipse(QPointF(24, 17), 2, 2);
        p.setBrush(Qt::NoBrush);
        // From 200 to 340 degrees, the lower part of the ellipse, which makes the smile.
        p.drawArc(QRectF(14, 20, 12, 8), 200 * 16, 140 * 16);
        break;
    default:
        break;
    }
    return QIcon(pixmap);
}

} // namespace

// The order of the addButton calls is the order on screen. The clicks are connected in one loop
// afterwards, over the list that addButton has filled, so a new button needs only its addButton
// line here and a case in OnButton.
CStdToolbar::CStdToolbar(CFolionneApp& app, QWidget* parent)
    : QWidget(parent), m_app(app), m_pIdle(new QTimer(this))
{
    setObjectName(QStringLiteral("standardBar"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(158, 170, 180));
    setPalette(palette);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);
    const auto gap = [row] { row->addSpacing(14); };
    row->addWidget(addButton(1261, QStringLiteral("Nuevo"), New));
    row->addWidget(addButton(1263, QStringLiteral("Abrir"), Open));
    row->addWidget(addButton(1265, QStringLiteral("Guardar"), Save));
    gap();
    row->addWidget(addButton(1267, QStringLiteral("Imprimir"), Print));
    gap();
    row->addWidget(addButton(1271, QStringLiteral("Cortar"), Cut));
    row->addWidget(addButton(1273, QStringLiteral("Copiar"), Copy));
    row->addWidget(addButton(1272, QStringLiteral("Pegar"), Paste));
    row->addWidget(addButton(1274, QStringLiteral("Duplicar"), Duplicate));
    gap();
    row->addWidget(addButton(1275, QStringLiteral("Deshacer"), Undo));
    row->addWidget(addButton(1276, QStringLiteral("Rehacer"), Redo));
    gap();
    row->addWidget(addButton(1277, QStringLiteral("Mostrar u ocultar el panel de la derecha"), Panel));
    gap();
    row->addWidget(addButton(1294, QStringLiteral("Mostrar paleta de metarchivo"), Palette));
    row->addWidget(addButton(1593, QStringLiteral("Ver en color"), Colour));
    row->addWidget(addButton(1592, QStringLiteral("Tono de piel"), Skin));
    row->addStretch(1);
    for (QToolButton* b : std::as_const(m_buttons)) {
        const int id = b->property("controlId").toInt();
        connect(b, &QToolButton::clicked, this, [this, id] { OnButton(id); });
    }
    // The buttons follow the program while it is idle.
    m_pIdle->setInterval(250);
    connect(m_pIdle, &QTimer::timeout, this, &CStdToolbar::UpdateButtons);
    m_pIdle->start();
    // Must follow the building of the buttons, since it looks them up by id and uses the result
    // directly.
    UpdateButtons();
}

// The button is made without a parent and gets the bar as its parent when the caller adds it to
// the row. Its id is kept as the "controlId" property, which the click handler and Button read
// back. The icon size is read from the program here only, so a later change of that setting does
// not resize existing buttons.
QToolButton* CStdToolbar::addButton(int id, const QString& tip, int icon)
{
    auto* button = new CPictureButton;
    button->setObjectName(QStringLiteral("standardBar%1").arg(id));
    button->setProperty("controlId", id);
    button->setIcon(stdBarIcon(icon));
    button->setIconSize(m_app.SmallButtons() ? QSize(31, 31) : QSize(40, 40));
    button->setAutoRaise(true);
    button->setToolTip(tip);
    // A click leaves the keyboard focus where it was, so the text being written keeps it.
    button->setFocusPolicy(Qt::NoFocus);
    m_buttons.append(button);
    return button;
}

// Gives null for an id the bar does not have.
QToolButton* CStdToolbar::Button(int id) const
{
    for (QToolButton* b : m_buttons)
        if (b->property("controlId").toInt() == id)
            return b;
    return nullptr;
}

// A view alone is not enough: it must also have a current text. A true result therefore also means
// that the view is not null, which OnButton relies on.
bool CStdToolbar::documentActive() const
{
    const CSymCoreView* view = m_app.CurrentView();
    return view && view->CurrentText();
}

// Each id named here must belong to a button made in the constructor, as the results of Button are
// not tested. New, Open, the colour view and the skin tone are not touched and stay enabled.
void CStdToolbar::UpdateButtons()
{
    const bool active = documentActive();
    for (int id : {1265, 1267, 1271, 1272, 1273, 1274, 1277})
        Button(id)->setEnabled(active);
    const CSymCoreDoc* doc = m_app.CurrentDocument();
    // Undo needs a position above 1, redo one below the length of the list. With three entries,
    // position 3 allows only undo, position 2 both and position 1 only redo.
    Button(1275)->setEnabled(active && doc && doc->m_nUndoPos > 1);
    Button(1276)->setEnabled(active && doc && doc->m_nUndoPos < doc->m_undoList.size());
    Button(1294)->setEnabled(m_app.CanShowColoursPalette());
}

// The conditions are tested again here because the enabled states can be up to a quarter of a
// second old and the method can also be called directly. The view and the active state are read
// once, before the command runs.
void CStdToolbar::OnButton(int id)
{
    CSymCoreView* view = m_app.CurrentView();
    const bool active = documentActive();
    switch (id) {
    case 1261:
        m_app.Execute(Cmd::FileNew);
        break;
    case 1263:
        m_app.Execute(Cmd::FileOpen);
        break;
    case 1265:
        if (active)
            m_app.Execute(Cmd::FileSave);
        // Unlike the saving itself, this needs only a view, so the focus goes back to it even
        // without a current text.
        if (view)
            view->setFocus();
        break;
    case 1267:
        if (active)
            m_app.Execute(Cmd::FilePrint);
        break;
    case 1271:
        if (active)
            view->OnEditCut();
        break;
    case 1273:
        if (active)
            view->OnEditCopy();
        break;
    case 1272:
        if (active)
            view->OnEditPaste();
        break;
    case 1274:
        if (active)
            view->OnDuplicate();
        break;
    case 1275:
        m_app.Execute(Cmd::EditUndo);
        break;
    case 1276:
        m_app.Execute(Cmd::EditRedo);
        break;
    case 1277:
        if (active)
            toggleRightPanel();
        break;
    case 1294:
        if (m_app.CanShowColoursPalette())
            view->OnShowColoursPalette();
        break;
    case 1593:
        if (active)
            m_app.Execute(Cmd::ColourView);
        break;
    case 1592:
        nextSkinTone();
        break;
    default:
        break;
    }
    // New and Open are left out because the view was read before the command, and they can make
    // another document current.
    if (active && view && id != 1261 && id != 1263)
        view->setFocus();
    // Shows the effect of the command at once, without waiting for the timer.
    UpdateButtons();
}

// Flips the shared flag first, since the branches below depend on its new value. The flag stays
// flipped even when there is no main frame to rearrange.
void CStdToolbar::toggleRightPanel()
{
    CAppContext& context = CAppContext::app();
    context.secondBarShown = !context.secondBarShown;
    CMainFrame* frame = m_app.MainFrame();
    if (!frame)
        return;
    // Design mode's right panel is the picture browser, writing mode's
    // the text format bar.
    if (context.secondBarShown && context.editMode == 2) {
        // Showing the panel in design mode is left to setting that same mode again.
        m_app.SetEditMode(2);
    } else {
        // Reached when the panel is being hidden in either mode, and when it is shown in writing
        // mode. In each case the picture browser goes, and its flag is cleared before the bars are
        // arranged.
        frame->ShowGraphicBrowser(false);
        context.browserShown = false;
        frame->ArrangeBarsForMode();
    }
}

// Tries the selection first. Only if the view reports that it changed nothing there, or there is
// no view, does the shared tone move on.
void CStdToolbar::nextSkinTone()
{
    CAppContext& context = CAppContext::app();
    CSymCoreView* view = m_app.CurrentView();
    // The pictures of a selection are the page view's to change; without
    // one, the current tone of the pictures (the preferences keep the
    // start value).
    if (view && view->CycleSkinToneOfSelection()) {
        view->setFocus();
        return;
    }
    // Runs through 1 to 6 and round again: 1 becomes 2, 5 becomes 6, and 6 becomes 6 % 6 + 1 = 1.
    context.skinTone = context.skinTone % 6 + 1;
    if (view) {
        // The tone is shared state outside the view, so the view is asked to repaint here.
        view->viewport()->update();
        view->setFocus();
    }
}

#include "moc_CStdToolbar.cpp"
