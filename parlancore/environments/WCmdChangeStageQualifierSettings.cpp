/*
 * Changes six qualifier switches on a stage's frame as an undoable step. The constructor saves the
 * old switches and merges the requested ones into a full new set, so redo and undo each write six
 * values. The static helpers that find a frame by position or identifier, and the stage order,
 * also serve the display settings command.
 */
#include "WCmdChangeStageQualifierSettings.h"

#include "WDrawableFactory.h"
#include "WEnvironment.h"
#include "WStage.h"
#include "WStageFrame.h"

#include <QObject>

namespace nsCmdSubdocument {

WCmdChangeStageQualifierSettings::WCmdChangeStageQualifierSettings(WEnvironment* environment,
                                                                   WBorderLayout::Position position, int plurals,
                                                                   int erEst, int tense, int pronouns, int dims,
                                                                   int demos, QUndoCommand* parent)
    : WSubdocumentUndoCommand(parent)
{
    if (const WStageFrame* frame = stageFrameAt(environment, position)) {
        m_frame = frame->guid();
        // The order here must match the argument order in asked and the indexes in write; a swap
        // in one place would set the wrong switch.
        m_old = {frame->showPlurals(), frame->showErEst(), frame->showTense(),
                 frame->showPronouns(), frame->showDiminutives(), frame->showDemonstratives()};
    }
    const std::array<int, 6> asked{plurals, erEst, tense, pronouns, dims, demos};
    // An argument of -1 copies the old switch: with plurals -1 and tense 0, an old {true, ...,
    // true, ...} keeps plurals on and turns tense off.
    for (size_t i = 0; i < asked.size(); ++i)
        m_new[i] = asked[i] == -1 ? m_old[i] : asked[i] != 0;
    setCanMerge(true);
}

WCmdChangeStageQualifierSettings::~WCmdChangeStageQualifierSettings() = default;

const std::array<WBorderLayout::Position, 4>& WCmdChangeStageQualifierSettings::dialogStageOrder()
{
    // The index in this array fixes the mask bit of each stage, so reordering it changes which
    // stage a mask names.
    static const std::array<WBorderLayout::Position, 4> order{WBorderLayout::North, WBorderLayout::South,
                                                              WBorderLayout::East, WBorderLayout::West};
    return order;
}

QUndoCommand* WCmdChangeStageQualifierSettings::forStages(WEnvironment* environment, int mask, int plurals,
                                                          int erEst, int tense, int pronouns, int dims, int demos)
{
    QUndoCommand* parent = nullptr;
    for (size_t i = 0; i < dialogStageOrder().size(); ++i) {
        const WBorderLayout::Position position = dialogStageOrder()[i];
        // The bit for index i is 2 << i: a mask of 18 is 2 + 16, which takes north (i = 0) and
        // west (i = 3).
        if (!(mask & (2 << i)) || !stageFrameAt(environment, position))
            continue;
        if (!parent)
            parent = new QUndoCommand(QObject::tr("Qualifier settings"));
        // A child is redone and undone by its parent.
        new WCmdChangeStageQualifierSettings(environment, position, plurals, erEst, tense, pronouns, dims, demos,
                                             parent);
    }
    return parent;
}

WStageFrame* WCmdChangeStageQualifierSettings::stageFrameAt(WEnvironment* environment,
                                                            WBorderLayout::Position position)
{
    // A null environment and an empty position both end as a null frame, so callers need one test.
    const WStage* stage = environment ? environment->stage(position) : nullptr;
    return stage ? stage->stageFrame() : nullptr;
}

WStageFrame* WCmdChangeStageQualifierSettings::stageFrameById(const QUuid& id)
{
    if (id.isNull())
        return nullptr;
    // The cast gives null both when nothing has this identifier and when the drawable found is not
    // a stage frame.
    return qobject_cast<WStageFrame*>(WDrawableFactory::instance().getDrawableByGUID(id).data());
}

void WCmdChangeStageQualifierSettings::write(const Flags& flags) const
{
    WStageFrame* frame = stageFrameById(m_frame);
    if (!frame)
        return;
    frame->setShowPlurals(flags[0]);
    frame->setShowErEst(flags[1]);
    frame->setShowTense(flags[2]);
    frame->setShowPronouns(flags[3]);
    frame->setShowDiminutives(flags[4]);
    frame->setShowDemonstratives(flags[5]);
}

void WCmdChangeStageQualifierSettings::redo()
{
    // Tested before restoreCreateDetails, so with the frame gone the whole step is skipped, not
    // just the writing.
    if (!stageFrameById(m_frame))
        return;
    restoreCreateDetails();
    write(m_new);
}

void WCmdChangeStageQualifierSettings::undo()
{
    if (!stageFrameById(m_frame))
        return;
    write(m_old);
    restoreCreateDetails();
}

} // namespace nsCmdSubdocument
