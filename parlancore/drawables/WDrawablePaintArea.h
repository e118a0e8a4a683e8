#pragma once
#include <QRect>

class QPaintDevice;
class QPainter;
class QRegion;

// One rectangle of a widget's invalid region, while the widget paints it.
// A widget paints its region one rectangle at a time, its painter clipped
// to that rectangle alone: a picture drawn inside a rectangular clip is
// copied straight onto the window, where a clip of several rectangles (the
// region's own) sends every picture through the painter's slower path, a
// span at a time. The drawables painted meanwhile leave out what lies
// outside the rectangle and keep their own clips inside it.
class WDrawablePaintArea
{
public:
    // Clips the painter (of `device`, painted with no transformation) to
    // `rect` and makes the area the one being painted on that device.
    WDrawablePaintArea(const QPaintDevice* device, QPainter& painter, const QRect& rect);
    ~WDrawablePaintArea();
    WDrawablePaintArea(const WDrawablePaintArea&) = delete;
    WDrawablePaintArea& operator=(const WDrawablePaintArea&) = delete;

    // The area being painted on the device now, or none.
    static WDrawablePaintArea* current(const QPaintDevice* device);

    const QRect& rect() const { return m_rect; }
    // The painter clipped to the area again, where a drawable clipped it
    // to its own part of the area.
    void clipToArea(QPainter& painter);
    // The painter clipped to the part of `clip` inside the area.
    void clipTo(QPainter& painter, const QRect& clip);
    void clipTo(QPainter& painter, const QRegion& clip);

private:
    const QPaintDevice* m_device = nullptr;
    QRect m_rect;
    bool m_clippedToArea = true;
    WDrawablePaintArea* m_outer = nullptr;
};
