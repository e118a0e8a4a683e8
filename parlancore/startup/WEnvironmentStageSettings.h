#pragma once
#include "WAbstractStageSettings.h"

// The symbol display and qualifier settings' places in the current
// environment: its writing document and its stages.
class WEnvironmentStageSettings : public WAbstractStageSettings
{
public:
    QList<WSubdocument*> subdocuments(int place) const override;
    QUndoCommand* qualifierCommand(int position, int plurals, int erEst, int tense, int pronouns, int dims,
                                   int demos) override;
    QUndoCommand* displayCommand(int position, int inColour, int lineColourSwitch, int skinToneSwitch, int skinTone,
                                 const QColor& lineColour) override;
};
