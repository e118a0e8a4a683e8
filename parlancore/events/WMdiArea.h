#pragma once
#include <QMdiArea>
#include <QPointer>

// The multiple-document area of the main window. Qt reports an activation
// also when the application merely loses and regains the focus; this area
// passes on only real changes of the active window, and a loss of every
// window.
class WMdiArea : public QMdiArea
{
    Q_OBJECT
public:
    explicit WMdiArea(QWidget* parent = nullptr);
    ~WMdiArea() override;

signals:
    void currentSubWindowChanged(QMdiSubWindow* window);

public slots:
    void slotSubWindowActivated(QMdiSubWindow* window);

private:
    QPointer<QMdiSubWindow> m_lastReported;
};
