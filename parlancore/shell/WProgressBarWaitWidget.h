#pragma once
#include "WWaitWidget.h"

#include <QPointer>

class QProgressBar;

// A wait widget showing its steps in a progress bar, busy until a total is
// set. The bar holds the counts.
class WProgressBarWaitWidget : public WWaitWidget
{
    Q_OBJECT
public:
    explicit WProgressBarWaitWidget(QWidget* parent = nullptr);
    ~WProgressBarWaitWidget() override;

    int totalSteps() const override;
    void setTotalSteps(int steps) override;
    int currentStep() const override;
    // Past the total the bar shows 0.
    void setCurrentStep(int step) override;
    QProgressBar* progressBar() const { return m_bar; }

public slots:
    void step() override;

private:
    QPointer<QProgressBar> m_bar;
};
