#pragma once
#include <QAbstractItemDelegate>
#include <QCache>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QReadWriteLock>
#include <QStaticText>

// Paints a picture browser item, its thumbnail above its name on at most two
// lines, and holds the thumbnails in a cache bounded by bytes that worker
// threads fill. Thumbnails are made as QImage (allowed on any thread); the
// GUI thread turns them into pixmaps when it paints.
class WGraphicBrowserItemDelegate : public QAbstractItemDelegate
{
    Q_OBJECT
    Q_PROPERTY(bool drawMissingPixmaps READ drawMissingPixmaps WRITE setDrawMissingPixmaps)
public:
    // The default cache limit in mebibytes.
    static constexpr int defaultCacheSizeMb = 10;
    static constexpr int defaultPaintRenderBudgetMs = 15;

    explicit WGraphicBrowserItemDelegate(QObject* parent = nullptr);
    ~WGraphicBrowserItemDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    bool drawMissingPixmaps() const { return m_drawMissingPixmaps; }
    void setDrawMissingPixmaps(bool draw) { m_drawMissingPixmaps = draw; }
    // The most time one paint spends rendering missing thumbnails itself;
    // the rest waits for the workers, so that a paint never blocks long.
    void setPaintRenderBudget(int milliseconds) { m_paintBudgetMs = milliseconds; }

    QPixmap decoration(const QStyleOptionViewItem& option, const QVariant& value) const;
    // Thumbnail of a cached picture into the pixmap (true), or false when it
    // is not cached (rendered at once within the paint budget).
    bool drawPixmapFromFile(const QString& path, QPixmap& pixmap) const;
    int paintRenderBudget() const { return m_paintBudgetMs; }
    // Renders a picture file into a thumbnail of the image's size. Safe on
    // any thread.
    static bool drawImageFromFile(const QString& path, QImage& image);
    // How long one picture has lately taken to render, on any thread (a
    // running average, in microseconds). A paint renders a missing picture
    // itself only when that still fits in its budget.
    static qint64 recentRenderMicroseconds();
    void insertIntoCache(const QString& path, const QImage& image) const;
    // Thumbnails the workers have rendered travel to this delegate's thread
    // as queued events. Those already on their way are put in the cache at
    // once, so that nobody asks for them again meanwhile.
    void landThumbnailsOnTheirWay();
    // Empties the cache; thumbnails still on their way (rendered for what
    // the cache held before) are dropped.
    void clearCache();
    bool isCached(const QString& path) const;
    qint64 cacheLimitBytes() const;
    // Breaks a name into at most lineCount lines that fit the width.
    static void formatTextForDisplay(const QFontMetrics& metrics, int width, const QString& text, int lineCount,
                                     QStringList& lines);
    // The cache limit from the settings (mebibytes), written back as 10 when
    // missing or wrong.
    static int cacheSizeMbFromSettings();

signals:
    void pixmapNotInCache(const QString& path) const;

private:
    // The thumbnail already made for the path, as a pixmap of the given
    // pixmap's size; false when none is cached.
    bool takeFromCache(const QString& path, QPixmap& pixmap) const;

    mutable QCache<QString, QImage> m_cache;
    mutable QReadWriteLock m_lock;
    // GUI-thread copies of thumbnails already converted.
    mutable QCache<QString, QPixmap> m_pixmaps;
    // The name lines of each item, by font, width and text, laid out once:
    // every paint needs them, breaking a name measures it word by word and
    // shaping the lines again at every paint cost more than the pictures.
    mutable QCache<QString, QList<QStaticText>> m_nameLines;
    // The font of the last paint and its key, which is costly to build.
    mutable QFont m_keyFont;
    mutable QString m_keyFontText;
    bool m_drawMissingPixmaps = true;
    int m_paintBudgetMs = defaultPaintRenderBudgetMs;
    mutable qint64 m_paintStarted = 0;
    int m_lines = 2;
};
