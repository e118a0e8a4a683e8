#pragma once
#include "WUndoCommand.h"

#include <QList>
#include <QPoint>

class WDrawableGraphic;

namespace nsCmdContainer {

// A vector shape's points changed, and perhaps whether it is closed.
// Successive changes of one shape merge into one step.
class WCmdChangeGraphicPoints : public WUndoCommand
{
public:
    WCmdChangeGraphicPoints(WDrawableGraphic* graphic, const QList<QPoint>& newPoints, bool closed);
    ~WCmdChangeGraphicPoints() override;

    void redo() override;
    void undo() override;
    bool mergeWith(const QUndoCommand* other) override;
    QString className() const override { return QStringLiteral("nsCmdContainer::WCmdChangeGraphicPoints"); }

private:
    void apply(const QList<QPoint>& points) const;

    QUuid m_drawable;
    bool m_closedChange = false;
    QList<QPoint> m_old;
    QList<QPoint> m_new;
};

} // namespace nsCmdContainer
