/*
 * Draws the toolbar pictures with QPainter code instead of loading image files, and makes and
 * finds the buttons that carry them. Small helpers draw the shapes that several pictures share,
 * such as letters, text lines, arrow heads and a little landscape, and a table maps a picture's
 * name to the function that paints it. Icon looks the name up, sets a painter to the 40 x 40 grid
 * and runs the function. Button puts that icon on a new button and stores its id in a property,
 * which Find reads back. The helpers leave their pen, brush and font on the painter, so the order
 * of calls inside a drawing matters.
 */
#include "CBarPictures.h"
#include "CPictureButton.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolButton>

#include <functional>

namespace {

// Ink is for letters, text lines and arrow heads, Paper for white fills, Frame for the outline of
// a text frame and Picture for the outline of a small picture.
const QColor Ink(40, 60, 110);
const QColor Paper(255, 255, 255);
const QColor Frame(0, 150, 220);
const QColor Picture(230, 120, 40);

// Every picture is drawn on a 40 x 40 grid and scaled to the button.
using Drawing = std::function<void(QPainter&)>;

// Leaves the font and the Ink pen set on the painter, so a drawing that goes on in another colour
// must set its pen afterwards. The text is centred in the box both ways, by default over the whole
// grid.
void letter(QPainter& p, const QString& text, const QFont& font, const QRectF& box = QRectF(0, 0, 40, 40))
{
    p.setFont(font);
    p.setPen(Ink);
    p.drawText(box, Qt::AlignCenter, text);
}

// The size is in grid units, because the painter is already scaled when the text is drawn: 26 is
// 26/40 of the button's shorter side, whatever its real size.
QFont letterFont(int pixels, bool bold = true)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// Lines of text in a box, aligned left, centred or right.
void textLines(QPainter& p, int align)
{
    p.setPen(QPen(Ink, 3, Qt::SolidLine, Qt::RoundCap));
    const int widths[4] = {28, 18, 28, 14};
    for (int i = 0; i < 4; ++i) {
        const int w = widths[i];
        // The margins are x = 6 and x = 34. For w = 18 the line runs from 6 to 24 at the left, 11
        // to 29 centred and 16 to 34 at the right. An align other than 0 or 1 counts as right.
        const int x = align == 0 ? 6 : align == 1 ? 20 - w / 2 : 34 - w;
        p.drawLine(x, 9 + i * 7, x + w, 9 + i * 7);
    }
}

// A frame with a block of text at its top, middle or bottom.
void verticalPlace(QPainter& p, int where)
{
    p.setPen(QPen(Frame, 2));
    p.setBrush(Paper);
    p.drawRect(QRectF(6, 4, 28, 32));
    p.setPen(QPen(Ink, 3, Qt::SolidLine, Qt::RoundCap));
    const int top = where == 0 ? 10 : where == 1 ? 17 : 24;
    p.drawLine(11, top, 29, top);
    p.drawLine(11, top + 5, 24, top + 5);
}

// Sun and hill are placed by fractions of r, so the picture fits a box of any shape, while the
// outline stays 2 units thick. On return the brush is empty and the pen is the Picture colour.
void smallPicture(QPainter& p, const QRectF& r)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 210, 60));
    p.drawEllipse(QRectF(r.left() + r.width() * 0.55, r.top() + r.height() * 0.1, r.width() * 0.3, r.height() * 0.3));
    p.setBrush(QColor(70, 160, 80));
    QPolygonF hill;
    // For the box (10, 8, 20, 14) the hill's foot runs from x = 10 to 24 at y = 22 and its peak is
    // at (17, 12.9).
    hill << QPointF(r.left(), r.bottom()) << QPointF(r.left() + r.width() * 0.35, r.top() + r.height() * 0.35)
         << QPointF(r.left() + r.width() * 0.7, r.bottom());
    p.drawPolygon(hill);
    // The outline comes last, so that it covers the edges of the hill, which touches the left side
    // and the foot of the box.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Picture, 2));
    p.drawRect(r);
}

// A frame drawn by a writing tool: dashed for a set space, open at the
// foot for one that grows; with a picture above the words or words alone.
void writingTool(QPainter& p, bool pictures, bool setSpace)
{
    if (setSpace) {
        p.setPen(QPen(Frame, 2, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(4, 4, 32, 32));
    } else {
        p.setPen(QPen(Frame, 2));
        p.drawLine(4, 4, 36, 4);
        p.drawLine(4, 4, 4, 30);
        p.drawLine(36, 4, 36, 30);
        // The dots carry both sides on below the solid part, from y = 34 to 38, as a sign that the
        // frame has no fixed foot.
        p.setPen(QPen(Frame, 2, Qt::DotLine));
        p.drawLine(4, 34, 4, 38);
        p.drawLine(36, 34, 36, 38);
    }
    // A picture takes y = 8 to 22 and leaves room for one line of words at 28; without it three
    // lines fill the frame.
    if (pictures) {
        smallPicture(p, QRectF(10, 8, 20, 14));
        p.setPen(QPen(Ink, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(10, 28, 30, 28);
    } else {
        p.setPen(QPen(Ink, 3, Qt::SolidLine, Qt::RoundCap));
        for (int y : {11, 18, 25})
            p.drawLine(10, y, 30, y);
    }
}

void arrowHead(QPainter& p, QPointF tip, bool up)
{
    QPolygonF head;
    // y grows downwards, so an arrow pointing up has its base at a larger y. With the tip at (32,
    // 10) the base lies at y = 17, from x = 26 to 38; pointing down from (32, 30) it lies at y =
    // 23.
    const double d = up ? 7 : -7;
    head << tip << QPointF(tip.x() - 6, tip.y() + d) << QPointF(tip.x() + 6, tip.y() + d);
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    p.drawPolygon(head);
}

// Two overlapping frames, the one named in front.
void arrange(QPainter& p, bool front, bool oneStep)
{
    // The two frames overlap between x = 14 and 26 and between y = 16 and 24. Which one is painted
    // last decides which one looks in front; the chosen one has the yellow fill.
    const QRectF back(4, 4, 22, 20), fore(14, 16, 22, 20);
    const auto box = [&p](const QRectF& r, const QColor& c) {
        p.setPen(QPen(Ink, 2));
        p.setBrush(c);
        p.drawRect(r);
    };
    const QColor chosen(250, 190, 60), other(170, 200, 230);
    if (front) {
        box(back, other);
        box(fore, chosen);
    } else {
        box(fore, other);
        box(back, chosen);
        // The chosen frame shows through the one in front of it.
        p.setPen(QPen(Ink, 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        // This is exactly the overlap of the two frames, 12 wide and 8 high, so the dashes
        // complete the hidden corner of the chosen one.
        p.drawRect(QRectF(14, 16, 12, 8));
    }
    if (!oneStep) {
        p.setPen(QPen(QColor(200, 40, 40), 3));
        // The red bar marks the end of the stack, for a move all the way: under the lower frame
        // from x = 24 to 38 at y = 38, or over the upper frame from x = 6 to 20 at y = 2.
        p.drawLine(front ? 24 : 6, front ? 38 : 2, front ? 38 : 20, front ? 38 : 2);
    }
}

// A loudspeaker with the sound going out of it; with a turning arrow for
// saying it again.
void speaker(QPainter& p, bool again)
{
    QPolygonF cone;
    cone << QPointF(4, 15) << QPointF(11, 15) << QPointF(20, 7) << QPointF(20, 33) << QPointF(11, 25) << QPointF(4, 25);
    p.setPen(QPen(Ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(250, 190, 60));
    p.drawPolygon(cone);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Ink, 2.5, Qt::SolidLine, Qt::RoundCap));
    if (!again) {
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock.
        // Starting at -50 and spanning 100 degrees gives a wave open toward the cone; the three
        // waves reach x = 26, 33 and 38.
        p.drawArc(QRectF(16, 13, 10, 14), -50 * 16, 100 * 16);
        p.drawArc(QRectF(15, 7, 18, 26), -50 * 16, 100 * 16);
        p.drawArc(QRectF(14, 2, 24, 36), -50 * 16, 100 * 16);
        return;
    }
    // Only the innermost wave is drawn here, since the turning arrow takes the place of the other
    // two.
    p.drawArc(QRectF(16, 13, 10, 14), -50 * 16, 100 * 16);
    p.setPen(QPen(QColor(0, 140, 0), 3, Qt::SolidLine, Qt::RoundCap));
    // The arc runs from 100 round to 350 degrees, leaving its gap at the upper right. The head
    // drawn next covers the start near the top and points right, so the arrow reads as turning
    // clockwise.
    p.drawArc(QRectF(23, 10, 14, 20), 100 * 16, 250 * 16);
    QPolygonF head;
    head << QPointF(26, 6) << QPointF(33, 10) << QPointF(26, 15);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 140, 0));
    p.drawPolygon(head);
}

const QHash<QString, Drawing>& drawings()
{
    // Built at the first call and kept until the program ends. The names are matched exactly,
    // capitals included: "alignTop" and "alignleft" are both right as they stand, and a misspelt
    // name leaves a button without a picture.
    static const QHash<QString, Drawing> all = {
        {QStringLiteral("speak"), [](QPainter& p) { speaker(p, false); }},
        {QStringLiteral("speakRepeat"), [](QPainter& p) { speaker(p, true); }},
        {QStringLiteral("spell"),
         [](QPainter& p) {
             letter(p, QStringLiteral("abc"), letterFont(14), QRectF(0, 2, 40, 20));
             p.setPen(QPen(QColor(210, 30, 30), 2));
             QPainterPath wave;
             wave.moveTo(6, 24);
             // Seven arcs of 4 units make the wavy line. x % 8 is 6 at x = 6, 14, 22 and 30 and 2
             // at the steps between, so the control point goes above and below y = 24 in turn.
             for (int x = 6; x < 34; x += 4)
                 wave.quadTo(x + 1, x % 8 == 6 ? 21 : 27, x + 4, 24);
             p.drawPath(wave);
             p.setPen(QPen(QColor(0, 140, 0), 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
             // Two strokes that meet at (19, 36) make the tick, drawn over the end of the wave.
             p.drawLine(QPointF(14, 31), QPointF(19, 36));
             p.drawLine(QPointF(19, 36), QPointF(32, 25));
         }},
        {QStringLiteral("F11"),
         [](QPainter& p) {
             smallPicture(p, QRectF(6, 3, 28, 19));
             letter(p, QStringLiteral("F11"), letterFont(13), QRectF(0, 22, 40, 18));
         }},
        {QStringLiteral("bold"), [](QPainter& p) { letter(p, QStringLiteral("N"), letterFont(26)); }},
        {QStringLiteral("underline"),
         [](QPainter& p) {
             QFont f = letterFont(24, false);
             f.setUnderline(true);
             letter(p, QStringLiteral("S"), f);
         }},
        {QStringLiteral("italics"),
         [](QPainter& p) {
             QFont f = letterFont(26, false);
             f.setItalic(true);
             letter(p, QStringLiteral("K"), f);
         }},
        {QStringLiteral("shadow"),
         [](QPainter& p) {
             // The grey letter goes first, its box moved 3 units right and down, so that the Ink
             // one covers most of it. It is drawn directly because letter() would set the Ink pen.
             p.setFont(letterFont(26));
             p.setPen(QColor(150, 150, 150));
             p.drawText(QRectF(3, 3, 40, 40), Qt::AlignCenter, QStringLiteral("A"));
             letter(p, QStringLiteral("A"), letterFont(26));
         }},
        {QStringLiteral("textUp"),
         [](QPainter& p) {
             // The box ends at x = 28, which centres the letter at 14 and leaves the right side to
             // the arrow. "textDown" uses the same box with a smaller letter, 16 against 22.
             letter(p, QStringLiteral("A"), letterFont(22), QRectF(0, 0, 28, 40));
             arrowHead(p, QPointF(32, 10), true);
         }},
        {QStringLiteral("textDown"),
         [](QPainter& p) {
             letter(p, QStringLiteral("A"), letterFont(16), QRectF(0, 0, 28, 40));
             arrowHead(p, QPointF(32, 30), false);
         }},
        {QStringLiteral("graphicUp"),
         [](QPainter& p) {
             smallPicture(p, QRectF(3, 10, 22, 20));
             arrowHead(p, QPointF(32, 10), true);
         }},
        {QStringLiteral("graphicDown"),
         [](QPainter& p) {
             // Smaller than the 22 x 20 picture of "graphicUp", so that the pair differs in size
             // as well as in the arrow.
             smallPicture(p, QRectF(6, 14, 16, 14));
             arrowHead(p, QPointF(32, 30), false);
         }},
        {QStringLiteral("tcolour"),
         [](QPainter& p) {
             letter(p, QStringLiteral("A"), letterFont(22), QRectF(0, 0, 40, 32));
             // Without this the letter's Ink pen would outline the bands. They start at x = 6, 16
             // and 26, each 10 wide, and so meet without a gap.
             p.setPen(Qt::NoPen);
             const QColor bands[3] = {QColor(220, 40, 40), QColor(40, 160, 60), QColor(40, 80, 220)};
             for (int i = 0; i < 3; ++i) {
                 p.setBrush(bands[i]);
                 p.drawRect(QRectF(6 + i * 10, 31, 10, 6));
             }
         }},
        {QStringLiteral("gcolour"),
         [](QPainter& p) {
             smallPicture(p, QRectF(6, 4, 28, 24));
             // smallPicture leaves its own pen set, which would otherwise draw a border round each
             // band.
             p.setPen(Qt::NoPen);
             const QColor bands[3] = {QColor(220, 40, 40), QColor(40, 160, 60), QColor(40, 80, 220)};
             for (int i = 0; i < 3; ++i) {
                 p.setBrush(bands[i]);
                 p.drawRect(QRectF(6 + i * 10, 31, 10, 6));
             }
         }},
        {QStringLiteral("f10t"),
         [](QPainter& p) {
             letter(p, QStringLiteral("abc"), letterFont(13), QRectF(0, 18, 40, 20));
             letter(p, QStringLiteral("F10"), letterFont(11), QRectF(0, 0, 40, 18));
         }},
        {QStringLiteral("f10g"),
         [](QPainter& p) {
             smallPicture(p, QRectF(9, 4, 22, 18));
             letter(p, QStringLiteral("abc"), letterFont(13), QRectF(0, 22, 40, 18));
         }},
        {QStringLiteral("remember"),
         [](QPainter& p) {
             p.setPen(QPen(Ink, 2));
             p.setBrush(QColor(250, 230, 120));
             p.drawRect(QRectF(6, 6, 28, 28));
             letter(p, QStringLiteral("A"), letterFont(16), QRectF(6, 6, 28, 28));
             // The tick lies over the lower right corner of the note and reaches past its edge at
             // x = 34, so it has to come after the note and the letter.
             p.setPen(QPen(QColor(0, 140, 0), 3, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(24, 30, 28, 35);
             p.drawLine(28, 35, 37, 24);
         }},
        {QStringLiteral("overHang"),
         [](QPainter& p) {
             // The pen changes twice in each round: the disc is filled without an outline, and the
             // line beside it needs the thick round pen back.
             for (int i = 0; i < 3; ++i) {
                 p.setPen(Qt::NoPen);
                 p.setBrush(Ink);
                 p.drawEllipse(QPointF(8, 10 + i * 10), 3, 3);
                 p.setPen(QPen(Ink, 3, Qt::SolidLine, Qt::RoundCap));
                 p.drawLine(15, 10 + i * 10, 34, 10 + i * 10);
             }
         }},
        {QStringLiteral("indent"),
         [](QPainter& p) {
             p.setPen(QPen(Ink, 3, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(18, 12, 36, 12);
             p.drawLine(18, 28, 36, 28);
             QPolygonF head;
             // The tip is at x = 14 and the base at x = 4, so the arrow pushes toward the lines.
             // "redent" swaps the two and uses red instead of green.
             head << QPointF(14, 20) << QPointF(4, 13) << QPointF(4, 27);
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(0, 140, 0));
             p.drawPolygon(head);
         }},
        {QStringLiteral("redent"),
         [](QPainter& p) {
             p.setPen(QPen(Ink, 3, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(18, 12, 36, 12);
             p.drawLine(18, 28, 36, 28);
             QPolygonF head;
             head << QPointF(4, 20) << QPointF(14, 13) << QPointF(14, 27);
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(200, 40, 40));
             p.drawPolygon(head);
         }},
        {QStringLiteral("alignleft"), [](QPainter& p) { textLines(p, 0); }},
        {QStringLiteral("aligncenter"), [](QPainter& p) { textLines(p, 1); }},
        {QStringLiteral("alignright"), [](QPainter& p) { textLines(p, 2); }},
        {QStringLiteral("alignTop"), [](QPainter& p) { verticalPlace(p, 0); }},
        {QStringLiteral("alignMiddle"), [](QPainter& p) { verticalPlace(p, 1); }},
        {QStringLiteral("alignBottom"), [](QPainter& p) { verticalPlace(p, 2); }},
        {QStringLiteral("picoff"),
         [](QPainter& p) {
             smallPicture(p, QRectF(6, 6, 28, 24));
             // Struck out last, so that the red line lies on top of the picture.
             p.setPen(QPen(QColor(210, 30, 30), 4, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(6, 34, 34, 4);
         }},
        {QStringLiteral("gwscale"), [](QPainter& p) { writingTool(p, true, false); }},
        {QStringLiteral("gwframe"), [](QPainter& p) { writingTool(p, true, true); }},
        {QStringLiteral("toscale"), [](QPainter& p) { writingTool(p, false, false); }},
        {QStringLiteral("toframe"), [](QPainter& p) { writingTool(p, false, true); }},
        {QStringLiteral("speechBubble"),
         [](QPainter& p) {
             QPainterPath bubble;
             bubble.addRoundedRect(QRectF(3, 4, 34, 22), 10, 10);
             QPolygonF tail;
             // The two upper points, at y = 24 and 25, lie inside the bubble, whose foot is at y =
             // 26. The shapes must overlap for the outline to join them.
             tail << QPointF(10, 24) << QPointF(8, 36) << QPointF(20, 25);
             bubble.addPolygon(tail);
             p.setPen(QPen(Ink, 2));
             p.setBrush(Paper);
             // simplified() merges bubble and tail into one outline. Drawn as it is, the path
             // would show the line between them, and its odd-even fill would leave the overlap
             // empty.
             p.drawPath(bubble.simplified());
             p.setPen(QPen(Ink, 2, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(10, 12, 30, 12);
             p.drawLine(10, 18, 24, 18);
         }},
        {QStringLiteral("textfit"),
         [](QPainter& p) {
             p.setPen(QPen(Frame, 2));
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(4, 4, 32, 32));
             letter(p, QStringLiteral("A"), letterFont(22));
             p.setPen(QPen(Ink, 2));
             // Each stroke runs from just inside a corner of the frame 6 units toward the letter,
             // both across and down.
             for (const auto& l : {QLineF(6, 6, 12, 12), QLineF(34, 6, 28, 12), QLineF(6, 34, 12, 28), QLineF(34, 34, 28, 28)})
                 p.drawLine(l);
         }},
        {QStringLiteral("showgraphic"),
         [](QPainter& p) {
             p.setPen(QPen(Ink, 2));
             p.setBrush(Paper);
             p.drawRect(QRectF(4, 6, 32, 28));
             // The shaded panel is the right part of the window, x = 22 to 36, and the two
             // pictures after it stand inside it.
             p.setBrush(QColor(160, 190, 220));
             p.drawRect(QRectF(22, 6, 14, 28));
             smallPicture(p, QRectF(24, 10, 10, 8));
             smallPicture(p, QRectF(24, 22, 10, 8));
         }},
        {QStringLiteral("group"),
         [](QPainter& p) {
             p.setPen(QPen(Ink, 1, Qt::DashLine));
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(2, 2, 36, 36));
             p.setPen(QPen(Ink, 2));
             p.setBrush(QColor(170, 200, 230));
             p.drawRect(QRectF(6, 6, 16, 14));
             p.setBrush(QColor(250, 190, 60));
             p.drawRect(QRectF(18, 20, 16, 14));
         }},
        {QStringLiteral("ungroup"),
         [](QPainter& p) {
             p.setPen(QPen(Ink, 2));
             p.setBrush(QColor(170, 200, 230));
             p.drawRect(QRectF(2, 4, 16, 14));
             p.setBrush(QColor(250, 190, 60));
             p.drawRect(QRectF(22, 22, 16, 14));
             p.setPen(QPen(QColor(200, 40, 40), 2, Qt::DashLine));
             // The points of this line satisfy x + y = 40, so it passes between the frames, whose
             // nearest corners are (18, 18) and (22, 22), without touching either.
             p.drawLine(4, 36, 36, 4);
         }},
        {QStringLiteral("arrangefront"), [](QPainter& p) { arrange(p, true, false); }},
        {QStringLiteral("arrangeforward"), [](QPainter& p) { arrange(p, true, true); }},
        {QStringLiteral("arrangeback"), [](QPainter& p) { arrange(p, false, true); }},
        {QStringLiteral("arrangeend"), [](QPainter& p) { arrange(p, false, false); }},
        {QStringLiteral("pallett"),
         [](QPainter& p) {
             p.setPen(QPen(Ink, 2));
             p.setBrush(QColor(235, 215, 175));
             p.drawEllipse(QRectF(3, 7, 34, 26));
             const QColor dots[4] = {Qt::red, QColor(0, 150, 0), Qt::blue, QColor(240, 200, 0)};
             const QPointF at[4] = {{12, 15}, {20, 12}, {28, 15}, {28, 24}};
             p.setPen(Qt::NoPen);
             for (int i = 0; i < 4; ++i) {
                 p.setBrush(dots[i]);
                 p.drawEllipse(at[i], 3, 3);
             }
         }},
        {QStringLiteral("rotate"),
         [](QPainter& p) {
             p.setPen(QPen(Ink, 3));
             p.setBrush(Qt::NoBrush);
             // From 60 degrees anticlockwise to 340, which leaves the gap at the right. The head
             // covers the start, near (27, 8), and points clockwise.
             p.drawArc(QRectF(6, 6, 28, 28), 60 * 16, 280 * 16);
             QPolygonF head;
             head << QPointF(27, 2) << QPointF(34, 11) << QPointF(23, 13);
             p.setPen(Qt::NoPen);
             p.setBrush(Ink);
             p.drawPolygon(head);
             p.setBrush(Picture);
             p.drawRect(QRectF(15, 15, 10, 10));
         }},
    };
    return all;
}

} // namespace

// A 60 x 40 button gets a 120 x 80 pixmap. The scale is 2 x 40 / 40 = 2, the grid takes 80 of the
// 120 pixels across, and the shift of 20 centres it.
QIcon CBarPictures::Icon(const QString& name, int width, int height)
{
    // The table is never changed after it is built, so the iterator stays valid while the drawing
    // runs.
    const auto it = drawings().constFind(name);
    if (it == drawings().constEnd())
        return QIcon();
    // Twice the button's size in each direction, to stay sharp on screens of high density.
    QPixmap pixmap(width * 2, height * 2);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Wide, low buttons keep the picture's shape in their middle.
    const double scale = 2.0 * qMin(width, height) / 40.0;
    p.translate((width * 2 - 40 * scale) / 2, (height * 2 - 40 * scale) / 2);
    p.scale(scale, scale);
    (*it)(p);
    p.end();
    // Tells Qt that two pixels make one unit, so the icon shows at width x height. Set before
    // painting, it would make the painter scale by 2 once more.
    pixmap.setDevicePixelRatio(2.0);
    return QIcon(pixmap);
}

// The button is made without a parent; the caller has to put it in a layout or give it one, or
// delete it.
QToolButton* CBarPictures::Button(const QString& bar, int id, const QString& picture, QSize size, const QString& tip)
{
    auto* button = new CPictureButton;
    button->setObjectName(bar + QString::number(id));
    button->setProperty("controlId", id);
    // Drawn at the same size as the icon size set next, so the picture needs no rescaling. An
    // unknown name still gives a working button, with an empty icon.
    button->setIcon(Icon(picture, size.width(), size.height()));
    button->setIconSize(size);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Returns the first match. A button without the property reads as id 0, so only buttons made by
// Button() should be in the list; a null entry would crash.
QToolButton* CBarPictures::Find(const QList<QToolButton*>& buttons, int id)
{
    for (QToolButton* b : buttons)
        if (b->property("controlId").toInt() == id)
            return b;
    return nullptr;
}
