#pragma once
#include "WDecorations.h"

#include <QPointer>

class WDragPoint;
class WDrawableGraphic;

// The selection frame of a vector shape: the frame fitted to the bounding
// box of the shape's points, plus a round handle on every point. Dragging a
// point handle moves that point alone, as one undoable change; releasing
// the last point of an open shape on its first point closes the shape.
class WVectorDecorations : public WDecorations
{
    Q_OBJECT
public:
    WVectorDecorations(QObject* parent, WDrawableGraphic* target, bool outline, bool pointHandlesShown,
                       bool resizable, int margin);
    ~WVectorDecorations() override;

    const QVector<WDragPoint*>& pointHandles() const { return m_pointHandles; }
    WDragPoint* activeHandle() const { return m_active; }

    bool containerOnly() const override { return !m_outline; }
    void drawContents(QPainter& painter) override;
    void positionControls() override;
    QRect vectorRect() const override;
    QRect targetGeometryFromRect(const QRect& rect) const override;

protected slots:
    void reattach() override;

protected:
    bool handleClick(const QPoint& point, Qt::MouseButton button, ModifierState modifiers) override;
    bool handleDrag(const QPoint& point, const QPoint& origin, Qt::MouseButton button,
                    ModifierState modifiers) override;

private:
    bool checkDragPointClick(const QPoint& point);

    bool m_closed;
    QPointer<WDrawableGraphic> m_graphic;
    QVector<WDragPoint*> m_pointHandles;
    WDragPoint* m_active = nullptr;
    QPoint m_dragStart;
    bool m_outline;
    bool m_pointHandlesShown;
};
