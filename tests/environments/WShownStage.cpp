/*
 * Puts an environment with a stage on the screen and imitates a drag by sending its events
 * straight to a widget, so no pointer is needed and the drop has been handled when dropLink()
 * returns.
 */
#include "WShownStage.h"

#include "WDrawableStack.h"
#include "WEnvironment.h"
#include "WStage.h"
#include "WStageFrame.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>

WShownStage::WShownStage(bool current) : m_environment(std::make_unique<WEnvironment>(false))
{
    m_environment->resize(1000, 700);
    m_stage = m_environment->addStageWidget(WBorderLayout::South);
    m_environment->show();
    if (current)
        m_environment->setCurrent();
    QCoreApplication::processEvents();
}

WShownStage::~WShownStage() { m_environment.reset(); }

WStageFrame* WShownStage::frame() const { return m_stage->stageFrame(); }

void WShownStage::drawOneToOne()
{
    // With equal sizes and no scaling, point (30, 40) of the stage is (30, 40) in the frame. The
    // size is read once, so call this again if the stage is resized.
    m_stage->setContentsSize(m_stage->size());
    m_stage->setScaleMode(WDrawable::ScaleNone);
    frame()->setGeometry(QRect(QPoint(0, 0), m_stage->size()));
}

WDrawableStack* WShownStage::addStack(const QRect& at)
{
    auto* stack = new WDrawableStack(frame());
    stack->setGeometry(at);
    frame()->addChildContainer(stack);
    return stack;
}

bool WShownStage::dropLink(QWidget* on, QMimeData* data, const QPoint& at)
{
    QDragEnterEvent enter(at, Qt::LinkAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(on, &enter);
    QDragMoveEvent move(at, Qt::LinkAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(on, &move);
    QDropEvent drop(QPointF(at), Qt::LinkAction, data, Qt::LeftButton, Qt::NoModifier);
    // Starts out refused, so a true result means that a handler accepted the drop.
    drop.setAccepted(false);
    QCoreApplication::sendEvent(on, &drop);
    return drop.isAccepted();
}
