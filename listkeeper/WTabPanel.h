#pragma once

#include <QPoint>
#include <QTabWidget>

class WTabBar;

// The previewer's tab widget: its tabs can be dragged to another place;
// where one was released, swappedRelease tells its old and new index. The
// last tab ("New") is not a symbol: it is never dragged, and no tab is
// dragged past it.
class WTabPanel : public QTabWidget
{
    Q_OBJECT
public:
    explicit WTabPanel(QWidget* parent = nullptr);

    WTabBar* dragBar() const { return m_bar; }

signals:
    void swappedRelease(int from, int to);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WTabBar* m_bar = nullptr;
    QPoint m_pressPos{-1, -1};
    bool m_pressOnLast = false;
};
