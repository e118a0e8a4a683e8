/*
 * Draws the cells of the thumbnail list, a picture above its file name, and keeps what it has
 * rendered. paint asks decoration for the thumbnail, which tries the converted pixmaps, then the
 * cached images, and only then renders from the file if the paint's time budget allows. Pictures
 * missing from both caches are announced by pixmapNotInCache, and rendered ones enter through
 * insertIntoCache. The image cache is reached under m_lock; the pixmaps and laid-out names rely on
 * no lock and have to stay on the GUI thread.
 */
#include "WGraphicBrowserItemDelegate.h"

#include "WPictureRenderer.h"
#include "WServiceRegistry.h"
#include "WXmlSettings.h"
#include "parlancore.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QImageReader>
#include <QPainter>
#include <QPicture>
#include <QRegularExpression>

namespace {

// A registered renderer wins and is looked up on each call. The static one is made only when the
// registry has none, and then lasts until the program ends.
const WPictureRenderer& thumbnailRenderer()
{
    if (WPictureRenderer* provided = WServiceRegistry::get<WPictureRenderer>())
        return *provided;
    static WPictureRenderer own;
    return own;
}

// One clock for all delegates, started by the first caller, so times taken from it can be
// compared.
QElapsedTimer& paintClock()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock;
}

const char* const settingsGroup = "/defaults/graphicBrowser";

// Written by the workers and the GUI thread alike; a lost update only makes
// the average a little older.
QAtomicInteger<qint64> averageRenderMicros{0};

// Running average in which the new time weighs one eighth: 800 so far and a new 1600 give (5600 +
// 1600) / 8 = 900. Zero stands for nothing measured yet, so the first time is taken whole.
void noteRenderTime(qint64 micros)
{
    const qint64 old = averageRenderMicros.loadRelaxed();
    averageRenderMicros.storeRelaxed(old == 0 ? micros : (old * 7 + micros) / 8);
}

} // namespace

WGraphicBrowserItemDelegate::WGraphicBrowserItemDelegate(QObject* parent)
    : QAbstractItemDelegate(parent)
{
    // Costs are bytes, so 64 megabytes become 67108864. Widening to 64 bits comes before the
    // shift, as 2048 and more would overflow an int.
    m_cache.setMaxCost(qint64(cacheSizeMbFromSettings()) << 20);
    // Converted pixmaps: a screenful or two.
    m_pixmaps.setMaxCost(400);
    // Names go in at the default cost of 1, so this limit is a number of entries.
    m_nameLines.setMaxCost(2000);
    // Makes the fallback renderer now, if it is needed, rather than during the first render.
    thumbnailRenderer();
    // A fresh delegate has its whole budget, also for a first call outside
    // a paint.
    m_paintStarted = paintClock().elapsed();
}

WGraphicBrowserItemDelegate::~WGraphicBrowserItemDelegate() = default;

// A value that is missing, not a number or below 1 is replaced by the default, which is also
// written to the local settings. With no settings at hand the default is returned and nothing is
// written.
int WGraphicBrowserItemDelegate::cacheSizeMbFromSettings()
{
    if (!parlancore::pcl || !parlancore::pcl->hasSettings())
        return defaultCacheSizeMb;
    WXmlSettings& settings = parlancore::pcl->settings();
    bool ok = false;
    const int value = settings.readValue(QString::fromLatin1(settingsGroup) + QStringLiteral("/cacheSizeMb")).toInt(&ok);
    if (ok && value >= 1)
        return value;
    settings.writeLocalValue(QString::fromLatin1(settingsGroup) + QStringLiteral("/cacheSizeMb"),
                             QString::number(defaultCacheSizeMb));
    return defaultCacheSizeMb;
}

qint64 WGraphicBrowserItemDelegate::cacheLimitBytes() const
{
    return m_cache.maxCost();
}

// Ignores the index, so equal options give equal sizes; the view's uniform item sizes rest on
// that. A picture of 100 by 100 with two lines at a spacing of 15 needs a cell of 120 by 130.
QSize WGraphicBrowserItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    const QFontMetrics metrics(option.font);
    return QSize(int(option.decorationSize.width() * 1.2),
                 option.decorationSize.height() + metrics.lineSpacing() * m_lines);
}

// Also true for a picture that failed to render, because a null image is stored for it.
bool WGraphicBrowserItemDelegate::isCached(const QString& path) const
{
    QReadLocker lock(&m_lock);
    return m_cache.contains(path);
}

void WGraphicBrowserItemDelegate::insertIntoCache(const QString& path, const QImage& image) const
{
    // Bits to bytes: 100 by 100 pixels at 32 bits cost 40000. A null image comes to 0 and is
    // raised to 1 below, so remembered failures count towards the limit too.
    const qint64 cost = qint64(image.depth()) * image.width() * image.height() / 8;
    QWriteLocker lock(&m_lock);
    m_cache.insert(path, new QImage(image), qMax<qint64>(1, cost));
}

// Delivers at once what the event loop would deliver later. It has to run in the delegate's own
// thread, where Qt sends posted events.
void WGraphicBrowserItemDelegate::landThumbnailsOnTheirWay()
{
    // The workers' deliveries are the only queued calls this delegate
    // receives.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void WGraphicBrowserItemDelegate::clearCache()
{
    // Deliveries still queued belong to the old contents and would land in the cache just cleared.
    // The laid-out names are kept, because their key holds the font and the width.
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    QWriteLocker lock(&m_lock);
    m_cache.clear();
    m_pixmaps.clear();
}

qint64 WGraphicBrowserItemDelegate::recentRenderMicroseconds()
{
    return averageRenderMicros.loadRelaxed();
}

// Runs on workers as well as the GUI thread, hence a QImage and not a QPixmap. The size of the
// image passed in is the size wanted: a vector picture is drawn into it, while a raster picture
// replaces it and may be smaller on one side.
bool WGraphicBrowserItemDelegate::drawImageFromFile(const QString& path, QImage& image)
{
    QElapsedTimer timer;
    timer.start();
    // The destructor records the time on each way out, failed reads included.
    struct Timed
    {
        QElapsedTimer& timer;
        ~Timed() { noteRenderTime(timer.nsecsElapsed() / 1000); }
    } timed{timer};
    const QString suffix = path.mid(path.lastIndexOf(QLatin1Char('.')) + 1).toLower();
    if (WPictureRenderer::vectorFormats().contains(suffix)) {
        QPicture picture;
        if (!thumbnailRenderer().getPicture(path, picture))
            return false;
        const QRect bounds = picture.boundingRect();
        if (bounds.isEmpty())
            return false;
        image.fill(Qt::transparent);
        // The smaller scale keeps the whole picture inside. Bounds of 200 by 100 in an image of
        // 100 by 100 give min(0.5, 1) = 0.5, so the drawing is 100 by 50 and starts 25 down.
        const double scale = qMin(double(image.width()) / bounds.width(), double(image.height()) / bounds.height());
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter.translate((image.width() - bounds.width() * scale) / 2, (image.height() - bounds.height() * scale) / 2);
        painter.scale(scale, scale);
        // Painter transforms apply to the drawing last to first: its corner goes to the origin,
        // then it is scaled, then centred.
        painter.translate(-bounds.topLeft());
        painter.drawPicture(0, 0, picture);
        return true;
    }
    QImageReader reader(path);
    QImage raster = reader.read();
    if (raster.isNull())
        return false;
    // The longer side is brought to the image's width, which takes the wanted size as square. At
    // 100, a picture of 400 by 200 becomes 100 by 50, and one of 200 by 400 becomes 50 by 100.
    image = raster.width() > raster.height()
                ? raster.scaledToWidth(image.width(), Qt::FastTransformation)
                : raster.scaledToHeight(image.width(), Qt::FastTransformation);
    return true;
}

bool WGraphicBrowserItemDelegate::takeFromCache(const QString& path, QPixmap& pixmap) const
{
    if (QPixmap* converted = m_pixmaps.object(path)) {
        // A converted pixmap counts only at the size the caller's pixmap has. The images below are
        // not compared by size, so clearCache has to run when the thumbnail size changes.
        if (!converted->isNull() && converted->size() == pixmap.size()) {
            pixmap = *converted;
            return true;
        }
    }
    QReadLocker lock(&m_lock);
    if (const QImage* cached = m_cache.object(path)) {
        if (!cached->isNull()) {
            pixmap = QPixmap::fromImage(*cached);
            m_pixmaps.insert(path, new QPixmap(pixmap), 1);
            return true;
        }
    }
    return false;
}

// The result says only whether the picture came from a cache. After rendering here it is false as
// well, though the pixmap then holds the picture.
bool WGraphicBrowserItemDelegate::drawPixmapFromFile(const QString& path, QPixmap& pixmap) const
{
    if (takeFromCache(path, pixmap))
        return true;
    // Known to be unreadable (or gone): nothing to render again.
    if (isCached(path))
        return false;
    // Missing: rendered here while the paint has time left, else left to
    // the workers (the cell stays blank until they have it).
    // A large picture may take longer than the whole budget: it is then
    // left to the workers too.
    const qint64 spentMicros = (paintClock().elapsed() - m_paintStarted) * 1000;
    // With 25 ms of a 30 ms budget spent, an average render of 4000 microseconds still fits (29000
    // of 30000), but one of 8000 does not. A budget of 0 leaves everything to the workers.
    const bool inBudget =
        m_paintBudgetMs > 0 && spentMicros + recentRenderMicroseconds() <= qint64(m_paintBudgetMs) * 1000;
    if (m_drawMissingPixmaps && inBudget) {
        QImage image(pixmap.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        const bool ok = drawImageFromFile(path, image);
        // A failure is stored as a null image, so that later paints do not try the file again.
        insertIntoCache(path, ok ? image : QImage());
        if (ok)
            pixmap = QPixmap::fromImage(image);
    } else {
        pixmap.fill(Qt::white);
    }
    // Sent whether or not the picture was rendered above, but not for one already known to be
    // unreadable.
    emit pixmapNotInCache(path);
    return false;
}

// The type of the value decides: a string is the path of a picture, a colour fills the square, an
// icon is drawn for the item's state, and the rest is taken as a pixmap, which is null if the
// value holds none.
QPixmap WGraphicBrowserItemDelegate::decoration(const QStyleOptionViewItem& option, const QVariant& value) const
{
    const QSize size = option.decorationSize;
    if (value.typeId() == QMetaType::QString) {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        const QString path = value.toString();
        // No look at the disk here: a picture that has gone fails to
        // render (within the budget or on a worker) and stays blank.
        if (!path.isEmpty() && !takeFromCache(path, pixmap))
            drawPixmapFromFile(path, pixmap);
        return pixmap;
    }
    if (value.typeId() == QMetaType::QColor) {
        QPixmap pixmap(size);
        pixmap.fill(value.value<QColor>());
        return pixmap;
    }
    if (value.typeId() == QMetaType::QIcon) {
        const bool enabled = option.state & QStyle::State_Enabled;
        const bool open = option.state & QStyle::State_Open;
        return value.value<QIcon>().pixmap(size, enabled ? QIcon::Normal : QIcon::Disabled,
                                           open ? QIcon::On : QIcon::Off);
    }
    return value.value<QPixmap>();
}

// Puts as many words on a line as fit; the last line takes all that remain and is cut if too wide.
// A single word too wide for an earlier line is cut as well and ends the text there, so the words
// after it are dropped.
void WGraphicBrowserItemDelegate::formatTextForDisplay(const QFontMetrics& metrics, int width, const QString& text,
                                                       int lineCount, QStringList& lines)
{
    lines.clear();
    // Made once: a pattern compiled for every name cost more than breaking it.
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    QStringList words = text.split(whiteSpace, Qt::SkipEmptyParts);
    while (lines.size() < lineCount && !words.isEmpty()) {
        QString line = words.takeFirst();
        const bool lastLine = lines.size() == lineCount - 1;
        while (!words.isEmpty()) {
            const QString joined = line + QLatin1Char(' ') + words.first();
            if (metrics.horizontalAdvance(joined) < width || lastLine) {
                line = joined;
                words.removeFirst();
            } else {
                break;
            }
        }
        if (metrics.horizontalAdvance(line) > width) {
            // The longest beginning that fits with "..": a name grows wider
            // with every letter, so halving the range finds it with a few
            // measurements instead of one per letter (each measurement
            // shapes the text again; a screenful of long names took most
            // of a first paint).
            const QString dots = QStringLiteral("..");
            qsizetype fits = 0; // fits with ".." (none: nothing shown)
            qsizetype tooWide = line.size() + 1;
            if (metrics.horizontalAdvance(line + dots) < width)
                fits = line.size();
            else
                tooWide = line.size();
            // The first "fits" letters fit with the dots, "tooWide" letters do not. If 7 of 20
            // letters fit, the range 0 to 20 is tried at 10, 5, 7 and 8 and closes at 7 and 8.
            while (tooWide - fits > 1) {
                const qsizetype middle = fits + (tooWide - fits) / 2;
                if (metrics.horizontalAdvance(QStringView(line).left(middle).toString() + dots) < width)
                    fits = middle;
                else
                    tooWide = middle;
            }
            line.truncate(fits);
            // When not even one letter fits beside the dots, the line is left out.
            if (!line.isEmpty())
                lines << line + dots;
            return;
        }
        lines << line;
    }
}

void WGraphicBrowserItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& given,
                                        const QModelIndex& index) const
{
    // A paint starts a new rendering budget when the last one is long past.
    const qint64 now = paintClock().elapsed();
    // Counted from the start of the budget, not from the last cell: cells painted up to 40 ms
    // after it share the budget, and one at 41 ms opens the next.
    if (now - m_paintStarted > 40)
        m_paintStarted = now;
    QStyleOptionViewItem option = given;
    const QVariant font = index.data(Qt::FontRole);
    if (font.isValid())
        option.font = font.value<QFont>();
    const QVariant alignment = index.data(Qt::TextAlignmentRole);
    if (alignment.isValid())
        option.displayAlignment = Qt::Alignment(alignment.toInt());
    const QVariant colour = index.data(Qt::ForegroundRole);
    if (colour.canConvert<QColor>() && colour.value<QColor>().isValid())
        option.palette.setColor(QPalette::Text, colour.value<QColor>());

    const QPixmap thumbnail = decoration(option, index.data(Qt::DecorationRole));
    const QRect r = option.rect;
    const QRect pictureRect(r.left() + (r.width() - thumbnail.width()) / 2, r.top(), thumbnail.width(),
                            thumbnail.height());
    const QFontMetrics metrics(option.font);
    const QString name = index.data(Qt::DisplayRole).toString();
    // The key text is built again only when the font changes, since it is needed for each cell.
    if (m_keyFontText.isEmpty() || option.font != m_keyFont) {
        m_keyFont = option.font;
        m_keyFontText = option.font.key();
    }
    // Font and width decide where a name breaks, so both belong in the key. The colour does not,
    // because static text is drawn with the painter's pen.
    const QString linesKey = m_keyFontText + QLatin1Char('\n') + QString::number(r.width()) + QLatin1Char('\n') + name;
    QList<QStaticText> lines;
    if (const QList<QStaticText>* known = m_nameLines.object(linesKey)) {
        lines = *known;
    } else {
        QStringList texts;
        formatTextForDisplay(metrics, r.width(), name, m_lines, texts);
        for (const QString& text : std::as_const(texts)) {
            QStaticText line(text);
            // Keeps a file name that looks like markup from being shown as rich text.
            line.setTextFormat(Qt::PlainText);
            line.setPerformanceHint(QStaticText::AggressiveCaching);
            // Lays the line out now, for the font that is set on the painter below; drawn with
            // another font it would be laid out again.
            line.prepare(QTransform(), option.font);
            lines << line;
        }
        // The cache owns this copy and may drop it at any later insert; drawing uses the local
        // list.
        m_nameLines.insert(linesKey, new QList<QStaticText>(lines));
    }
    const int lineHeight = metrics.lineSpacing();
    // bottom() is the last row inside the cell, hence the + 1: a cell 130 high starting at 0 has
    // its bottom at 129, and two lines of 15 start at 100.
    const QRect textRect(r.left(), r.bottom() + 1 - m_lines * lineHeight, r.width(), m_lines * lineHeight);
    const QPalette::ColorGroup group = (option.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    const bool selected = option.state & QStyle::State_Selected;
    // Selection goes before hover, and hover before the model's background. The fill comes before
    // the picture, which it would otherwise cover.
    if (selected)
        painter->fillRect(r, option.palette.brush(group, QPalette::Highlight));
    else if (option.state & QStyle::State_MouseOver)
        painter->fillRect(r, QColor(100, 100, 100, 100));
    else if (const QVariant background = index.data(Qt::BackgroundRole);
             background.canConvert<QColor>() && background.value<QColor>().isValid())
        painter->fillRect(r, background.value<QColor>());
    if (!thumbnail.isNull())
        painter->drawPixmap(pictureRect.topLeft(), thumbnail);
    // The view goes on using this painter for other cells, so pen and font are put back at the
    // end.
    const QPen pen = painter->pen();
    const QFont oldFont = painter->font();
    if (selected) {
        // Filled once more, as the picture drawn since the first fill may reach into the text
        // area.
        painter->fillRect(textRect, option.palette.brush(group, QPalette::Highlight));
        painter->setPen(option.palette.color(group, QPalette::HighlightedText));
    } else {
        painter->setPen(option.palette.color(group, QPalette::Text));
    }
    painter->setFont(option.font);
    for (int i = 0; i < lines.size(); ++i) {
        // Each line is centred in its own strip: text 60 wide in a cell 100 wide starts 20 in.
        const QSizeF size = lines.at(i).size();
        painter->drawStaticText(QPointF(textRect.left() + (textRect.width() - size.width()) / 2,
                                        textRect.top() + i * lineHeight + (lineHeight - size.height()) / 2),
                                lines.at(i));
    }
    painter->setPen(pen);
    painter->setFont(oldFont);
}

#include "moc_WGraphicBrowserItemDelegate.cpp"
