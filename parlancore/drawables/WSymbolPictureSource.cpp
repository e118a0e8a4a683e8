#include "WSymbolPictureSource.h"

#include "WLogger.h"
#include "WPreparedPicture.h"
#include "WResourceCache.h"
#include "WServiceRegistry.h"
#include "WTracer.h"
#include "WXmlDepthGuard.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QXmlStreamReader>

struct WSymbolPictureSource::Entry {
    std::unique_ptr<QSvgRenderer> svg;
    QPicture picture;
    QImage image;
    QSize size;
    // Drawn before into a painter that takes forms: the next drawing makes
    // the picture's form.
    bool drawnOnce = false;
};

WSymbolPictureSource::WSymbolPictureSource() { m_prepared.setMaxCost(preparedMaximumCost); }
WSymbolPictureSource::~WSymbolPictureSource() = default;

WSymbolPictureSource& WSymbolPictureSource::current()
{
    if (WSymbolPictureSource* provided = WServiceRegistry::get<WSymbolPictureSource>())
        return *provided;
    static WSymbolPictureSource files;
    return files;
}

QString WSymbolPictureSource::resolve(const QString& storedPath, bool colour)
{
    return WResourceCache::fileForStoredPath(storedPath, colour);
}

WSymbolPictureSource::Entry* WSymbolPictureSource::entry(const QString& file)
{
    if (file.isEmpty())
        return nullptr;
    auto it = m_entries.constFind(file);
    if (it != m_entries.constEnd())
        return it->get();
    auto e = std::make_shared<Entry>();
    // A picture a wordlist entry carries ("{list}{entry}{picture}") is held
    // by the resource cache only once it was asked where it comes from:
    // the entries of the open document are read at once, others arrive
    // later. One not there yet is not remembered as missing.
    const bool carried = file.startsWith(QLatin1Char('{'));
    // The resource cache first, when it can give the picture.
    if (WResourceCache* cache = WServiceRegistry::get<WResourceCache>()) {
        if (carried)
            cache->isUnavailable(file);
        e->picture = cache->getPicture(file);
        if (!e->picture.isNull())
            e->size = e->picture.boundingRect().size();
        if (e->size.isEmpty() && carried) {
            e->image = cache->getPixmap(file).toImage();
            e->size = e->image.size();
        }
        if (e->size.isEmpty() && carried)
            return nullptr;
    }
    if (e->size.isEmpty() && file.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        // A picture nested far deeper than any drawing is refused before
        // the SVG reader spends seconds on it.
        QFile in(file);
        const QByteArray bytes = in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
        e->svg = std::make_unique<QSvgRenderer>(WXmlDepthGuard::withinDepth(bytes) ? bytes : QByteArray());
        if (e->svg->isValid())
            e->size = e->svg->defaultSize();
        else
            e->svg.reset();
    }
    if (e->size.isEmpty() && !e->svg) {
        e->image = QImage(file);
        e->size = e->image.size();
    }
    if (e->size.isEmpty())
        W_TRACER(WLogger::SYSTEM)(WLogger::Warning, "Picture \"%s\" cannot be read", qPrintable(file));
    Entry* raw = e.get();
    m_entries.insert(file, e);
    return raw;
}

QSize WSymbolPictureSource::naturalSize(const QString& file)
{
    auto known = m_entries.constFind(file);
    if (known != m_entries.constEnd())
        return known.value()->size;
    auto declared = m_declaredSizes.constFind(file);
    if (declared != m_declaredSizes.constEnd())
        return declared.value();
    // Parsing a whole SVG costs milliseconds; its root element says its size.
    const QSize size = declaredSvgSize(file);
    if (!size.isEmpty()) {
        m_declaredSizes.insert(file, size);
        return size;
    }
    Entry* e = entry(file);
    return e ? e->size : QSize();
}

namespace {
// A length of the root element in user units (plain or "px"); -1 for any
// other unit, a percentage or no number.
double plainSvgLength(QStringView text)
{
    text = text.trimmed();
    if (text.endsWith(QLatin1String("px")))
        text.chop(2);
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok ? v : -1;
}
} // namespace

QSize WSymbolPictureSource::declaredSvgSize(const QString& file)
{
    if (!file.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        return QSize();
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return QSize();
    QXmlStreamReader xml(&in);
    while (!xml.atEnd() && !xml.isStartElement())
        xml.readNext();
    if (!xml.isStartElement() || xml.name() != QLatin1String("svg"))
        return QSize();
    const QXmlStreamAttributes a = xml.attributes();
    // Width and height when both are given, whole units as the renderer
    // takes them; otherwise the view box's size.
    if (a.hasAttribute(QLatin1String("width")) && a.hasAttribute(QLatin1String("height"))) {
        const double w = plainSvgLength(a.value(QLatin1String("width")));
        const double h = plainSvgLength(a.value(QLatin1String("height")));
        if (w < 0 || h < 0)
            return QSize();
        const QSize size{int(w), int(h)};
        if (!size.isEmpty())
            return size;
    }
    const QStringList box =
        a.value(QLatin1String("viewBox")).toString().split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
    if (box.size() != 4)
        return QSize();
    bool okW = false, okH = false;
    const QSizeF size(box.at(2).toDouble(&okW), box.at(3).toDouble(&okH));
    return okW && okH ? size.toSize() : QSize();
}

bool WSymbolPictureSource::draw(QPainter& painter, const QRectF& target, const QString& file)
{
    Entry* e = entry(file);
    if (!e || e->size.isEmpty())
        return false;
    if (e->svg) {
        e->svg->render(&painter, target);
    } else if (!e->picture.isNull()) {
        painter.save();
        const QRect b = e->picture.boundingRect();
        painter.translate(target.topLeft());
        painter.scale(target.width() / b.width(), target.height() / b.height());
        painter.translate(-b.topLeft());
        // The picture's commands are read again until its second drawing,
        // which keeps what the reading made of them; each drawing after
        // replays that. Most pictures of a long document are drawn once
        // (the buffer kept shows them after), and a form made for each of
        // them pushed out those drawn again and again. One that holds what
        // the replay does not keep is drawn as a picture every time.
        const WPreparedPicture* prepared = nullptr;
        if (m_prepared.maxCost() > 0 && WPreparedPicture::drawsInto(painter)) {
            prepared = m_prepared.object(file);
            if ((!prepared && e->drawnOnce) || (prepared && prepared->isValid() && !prepared->suits(painter))) {
                auto* made = new WPreparedPicture(e->picture, painter);
                // insert() deletes one too large to keep.
                prepared = m_prepared.insert(file, made, made->cost()) ? made : nullptr;
            }
            e->drawnOnce = true;
        }
        if (prepared && prepared->isValid())
            prepared->draw(painter);
        else
            painter.drawPicture(0, 0, e->picture);
        painter.restore();
    } else {
        painter.drawImage(target, e->image);
    }
    return true;
}
