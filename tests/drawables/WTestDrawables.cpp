/*
 * Implements the drawable and the fake managers that the drawable tests work with, and the
 * comparison of images with stored references. A box turns each gesture into a line of its own log
 * and a line of a list shared by all boxes, then answers as the test configured it. The fake
 * managers are found through the service registry for as long as the object lives. An image
 * comparison counts differing pixels and, on failure, leaves the actual image on disk for
 * inspection.
 */
#include "WTestDrawables.h"

#include "WDecorations.h"
#include "WDrawableFactory.h"
#include "WDrawableWidget.h"
#include "WServiceRegistry.h"
#include "WXmlSerializer.h"

#include <QDir>
#include <QPainter>
#include <QUndoCommand>

namespace {
WDrawable* createTestBox(QObject* parent) { return new WTestBox(parent); }
// Runs while the program's static objects are initialised, so the factory can create a box by its
// class name before any test starts.
const bool registeredTestBox = WDrawableFactory::instance().registerDrawable("WTestBox", createTestBox);
}

WTestBox::WTestBox(QObject* parent, QColor c, QSize contentSize)
    : WDrawable(parent), colour(c), content(contentSize)
{
    Q_UNUSED(registeredTestBox)
}

QSize WTestBox::contentsSize() const
{
    // A default QSize is invalid and selects the base class's size; 0 x 0 is valid and is used as
    // given.
    return content.isValid() ? content : WDrawable::contentsSize();
}

void WTestBox::drawContents(QPainter& painter)
{
    ++paints;
    painter.fillRect(QRect(QPoint(0, 0), contentsSize()), colour);
}

void WTestBox::saveData(WXmlSerializer& s) const
{
    s.addDataItem("colour", colour);
    if (content.isValid())
        s.addDataItem("content", content);
}

bool WTestBox::loadData(WXmlSerializer& s)
{
    // The content size is saved only when valid, so its absence is normal and the colour alone
    // decides the result.
    const bool ok = s.loadDataItem("colour", colour);
    s.loadDataItem("content", content);
    return ok;
}

void WTestBox::copyContents(const WDrawable* source)
{
    // A source of another type, or null, leaves the box unchanged. Logs, counters and the
    // configured answer are not copied.
    if (auto* b = qobject_cast<const WTestBox*>(source)) {
        colour = b->colour;
        content = b->content;
    }
}

QStringList& WTestBox::order()
{
    // The list lives as long as the program and keeps growing, so a test that compares it has to
    // clear it first.
    static QStringList o;
    return o;
}

static QString pt(const QPoint& p) { return QString("%1,%2").arg(p.x()).arg(p.y()); }

bool WTestBox::clicked(const QPoint& p, Qt::MouseButton b, ModifierState)
{
    log << QString("click %1 b%2").arg(pt(p)).arg(int(b));
    order() << objectName() + " click";
    // Taken before the hook runs, as the member may be gone by the time of the return.
    const bool answer = takes;
    if (b == Qt::NoButton && onGestureEnd) {
        // The hook may delete this box: nothing of it is read after.
        const std::function<void()> hook = onGestureEnd;
        // The local copy is called because deleting the box would destroy the member function
        // object while it is still running.
        hook();
    }
    return answer;
}

bool WTestBox::doubleClicked(const QPoint& p, Qt::MouseButton b, ModifierState)
{
    log << QString("double %1 b%2").arg(pt(p)).arg(int(b));
    order() << objectName() + " double";
    return takes;
}

bool WTestBox::dragged(const QPoint& p, const QPoint& press, Qt::MouseButton b, ModifierState)
{
    log << QString("drag %1 from %2 b%3").arg(pt(p), pt(press)).arg(int(b));
    order() << objectName() + " drag";
    return takes;
}

bool WTestBox::wheelled(const QPoint& p, Qt::MouseButton, ModifierState, int delta)
{
    log << QString("wheel %1 %2").arg(pt(p)).arg(delta);
    order() << objectName() + " wheel";
    return takes;
}

void WTestBox::inputText(const QString& input, int key)
{
    log << QString("text %1 %2").arg(input).arg(key);
}

WFakeServices::WFakeServices()
{
    // The registry is given this very object, so it must outlive the widgets that ask for it; the
    // destructor takes it out again.
    WServiceRegistry::provide<WDrawableServices>(this);
}

WFakeServices::~WFakeServices()
{
    WServiceRegistry::withdraw<WDrawableServices>(this);
}

void WFakeServices::action(QUndoCommand* command)
{
    ++actions;
    // QUndoStack::push takes ownership of the command and calls its redo, so the command must not
    // be run or deleted here.
    if (useUndoStack)
        undoStack.push(command);
    else
        WDrawableServices::action(command);
}

QObject* WFakeServices::handleClick(WDrawableWidget& widget, const QPoint& pos, Qt::MouseButton b, int m)
{
    // The frame is a QPointer and reads as null once deleted. A frame on another widget must not
    // take this widget's clicks.
    if (!frame || frame->parentWidget() != &widget)
        return nullptr;
    // The hit test works in the frame's own coordinates: a frame 10 wide takes x from 0 to 9. Null
    // tells the caller that the frame did not take the click.
    const QPoint p = frame->pointFromWidget(pos);
    if (!QRect(QPoint(0, 0), frame->contentsSize()).contains(p))
        return nullptr;
    return frame->clicked(p, b, WDrawable::ModifierState(m)) ? frame.data() : nullptr;
}

QObject* WFakeServices::decorations(WDrawable* d)
{
    return frame && frame->target() == d ? frame.data() : nullptr;
}

bool WFakeServices::processInput(QKeyEvent* e)
{
    // Pressing A with the text "a" is stored as "press 65 a 1". An event that is not a key press
    // is written as a release.
    keys << QString("%1 %2 %3 %4")
                .arg(e->type() == QEvent::KeyPress ? "press" : "release")
                .arg(e->key())
                .arg(e->text())
                .arg(e->count());
    return consumeKeys;
}

int WTestImages::differingPixels(const QImage& a0, const QImage& b0, int tolerance)
{
    if (a0.size() != b0.size())
        return -1;
    // Both images get the same 32-bit layout, since the loop reads the scan lines as QRgb values.
    const QImage a = a0.convertToFormat(QImage::Format_ARGB32);
    const QImage b = b0.convertToFormat(QImage::Format_ARGB32);
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            // The limit itself still passes: with a tolerance of 40, a difference of 40 is ignored
            // and 41 counts. A pixel counts once however many channels differ.
            if (qAbs(qRed(ra[x]) - qRed(rb[x])) > tolerance || qAbs(qGreen(ra[x]) - qGreen(rb[x])) > tolerance
                || qAbs(qBlue(ra[x]) - qBlue(rb[x])) > tolerance || qAbs(qAlpha(ra[x]) - qAlpha(rb[x])) > tolerance)
                ++n;
        }
    }
    return n;
}

bool WTestImages::matchesReference(const QImage& image, const QString& name, int tolerance, int allowedPixels,
                                   QString* message)
{
    const QString path = QStringLiteral(PARLANCE_TEST_SOURCE_DIR) + "/references/" + name + ".png";
    // After writing, the code goes on to read the file back and compare with it, so a failed save
    // still shows up when no readable reference exists.
    if (qEnvironmentVariableIsSet("PARLANCE_WRITE_REFERENCES")) {
        QDir().mkpath(QStringLiteral(PARLANCE_TEST_SOURCE_DIR) + "/references");
        image.save(path);
    }
    QImage reference(path);
    if (reference.isNull()) {
        *message = "no reference image " + path;
        return false;
    }
    const int n = differingPixels(image, reference, tolerance);
    // A negative count means different sizes and fails whatever number of pixels is allowed.
    if (n < 0 || n > allowedPixels) {
        const QString out = QStringLiteral(PARLANCE_BINARY_DIR) + "/test-tmp/" + name + "-actual.png";
        QDir().mkpath(QStringLiteral(PARLANCE_BINARY_DIR) + "/test-tmp");
        image.save(out);
        *message = QString("%1: %2 pixels differ (size %3x%4 vs %5x%6); actual image in %7")
                       .arg(name)
                       .arg(n)
                       .arg(image.width())
                       .arg(image.height())
                       .arg(reference.width())
                       .arg(reference.height())
                       .arg(out);
        return false;
    }
    return true;
}

#include "moc_WTestDrawables.cpp"
