/*
 * Holds a step count and a total for a splash window and schedules a repaint after each change to
 * either.
 */
#include "WWaitWidget.h"

WWaitWidget::WWaitWidget(QWidget* parent) : QFrame(parent, Qt::SplashScreen | Qt::WindowStaysOnTopHint)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
}

WWaitWidget::~WWaitWidget() = default;

void WWaitWidget::setTotalSteps(int steps)
{
    m_totalSteps = steps;
    update();
}

void WWaitWidget::setCurrentStep(int step)
{
    m_currentStep = step;
    update();
}

void WWaitWidget::step()
{
    ++m_currentStep;
    // With a total of 3 the count goes 1, 2, 3, 0.
    if (m_currentStep > m_totalSteps)
        m_currentStep = 0;
    update();
}

// The meta-object code of this class, compiled with it.
#include "moc_WWaitWidget.cpp"
