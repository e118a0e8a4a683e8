#pragma once
#include <QDialog>
#include <QPointer>

class WEnvironment;
class WSidePanelSelectorWidget;

// Chooses the side panels an environment shows while it is used; OK writes
// the choice into the environment, Cancel leaves it as it was.
class WSidePanelSelectorDialog : public QDialog
{
    Q_OBJECT
public:
    WSidePanelSelectorDialog(QWidget* parent, WEnvironment* environment);
    ~WSidePanelSelectorDialog() override;

    WSidePanelSelectorWidget* selectorWidget() const { return m_selector; }

public slots:
    void accept() override;

private:
    WSidePanelSelectorWidget* m_selector;
    QPointer<WEnvironment> m_environment;
};
