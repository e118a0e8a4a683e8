#pragma once
#include <QColor>
#include <QIconEngine>
#include <QPixmap>
#include <QString>

// Draws a bitmap icon from up to four pictures (normal, disabled, active and
// the checked "on" state), or a plain colour swatch. A variant without a
// readable file of its own draws the normal picture unchanged.
class WIconEngine : public QIconEngine
{
public:
    // Paths of the variants; an empty path means "use the normal picture".
    WIconEngine(const QString& normal, const QString& disabled, const QString& active, const QString& on);
    // A swatch of the colour: solid in every mode and state, transparent when
    // disabled; an invalid colour draws nothing.
    explicit WIconEngine(const QColor& color);
    WIconEngine(const WIconEngine& other);
    ~WIconEngine() override;

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    // A transparent pixmap of the size with the engine's icon painted on it
    // smoothly: how both icon engines make their pixmaps.
    static QPixmap paintedPixmap(QIconEngine& engine, const QSize& size, QIcon::Mode mode, QIcon::State state);
    // The variant a file added for a mode and state replaces in either
    // engine: the checked state's, else the disabled or active one; none for
    // the other modes.
    template <typename Variant>
    static Variant* variantFor(QIcon::Mode mode, QIcon::State state, Variant& on, Variant& disabled, Variant& active)
    {
        if (state == QIcon::On)
            return &on;
        if (mode == QIcon::Disabled)
            return &disabled;
        if (mode == QIcon::Active)
            return &active;
        return nullptr;
    }
    // Replaces one variant: the checked state's picture for state On,
    // otherwise the disabled or active picture for those modes; other modes
    // change nothing. A file that cannot be read leaves the variant as it was.
    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;
    // True for a picture icon whose normal picture could not be read.
    bool isNull() override;

    bool isSwatch() const { return m_swatch; }
    QColor color() const { return m_color; }

private:
    bool m_swatch = false;
    QColor m_color;
    QPixmap m_normal;
    QPixmap m_disabled;
    QPixmap m_active;
    QPixmap m_on;
};
