/*
 * Turns a mouse press on the bar into a resize of the stage that is its parent, and paints the bar
 * in the owning environment's window colour.
 */
#include "WStageResizeBar.h"

#include "WEnvironment.h"
#include "WStage.h"

#include <QMouseEvent>
#include <QPainter>

WStageResizeBar::WStageResizeBar(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(false);
}

// Takes over the look of the other bar, opacity and thickness, but not its parent.
WStageResizeBar::WStageResizeBar(QWidget* parent, const WStageResizeBar& other) : WStageResizeBar(parent)
{
    m_opacity = other.m_opacity;
    m_thicknessFactor = other.m_thicknessFactor;
}

void WStageResizeBar::mousePressEvent(QMouseEvent* e)
{
    auto* stage = qobject_cast<WStage*>(parentWidget());
    if (!stage) {
        QWidget::mousePressEvent(e);
        return;
    }
    // The environment is told first; the signal follows even when no environment owns the stage.
    if (WEnvironment* environment = WEnvironment::owner(stage))
        environment->beginStageResize(stage->position());
    emit resizeRequested();
    e->accept();
}

void WStageResizeBar::paintEvent(QPaintEvent*)
{
    QWidget* environment = WEnvironment::owner(this);
    QColor colour = (environment ? environment->palette() : palette()).color(QPalette::Window);
    // setOpacity() stores its value unchecked, so it is limited here: 1.2 is painted as 1.0.
    colour.setAlphaF(float(qBound(0.0, m_opacity, 1.0)));
    QPainter p(this);
    p.fillRect(rect(), colour);
}

// The meta-object code of this class, compiled with it.
#include "moc_WStageResizeBar.cpp"
