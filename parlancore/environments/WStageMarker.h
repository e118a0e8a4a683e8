#pragma once
#include "WStage.h"

#include <QPointer>

class QTimer;

// A stage-shaped overlay that shows where a stage is or would go while the
// user adds or resizes stages. A new marker fades in to half opacity; when
// dismissed it fades out and closes itself. A disabled marker (black)
// shows a stage that would not fit. It never scales contents.
class WStageMarker : public WStage
{
    Q_OBJECT
public:
    WStageMarker(QWidget* parent, WBorderLayout::Position position, bool enabled,
                 Qt::WindowFlags flags = Qt::WindowFlags(), QColor colour = defaultColor());
    // A marker over an existing stage, shown at once at half opacity.
    WStageMarker(const WStage& stage, QWidget* parent);
    ~WStageMarker() override;

    static QColor defaultColor();

    double alpha() const { return m_alpha; }
    void setAlpha(double alpha);
    bool fadingOut() const { return m_fadingOut; }
    QSize recalculateSize() const override;
    virtual void fillBackground(const QRect& rect, QPainter& painter);

public slots:
    void applySizeConstraints() override;
    virtual void startFadeOut();
    void doSmartResize(const QRect&) override {}

protected slots:
    void doFadeStep();

protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    virtual void startFadeTimer(int duration);

private:
    bool m_shown = false;
    bool m_fadingOut = false;
    double m_alpha = 0;
    QPointer<QTimer> m_fadeTimer;
};
