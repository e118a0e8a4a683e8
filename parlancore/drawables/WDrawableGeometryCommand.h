#pragma once
#include <QRect>
#include <QUndoCommand>
#include <QUuid>

class WDrawable;

// The undoable change of one drawable's geometry or angle, found again by
// its identifier. Successive changes of the same drawable and kind merge
// into one step, so a whole drag is undone at once.
class WDrawableGeometryCommand : public QUndoCommand
{
public:
    WDrawableGeometryCommand(WDrawable* target, const QRect& geometry, QUndoCommand* parent = nullptr);
    WDrawableGeometryCommand(WDrawable* target, double angle, QUndoCommand* parent = nullptr);

    void redo() override;
    void undo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

    QUuid target() const { return m_target; }

private:
    QUuid m_target;
    bool m_isAngle;
    QRect m_oldGeometry;
    QRect m_newGeometry;
    double m_oldAngle = 0;
    double m_newAngle = 0;
};
