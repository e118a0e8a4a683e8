#pragma once
#include <QFrame>
#include <QPointer>

class QLabel;

// A short-lived notice in tool-tip colours: it deletes itself 6.5 seconds
// after the program shows it. Its users set the label's font and text, size
// it to its hint and place it; they never delete it.
class WPopupLabel : public QFrame
{
    Q_OBJECT
public:
    explicit WPopupLabel(QWidget* parent);
    ~WPopupLabel() override;

    QLabel* label() const { return m_label; }
    int displayTime() const { return m_displayTime; }

public slots:
    void startShowing();
    void stopShowing();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPointer<QLabel> m_label;
    int m_displayTime = 6500;
};
