#include "WDrawablePaintArea.h"

#include <QPainter>
#include <QRegion>

namespace {
// The areas being painted, the innermost first (a widget painted inside
// another's paint has its own).
WDrawablePaintArea* s_innermost = nullptr;
} // namespace

WDrawablePaintArea::WDrawablePaintArea(const QPaintDevice* device, QPainter& painter, const QRect& rect)
    : m_device(device), m_rect(rect), m_outer(s_innermost)
{
    painter.setClipRect(rect, Qt::ReplaceClip);
    s_innermost = this;
}

WDrawablePaintArea::~WDrawablePaintArea()
{
    s_innermost = m_outer;
}

WDrawablePaintArea* WDrawablePaintArea::current(const QPaintDevice* device)
{
    for (WDrawablePaintArea* a = s_innermost; a; a = a->m_outer)
        if (a->m_device == device)
            return a;
    return nullptr;
}

void WDrawablePaintArea::clipToArea(QPainter& painter)
{
    // A clip set again is made anew from the device's own (the region
    // painted): only a drawable that changed it sets it back.
    if (m_clippedToArea && painter.hasClipping())
        return;
    painter.setClipRect(m_rect, Qt::ReplaceClip);
    m_clippedToArea = true;
}

void WDrawablePaintArea::clipTo(QPainter& painter, const QRect& clip)
{
    painter.setClipRect(clip & m_rect, Qt::ReplaceClip);
    m_clippedToArea = false;
}

void WDrawablePaintArea::clipTo(QPainter& painter, const QRegion& clip)
{
    painter.setClipRegion(clip & m_rect, Qt::ReplaceClip);
    m_clippedToArea = false;
}
