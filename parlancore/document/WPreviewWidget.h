#pragma once
#include "WDrawableWidget.h"

// A drawable widget for small previews inside dialogs: transparent behind
// its drawables, left-button mouse events become signals, and it has no
// context menu of its own.
class WPreviewWidget : public WDrawableWidget
{
    Q_OBJECT
public:
    explicit WPreviewWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~WPreviewWidget() override;

signals:
    void mousePressed(QPoint pos, Qt::MouseButton button);
    void mouseReleased(QPoint pos, Qt::MouseButton button);
    void doubleClicked(QPoint pos, Qt::MouseButton button);
    // While the left button is held.
    void mouseMoved(QPoint pos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};
