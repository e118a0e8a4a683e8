#pragma once
#include "WBorderLayout.h"
#include "WSubdocumentUndoCommand.h"

#include <QUuid>
#include <array>

class WEnvironment;
class WStageFrame;

namespace nsCmdSubdocument {

// Which qualifier pictures the grids of a stage show: plurals, comparatives
// and superlatives, tense, pronouns, diminutives and demonstratives, kept
// by the stage's frame. Each argument is -1 to leave that switch as it is,
// 0 for off, anything else for on; undo writes back the six switches as
// they were. A stage whose frame has gone is left alone.
class WCmdChangeStageQualifierSettings : public WSubdocumentUndoCommand
{
public:
    WCmdChangeStageQualifierSettings(WEnvironment* environment, WBorderLayout::Position position, int plurals,
                                     int erEst, int tense, int pronouns, int dims, int demos,
                                     QUndoCommand* parent = nullptr);
    ~WCmdChangeStageQualifierSettings() override;

    void redo() override;
    void undo() override;
    QString className() const override
    {
        return QStringLiteral("nsCmdSubdocument::WCmdChangeStageQualifierSettings");
    }

    // What the qualifier settings dialog does to the stages it was given:
    // bits 2, 4, 8 and 16 of the mask name the stages at the north, south,
    // east and west borders; each named stage that exists gets one command,
    // in that order, under one parent, so the change is one undo step. Null
    // when no named stage exists. The stage positions in that order.
    static QUndoCommand* forStages(WEnvironment* environment, int mask, int plurals, int erEst, int tense,
                                   int pronouns, int dims, int demos);
    static const std::array<WBorderLayout::Position, 4>& dialogStageOrder();

    // The frame of the stage at the position, or null.
    static WStageFrame* stageFrameAt(WEnvironment* environment, WBorderLayout::Position position);
    // The frame of that identifier while it exists, or null.
    static WStageFrame* stageFrameById(const QUuid& id);

private:
    using Flags = std::array<bool, 6>;
    void write(const Flags& flags) const;

    QUuid m_frame;
    Flags m_old{};
    Flags m_new{};
};

} // namespace nsCmdSubdocument
