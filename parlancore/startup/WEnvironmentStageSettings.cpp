/*
 * Looks up the text regions of the current environment and builds the undo commands that change a
 * stage's settings. Each call asks for the current environment afresh, so nothing is kept between
 * calls. The lookup accepts place 0 for the environment as a whole, whereas the commands need a
 * position above 0 where a stage exists.
 */
#include "WEnvironmentStageSettings.h"

#include "WCmdChangeStageDisplaySettings.h"
#include "WCmdChangeStageQualifierSettings.h"
#include "WEnvironment.h"
#include "WSubdocument.h"

#include <QColor>

namespace {
// The stage position only when the current environment has a stage there.
WEnvironment* environmentWithStage(int position)
{
    WEnvironment* environment = WEnvironment::current();
    // Zero and negative positions are refused before the cast to a border position. Both commands
    // rely on this one test, so they accept the same positions.
    if (!environment || position <= 0
        || !nsCmdSubdocument::WCmdChangeStageQualifierSettings::stageFrameAt(environment,
                                                                             WBorderLayout::Position(position)))
        return nullptr;
    return environment;
}
} // namespace

QList<WSubdocument*> WEnvironmentStageSettings::subdocuments(int place) const
{
    QList<WSubdocument*> out;
    WEnvironment* environment = WEnvironment::current();
    if (!environment)
        return out;
    // Place 0 uses the overload without a position; any other value is cast to a border position
    // unchecked.
    const QList<WAbstractSubdocument*> found =
        place == 0 ? environment->getSubdocuments(false) : environment->getSubdocuments(WBorderLayout::Position(place));
    // Regions that are not a WSubdocument are left out, so the list can be shorter than the one
    // found, or empty.
    for (WAbstractSubdocument* region : found)
        if (auto* text = qobject_cast<WSubdocument*>(region))
            out.append(text);
    return out;
}

QUndoCommand* WEnvironmentStageSettings::qualifierCommand(int position, int plurals, int erEst, int tense,
                                                          int pronouns, int dims, int demos)
{
    WEnvironment* environment = environmentWithStage(position);
    if (!environment)
        return nullptr;
    // The command has no parent command and is not pushed here: the caller takes it over, and must
    // expect null when there is no such stage.
    return new nsCmdSubdocument::WCmdChangeStageQualifierSettings(environment, WBorderLayout::Position(position),
                                                                   plurals, erEst, tense, pronouns, dims, demos);
}

QUndoCommand* WEnvironmentStageSettings::displayCommand(int position, int inColour, int lineColourSwitch,
                                                        int skinToneSwitch, int skinTone, const QColor& lineColour)
{
    WEnvironment* environment = environmentWithStage(position);
    if (!environment)
        return nullptr;
    return new nsCmdSubdocument::WCmdChangeStageDisplaySettings(environment, WBorderLayout::Position(position),
                                                                 inColour, lineColourSwitch, skinToneSwitch, skinTone,
                                                                 lineColour);
}
