/*
 * Changes how a stage's frame shows symbols, as an undoable step. The constructor reads the old
 * values and works out the new ones; redo and undo then pass one set or the other to write. The
 * frame is kept by identifier and looked up at each use, so a command can outlive it. forStages
 * builds one child command for each chosen stage.
 */
#include "WCmdChangeStageDisplaySettings.h"

#include "WCmdChangeStageQualifierSettings.h"
#include "WStageFrame.h"

#include <QObject>

namespace nsCmdSubdocument {

WCmdChangeStageDisplaySettings::WCmdChangeStageDisplaySettings(WEnvironment* environment,
                                                               WBorderLayout::Position position, int inColour,
                                                               int lineColourSwitch, int skinToneSwitch,
                                                               int skinTone, const QColor& lineColour,
                                                               QUndoCommand* parent)
    : WSubdocumentUndoCommand(parent)
{
    m_lineSwitch = lineColourSwitch >= 0;
    m_skinSwitch = skinToneSwitch >= 0;
    // Without a frame m_frame stays null, the lookup by identifier finds nothing, and redo and
    // undo do nothing.
    if (const WStageFrame* frame = WCmdChangeStageQualifierSettings::stageFrameAt(environment, position)) {
        m_frame = frame->guid();
        m_oldColour = frame->showInColour();
        if (m_lineSwitch)
            m_oldLine = frame->symbolLineColour();
        if (m_skinSwitch)
            m_oldSkin = frame->skinTone();
    }
    // With the old value true, -1 gives true, 0 gives false and 2 gives true.
    m_newColour = inColour == -1 ? m_oldColour : inColour != 0;
    if (m_lineSwitch)
        m_newLine = lineColour;
    if (m_skinSwitch)
        m_newSkin = skinTone;
    setCanMerge(true);
}

WCmdChangeStageDisplaySettings::~WCmdChangeStageDisplaySettings() = default;

QUndoCommand* WCmdChangeStageDisplaySettings::forStages(WEnvironment* environment, int mask, int inColour,
                                                        int lineColourSwitch, int skinToneSwitch, int skinTone,
                                                        const QColor& lineColour)
{
    QUndoCommand* parent = nullptr;
    const auto& order = WCmdChangeStageQualifierSettings::dialogStageOrder();
    for (size_t i = 0; i < order.size(); ++i) {
        // Bit 2 << i belongs to order[i]: a mask of 10 is 2 + 8, so i = 0 (north) and i = 2 (east)
        // are taken.
        if (!(mask & (2 << i)) || !WCmdChangeStageQualifierSettings::stageFrameAt(environment, order[i]))
            continue;
        // Made at the first match, so a mask that names no existing stage returns null instead of
        // an empty undo step.
        if (!parent)
            parent = new QUndoCommand(QObject::tr("Symbol display"));
        // A child is redone and undone by its parent.
        new WCmdChangeStageDisplaySettings(environment, order[i], inColour, lineColourSwitch, skinToneSwitch,
                                           skinTone, lineColour, parent);
    }
    return parent;
}

void WCmdChangeStageDisplaySettings::write(bool inColour, const QColor& lineColour, int skinTone) const
{
    WStageFrame* frame = WCmdChangeStageQualifierSettings::stageFrameById(m_frame);
    if (!frame)
        return;
    frame->setShowInColour(inColour);
    // Both the switch and a usable value are needed, so an invalid colour or a negative skin tone
    // is never passed to the frame.
    if (m_lineSwitch && lineColour.isValid())
        frame->setSymbolLineColour(lineColour);
    if (m_skinSwitch && skinTone >= 0)
        frame->setSkinTone(skinTone);
}

void WCmdChangeStageDisplaySettings::redo()
{
    if (!WCmdChangeStageQualifierSettings::stageFrameById(m_frame))
        return;
    restoreCreateDetails();
    write(m_newColour, m_newLine, m_newSkin);
}

void WCmdChangeStageDisplaySettings::undo()
{
    if (!WCmdChangeStageQualifierSettings::stageFrameById(m_frame))
        return;
    write(m_oldColour, m_oldLine, m_oldSkin);
    restoreCreateDetails();
}

} // namespace nsCmdSubdocument
