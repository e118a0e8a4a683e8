#pragma once
#include <QFrame>

// A framed, always-on-top splash window counting the steps of a long task.
// Nothing steps it by itself: its user calls step() or setCurrentStep().
class WWaitWidget : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(int totalSteps READ totalSteps WRITE setTotalSteps)
public:
    explicit WWaitWidget(QWidget* parent = nullptr);
    ~WWaitWidget() override;

    virtual int totalSteps() const { return m_totalSteps; }
    virtual void setTotalSteps(int steps);
    virtual int currentStep() const { return m_currentStep; }
    virtual void setCurrentStep(int step);

public slots:
    // One step on; past the total the count starts again at 0.
    virtual void step();

private:
    int m_totalSteps = 0;
    int m_currentStep = 0;
};
