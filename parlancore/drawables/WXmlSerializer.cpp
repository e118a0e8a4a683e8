/*
 * Writes drawables and typed values into an XML tree and reads them back. All work happens at one
 * cursor, m_current: the add methods append below it, the item loaders look at its direct
 * children, and code that descends has to put the cursor back before it goes on with siblings. For
 * whole lists, text is parsed first, the drawable elements are sorted by z-order, and each one is
 * built by the factory from its type name and then reads its own data at the cursor. Loaders
 * report a missing or malformed item by returning false.
 */
#include "WXmlSerializer.h"

#include "WDrawableFactory.h"
#include "WLogger.h"
#include "WTracer.h"
#include "WXmlDepthGuard.h"

#include <QBrush>
#include <QGradient>
#include <QColor>
#include <QMap>
#include <QPen>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QUuid>

#include <memory>

namespace {
// Root element of a document started here. Reading does not check the root's name.
const QString clipboardNodeName = QStringLiteral("PellixClip");

QString yesNo(bool b) { return b ? QStringLiteral("y") : QStringLiteral("n"); }

// A saved flag is true when its text holds the letter y in either case.
bool flagFrom(const QDomElement& e, const QString& name, bool& value)
{
    // A missing attribute gives a false value and a false return. A present one returns true
    // whatever its text, so "no" is a successful read of false.
    if (!e.hasAttribute(name)) {
        value = false;
        return false;
    }
    value = e.attribute(name).contains(QLatin1Char('y'), Qt::CaseInsensitive);
    return true;
}

// Counterpart of penStyleFrom. A new style needs its name in both, or it comes back as a solid
// line.
QString penStyleName(Qt::PenStyle s)
{
    switch (s) {
    case Qt::DashLine: return QStringLiteral("Dash");
    case Qt::DotLine: return QStringLiteral("Dot");
    case Qt::DashDotLine: return QStringLiteral("DashDot");
    case Qt::DashDotDotLine: return QStringLiteral("DashDotDot");
    case Qt::NoPen: return QStringLiteral("NoPen");
    default: return QStringLiteral("Solid");
    }
}
Qt::PenStyle penStyleFrom(const QString& t)
{
    if (t == QLatin1String("Dash")) return Qt::DashLine;
    if (t == QLatin1String("Dot")) return Qt::DotLine;
    if (t == QLatin1String("DashDot")) return Qt::DashDotLine;
    if (t == QLatin1String("DashDotDot")) return Qt::DashDotDotLine;
    if (t == QLatin1String("NoPen")) return Qt::NoPen;
    return Qt::SolidLine;
}
QString brushStyleName(Qt::BrushStyle s)
{
    // The dense patterns are consecutive enum values starting at 2, so subtracting 1 gives their
    // own number: Dense3Pattern is 4 and is written as "Dense3".
    if (s >= Qt::Dense1Pattern && s <= Qt::Dense7Pattern)
        return QStringLiteral("Dense") + QString::number(int(s) - 1);
    switch (s) {
    case Qt::NoBrush: return QStringLiteral("NoBrush");
    case Qt::HorPattern: return QStringLiteral("Hor");
    case Qt::VerPattern: return QStringLiteral("Ver");
    case Qt::CrossPattern: return QStringLiteral("Cross");
    case Qt::FDiagPattern: return QStringLiteral("FDiag");
    case Qt::DiagCrossPattern: return QStringLiteral("DiagCross");
    default: return QStringLiteral("Solid");
    }
}
Qt::BrushStyle brushStyleFrom(const QString& t)
{
    // The length is tested before the sixth character is read. "Dense3" gives 3 and, with 1 added,
    // Dense3Pattern again; a digit outside 1 to 7 falls through and ends as a solid brush.
    if (t.startsWith(QLatin1String("Dense")) && t.size() >= 6 && t.at(5).isDigit()) {
        const int d = t.at(5).digitValue();
        if (d >= 1 && d <= 7)
            return Qt::BrushStyle(d + 1);
    }
    if (t == QLatin1String("NoBrush")) return Qt::NoBrush;
    if (t == QLatin1String("Cross")) return Qt::CrossPattern;
    if (t == QLatin1String("DiagCross")) return Qt::DiagCrossPattern;
    if (t == QLatin1String("FDiag")) return Qt::FDiagPattern;
    if (t == QLatin1String("Hor")) return Qt::HorPattern;
    if (t == QLatin1String("Ver")) return Qt::VerPattern;
    return Qt::SolidPattern;
}
// On failure out is overwritten with 0, so callers read into local variables and assign their
// result once all attributes are good.
bool intAttr(const QDomElement& e, const QString& name, int& out)
{
    bool ok = false;
    out = e.attribute(name).toInt(&ok);
    return ok;
}
} // namespace

const QString& WXmlSerializer::drawableNodeName()
{
    // Built on first use, so the name is also available to code that runs during static
    // initialisation.
    static const QString name = QStringLiteral("Drawable");
    return name;
}

// Starts an empty document for writing, with the cursor on its root.
WXmlSerializer::WXmlSerializer()
{
    m_root = m_document.createElement(clipboardNodeName);
    m_document.appendChild(m_root);
    m_current = m_root;
}

WXmlSerializer::WXmlSerializer(const QString& xml)
{
    QString message;
    int line = 0;
    int column = 0;
    // When parsing fails, the position goes into the error text and a new empty root is made, so
    // m_root and m_current still refer to an element. Callers tell damaged input by isValid, not
    // by an empty result.
    if (!WXmlDepthGuard::setContent(m_document, xml, &message, &line, &column)) {
        m_valid = false;
        m_error = QStringLiteral("%1 (line %2, column %3)").arg(message).arg(line).arg(column);
        m_root = m_document.createElement(clipboardNodeName);
        m_document.appendChild(m_root);
    } else {
        m_root = m_document.documentElement();
    }
    m_current = m_root;
}

WXmlSerializer::~WXmlSerializer() = default;

// Nothing is stored here, and the false return tells the caller so.
bool WXmlSerializer::addBinary(const QString& key, const QString& filePath)
{
    Q_UNUSED(key);
    Q_UNUSED(filePath);
    return false;
}

bool WXmlSerializer::addXmlChildren(QDomElement&, const QByteArray&)
{
    return false;
}

QByteArray WXmlSerializer::keptXml(const QDomElement&) const
{
    return QByteArray();
}

// Returns false and leaves both output strings as they were.
bool WXmlSerializer::loadBinary(const QString& key, QString& fileName, QString& objectId)
{
    Q_UNUSED(key);
    Q_UNUSED(fileName);
    Q_UNUSED(objectId);
    return false;
}

QDomElement WXmlSerializer::firstChildDrawableNode() const
{
    // The root may itself be the drawable. Otherwise the first child in document order is
    // returned, whatever its z-order, or a null element if there is none.
    if (m_root.tagName() == drawableNodeName())
        return m_root;
    return m_root.firstChildElement(drawableNodeName());
}

void WXmlSerializer::serializeDrawables(QString& text, const QList<QPointer<WDrawable>>& drawables)
{
    WXmlSerializer s;
    for (const QPointer<WDrawable>& d : drawables) {
        // The list holds weak pointers; a drawable deleted in the meantime is null and is left
        // out.
        if (d)
            d->serialize(s);
    }
    text = s.toString();
}

// The "*" stands for every type, so nothing is refused for its class.
bool WXmlSerializer::deserializeDrawables(const QString& text, QList<QPointer<WDrawable>>& drawables, QObject* parent)
{
    return deserializeDrawables(text, drawables, parent, QStringList(QStringLiteral("*")));
}

// Reads what it can: a refused, unknown or incomplete drawable turns the result to false, but the
// others are still appended. On false the caller may therefore have received some drawables and
// must look at the list as well.
bool WXmlSerializer::deserializeDrawables(const QString& text, QList<QPointer<WDrawable>>& drawables, QObject* parent,
                                          const QStringList& acceptedTypes)
{
    const bool anyType = acceptedTypes.contains(QStringLiteral("*"));
    WXmlSerializer s(text);
    // Damaged XML ends the call before the caller's list is touched.
    if (!s.isValid()) {
        W_TRACER(WLogger::GUI)(WLogger::Warning, "Drawables not read, the XML is damaged: %s",
                               qPrintable(s.errorString()));
        return false;
    }
    QList<QDomElement> elements;
    // Even if some elements were skipped, the usable ones are read, lowest z-order first.
    bool ok = s.loadChildDrawables(elements, QString());
    for (const QDomElement& e : elements) {
        // The type and the drawable's own data are both read at the cursor, so it has to stand on
        // this element first.
        s.setCurrentNode(e);
        const QString type = s.loadDrawableType();
        // Tested before construction, so a refused type never creates an object.
        if (!anyType && !acceptedTypes.contains(type)) {
            W_TRACER(WLogger::GUI)(WLogger::Warning, "Drawable refused: the target holds no \"%s\"",
                                   qPrintable(type));
            ok = false;
            continue;
        }
        QPointer<WDrawable> d = WDrawableFactory::instance().constructDrawable(type, parent);
        if (!d) {
            W_TRACER(WLogger::GUI)(WLogger::Warning, "Drawable skipped: the class \"%s\" is unknown",
                                   qPrintable(type));
            ok = false;
            continue;
        }
        // A drawable that could not read all its data is kept and appended all the same; only the
        // overall result shows it.
        if (!d->deserialize(s))
            ok = false;
        drawables.append(d);
        // Brings the cursor back to the root, wherever the drawable's reading left it.
        s.setCurrentNode(s.m_root);
    }
    return ok;
}

// Tells which types a text holds without building any drawable. The names come in z-order,
// repeated types stay repeated, and damaged XML gives an empty list.
QStringList WXmlSerializer::drawableTypes(const QString& text)
{
    QStringList types;
    WXmlSerializer s(text);
    if (!s.isValid())
        return types;
    QList<QDomElement> elements;
    s.loadChildDrawables(elements, QString());
    for (const QDomElement& e : std::as_const(elements)) {
        s.setCurrentNode(e);
        types.append(s.loadDrawableType());
    }
    return types;
}

// Adds the element below the cursor but does not move the cursor into it. A caller who wants to
// write the drawable's contents has to make the returned element current.
QDomElement WXmlSerializer::addDrawable(const QString& className, double angle, bool selectable, bool clickable,
                                        bool draggable, bool wheelable, bool visible, WDrawable::ScaleMode scale)
{
    // The z-order is the number of drawables already below the cursor, so the first one gets 0 and
    // the third gets 2. It has to be counted before the new element is appended.
    int count = 0;
    for (QDomElement c = m_current.firstChildElement(drawableNodeName()); !c.isNull();
         c = c.nextSiblingElement(drawableNodeName()))
        ++count;
    QDomElement e = m_document.createElement(drawableNodeName());
    e.setAttribute(QStringLiteral("type"), className);
    e.setAttribute(QStringLiteral("angle"), angle);
    e.setAttribute(QStringLiteral("selectable"), yesNo(selectable));
    e.setAttribute(QStringLiteral("clickable"), yesNo(clickable));
    e.setAttribute(QStringLiteral("draggable"), yesNo(draggable));
    e.setAttribute(QStringLiteral("wheelable"), yesNo(wheelable));
    e.setAttribute(QStringLiteral("visible"), yesNo(visible));
    e.setAttribute(QStringLiteral("scale"), scaleModeName(scale));
    e.setAttribute(QStringLiteral("z-order"), count);
    m_current.appendChild(e);
    return e;
}

// Reads the attributes written by addDrawable from the current element. The result tells whether
// they were all present; every output is set in either case.
bool WXmlSerializer::loadDrawableData(double& angle, bool& selectable, bool& clickable, bool& draggable,
                                      bool& wheelable, bool& visible, WDrawable::ScaleMode& scale) const
{
    const QDomElement& e = m_current;
    bool ok = e.hasAttribute(QStringLiteral("angle"));
    bool isNumber = false;
    angle = e.attribute(QStringLiteral("angle")).toDouble(&isNumber);
    // An angle that is no number counts as 0 and does not by itself make the result false.
    if (!isNumber)
        angle = 0;
    // The call stands to the left of "&& ok" on purpose: the other way round, one missing
    // attribute would stop the following flags from being read and leave them unset.
    ok = flagFrom(e, QStringLiteral("selectable"), selectable) && ok;
    ok = flagFrom(e, QStringLiteral("clickable"), clickable) && ok;
    ok = flagFrom(e, QStringLiteral("draggable"), draggable) && ok;
    ok = flagFrom(e, QStringLiteral("wheelable"), wheelable) && ok;
    ok = flagFrom(e, QStringLiteral("visible"), visible) && ok;
    ok = e.hasAttribute(QStringLiteral("scale")) && ok;
    scale = scaleModeFromName(e.attribute(QStringLiteral("scale")));
    return ok;
}

QString WXmlSerializer::loadDrawableType() const
{
    return m_current.attribute(QStringLiteral("type"));
}

// Collects the drawables directly below the cursor, lowest z-order first: elements stored with 2,
// 0, 1 come out as 0, 1, 2. The given list is replaced, not extended, and an empty class name
// accepts every type.
bool WXmlSerializer::loadChildDrawables(QList<QDomElement>& list, const QString& className) const
{
    bool ok = true;
    // Keyed by z-order: of two elements with one z-order the later wins.
    QMap<int, QDomElement> byOrder;
    for (QDomElement c = m_current.firstChildElement(drawableNodeName()); !c.isNull();
         c = c.nextSiblingElement(drawableNodeName())) {
        const QString type = c.attribute(QStringLiteral("type"));
        // An element without type or z-order is left out and makes the result false, while the
        // rest of the list is still collected.
        if (!c.hasAttribute(QStringLiteral("z-order")) || type.isEmpty()) {
            W_TRACER(WLogger::GUI)(WLogger::Warning, "Drawable element skipped: it has no %s",
                                   type.isEmpty() ? "type" : "z-order");
            ok = false;
            continue;
        }
        // Passing over another class is no failure, so ok stays as it is.
        if (!className.isEmpty() && type != className)
            continue;
        bool isNumber = false;
        int z = c.attribute(QStringLiteral("z-order")).toInt(&isNumber);
        // A z-order that is present but no number counts as 0.
        if (!isNumber)
            z = 0;
        byOrder.insert(z, c);
    }
    // The map yields its values in ascending key order, which is what sorts the list.
    list = byOrder.values();
    return ok;
}

QString WXmlSerializer::scaleModeName(WDrawable::ScaleMode mode)
{
    switch (mode) {
    case WDrawable::ScaleWidth: return QStringLiteral("ScaleWidth");
    case WDrawable::ScaleHeight: return QStringLiteral("ScaleHeight");
    case WDrawable::ScaleMax: return QStringLiteral("ScaleMax");
    case WDrawable::ScaleFull: return QStringLiteral("ScaleFull");
    default: return QStringLiteral("ScaleNone");
    }
}

// Reverse of scaleModeName; an empty or unknown name means no scaling.
WDrawable::ScaleMode WXmlSerializer::scaleModeFromName(const QString& name)
{
    if (name == QLatin1String("ScaleWidth")) return WDrawable::ScaleWidth;
    if (name == QLatin1String("ScaleHeight")) return WDrawable::ScaleHeight;
    if (name == QLatin1String("ScaleMax")) return WDrawable::ScaleMax;
    if (name == QLatin1String("ScaleFull")) return WDrawable::ScaleFull;
    return WDrawable::ScaleNone;
}

// The cursor stays where it is, unlike in loadSubtag. The caller has to enter the new element to
// write into it.
QDomElement WXmlSerializer::addSubtag(const QString& name)
{
    return newItem(name);
}

// Moves the cursor into the child when it exists and leaves it alone otherwise. After a success
// the caller has to restore the earlier node.
bool WXmlSerializer::loadSubtag(const QString& name)
{
    QDomElement e = item(name);
    if (e.isNull())
        return false;
    m_current = e;
    return true;
}

// Several children may share one name here; the index attribute tells them apart. As with
// addSubtag, the cursor does not move.
QDomElement WXmlSerializer::addIndexedTag(const QString& name, int index)
{
    QDomElement e = newItem(name);
    e.setAttribute(QStringLiteral("index"), index);
    return e;
}

bool WXmlSerializer::loadIndexedTag(const QString& name, int index)
{
    // The index is compared as text, so a stored "03" is not found for 3. On a match the cursor
    // enters the element, on failure it stays.
    const QString wanted = QString::number(index);
    for (QDomElement c = m_current.firstChildElement(name); !c.isNull(); c = c.nextSiblingElement(name)) {
        if (c.attribute(QStringLiteral("index")) == wanted) {
            m_current = c;
            return true;
        }
    }
    return false;
}

// Looks at direct children only. When a key was written twice the first element is found; a
// missing key gives a null element.
QDomElement WXmlSerializer::item(const QString& key) const
{
    return m_current.firstChildElement(key);
}

// Appends without looking for an element of the same name, so writing a key again adds a second
// one instead of replacing the first.
QDomElement WXmlSerializer::newItem(const QString& key)
{
    QDomElement e = m_document.createElement(key);
    m_current.appendChild(e);
    return e;
}

QDomElement WXmlSerializer::addDataItem(const QString& key, const QString& value, bool cdata)
{
    QDomElement e = newItem(key);
    if (cdata && !value.isEmpty()) {
        // A CDATA section cannot hold "]]>": such a text is split over
        // several sections, which read back as the one text.
        qsizetype start = 0;
        for (qsizetype end = value.indexOf(QLatin1String("]]>")); end >= 0;
             end = value.indexOf(QLatin1String("]]>"), start)) {
            // The cut falls between "]]" and ">": "a]]>b" is stored as "a]]" and ">b", and neither
            // part holds the full end mark.
            e.appendChild(m_document.createCDATASection(value.mid(start, end + 2 - start)));
            start = end + 2;
        }
        e.appendChild(m_document.createCDATASection(value.mid(start)));
    } else
        e.appendChild(m_document.createTextNode(value));
    return e;
}

QDomElement WXmlSerializer::addDataItem(const QString& key, int value)
{
    return addDataItem(key, QString::number(value));
}

QDomElement WXmlSerializer::addDataItem(const QString& key, double value)
{
    // Six significant digits are kept, so 1234.5678 is written as 1234.57.
    return addDataItem(key, QString::number(value, 'g', 6));
}

QDomElement WXmlSerializer::addDataItem(const QString& key, bool value)
{
    return addDataItem(key, yesNo(value));
}

QDomElement WXmlSerializer::addDataItem(const QString& key, const QRect& r)
{
    QDomElement e = newItem(key);
    e.setAttribute(QStringLiteral("x"), r.left());
    e.setAttribute(QStringLiteral("y"), r.top());
    // Width and height are taken from the edges, in the same way the reader rebuilds them: left 10
    // and right 14 give width 5, and 10 + 5 - 1 is 14 again.
    e.setAttribute(QStringLiteral("width"), r.right() - r.left() + 1);
    e.setAttribute(QStringLiteral("height"), r.bottom() - r.top() + 1);
    return e;
}

QDomElement WXmlSerializer::addDataItem(const QString& key, const QColor& c)
{
    QDomElement e = newItem(key);
    e.setAttribute(QStringLiteral("r"), c.red());
    e.setAttribute(QStringLiteral("g"), c.green());
    e.setAttribute(QStringLiteral("b"), c.blue());
    e.setAttribute(QStringLiteral("a"), c.alpha());
    return e;
}

QDomElement WXmlSerializer::addDataItem(const QString& key, const QSize& s)
{
    QDomElement e = newItem(key);
    e.setAttribute(QStringLiteral("w"), s.width());
    e.setAttribute(QStringLiteral("h"), s.height());
    return e;
}

QDomElement WXmlSerializer::addDataItem(const QString& key, const QPoint& p)
{
    QDomElement e = newItem(key);
    e.setAttribute(QStringLiteral("x"), p.x());
    e.setAttribute(QStringLiteral("y"), p.y());
    return e;
}

QDomElement WXmlSerializer::addDataItem(const QString& key, const QPointF& p)
{
    QDomElement e = newItem(key);
    e.setAttribute(QStringLiteral("x"), p.x());
    e.setAttribute(QStringLiteral("y"), p.y());
    return e;
}

QDomElement WXmlSerializer::addDataItem(const QString& key, const QUuid& id)
{
    return addDataItem(key, id.toString());
}

// The pen is a small tree of its own: a marker attribute that the reader insists on, and nested
// items for each part. The nested brush uses the same scheme one level deeper.
QDomElement WXmlSerializer::addDataItem(const QString& key, const QPen& pen)
{
    QDomElement e = newItem(key);
    e.setAttribute(QStringLiteral("dataType"), QStringLiteral("pen"));
    // The item methods write below the cursor, so it is moved into the new element for the nested
    // items. Without the restore at the end, whatever the caller writes next would land inside the
    // pen.
    const QDomElement keep = m_current;
    m_current = e;
    addDataItem(QStringLiteral("PenStyle"), penStyleName(pen.style()));
    addDataItem(QStringLiteral("Width"), pen.widthF());
    addDataItem(QStringLiteral("PenCapStyle"),
                pen.capStyle() == Qt::SquareCap ? QStringLiteral("Square")
                : pen.capStyle() == Qt::RoundCap ? QStringLiteral("Round") : QStringLiteral("Flat"));
    addDataItem(QStringLiteral("PenJoinStyle"),
                pen.joinStyle() == Qt::MiterJoin ? QStringLiteral("Miter")
                : pen.joinStyle() == Qt::BevelJoin ? QStringLiteral("Bevel") : QStringLiteral("Round"));
    addDataItem(QStringLiteral("PenColor"), pen.color());
    addDataItem(QStringLiteral("Brush"), pen.brush());
    m_current = keep;
    return e;
}

QDomElement WXmlSerializer::addDataItem(const QString& key, const QBrush& brush)
{
    QDomElement e = newItem(key);
    e.setAttribute(QStringLiteral("dataType"), QStringLiteral("brush"));
    const QDomElement keep = m_current;
    m_current = e;
    // Null for a brush without a gradient; such a brush is described by its style name and colour
    // alone.
    const QGradient* gradient = brush.gradient();
    addDataItem(QStringLiteral("BrushStyle"), gradient ? QStringLiteral("Gradient") : brushStyleName(brush.style()));
    addDataItem(QStringLiteral("BrushColor"), brush.color());
    if (gradient) {
        // The whole gradient travels: its kind, geometry and colour stops.
        QDomElement g = newItem(QStringLiteral("Gradient"));
        // Spread and coordinate mode are stored as Qt's enum numbers, which the reader checks
        // against the enum's range.
        g.setAttribute(QStringLiteral("spread"), int(gradient->spread()));
        g.setAttribute(QStringLiteral("coordinateMode"), int(gradient->coordinateMode()));
        if (gradient->type() == QGradient::LinearGradient) {
            // The cast is sound because the gradient's type was tested just before. Each kind has
            // its own geometry attributes, and the type attribute tells the reader which ones to
            // expect.
            const auto* l = static_cast<const QLinearGradient*>(gradient);
            g.setAttribute(QStringLiteral("type"), QStringLiteral("linear"));
            g.setAttribute(QStringLiteral("x1"), l->start().x());
            g.setAttribute(QStringLiteral("y1"), l->start().y());
            g.setAttribute(QStringLiteral("x2"), l->finalStop().x());
            g.setAttribute(QStringLiteral("y2"), l->finalStop().y());
        } else if (gradient->type() == QGradient::RadialGradient) {
            const auto* r = static_cast<const QRadialGradient*>(gradient);
            g.setAttribute(QStringLiteral("type"), QStringLiteral("radial"));
            g.setAttribute(QStringLiteral("cx"), r->center().x());
            g.setAttribute(QStringLiteral("cy"), r->center().y());
            g.setAttribute(QStringLiteral("radius"), r->radius());
            g.setAttribute(QStringLiteral("fx"), r->focalPoint().x());
            g.setAttribute(QStringLiteral("fy"), r->focalPoint().y());
        } else if (gradient->type() == QGradient::ConicalGradient) {
            const auto* c = static_cast<const QConicalGradient*>(gradient);
            g.setAttribute(QStringLiteral("type"), QStringLiteral("conical"));
            g.setAttribute(QStringLiteral("cx"), c->center().x());
            g.setAttribute(QStringLiteral("cy"), c->center().y());
            g.setAttribute(QStringLiteral("angle"), c->angle());
        }
        for (const QGradientStop& stop : gradient->stops()) {
            QDomElement s = m_document.createElement(QStringLiteral("Stop"));
            s.setAttribute(QStringLiteral("position"), stop.first);
            // The form with alpha is used so that transparent stops survive.
            s.setAttribute(QStringLiteral("color"), stop.second.name(QColor::HexArgb));
            g.appendChild(s);
        }
    }
    m_current = keep;
    return e;
}

// An existing but empty element gives an empty string and true; value is left alone only when the
// element is missing. Text split over several CDATA sections comes back joined.
bool WXmlSerializer::loadDataItem(const QString& key, QString& value) const
{
    const QDomElement e = item(key);
    if (e.isNull())
        return false;
    value = e.text();
    return true;
}

bool WXmlSerializer::loadDataItem(const QString& key, int& value) const
{
    const QDomElement e = item(key);
    if (e.isNull())
        return false;
    bool ok = false;
    // Text that is no number returns false and also sets value to 0, whereas a missing item leaves
    // it unchanged.
    value = e.text().trimmed().toInt(&ok);
    return ok;
}

bool WXmlSerializer::loadDataItem(const QString& key, double& value) const
{
    const QDomElement e = item(key);
    if (e.isNull())
        return false;
    bool ok = false;
    // Read into a local first, so a caller's default survives text that is no number.
    const double v = e.text().trimmed().toDouble(&ok);
    if (ok)
        value = v;
    return ok;
}

bool WXmlSerializer::loadDataItem(const QString& key, bool& value) const
{
    const QDomElement e = item(key);
    if (e.isNull())
        return false;
    // Stricter than the flags of a drawable element: exactly "y" or "n" counts. Anything else, a
    // capital "Y" included, returns false and leaves value as it was.
    const QString t = e.text().trimmed();
    if (t == QLatin1String("y"))
        value = true;
    else if (t == QLatin1String("n"))
        value = false;
    else
        return false;
    return true;
}

bool WXmlSerializer::loadDataItem(const QString& key, QRect& value) const
{
    const QDomElement e = item(key);
    if (e.isNull())
        return false;
    // All four numbers must be readable before value is touched, so a caller never gets a
    // half-read rectangle.
    int x, y, w, h;
    if (!intAttr(e, QStringLiteral("x"), x) || !intAttr(e, QStringLiteral("y"), y)
        || !intAttr(e, QStringLiteral("width"), w) || !intAttr(e, QStringLiteral("height"), h))
        return false;
    // A negative width or height restores a mirrored rectangle.
    value = QRect(QPoint(x, y), QPoint(x + w - 1, y + h - 1));
    return true;
}

bool WXmlSerializer::loadDataItem(const QString& key, QColor& value) const
{
    const QDomElement e = item(key);
    if (e.isNull())
        return false;
    int r, g, b, a;
    if (!intAttr(e, QStringLiteral("r"), r) || !intAttr(e, QStringLiteral("g"), g)
        || !intAttr(e, QStringLiteral("b"), b) || !intAttr(e, QStringLiteral("a"), a))
        return false;
    // Qt treats a colour with a component outside 0 to 255 as invalid, so a red of 300 is refused
    // and the caller's colour stays.
    const QColor c(r, g, b, a);
    if (!c.isValid())
        return false;
    value = c;
    return true;
}

bool WXmlSerializer::loadDataItem(const QString& key, QSize& value) const
{
    const QDomElement e = item(key);
    if (e.isNull())
        return false;
    int w, h;
    if (!intAttr(e, QStringLiteral("w"), w) || !intAttr(e, QStringLiteral("h"), h))
        return false;
    // Negative sizes are accepted, so the invalid size (-1, -1) survives saving and loading.
    value = QSize(w, h);
    return true;
}

bool WXmlSerializer::loadDataItem(const QString& key, QPoint& value) const
{
    const QDomElement e = item(key);
    if (e.isNull())
        return false;
    int x, y;
    if (!intAttr(e, QStringLiteral("x"), x) || !intAttr(e, QStringLiteral("y"), y))
        return false;
    value = QPoint(x, y);
    return true;
}

bool WXmlSerializer::loadDataItem(const QString& key, QPointF& value) const
{
    const QDomElement e = item(key);
    if (e.isNull())
        return false;
    // Coordinates may be fractions here, so they are read as double; both must be numbers before
    // value changes.
    bool okX = false, okY = false;
    const double x = e.attribute(QStringLiteral("x")).toDouble(&okX);
    const double y = e.attribute(QStringLiteral("y")).toDouble(&okY);
    if (!okX || !okY)
        return false;
    value = QPointF(x, y);
    return true;
}

bool WXmlSerializer::loadDataItem(const QString& key, QUuid& value) const
{
    const QDomElement e = item(key);
    if (e.isNull())
        return false;
    const QUuid id(e.text().trimmed());
    // Unreadable text gives a null identifier, so both that and a stored null one are reported as
    // not loaded, and value is kept.
    if (id.isNull())
        return false;
    value = id;
    return true;
}

// Fails only when the element is missing or not marked as a pen. Missing or unknown parts fall
// back to defaults: solid line, width 1, flat cap, round join.
bool WXmlSerializer::loadDataItem(const QString& key, QPen& value) const
{
    const QDomElement e = item(key);
    if (e.isNull() || e.attribute(QStringLiteral("dataType")) != QLatin1String("pen"))
        return false;
    // The nested items are read through the cursor, so this const method has to move it for a
    // while. There must be no return before the restore, or later reads would look inside the pen.
    WXmlSerializer* self = const_cast<WXmlSerializer*>(this);
    const QDomElement keep = m_current;
    self->m_current = e;
    QPen pen;
    QString text;
    loadDataItem(QStringLiteral("PenStyle"), text);
    pen.setStyle(penStyleFrom(text));
    double width = 1;
    // A negative width is ignored and the new pen's own width stays; 0 is allowed, which in Qt
    // means a line one pixel wide at any scale.
    if (loadDataItem(QStringLiteral("Width"), width) && width >= 0)
        pen.setWidthF(width);
    // Cleared because a failed load leaves the string alone: a missing cap style would otherwise
    // be judged by the text of the item before it.
    text.clear();
    loadDataItem(QStringLiteral("PenCapStyle"), text);
    pen.setCapStyle(text == QLatin1String("Round") ? Qt::RoundCap
                    : text == QLatin1String("Square") ? Qt::SquareCap : Qt::FlatCap);
    text.clear();
    loadDataItem(QStringLiteral("PenJoinStyle"), text);
    pen.setJoinStyle(text == QLatin1String("Bevel") ? Qt::BevelJoin
                     : text == QLatin1String("Miter") ? Qt::MiterJoin : Qt::RoundJoin);
    QBrush brush;
    if (loadDataItem(QStringLiteral("Brush"), brush))
        pen.setBrush(brush);
    QColor colour;
    if (loadDataItem(QStringLiteral("PenColor"), colour))
        pen.setColor(colour);
    self->m_current = keep;
    value = pen;
    return true;
}

// Reads both forms of a brush, a plain style with a colour or a full gradient. It fails only on a
// missing element or one not marked as a brush.
bool WXmlSerializer::loadDataItem(const QString& key, QBrush& value) const
{
    const QDomElement e = item(key);
    if (e.isNull() || e.attribute(QStringLiteral("dataType")) != QLatin1String("brush"))
        return false;
    WXmlSerializer* self = const_cast<WXmlSerializer*>(this);
    const QDomElement keep = m_current;
    self->m_current = e;
    QString style;
    loadDataItem(QStringLiteral("BrushStyle"), style);
    // Black remains when the colour is missing or malformed.
    QColor colour(Qt::black);
    loadDataItem(QStringLiteral("BrushColor"), colour);
    const QDomElement g = e.firstChildElement(QStringLiteral("Gradient"));
    // The cursor can go back already here: the gradient is read from its element directly and not
    // through the cursor.
    self->m_current = keep;
    // A style of "Gradient" without its element goes on to the plain case below, where the unknown
    // style name gives a solid brush in the stored colour.
    if (style == QLatin1String("Gradient") && !g.isNull()) {
        // A missing or unreadable number counts as 0.
        auto number = [&g](const char* name) { return g.attribute(QString::fromLatin1(name)).toDouble(); };
        const QString type = g.attribute(QStringLiteral("type"));
        std::unique_ptr<QGradient> gradient;
        // Any other type, a missing one included, is read as a linear gradient.
        if (type == QLatin1String("radial"))
            gradient = std::make_unique<QRadialGradient>(QPointF(number("cx"), number("cy")), number("radius"),
                                                         QPointF(number("fx"), number("fy")));
        else if (type == QLatin1String("conical"))
            gradient = std::make_unique<QConicalGradient>(QPointF(number("cx"), number("cy")), number("angle"));
        else
            gradient = std::make_unique<QLinearGradient>(QPointF(number("x1"), number("y1")),
                                                         QPointF(number("x2"), number("y2")));
        const int spread = g.attribute(QStringLiteral("spread")).toInt();
        // Checked before the cast, so a number outside the enum never reaches the gradient, which
        // then keeps its default. The coordinate mode below is treated the same way.
        if (spread >= QGradient::PadSpread && spread <= QGradient::RepeatSpread)
            gradient->setSpread(QGradient::Spread(spread));
        const int mode = g.attribute(QStringLiteral("coordinateMode")).toInt();
        if (mode >= QGradient::LogicalMode && mode <= QGradient::ObjectMode)
            gradient->setCoordinateMode(QGradient::CoordinateMode(mode));
        QGradientStops stops;
        for (QDomElement s = g.firstChildElement(QStringLiteral("Stop")); !s.isNull();
             s = s.nextSiblingElement(QStringLiteral("Stop"))) {
            bool ok = false;
            const double at = s.attribute(QStringLiteral("position")).toDouble(&ok);
            const QColor c = QColor::fromString(s.attribute(QStringLiteral("color")));
            // Stops outside 0 to 1, without a readable position or without a valid colour are
            // dropped one by one; the good ones remain.
            if (ok && at >= 0.0 && at <= 1.0 && c.isValid())
                stops.append(QGradientStop(at, c));
        }
        // Without a single usable stop the gradient keeps Qt's default, from black to white.
        if (!stops.isEmpty())
            gradient->setStops(stops);
        value = QBrush(*gradient);
        return true;
    }
    // An empty or unknown style name ends as a solid pattern, so a brush element without details
    // still gives a usable brush.
    value = QBrush(colour, brushStyleFrom(style));
    return true;
}
