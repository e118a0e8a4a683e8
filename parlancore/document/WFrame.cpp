/*
 * Draws a box with background, border ring and outline, and keeps a list of the drawables it
 * contains. Its appearance starts from built-in values, is replaced by stored defaults and may
 * then be changed by setters, loading or copying. Painting derives everything from one path, built
 * from the border rectangle and the corner setting. The container list holds guarded pointers, and
 * the destroyed() signal of a container makes the frame tidy the list, so code that fills the list
 * also has to make that connection.
 */
#include "WFrame.h"

#include "PellixGuiApp.h"
#include "WCommandBox.h"
#include "WDrawableFactory.h"
#include "WDrawableServices.h"
#include "WLogger.h"
#include "WSwitchScanHighlight.h"
#include "WTracer.h"
#include "WXmlSerializer.h"
#include "WXmlSettings.h"

#include <QPainter>
#include <QPainterPath>

namespace {
WDrawable* createWFrame(QObject* parent) { return new WFrame(parent); }
const bool registeredWFrame = WDrawableFactory::instance().registerDrawable(QStringLiteral("WFrame"), createWFrame);

const QColor hardBorderColour(0, 0, 255, 0);
const QColor hardLineColour(0, 0, 255, 255);
const QColor hardBackground(255, 255, 255, 255);
} // namespace

WFrame::WFrame(QObject* parent) : WActiveDrawable(parent)
{
    Q_UNUSED(registeredWFrame)
    // The built-in appearance, until the settings say otherwise.
    m_borderColor = hardBorderColour;
    m_lineColor = hardLineColour;
    m_bgColor = hardBackground;
    // While this constructor runs, metaObject() is WFrame's, so the values stored for "WFrame" are
    // read whatever the final class is. A subclass with defaults of its own has to call
    // readDefaults() again in its constructor, as WDocumentFrame does.
    WFrame::readDefaults();
    m_highlighted = false;
    m_switchHighlighted = false;
}

WFrame::~WFrame()
{
    // The containers go with the drawable's children, after this part of
    // the frame is gone; their destroyed() must not reach it.
    for (const QPointer<WDrawable>& c : std::as_const(m_childContainers)) {
        if (c)
            disconnect(c, nullptr, this, nullptr);
    }
}

// Values are filed under the runtime class name, so each subclass has its own set. An empty value
// counts as missing, and without an application object nothing is found.
bool WFrame::readDefault(const char* key, QString& value) const
{
    return PellixGuiApp::exists() &&
           PellixGuiApp::app().readDrawableDefault(QLatin1String(metaObject()->className()), QLatin1String(key),
                                                   value) &&
           !value.isEmpty();
}

bool WFrame::writeDefault(const char* key, const QString& value) const
{
    return PellixGuiApp::exists() &&
           PellixGuiApp::app().writeDrawableDefault(QLatin1String(metaObject()->className()), QLatin1String(key),
                                                    value);
}

// Reads the seven values in a chain that stops at the first missing one, then writes the hard
// defaults and tries once more. If lineColor alone is missing, the first five values are read, but
// then all seven stored values are overwritten and read afresh. Without an application object the
// fields keep what they had.
void WFrame::readDefaults()
{
    if (!PellixGuiApp::exists())
        return;
    for (int attempt = 0; attempt < 2; ++attempt) {
        QString v;
        bool ok = readDefault("borderWidth", v);
        if (ok) m_borderWidth = v.toInt();
        ok = ok && readDefault("lineThickness", v);
        if (ok) m_lineThickness = v.toInt();
        ok = ok && readDefault("cornerRadius", v);
        if (ok) m_cornerRadius = v.toInt();
        ok = ok && readDefault("internalSpace", v);
        if (ok) m_internalSpace = v.toInt();
        ok = ok && readDefault("borderColor", v);
        if (ok) m_borderColor = WXmlSettings::stringToColor(v);
        ok = ok && readDefault("lineColor", v);
        if (ok) m_lineColor = WXmlSettings::stringToColor(v);
        ok = ok && readDefault("bgColor", v);
        if (ok) m_bgColor = WXmlSettings::stringToColor(v);
        if (ok)
            return;
        // Virtual, so a subclass that calls readDefaults() gets its own values written.
        writeHardDefaults();
    }
}

bool WFrame::writeDefaults() const
{
    bool ok = writeDefault("borderWidth", QString::number(m_borderWidth));
    // The call stands before "&& ok" so that a failed write does not keep the later ones from
    // being tried.
    ok = writeDefault("borderColor", WXmlSettings::colorToString(m_borderColor)) && ok;
    ok = writeDefault("lineThickness", QString::number(m_lineThickness)) && ok;
    ok = writeDefault("lineColor", WXmlSettings::colorToString(m_lineColor)) && ok;
    ok = writeDefault("cornerRadius", QString::number(m_cornerRadius)) && ok;
    ok = writeDefault("bgColor", WXmlSettings::colorToString(m_bgColor)) && ok;
    ok = writeDefault("internalSpace", QString::number(m_internalSpace)) && ok;
    return ok;
}

void WFrame::writeHardDefaults()
{
    W_TRACER(WLogger::GUI)(WLogger::Warning,
                           "WFrame: writing hard defaults. Check defaults code if this is not first time run.");
    writeDefault("borderWidth", QStringLiteral("2"));
    writeDefault("lineThickness", QStringLiteral("1"));
    writeDefault("cornerRadius", QStringLiteral("15"));
    writeDefault("internalSpace", QStringLiteral("2"));
    writeDefault("borderColor", WXmlSettings::colorToString(hardBorderColour));
    writeDefault("lineColor", WXmlSettings::colorToString(hardLineColour));
    writeDefault("bgColor", WXmlSettings::colorToString(hardBackground));
}

// The setters do not compare with the old value: setting the same one again still repaints and
// emits contentsChanged().
#define W_FRAME_SETTER(name, field, type)                                                                              \
    void WFrame::name(type v)                                                                                          \
    {                                                                                                                  \
        field = v;                                                                                                     \
        damage(false);                                                                                                 \
        emit contentsChanged();                                                                                        \
    }
W_FRAME_SETTER(setBorderWidth, m_borderWidth, int)
W_FRAME_SETTER(setLineThickness, m_lineThickness, int)
W_FRAME_SETTER(setCornerRadius, m_cornerRadius, int)
W_FRAME_SETTER(setInternalSpace, m_internalSpace, int)
W_FRAME_SETTER(setBorderColor, m_borderColor, const QColor&)
W_FRAME_SETTER(setLineColor, m_lineColor, const QColor&)
#undef W_FRAME_SETTER

void WFrame::setBgColor(const QColor& c)
{
    m_bgColor = c;
    damage(false);
    // The reason this setter is not made by the macro: WDocumentFrame connects this signal to its
    // text region, whose background has to follow.
    emit backgroundColorChanged(c);
    emit contentsChanged();
}

void WFrame::setHighlighted(bool on)
{
    m_highlighted = on;
    emit highlightChanged();
    damage(false);
}

void WFrame::setSwitchHighlighted(bool on, const QColor& colour)
{
    m_switchHighlighted = on;
    if (on)
        WSwitchScanHighlight::getSwitchScanHighlight(this, colour);
    else
        WSwitchScanHighlight::remove();
}

// A factor of 200 halves the brightness, so white is painted as a middle grey. m_bgColor itself
// stays unchanged and is saved as it was set.
QColor WFrame::backgroundColorForPainting() const { return m_highlighted ? m_bgColor.darker(200) : m_bgColor; }

// The corners are meant as line coordinates. With a width of 100 and a border of 2, the left edge
// is at 2 and the right one at 98, which QRect, counting both ends, reports as 97 wide.
void WFrame::getBorderRect(QRect& rect) const
{
    const int b = m_borderWidth;
    rect = QRect(QPoint(b, b), QPoint(width() - b, height() - b));
}

void WFrame::getPainterPath(QPainterPath& path) const
{
    QRect r;
    getBorderRect(r);
    const int x1 = r.left(), y1 = r.top(), x2 = r.right(), y2 = r.bottom();
    const int w = x2 - x1 + 1, h = y2 - y1 + 1;
    // The corner setting is a percentage of the shorter side and gives the diameter of the corner
    // arc, not its radius. For a rectangle of 97 by 47 and a setting of 20, that is 9.4 plus 0.5,
    // cut to 9.
    const int d = int(m_cornerRadius * 0.01 * qMin(w, h) + 0.5);
    const int dx = w >= 0 ? d : -d;
    const int dy = h >= 0 ? d : -d;
    path = QPainterPath();
    // Goes clockwise from just below the top left corner. Qt measures angles counter-clockwise
    // from three o'clock, so each corner is a sweep of -90 degrees. With a diameter of 0 the arcs
    // vanish and straight sides remain.
    path.moveTo(x1, y1 + dy / 2);
    path.arcTo(x1, y1, dx, dy, 180, -90);
    path.lineTo(x2 - dx / 2, y1);
    path.arcTo(x2 - dx, y1, dx, dy, 90, -90);
    path.lineTo(x2, y2 - dy / 2);
    path.arcTo(x2 - dx, y2 - dy, dx, dy, 0, -90);
    path.lineTo(x1 + dx / 2, y2);
    path.arcTo(x1, y2 - dy, dx, dy, -90, -90);
    path.lineTo(x1, y1 + dy / 2);
}

// The space inside border, line and inner margin, worked out separately for width and height, so a
// wide but very low frame can keep its side margins and lose those above and below.
QRect WFrame::getAvailableSpace() const
{
    QRect r(QPoint(0, 0), QPoint(width() - 1, height() - 1));
    const int m = m_internalSpace + m_lineThickness + m_borderWidth;
    // Gives up margins step by step when the extent is too small: first the inner space, then the
    // line, then the border. With 2 each for border and inner space and 1 for the line, an extent
    // of 100 is inset by 5, 10 by 3, 5 by 2 and 4 by 0.
    auto inset = [&](int extent) {
        int mm = m;
        if (extent <= 2 * m)
            mm -= m_internalSpace;
        if (extent <= 2 * mm)
            mm -= m_lineThickness;
        return extent > 2 * mm ? mm : 0;
    };
    const int mh = inset(width());
    const int mv = inset(height());
    r.adjust(mh, mv, -mh, -mv);
    return r;
}

// The order matters: the outline comes last because its pen straddles the path and would be half
// covered by the background and the border ring.
void WFrame::drawContents(QPainter& painter)
{
    QPainterPath path;
    getPainterPath(path);
    drawBackground(painter, path);
    drawBorder(painter, path);
    drawExtraIndicators(painter, path);
    drawLine(painter, path);
}

void WFrame::drawBackground(QPainter& painter, const QPainterPath& path)
{
    painter.fillPath(path, QBrush(backgroundColorForPainting()));
}

void WFrame::drawBorder(QPainter& painter, const QPainterPath& path)
{
    QPainterPath ring = path;
    ring.addRect(0, 0, width(), height());
    // The odd-even rule leaves out the area that lies in both the path and the full rectangle, so
    // just the ring between outline and frame edge is filled, corners included.
    ring.setFillRule(Qt::OddEvenFill);
    painter.fillPath(ring, QBrush(m_borderColor));
}

void WFrame::drawExtraIndicators(QPainter& painter, const QPainterPath&)
{
    // An outline-less frame stays visible while it is designed.
    if (m_lineColor.alpha() != 0 || !WDrawableServices::current().designMode())
        return;
    QRect r;
    getBorderRect(r);
    painter.save();
    QPen pen(QColor(0, 0, 0), 0, Qt::DotLine);
    // A cosmetic pen keeps its width under any painter scaling, so the dots remain visible when
    // the page is zoomed out.
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(r);
    painter.restore();
}

void WFrame::drawLine(QPainter& painter, const QPainterPath& path)
{
    painter.save();
    painter.setBrush(Qt::NoBrush);
    QPen pen(m_lineColor, m_lineThickness, Qt::SolidLine, Qt::SquareCap);
    painter.setPen(pen);
    painter.drawPath(path);
    // Separate lines with square caps reach half a pen width past their ends, which fills the
    // corners of a frame without rounding.
    if (m_cornerRadius == 0) {
        QRect r;
        getBorderRect(r);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topRight(), r.bottomRight());
        painter.drawLine(r.bottomRight(), r.bottomLeft());
    }
    painter.restore();
}

// The frame becomes the parent of the drawable and so deletes it along with itself, unless
// deleteChildContainers() or someone else does so earlier.
void WFrame::addChildContainer(WDrawable* d)
{
    if (!d)
        return;
    d->reparent(this);
    m_childContainers.append(d);
    connect(d, &QObject::destroyed, this, &WFrame::tidyContainerList);
    emit frameLayoutChanged();
}

void WFrame::tidyContainerList()
{
    // QPointers to a QObject are already null when it emits destroyed(), so looking for null
    // entries finds the one that has just gone.
    m_childContainers.removeIf([](const QPointer<WDrawable>& p) { return p.isNull(); });
    emit frameLayoutChanged();
}

void WFrame::deleteChildContainers()
{
    // Each delete runs tidyContainerList() through destroyed(), which changes the list. Taking the
    // entry out first and testing for emptiness again each time copes with that; an iterator would
    // not.
    while (!m_childContainers.isEmpty())
        delete m_childContainers.takeFirst().data();
}

void WFrame::saveData(WXmlSerializer& s) const
{
    WActiveDrawable::saveData(s);
    s.addDataItem(QStringLiteral("BorderWidth"), m_borderWidth);
    s.addDataItem(QStringLiteral("LineThickness"), m_lineThickness);
    s.addDataItem(QStringLiteral("CornerRadius"), m_cornerRadius);
    s.addDataItem(QStringLiteral("InternalSpace"), m_internalSpace);
    s.addDataItem(QStringLiteral("BorderColor"), m_borderColor);
    s.addDataItem(QStringLiteral("LineColor"), m_lineColor);
    s.addDataItem(QStringLiteral("BgColor"), m_bgColor);
}

// Stops at the first item that is missing, leaving the fields after it as they were. The values go
// straight into the fields, without the setters' repaint and signals.
bool WFrame::loadData(WXmlSerializer& s)
{
    bool ok = WActiveDrawable::loadData(s);
    ok = ok && s.loadDataItem(QStringLiteral("BorderWidth"), m_borderWidth);
    ok = ok && s.loadDataItem(QStringLiteral("LineThickness"), m_lineThickness);
    ok = ok && s.loadDataItem(QStringLiteral("CornerRadius"), m_cornerRadius);
    ok = ok && s.loadDataItem(QStringLiteral("InternalSpace"), m_internalSpace);
    ok = ok && s.loadDataItem(QStringLiteral("BorderColor"), m_borderColor);
    ok = ok && s.loadDataItem(QStringLiteral("LineColor"), m_lineColor);
    ok = ok && s.loadDataItem(QStringLiteral("BgColor"), m_bgColor);
    return ok;
}

void WFrame::saveChildren(WXmlSerializer& s) const
{
    WActiveDrawable::saveChildren(s);
    const QDomElement node = s.currentNode();
    s.setCurrentNode(s.addSubtag(QStringLiteral("childContainers")));
    for (const QPointer<WDrawable>& c : m_childContainers)
        if (c)
            c->serialize(s);
    s.setCurrentNode(node);
}

bool WFrame::loadChildren(WXmlSerializer& s)
{
    // Forgets the old entries without deleting the drawables; these stay children of the frame.
    m_childContainers.clear();
    const QDomElement node = s.currentNode();
    WActiveDrawable::loadChildren(s);
    s.setCurrentNode(node);
    // A frame saved without the childContainers tag counts as failed, whereas an empty tag is
    // fine.
    if (!s.loadSubtag(QStringLiteral("childContainers")))
        return false;
    QList<QDomElement> elements;
    bool ok = s.loadChildDrawables(elements, QString());
    const QDomElement containers = s.currentNode();
    for (const QDomElement& e : elements) {
        s.setCurrentNode(e);
        const QString type = s.loadDrawableType();
        // These two types are never containers. WDocumentFrame::loadChildren() reads its text
        // region by itself.
        if (type == QLatin1String("WSubdocument") || type == QLatin1String("WCommandBox"))
            continue;
        QPointer<WDrawable> d = WDrawableFactory::instance().constructDrawable(type, this);
        // An unknown type makes the result false but does not stop the loop, so the other
        // containers still load.
        if (!d) {
            W_TRACER(WLogger::GUI)(WLogger::Warning, "Failed to load drawable of type: %s", qPrintable(type));
            ok = false;
            continue;
        }
        // deserialize() stands first so that it runs even after an earlier failure. A drawable
        // that loads badly is still kept in the list.
        ok = d->deserialize(s) && ok;
        m_childContainers.append(d);
        connect(d, &QObject::destroyed, this, &WFrame::tidyContainerList);
        s.setCurrentNode(containers);
    }
    s.setCurrentNode(node);
    return ok;
}

void WFrame::copyContents(const WDrawable* source)
{
    WActiveDrawable::copyContents(source);
    auto* o = qobject_cast<const WFrame*>(source);
    if (!o)
        return;
    m_borderWidth = o->m_borderWidth;
    m_lineThickness = o->m_lineThickness;
    m_cornerRadius = o->m_cornerRadius;
    m_internalSpace = o->m_internalSpace;
    m_borderColor = o->m_borderColor;
    m_lineColor = o->m_lineColor;
    m_bgColor = o->m_bgColor;
    m_childContainers.clear();
    const QList<QPointer<WDrawable>>& theirs = o->childDrawables();
    const QList<QPointer<WDrawable>>& mine = childDrawables();
    for (const QPointer<WDrawable>& c : o->m_childContainers) {
        // Containers are matched by their place among the children: if the source's container is
        // its third child, this frame's third child takes the role. That needs the children to
        // have been copied already and in the same order; a container without a counterpart is
        // dropped.
        const int i = int(theirs.indexOf(c));
        if (i >= 0 && i < mine.size() && mine.at(i) && !qobject_cast<WCommandBox*>(mine.at(i).data())) {
            m_childContainers.append(mine.at(i));
            // The source's connections are not copied, so each container found here needs its own
            // for the list to be tidied.
            connect(mine.at(i).data(), &QObject::destroyed, this, &WFrame::tidyContainerList);
        }
    }
}

#include "moc_WFrame.cpp"
