#include "WSymbolPictureSource.h"

#include "WLogger.h"
#include "WResourceCache.h"
#include "WServiceRegistry.h"
#include "WTracer.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QSvgRenderer>

struct WSymbolPictureSource::Entry {
    std::unique_ptr<QSvgRenderer> svg;
    QPicture picture;
    QImage image;
    QSize size;
};

WSymbolPictureSource::WSymbolPictureSource() = default;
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
    if (storedPath.isEmpty() || storedPath.contains(QLatin1String("://")))
        return storedPath;
    // Symbol databases name pictures by the older numbered roots with
    // Windows separators (7\mulberry\cat.svg); both become the folder's path.
    QString stored = WResourceCache::convertFromOldStyleGraphicPath(storedPath);
    stored.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString path = WResourceCache::convertFromNewStyleGraphicPath(stored);
    if (path.isEmpty())
        path = stored;
    if (colour) {
        QString co = path;
        co.replace(QLatin1String("/graphics/"), QLatin1String("/graphics_co/"));
        co.replace(QLatin1String("/qualifiers/"), QLatin1String("/qualifiers_co/"));
        if (co != path && QFileInfo::exists(co))
            return co;
    }
    return path;
}

WSymbolPictureSource::Entry* WSymbolPictureSource::entry(const QString& file)
{
    if (file.isEmpty())
        return nullptr;
    auto it = m_entries.constFind(file);
    if (it != m_entries.constEnd())
        return it->get();
    auto e = std::make_shared<Entry>();
    // The resource cache first, when it can give the picture.
    if (WResourceCache* cache = WServiceRegistry::get<WResourceCache>()) {
        e->picture = cache->getPicture(file);
        if (!e->picture.isNull())
            e->size = e->picture.boundingRect().size();
    }
    if (e->size.isEmpty() && file.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        e->svg = std::make_unique<QSvgRenderer>(file);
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
    Entry* e = entry(file);
    return e ? e->size : QSize();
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
        painter.drawPicture(0, 0, e->picture);
        painter.restore();
    } else {
        painter.drawImage(target, e->image);
    }
    return true;
}
