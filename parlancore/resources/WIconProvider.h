#pragma once
#include <QColor>
#include <QIcon>
#include <QObject>
#include <QPixmap>
#include <QString>

// Hands out every button and menu icon of the programs by name. The files
// live in the program's icons folder (optionally in a sub-folder named after
// the interface's locale dialect) as "<prefix><name>.svg" or ".png", where the
// prefix is "s_" for small icons followed by "d_" for the dark scheme. Beside
// a normal file there may be "_disabled", "_active" and "_on" variants, which
// the icon draws for those modes and the checked state.
//
// Icons are built afresh on every request; only which files the icon
// folders hold is remembered, while a folder stays unchanged.
class WIconProvider : public QObject
{
    Q_OBJECT
    Q_PROPERTY(IconScheme iconScheme READ iconScheme WRITE setIconScheme NOTIFY iconSchemeChanged)
    Q_PROPERTY(IconSize iconSize READ iconSize WRITE setIconSize NOTIFY iconSizeChanged)
    Q_PROPERTY(BackgroundMode backgroundMode READ backgroundMode WRITE setBackgroundMode NOTIFY
                   backgroundModeChanged)
public:
    enum IconScheme { DarkScheme = 0, LightScheme = 1 };
    Q_ENUM(IconScheme)
    enum IconSize { SmallIcons = 0, LargeIcons = 1 };
    Q_ENUM(IconSize)
    // Only stored and announced: file naming does not depend on it.
    enum BackgroundMode { Backgrounded = 0, Unbackgrounded = 1 };
    Q_ENUM(BackgroundMode)

    // Icons come from the application's icons folder and its locale dialect.
    explicit WIconProvider(QObject* parent = nullptr);
    // Icons come from the given folder and dialect sub-folder instead (for
    // programs and tests that run without the application object).
    WIconProvider(const QString& iconsFolder, const QString& localeDialect, QObject* parent = nullptr);
    ~WIconProvider() override;

    IconScheme iconScheme() const { return m_iconScheme; }
    IconSize iconSize() const { return m_iconSize; }
    BackgroundMode backgroundMode() const { return m_backgroundMode; }

    // The icon of that name for the current scheme and size; an empty icon
    // (and a log line) when no file of it exists or its file cannot be read.
    QIcon icon(const QString& name) const;
    // An icon that is a solid swatch of the colour (transparent when
    // disabled; nothing at all for an invalid colour).
    QIcon colorIcon(const QColor& color) const;
    // The normal picture of that name at its own size; a null pixmap (and a
    // log line) when it cannot be loaded.
    QPixmap pixmap(const QString& name) const;

    // The folder searched for icons, ending in "/" (empty when none is known),
    // and the dialect whose sub-folder is searched first.
    QString iconsFolder() const;
    QString localeDialect() const;

public slots:
    void setIconScheme(WIconProvider::IconScheme scheme);
    void setIconSize(WIconProvider::IconSize size);
    void setBackgroundMode(WIconProvider::BackgroundMode mode);

    void setSmallIcons(bool on = true);
    void setLargeIcons(bool on = true);
    void setBackgrounded(bool on = true);
    void setUnbackgrounded(bool on = true);
    void setDarkBackground(bool on = true);
    void setLightBackground(bool on = true);

signals:
    void iconSchemeChanged(WIconProvider::IconScheme scheme);
    void iconSizeChanged(WIconProvider::IconSize size);
    void backgroundModeChanged(WIconProvider::BackgroundMode mode);

protected:
    // The file of one icon for one scheme and size: the dialect sub-folder
    // first, then the icons folder, SVG before PNG. When no such file exists,
    // the last path tried (which does not exist); empty without an icons
    // folder.
    QString composeFilename(const QString& name, IconScheme scheme, IconSize size) const;
    // The normal file of the icon, falling back to the light scheme, then the
    // large size, then both; and its "_disabled", "_active" and "_on"
    // variants beside it. A path is empty when its file does not exist; all
    // four are empty when the normal one does not.
    void getIconFilenames(const QString& name, QString& normal, QString& disabled, QString& active,
                          QString& on) const;

private:
    struct Lookup;
    QString composeFilenameWith(const QString& name, IconScheme scheme, IconSize size, Lookup& lookup) const;
    void reportFailure(const QString& name) const;

    IconScheme m_iconScheme = LightScheme;
    IconSize m_iconSize = LargeIcons;
    BackgroundMode m_backgroundMode = Backgrounded;

    bool m_explicitFolder = false;
    QString m_iconsFolder;
    QString m_localeDialect;
};
