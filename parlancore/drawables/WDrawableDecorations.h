#pragma once
#include "WDecorations.h"

class WDragBar;

// The selection frame most drawables get: the handles of the frame and
// eight bars along its edges by which the target is moved.
class WDrawableDecorations : public WDecorations
{
    Q_OBJECT
public:
    WDrawableDecorations(QObject* parent, WDrawable* target, int flag);
    ~WDrawableDecorations() override;

    const QVector<WDragBar*>& bars() const { return m_bars; }
    bool updateCursor(const QPoint& widgetPoint) override;
    void positionControls() override;
    WDrawable* createOneOf(QObject* parent) const override;

protected:
    bool handleClick(const QPoint& point, Qt::MouseButton button, ModifierState modifiers) override;

private:
    QVector<WDragBar*> m_bars;
};
