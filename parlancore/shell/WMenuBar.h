#pragma once
#include <QMenuBar>

// The menu bar of the programs' main windows: while the window's update
// check has found a newer release it shows an update sign at its right
// end, and a click on the sign opens the update dialog.
class WMenuBar : public QMenuBar
{
    Q_OBJECT
public:
    explicit WMenuBar(QWidget* parent = nullptr);
    ~WMenuBar() override;

    bool showsUpdateIcon() const;
    // Where the sign goes: the right end of the space the menus leave free.
    QRect updateIconRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
