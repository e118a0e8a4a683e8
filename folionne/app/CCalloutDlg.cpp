/*
 * Shows nine speech bubbles, each with four corner buttons, and turns a click into settings in the
 * shared CAppContext. ChooseCallout draws nothing itself: it records shape, corner and file there
 * and marks a bubble as pending. OnStartCorner works at once instead, on the frame the view is
 * tracking. The button lists are filled in the constructor's loop order, and ShapeButton and
 * CornerButton rely on that order to turn a shape number into an index.
 */
#include "CCalloutDlg.h"
#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "CFrame.h"
#include "CMetaDataList.h"
#include "CPictureButton.h"
#include "CSymCoreDoc.h"
#include "CSymCoreView.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Indexed by shape - 1, so the kind changes fastest: speech, think, pow, then the next variant.
const char* const Files[9] = {"speech1BL.svg", "think1BL.svg", "pow1BL.svg", "speech2BL.svg", "think2BL.svg",
                              "pow2BL.svg",    "speech3BL.svg", "think3BL.svg", "pow3BL.svg"};
// Arrows toward each corner: top left, top right, bottom left, bottom right.
const char* const CornerArrows[4] = {"\u2196", "\u2197", "\u2199", "\u2198"};

QIcon bubbleIcon(int shape)
{
    // Twice the 45 x 45 icon size the buttons use, for a sharper picture.
    QPixmap pixmap(90, 90);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const QString path = CAppEnvironment::GetPath(QStringLiteral("Application"), QStringLiteral("App Path"), QString())
                         + QStringLiteral("/speech bubbles/") + CCalloutDlg::PictureFile(shape);
    CMetaDataList::DrawPictureFile(path, painter, QRectF(4, 14, 82, 62), 1, 0xFFFFFF, 0);
    painter.end();
    return QIcon(pixmap);
}

// The corner indexes CornerArrows unchecked and must be 0 to 3.
QToolButton* cornerButton(int corner)
{
    auto* b = new CPictureButton;
    b->setText(QString::fromUtf8(CornerArrows[corner]));
    b->setCheckable(true);
    b->setAutoRaise(true);
    b->setFixedSize(22, 22);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

CCalloutDlg::CCalloutDlg(CSymCoreView* view, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_view(view)
{
    setWindowTitle(QStringLiteral("Llamadas de texto"));
    setObjectName(QStringLiteral("calloutPalette"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(185, 214, 226));
    setPalette(palette);
    auto* column = new QVBoxLayout(this);
    auto* intro = new QLabel(QStringLiteral("Seleccione el icono que desee y arrastre la llamada de texto."));
    intro->setWordWrap(true);
    column->addWidget(intro);
    const char* const kinds[3] = {"Hablar", "Pensar", "¡PAF!"};
    for (int kind = 0; kind < 3; ++kind) {
        column->addWidget(new QLabel(QString::fromUtf8(kinds[kind])));
        auto* row = new QHBoxLayout;
        for (int variant = 0; variant < 3; ++variant) {
            // Kind 1 with variant 2 gives shape 8, the third thinking bubble.
            const int shape = 1 + kind + 3 * variant;
            // The bubble, with its four corners around it.
            auto* grid = new QGridLayout;
            grid->setSpacing(0);
            auto* bubble = new CPictureButton;
            bubble->setObjectName(QStringLiteral("callout%1").arg(shape));
            bubble->setIcon(bubbleIcon(shape));
            bubble->setIconSize(QSize(45, 45));
            bubble->setAutoRaise(true);
            bubble->setFocusPolicy(Qt::NoFocus);
            // A click on the bubble itself takes corner 2, bottom left.
            connect(bubble, &QToolButton::clicked, this, [this, shape] { ChooseCallout(shape, 2); });
            grid->addWidget(bubble, 1, 1);
            const QPoint places[4] = {{0, 0}, {2, 0}, {0, 2}, {2, 2}};
            for (int corner = 0; corner < 4; ++corner) {
                QToolButton* b = cornerButton(corner);
                connect(b, &QToolButton::clicked, this, [this, shape, corner] { ChooseCallout(shape, corner); });
                // The points hold column and row, while the grid takes the row first: corner 1 is
                // (2, 0), so row 0, column 2.
                grid->addWidget(b, places[corner].y(), places[corner].x());
                m_corners.append(b);
            }
            row->addLayout(grid);
            m_shapes.append(bubble);
        }
        column->addLayout(row);
    }
    auto* tails = new QGroupBox(QStringLiteral("Cambiar el punto de inicio de la llamada de texto"));
    auto* tailRow = new QHBoxLayout(tails);
    // Top left, bottom left, top right, bottom right.
    const bool rights[4] = {false, false, true, true};
    const bool tops[4] = {true, false, true, false};
    // Indexes into CornerArrows, in step with rights and tops: the second button has arrow 2,
    // bottom left, with right and top both false.
    const int arrows[4] = {0, 2, 1, 3};
    for (int i = 0; i < 4; ++i) {
        QToolButton* b = cornerButton(arrows[i]);
        // These act at once and hold no state. They also stay out of m_corners, so a new choice
        // leaves them alone.
        b->setCheckable(false);
        const bool right = rights[i], top = tops[i];
        connect(b, &QToolButton::clicked, this, [this, right, top] { OnStartCorner(right, top); });
        tailRow->addWidget(b);
    }
    column->addWidget(tails);
}

// A shape outside 1 to 9 gives an empty string.
QString CCalloutDlg::PictureFile(int shape)
{
    return shape >= 1 && shape <= 9 ? QString::fromLatin1(Files[shape - 1]) : QString();
}

QToolButton* CCalloutDlg::ShapeButton(int shape) const
{
    // The buttons were made kind by kind, three variants each.
    const int kind = (shape - 1) % 3, variant = (shape - 1) / 3;
    // Shape 8 has kind 1 and variant 2, so its button is number 5. The formula holds for shapes 1
    // to 9 only.
    return m_shapes.value(kind * 3 + variant);
}

QToolButton* CCalloutDlg::CornerButton(int shape, int corner) const
{
    const int kind = (shape - 1) % 3, variant = (shape - 1) / 3;
    // Four corners follow each bubble: shape 8, corner 3 is entry 5 * 4 + 3 = 23.
    return m_corners.value((kind * 3 + variant) * 4 + corner);
}

void CCalloutDlg::ChooseCallout(int shape, int corner)
{
    if (shape < 1 || shape > 9 || corner < 0 || corner > 3)
        return;
    // At most one corner stays pressed. A click toggles the button by itself, so clearing them all
    // and pressing the chosen one again keeps it down on a second click too.
    for (QToolButton* b : std::as_const(m_corners))
        b->setChecked(false);
    CAppContext& context = CAppContext::app();
    // A bubble is a frame of fixed size holding words without pictures.
    context.symbolOrText = 0;
    context.newFrameFixedSize = true;
    context.lineTool = 0;
    context.frameDrawing = true;
    context.calloutPending = true;
    context.calloutFile = PictureFile(shape);
    context.calloutShape = shape;
    context.calloutCorner = corner;
    if (QToolButton* chosen = CornerButton(shape, corner))
        chosen->setChecked(true);
}

bool CCalloutDlg::OnStartCorner(bool right, bool top)
{
    CFrame* frame = m_view ? m_view->TrackedFrame() : nullptr;
    if (!frame || !frame->IsCallout())
        return false;
    // Both flips are set before the undo state is saved, so that one state holds the whole move.
    frame->SetCalloutFlippedHorizontally(right ? 1 : 0);
    frame->SetCalloutFlippedVertically(top ? 1 : 0);
    if (CSymCoreDoc* doc = m_view->GetDocument()) {
        doc->SetModifiedFlag(true);
        doc->m_bUndoSaved = 0;
        doc->SaveUndoState();
    }
    m_view->Refresh();
    m_view->viewport()->update();
    return true;
}

// Enter takes the same way out as Esc.
void CCalloutDlg::accept()
{
    reject();
}

// While the view counts the palette as open, closing goes through the view; otherwise, or without
// a view, the dialog closes itself.
void CCalloutDlg::reject()
{
    // The view lets a bubble chosen but not drawn go with the palette.
    if (m_view && m_view->IsCalloutPaletteOpen())
        m_view->CloseCalloutPalette();
    else
        QDialog::reject();
}

#include "moc_CCalloutDlg.cpp"
