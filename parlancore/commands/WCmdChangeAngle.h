#pragma once
#include "WUndoCommand.h"

class WDrawable;

namespace nsCmdContainer {

// A drawable rotated. Successive rotations of one drawable merge, so a
// whole turn by the mouse is undone at once.
class WCmdChangeAngle : public WUndoCommand
{
public:
    WCmdChangeAngle(WDrawable* drawable, double newAngle);
    ~WCmdChangeAngle() override;

    void redo() override;
    void undo() override;
    bool mergeWith(const QUndoCommand* other) override;
    QString className() const override { return QStringLiteral("nsCmdContainer::WCmdChangeAngle"); }

private:
    QUuid m_drawable;
    double m_new;
    double m_old = 0;
};

} // namespace nsCmdContainer
