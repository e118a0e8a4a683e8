#pragma once
#include "WBorderLayout.h"

#include <QPointer>
#include "WUndoCommand.h"

class WEnvironment;

namespace nsCmdContainer {

// Gives the stage at a border position a new share of the environment;
// undoing gives back the old one.
class WCmdResizeStage : public WUndoCommand
{
public:
    WCmdResizeStage(WEnvironment* environment, WBorderLayout::Position position, double percent,
                    QUndoCommand* parent = nullptr);
    ~WCmdResizeStage() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdContainer::WCmdResizeStage"); }

private:
    void apply(double percent);

    QPointer<WEnvironment> m_environment;
    WBorderLayout::Position m_position;
    double m_new;
    double m_old = -1;
};

} // namespace nsCmdContainer
