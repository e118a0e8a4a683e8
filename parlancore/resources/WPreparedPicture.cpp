#include "WPreparedPicture.h"

#include <QBrush>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPicture>
#include <QTransform>

namespace {
enum class Shape : quint8 { Path, Polygon, Rects, Lines, Ellipse, Points };

// What the playback's painter held at a drawing call. The transformation
// is the one the picture's own commands made from an untransformed
// painter; the drawing composes it with the painter's.
struct State
{
    QPen pen;
    QBrush brush;
    QTransform transform;
    QPainter::RenderHints hints;
    QPainter::CompositionMode composition = QPainter::CompositionMode_SourceOver;
    qreal opacity = 1;
    Qt::BGMode backgroundMode = Qt::TransparentMode;
    QBrush background;

    bool operator==(const State& o) const
    {
        return pen == o.pen && brush == o.brush && transform == o.transform && hints == o.hints
               && composition == o.composition && opacity == o.opacity && backgroundMode == o.backgroundMode
               && background == o.background;
    }
};

struct Call
{
    Shape shape;
    // The polygon's mode (QPaintEngine::PolygonDrawMode).
    quint8 mode = 0;
    int state = 0;
    // Into the list of its shape's kind.
    int index = 0;
};

// Plain colours only: a pattern, gradient or texture depends on the brush
// origin and the device, which the form does not keep.
bool plain(const QBrush& brush) { return brush.style() == Qt::NoBrush || brush.style() == Qt::SolidPattern; }

constexpr QPainter::RenderHints allHints = QPainter::RenderHints::fromInt(~0);
} // namespace

struct WPreparedPicture::Data
{
    bool valid = true;
    int dpiX = 0;
    int dpiY = 0;
    // The state the form was played from.
    State start;
    QList<State> states;
    QList<Call> calls;
    QList<QPainterPath> paths;
    QList<QList<QPointF>> points;
    QList<QList<QRectF>> rects;
    QList<QList<QLineF>> lines;
    qsizetype bytes = 0;
};

namespace {
// A paint engine that keeps the calls a painter makes on it, with the state
// of each, and notes what it cannot keep.
class WPictureRecorder : public QPaintEngine
{
public:
    explicit WPictureRecorder(WPreparedPicture::Data& data) : QPaintEngine(AllFeatures), m(data) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState& s) override
    {
        const DirtyFlags f = s.state();
        if ((f & (DirtyClipPath | DirtyClipRegion)) && s.clipOperation() != Qt::NoClip)
            m.valid = false;
        if ((f & DirtyClipEnabled) && s.isClipEnabled())
            m.valid = false;
        m_dirty = true;
    }

    void drawPath(const QPainterPath& path) override
    {
        add(Shape::Path, 0, int(m.paths.size()));
        // The path read from the picture has room to grow; the one kept
        // holds its elements alone.
        const int n = path.elementCount();
        if (n > 0) {
            QPainterPath kept;
            kept.reserve(n);
            kept.addPath(path);
            kept.setFillRule(path.fillRule());
            m.paths.append(kept);
        } else {
            m.paths.append(path);
        }
        m.bytes += qsizetype(sizeof(QPainterPath::Element)) * n + 320;
    }
    void drawPolygon(const QPointF* p, int n, PolygonDrawMode mode) override
    {
        add(Shape::Polygon, quint8(mode), int(m.points.size()));
        m.points.append(QList<QPointF>(p, p + n));
        m.bytes += qsizetype(sizeof(QPointF)) * n + 32;
    }
    void drawPoints(const QPointF* p, int n) override
    {
        add(Shape::Points, 0, int(m.points.size()));
        m.points.append(QList<QPointF>(p, p + n));
        m.bytes += qsizetype(sizeof(QPointF)) * n + 32;
    }
    void drawRects(const QRectF* r, int n) override
    {
        add(Shape::Rects, 0, int(m.rects.size()));
        m.rects.append(QList<QRectF>(r, r + n));
        m.bytes += qsizetype(sizeof(QRectF)) * n + 32;
    }
    void drawEllipse(const QRectF& r) override
    {
        add(Shape::Ellipse, 0, int(m.rects.size()));
        m.rects.append(QList<QRectF>{r});
        m.bytes += qsizetype(sizeof(QRectF)) + 32;
    }
    void drawLines(const QLineF* l, int n) override
    {
        add(Shape::Lines, 0, int(m.lines.size()));
        m.lines.append(QList<QLineF>(l, l + n));
        m.bytes += qsizetype(sizeof(QLineF)) * n + 32;
    }
    // The whole-number forms take other ways through the painter than the
    // ones kept; text and pictures of pixels are not kept at all.
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override { m.valid = false; }
    void drawPoints(const QPoint*, int) override { m.valid = false; }
    void drawRects(const QRect*, int) override { m.valid = false; }
    void drawEllipse(const QRect&) override { m.valid = false; }
    void drawLines(const QLine*, int) override { m.valid = false; }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { m.valid = false; }
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override { m.valid = false; }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override
    {
        m.valid = false;
    }
    void drawTextItem(const QPointF&, const QTextItem&) override { m.valid = false; }

private:
    void add(Shape shape, quint8 mode, int index)
    {
        if (m_dirty || m.states.isEmpty()) {
            State s;
            s.pen = state->pen();
            s.brush = state->brush();
            s.transform = state->transform();
            s.hints = state->renderHints();
            s.composition = state->compositionMode();
            s.opacity = state->opacity();
            s.backgroundMode = state->backgroundMode();
            s.background = state->backgroundBrush();
            // A window or viewport the picture set would be composed
            // otherwise than the world transformation kept.
            const QPainter* p = state->painter();
            if (!p || p->viewTransformEnabled() || p->worldTransform() != s.transform)
                m.valid = false;
            if (!plain(s.brush) || !plain(s.pen.brush()) || (s.backgroundMode == Qt::OpaqueMode && !plain(s.background)))
                m.valid = false;
            if (m.states.isEmpty() || !(m.states.constLast() == s)) {
                m.states.append(s);
                m.bytes += qsizetype(sizeof(State)) + 256;
            }
            m_dirty = false;
        }
        m.calls.append(Call{shape, mode, int(m.states.size()) - 1, index});
        m.bytes += qsizetype(sizeof(Call));
    }

    WPreparedPicture::Data& m;
    bool m_dirty = true;
};

// The device the recorder is the engine of: as large as any picture and of
// the resolution of the painter's device, so that the playback scales as
// it would there.
class WRecordingDevice : public QPaintDevice
{
public:
    WRecordingDevice(WPreparedPicture::Data& data) : m_engine(data), m_dpiX(data.dpiX), m_dpiY(data.dpiY) {}
    ~WRecordingDevice() override = default;
    QPaintEngine* paintEngine() const override { return const_cast<WPictureRecorder*>(&m_engine); }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 1 << 20;
        case PdmWidthMM:
        case PdmHeightMM:
            return int(qint64(1 << 20) * 254 / 10 / qMax(1, m_dpiX));
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return m_dpiX;
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return m_dpiY;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    WPictureRecorder m_engine;
    int m_dpiX;
    int m_dpiY;
};

State stateOf(const QPainter& p)
{
    State s;
    s.pen = p.pen();
    s.brush = p.brush();
    s.hints = p.renderHints();
    s.composition = p.compositionMode();
    s.opacity = p.opacity();
    s.backgroundMode = p.backgroundMode();
    s.background = p.background();
    return s;
}

// The resolution pictures are played at without scaling: that of an image
// made with no resolution of its own.
QSize plainResolution()
{
    static const QSize resolution = [] {
        const QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        return QSize(image.logicalDpiX(), image.logicalDpiY());
    }();
    return resolution;
}
} // namespace

WPreparedPicture::WPreparedPicture(const QPicture& picture, const QPainter& from) : d(std::make_unique<Data>())
{
    if (!drawsInto(from) || picture.isNull()) {
        d->valid = false;
        return;
    }
    d->dpiX = plainResolution().width();
    d->dpiY = plainResolution().height();
    d->start = stateOf(from);
    WRecordingDevice recording(*d);
    QPainter player(&recording);
    player.setPen(d->start.pen);
    player.setBrush(d->start.brush);
    player.setRenderHints(allHints, false);
    player.setRenderHints(d->start.hints);
    player.setCompositionMode(d->start.composition);
    player.setOpacity(d->start.opacity);
    player.setBackgroundMode(d->start.backgroundMode);
    player.setBackground(d->start.background);
    if (!(stateOf(player) == d->start))
        d->valid = false;
    player.drawPicture(0, 0, picture);
    player.end();
    if (!d->valid) {
        d->states.clear();
        d->calls.clear();
        d->paths.clear();
        d->points.clear();
        d->rects.clear();
        d->lines.clear();
        d->bytes = 0;
    }
    d->bytes += qsizetype(sizeof(Data));
}

WPreparedPicture::~WPreparedPicture() = default;

bool WPreparedPicture::drawsInto(const QPainter& painter)
{
    // A device of another resolution makes the playback scale the picture,
    // which composes otherwise than the transformation the form keeps.
    const QPaintEngine* engine = painter.paintEngine();
    const QPaintDevice* device = painter.device();
    return engine && engine->type() == QPaintEngine::Raster && device
           && QSize(device->logicalDpiX(), device->logicalDpiY()) == plainResolution();
}

bool WPreparedPicture::isValid() const { return d->valid; }

bool WPreparedPicture::suits(const QPainter& painter) const
{
    return d->valid && drawsInto(painter) && stateOf(painter) == d->start;
}

void WPreparedPicture::draw(QPainter& painter) const
{
    if (!d->valid)
        return;
    const QTransform base = painter.worldTransform();
    painter.save();
    const State* last = nullptr;
    for (const Call& call : std::as_const(d->calls)) {
        const State& s = d->states.at(call.state);
        if (&s != last) {
            if (!last || s.pen != last->pen)
                painter.setPen(s.pen);
            if (!last || s.brush != last->brush)
                painter.setBrush(s.brush);
            if (!last || s.transform != last->transform)
                painter.setTransform(s.transform * base);
            if (!last || s.hints != last->hints) {
                painter.setRenderHints(allHints, false);
                painter.setRenderHints(s.hints);
            }
            if (!last || s.composition != last->composition)
                painter.setCompositionMode(s.composition);
            if (!last || s.opacity != last->opacity)
                painter.setOpacity(s.opacity);
            if (!last || s.backgroundMode != last->backgroundMode)
                painter.setBackgroundMode(s.backgroundMode);
            if (!last || s.background != last->background)
                painter.setBackground(s.background);
            last = &s;
        }
        switch (call.shape) {
        case Shape::Path: {
            // Drawing a path leaves a converted copy of its points with it:
            // a copy drawn takes that away with it, as the path read afresh
            // from the picture would.
            QPainterPath path = d->paths.at(call.index);
            if (path.elementCount() > 0) {
                const QPainterPath::Element first = path.elementAt(0);
                path.setElementPositionAt(0, first.x, first.y);
            }
            painter.drawPath(path);
            break;
        }
        case Shape::Polygon: {
            const QList<QPointF>& p = d->points.at(call.index);
            switch (QPaintEngine::PolygonDrawMode(call.mode)) {
            case QPaintEngine::OddEvenMode:
                painter.drawPolygon(p.constData(), int(p.size()), Qt::OddEvenFill);
                break;
            case QPaintEngine::WindingMode:
                painter.drawPolygon(p.constData(), int(p.size()), Qt::WindingFill);
                break;
            case QPaintEngine::ConvexMode:
                painter.drawConvexPolygon(p.constData(), int(p.size()));
                break;
            case QPaintEngine::PolylineMode:
                painter.drawPolyline(p.constData(), int(p.size()));
                break;
            }
            break;
        }
        case Shape::Points: {
            const QList<QPointF>& p = d->points.at(call.index);
            painter.drawPoints(p.constData(), int(p.size()));
            break;
        }
        case Shape::Rects: {
            const QList<QRectF>& r = d->rects.at(call.index);
            painter.drawRects(r.constData(), int(r.size()));
            break;
        }
        case Shape::Ellipse:
            painter.drawEllipse(d->rects.at(call.index).constFirst());
            break;
        case Shape::Lines: {
            const QList<QLineF>& l = d->lines.at(call.index);
            painter.drawLines(l.constData(), int(l.size()));
            break;
        }
        }
    }
    painter.restore();
}

qsizetype WPreparedPicture::cost() const { return d->bytes; }
