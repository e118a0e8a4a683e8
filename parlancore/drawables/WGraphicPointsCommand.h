#pragma once
#include <QList>
#include <QPoint>
#include <QUndoCommand>
#include <QUuid>

class WDrawableGraphic;

// The undoable change of a vector shape's points (in widget pixels) and of
// its closed flag, found again by the shape's identifier. Successive
// changes of the same shape merge into one step.
class WGraphicPointsCommand : public QUndoCommand
{
public:
    WGraphicPointsCommand(WDrawableGraphic* target, const QList<QPoint>& points, bool closed,
                          QUndoCommand* parent = nullptr);

    void redo() override;
    void undo() override;
    int id() const override { return 0x57440003; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    void apply(const QList<QPoint>& points, bool closed);

    QUuid m_target;
    QList<QPoint> m_newPoints;
    QList<QPoint> m_oldPoints;
    bool m_newClosed;
    bool m_oldClosed;
};
