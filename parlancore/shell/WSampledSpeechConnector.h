#pragma once
#include "WInterfaceConnector.h"

namespace nsConnectors {

// The "sampledspeech" group: which recorded speech says the letters (none,
// long vowel sounds, short vowel sounds, or the speech engine). In design
// mode only "none" shows; the recorded sounds need the current language's
// recordings, and a language without them falls back to none.
class WSampledSpeechConnector : public WInterfaceConnector
{
    Q_OBJECT
public:
    WSampledSpeechConnector();
    ~WSampledSpeechConnector() override;

    void connectInterface() override;

public slots:
    void updateActions();
    // Stores the type of the checked choice.
    void actionClicked();
};

} // namespace nsConnectors
