/*
 * Keeps no counts of its own: the total and the current step live in the progress bar, and
 * stepping reads, adds one and writes back.
 */
#include "WProgressBarWaitWidget.h"

#include <QProgressBar>
#include <QVBoxLayout>

WProgressBarWaitWidget::WProgressBarWaitWidget(QWidget* parent) : WWaitWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    m_bar = new QProgressBar(this);
    m_bar->setTextVisible(false);
    // A range of 0 to 0 is what puts QProgressBar into its busy display.
    m_bar->setRange(0, 0);
    m_bar->setValue(0);
    layout->addWidget(m_bar);
}

WProgressBarWaitWidget::~WProgressBarWaitWidget() = default;

int WProgressBarWaitWidget::totalSteps() const
{
    return m_bar ? m_bar->maximum() : 0;
}

void WProgressBarWaitWidget::setTotalSteps(int steps)
{
    if (m_bar)
        m_bar->setMaximum(steps);
}

int WProgressBarWaitWidget::currentStep() const
{
    return m_bar ? m_bar->value() : 0;
}

void WProgressBarWaitWidget::setCurrentStep(int step)
{
    // With a total of 10, step 10 is kept and 11 becomes 0.
    if (m_bar)
        m_bar->setValue(step > totalSteps() ? 0 : step);
}

void WProgressBarWaitWidget::step()
{
    setCurrentStep(currentStep() + 1);
}

// The meta-object code of this class, compiled with it.
#include "moc_WProgressBarWaitWidget.cpp"
