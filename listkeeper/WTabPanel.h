#pragma once

#include <QTabWidget>

class WTabBar;

// The previewer's tab widget: its tabs can be dragged to another place;
// where one was released, swappedRelease tells its old and new index.
class WTabPanel : public QTabWidget
{
    Q_OBJECT
public:
    explicit WTabPanel(QWidget* parent = nullptr);

    WTabBar* dragBar() const { return m_bar; }

signals:
    void swappedRelease(int from, int to);

private:
    WTabBar* m_bar = nullptr;
};
