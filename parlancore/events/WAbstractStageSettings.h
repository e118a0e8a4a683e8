#pragma once
#include <QList>

class QColor;
class QUndoCommand;
class WSubdocument;

// The places of the current environment that the symbol display and
// qualifier settings apply to: the writing document (place 0) and the
// stages at the border positions. Environments live in the layers above
// the user event manager; the start-up assembly provides the one
// implementation in the service registry, a test may provide its own.
class WAbstractStageSettings
{
public:
    virtual ~WAbstractStageSettings();

    // The provided implementation, or null.
    static WAbstractStageSettings* current();

    // The text regions at a place of the current environment: 0 the
    // writing document's, else those of the stage at that border position.
    virtual QList<WSubdocument*> subdocuments(int place) const = 0;
    // The commands that keep a stage's own settings for its new text; null
    // when there is no stage at that position. Arguments as the text region
    // commands take them (-1 leaves a value).
    virtual QUndoCommand* qualifierCommand(int position, int plurals, int erEst, int tense, int pronouns, int dims,
                                           int demos) = 0;
    virtual QUndoCommand* displayCommand(int position, int inColour, int lineColourSwitch, int skinToneSwitch,
                                         int skinTone, const QColor& lineColour) = 0;
};
