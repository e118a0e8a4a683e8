#pragma once
#include "WDrawable.h"

#include <QPointer>
#include <QVector>

class WDragPoint;

// The editing frame over a selected drawable (its target): eight handles
// around the target's rectangle, a rotate mode in which the corner handles
// turn it, moving by dragging inside it, and every drag step sent as an
// undoable change of the target (the total change since the press, so the
// steps merge into one undo entry). It lives beside the target, in the
// selection layer, and is never saved.
class WDecorations : public WDrawable
{
    Q_OBJECT
    Q_PROPERTY(bool geometryLimiting READ geometryLimiting WRITE setGeometryLimiting)
    Q_PROPERTY(int margin READ margin WRITE setMargin)
    Q_PROPERTY(bool rotateMode READ rotateMode WRITE setRotateMode)
    Q_PROPERTY(int dragMode READ dragMode WRITE setDragMode)
public:
    enum DragMode {
        None = 0,
        TopLeft,
        TopRight,
        BottomLeft,
        BottomRight,
        TopEdge,
        LeftEdge,
        RightEdge,
        BottomEdge,
        Move,
        Rotate
    };

    WDecorations(QObject* parent, WDrawable* target, bool resizable, int margin);
    ~WDecorations() override;

    virtual bool updateCursor(const QPoint& widgetPoint);
    virtual bool beginMove();
    virtual WDrawable* target() const { return m_target; }
    virtual void setTarget(WDrawable* target);
    virtual void positionControls();
    virtual int realMargin() const;
    virtual int dragMode() const { return m_dragMode; }
    virtual void setDragMode(int mode);
    virtual QRect vectorRect() const;
    virtual QRect targetGeometryFromRect(const QRect& rect) const { return rect; }
    QSize minimumTargetSize() const { return QSize(5 * realMargin(), 5 * realMargin()); }
    QRect checkGeometry(const QRect& rect, int mode) const;
    // Direction of a vector in degrees in [0, 360), less the start angle.
    double angleOfPoint(double x, double y) const;
    // A rotation near a right angle snaps to it.
    static double snapAngle(double a);

    bool geometryLimiting() const { return m_geometryLimiting; }
    void setGeometryLimiting(bool on) { m_geometryLimiting = on; }
    int margin() const { return m_margin; }
    bool rotateMode() const { return m_rotateMode; }
    bool resizable() const { return m_resizable; }
    bool restricted() const { return m_restricted; }
    const QVector<WDragPoint*>& controls() const { return m_controls; }

    QSize contentsSize() const override;
    bool clicked(const QPoint& point, Qt::MouseButton button, ModifierState modifiers) override;
    bool doubleClicked(const QPoint& point, Qt::MouseButton button, ModifierState modifiers) override;
    bool dragged(const QPoint& point, const QPoint& origin, Qt::MouseButton button, ModifierState modifiers) override;
    bool loadData(WXmlSerializer&) override { return false; }
    WDrawable* createOneOf(QObject* parent) const override;

signals:
    void angleChanged(qreal angle);
    void operationComplete();

public slots:
    void setMargin(int margin);
    void setRotateMode(bool on);
    // Fits the frame around the target; the selection manager calls it
    // when it has made the frame, and the target's moves call it.
    virtual void lockToDrawable();

protected slots:
    virtual void reattach();

protected:
    virtual bool handleClick(const QPoint& point, Qt::MouseButton button, ModifierState modifiers);
    virtual bool handleDrag(const QPoint& point, const QPoint& origin, Qt::MouseButton button,
                            ModifierState modifiers);
    virtual bool handleDoubleClick(const QPoint&, Qt::MouseButton, ModifierState) { return false; }
    void copyContents(const WDrawable* source) override;
    // Protects an unrotated target's buffer while it is dragged.
    void protectTargetWhileDragging(Qt::MouseButton button);

private:
    QVector<WDragPoint*> m_controls;
    QPointer<WDrawable> m_target;
    bool m_geometryLimiting = true;
    int m_margin;
    bool m_rotateMode = false;
    double m_startAngle = 0;
    int m_dragMode = None;
    bool m_resizable;
    QRect m_startGeometry;
    bool m_restricted = false;
};
