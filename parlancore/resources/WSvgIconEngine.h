#pragma once
#include <QColor>
#include <QIconEngine>
#include <QSharedPointer>
#include <QString>

class QSvgRenderer;

// Draws an SVG icon from up to four pictures (normal, disabled, active and
// the checked "on" state). A variant without a readable file of its own
// renders the normal picture; a disabled icon without its own file renders the normal
// picture greyed. Renderers shared between variants or copies of the engine
// are released once, with the last user.
class WSvgIconEngine : public QIconEngine
{
public:
    // Paths of the variants; an empty path means "use the normal picture".
    WSvgIconEngine(const QString& normal, const QString& disabled, const QString& active, const QString& on);
    WSvgIconEngine(const WSvgIconEngine& other);
    ~WSvgIconEngine() override;

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    // Replaces one variant: the checked state's picture for state On,
    // otherwise the disabled or active picture for those modes; other modes
    // change nothing. A file that cannot be read leaves the variant as it was.
    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;
    // True when the normal picture could not be read.
    bool isNull() override;

    // The colour laid over the drawn parts of a disabled icon without a
    // disabled file of its own.
    static QColor disabledOverlay();

private:
    QSharedPointer<QSvgRenderer> variant(const QString& path) const;
    void paintGreyed(QPainter* painter, const QRect& rect);

    QSharedPointer<QSvgRenderer> m_normal;
    QSharedPointer<QSvgRenderer> m_disabled;
    QSharedPointer<QSvgRenderer> m_active;
    QSharedPointer<QSvgRenderer> m_on;
    bool m_ownDisabled = false;
};
