#pragma once
#include "WSubdocumentUndoCommand.h"

#include <QColor>

namespace nsCmdSubdocument {

// How a text region shows its symbols: shown or hidden, in colour or
// plain, the skin tone of people and the colour of outlines. Show symbols
// and in colour are -1 to leave them, 0 off, anything else on; the line
// colour and skin tone change only when their switch is 0 or more. Undo
// writes back exactly what was changed.
class WCmdChangeSubDocDisplaySettings : public WSubdocumentUndoCommand
{
public:
    WCmdChangeSubDocDisplaySettings(WSubdocument* subdocument, int showSymbols, int inColour, int lineColourSwitch,
                                    int skinToneSwitch, int skinTone, const QColor& lineColour);
    ~WCmdChangeSubDocDisplaySettings() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdChangeSubDocDisplaySettings"); }

private:
    void write(bool showSymbols, bool inColour, const QColor& lineColour, int skinTone) const;

    QUuid m_subdocument;
    bool m_oldSymbols = true;
    bool m_newSymbols = true;
    bool m_oldColour = false;
    bool m_newColour = false;
    QColor m_oldLine;
    QColor m_newLine;
    int m_oldSkin = -1;
    int m_newSkin = -1;
    bool m_lineSwitch = false;
    bool m_skinSwitch = false;
};

} // namespace nsCmdSubdocument
