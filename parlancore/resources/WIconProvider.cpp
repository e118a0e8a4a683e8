#include "WIconProvider.h"
#include "WDirectoryProvider.h"
#include "WIconEngine.h"
#include "WLogger.h"
#include "WSvgIconEngine.h"
#include "WTracer.h"
#include "parlancore.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

namespace {

QString withTrailingSlash(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

// A variant's path when its file exists, else empty.
QString existingOrEmpty(const QString& path)
{
    return QFileInfo::exists(path) ? path : QString();
}

} // namespace

WIconProvider::WIconProvider(QObject* parent)
    : QObject(parent)
{
}

WIconProvider::WIconProvider(const QString& iconsFolder, const QString& localeDialect, QObject* parent)
    : QObject(parent),
      m_explicitFolder(true),
      m_iconsFolder(withTrailingSlash(iconsFolder)),
      m_localeDialect(localeDialect)
{
}

WIconProvider::~WIconProvider() = default;

QString WIconProvider::iconsFolder() const
{
    if (m_explicitFolder)
        return m_iconsFolder;
    const parlancore* app = parlancore::pcl;
    if (!app || !app->directoryProvider())
        return QString();
    return withTrailingSlash(app->directoryProvider()->path(WDir::ProgramIcons));
}

QString WIconProvider::localeDialect() const
{
    if (m_explicitFolder)
        return m_localeDialect;
    const parlancore* app = parlancore::pcl;
    return app ? app->currentLocaleDialect() : QString();
}

void WIconProvider::setIconScheme(WIconProvider::IconScheme scheme)
{
    m_iconScheme = scheme;
    emit iconSchemeChanged(scheme);
}

void WIconProvider::setIconSize(WIconProvider::IconSize size)
{
    m_iconSize = size;
    emit iconSizeChanged(size);
}

void WIconProvider::setBackgroundMode(WIconProvider::BackgroundMode mode)
{
    m_backgroundMode = mode;
    emit backgroundModeChanged(mode);
}

void WIconProvider::setSmallIcons(bool on)
{
    setIconSize(on ? SmallIcons : LargeIcons);
}

void WIconProvider::setLargeIcons(bool on)
{
    setIconSize(on ? LargeIcons : SmallIcons);
}

void WIconProvider::setBackgrounded(bool on)
{
    setBackgroundMode(on ? Backgrounded : Unbackgrounded);
}

void WIconProvider::setUnbackgrounded(bool on)
{
    setBackgroundMode(on ? Unbackgrounded : Backgrounded);
}

void WIconProvider::setDarkBackground(bool on)
{
    setIconScheme(on ? DarkScheme : LightScheme);
}

void WIconProvider::setLightBackground(bool on)
{
    setIconScheme(on ? LightScheme : DarkScheme);
}

QString WIconProvider::composeFilename(const QString& name, IconScheme scheme, IconSize size) const
{
    const QString icons = iconsFolder();
    // Without an icons folder nothing is looked for, least of all relative
    // to whatever the current folder happens to be.
    if (icons.isEmpty())
        return QString();

    QString fileName;
    if (size == SmallIcons)
        fileName += QStringLiteral("s_");
    if (scheme == DarkScheme)
        fileName += QStringLiteral("d_");
    fileName += name;

    QString candidate;
    for (int round = 0; round < 2; ++round) {
        QString folder = icons;
        if (round == 0) {
            const QString dialectFolder = icons + localeDialect();
            if (QFileInfo(dialectFolder).isDir())
                folder = dialectFolder;
        }
        const QString stem = QDir(folder).absolutePath() + QLatin1Char('/') + fileName;
        const QString svg = stem + QStringLiteral(".svg");
        candidate = QFileInfo::exists(svg) ? svg : stem + QStringLiteral(".png");
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    return candidate;
}

void WIconProvider::getIconFilenames(const QString& name, QString& normal, QString& disabled, QString& active,
                                     QString& on) const
{
    normal.clear();
    disabled.clear();
    active.clear();
    on.clear();

    const std::pair<IconScheme, IconSize> tries[] = {
        {m_iconScheme, m_iconSize}, {LightScheme, m_iconSize}, {m_iconScheme, LargeIcons}, {LightScheme, LargeIcons}};
    for (const auto& [scheme, size] : tries) {
        const QString candidate = composeFilename(name, scheme, size);
        if (!candidate.isEmpty() && QFileInfo::exists(candidate)) {
            normal = candidate;
            break;
        }
    }
    if (normal.isEmpty())
        return;

    const int dot = normal.lastIndexOf(QLatin1Char('.'));
    const QString base = normal.left(dot);
    const QString extension = normal.mid(dot);
    disabled = existingOrEmpty(base + QStringLiteral("_disabled") + extension);
    active = existingOrEmpty(base + QStringLiteral("_active") + extension);
    on = existingOrEmpty(base + QStringLiteral("_on") + extension);
}

QIcon WIconProvider::icon(const QString& name) const
{
    QString normal, disabled, active, on;
    getIconFilenames(name, normal, disabled, active, on);

    std::unique_ptr<QIconEngine> engine;
    if (normal.right(3) == QLatin1String("svg"))
        engine = std::make_unique<WSvgIconEngine>(normal, disabled, active, on);
    else if (!normal.isEmpty())
        engine = std::make_unique<WIconEngine>(normal, disabled, active, on);

    // A file that exists but cannot be read is as good as missing: the caller
    // gets an empty icon rather than one that silently draws nothing.
    if (!engine || engine->isNull()) {
        reportFailure(name);
        return QIcon();
    }
    return QIcon(engine.release());
}

QIcon WIconProvider::colorIcon(const QColor& color) const
{
    return QIcon(new WIconEngine(color));
}

QPixmap WIconProvider::pixmap(const QString& name) const
{
    // The last candidate is taken whether or not it exists; loading it then
    // tells.
    QString path = composeFilename(name, m_iconScheme, m_iconSize);
    if (!QFileInfo::exists(path))
        path = composeFilename(name, LightScheme, m_iconSize);
    if (!QFileInfo::exists(path))
        path = composeFilename(name, m_iconScheme, LargeIcons);
    if (!QFileInfo::exists(path))
        path = composeFilename(name, LightScheme, LargeIcons);

    QPixmap result;
    if (!path.isEmpty())
        result.load(path);
    if (result.isNull())
        reportFailure(name);
    return result;
}

void WIconProvider::reportFailure(const QString& name) const
{
    W_TRACER(WLogger::GUI)(WLogger::Warning, "Failed to load icon %s", qPrintable(name));
}

// The meta-object code of this class, compiled with it.
#include "moc_WIconProvider.cpp"
