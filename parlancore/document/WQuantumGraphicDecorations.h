#pragma once
#include "WDrawableDecorations.h"

// The selection frame of a picture inside text: the frame of most
// drawables, and a double-click on it gives the picture back the shape of
// its picture file (the width and height in the file's proportion, as
// large as fits the present size, the top-left corner staying), as one
// undoable change of its size.
class WQuantumGraphicDecorations : public WDrawableDecorations
{
    Q_OBJECT
public:
    WQuantumGraphicDecorations(QObject* parent, WDrawable* target, int flag);
    ~WQuantumGraphicDecorations() override;

    WDrawable* createOneOf(QObject* parent) const override;

protected:
    bool handleDoubleClick(const QPoint& point, Qt::MouseButton button, ModifierState modifiers) override;
};
