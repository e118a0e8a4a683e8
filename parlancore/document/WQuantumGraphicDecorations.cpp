/*
 * Extends the common selection frame with a double-click that restores a picture's proportions.
 * The base class gets the click first; only one it leaves unhandled, on a container whose particle
 * is a graphic, resizes the frame.
 */
#include "WQuantumGraphicDecorations.h"

#include "WGraphic.h"
#include "WQuantumContainer.h"

WQuantumGraphicDecorations::WQuantumGraphicDecorations(QObject* parent, WDrawable* target, int flag)
    : WDrawableDecorations(parent, target, flag)
{
}

WQuantumGraphicDecorations::~WQuantumGraphicDecorations() = default;

WDrawable* WQuantumGraphicDecorations::createOneOf(QObject* parent) const
{
    return new WQuantumGraphicDecorations(parent, target(), margin());
}

bool WQuantumGraphicDecorations::handleDoubleClick(const QPoint& point, Qt::MouseButton button,
                                                   ModifierState modifiers)
{
    if (WDrawableDecorations::handleDoubleClick(point, button, modifiers))
        return true;
    auto* container = qobject_cast<WQuantumContainer*>(target());
    auto* picture = container ? qobject_cast<WGraphic*>(container->particle()) : nullptr;
    if (!picture)
        return false;
    const QSize original = picture->originalGraphicSize();
    QRect r = vectorRect();
    // With no picture size or an empty frame the click still counts as handled, but nothing
    // changes.
    if (original.isEmpty() || r.isEmpty())
        return true;
    // A 400 by 300 picture in a 200 by 200 frame becomes 200 by 150.
    r.setSize(QSizeF(original).scaled(QSizeF(r.size()), Qt::KeepAspectRatio).toSize());
    const int m = realMargin();
    // The margin goes back around the picture rectangle.
    setGeometry(r.adjusted(-m, -m, m, m));
    reattach();
    return true;
}

#include "moc_WQuantumGraphicDecorations.cpp"
