#pragma once
#include "WUndoCommand.h"

#include <QRect>

class WDrawable;

namespace nsCmdContainer {

// A drawable moved or resized. Successive moves of one drawable merge into
// one step, and so do successive resizes, so a run of drags is undone at
// once; a move after a resize is a step of its own.
class WCmdChangeGeometry : public WUndoCommand
{
public:
    WCmdChangeGeometry(WDrawable* drawable, const QRect& newGeometry);
    ~WCmdChangeGeometry() override;

    void redo() override;
    void undo() override;
    bool mergeWith(const QUndoCommand* other) override;
    QString className() const override { return QStringLiteral("nsCmdContainer::WCmdChangeGeometry"); }

    bool isResize() const { return m_resize; }
    QUuid drawableId() const { return m_drawable; }

protected:
    // Selects the drawable alone and gives it the rectangle; the drawable,
    // or null when it is gone.
    WDrawable* apply(const QRect& geometry) const;

private:
    QUuid m_drawable;
    QRect m_new;
    QRect m_old;
    bool m_resize = false;
};

} // namespace nsCmdContainer
