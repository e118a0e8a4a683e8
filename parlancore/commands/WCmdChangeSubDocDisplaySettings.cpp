/*
 * Switches the symbol display settings of a whole region between two sets of values, both worked
 * out at construction. Redo and undo pass their set to one shared writer, which finds the region
 * by id. Undo takes redo's steps in reverse order, restoring the create details last.
 */
#include "WCmdChangeSubDocDisplaySettings.h"

#include "WSubdocument.h"

namespace nsCmdSubdocument {

WCmdChangeSubDocDisplaySettings::WCmdChangeSubDocDisplaySettings(WSubdocument* subdocument, int showSymbols,
                                                                 int inColour, int lineColourSwitch,
                                                                 int skinToneSwitch, int skinTone,
                                                                 const QColor& lineColour)
{
    m_subdocument = masterIdOf(subdocument);
    // Only the sign of a switch counts: 0 and 5 both turn the change on, and the value itself
    // comes from the separate colour or tone argument.
    m_lineSwitch = lineColourSwitch >= 0;
    m_skinSwitch = skinToneSwitch >= 0;
    if (subdocument) {
        m_oldSymbols = subdocument->seeSymbols();
        m_oldColour = subdocument->seeInColor();
        if (lineColourSwitch >= 0)
            m_oldLine = subdocument->symbolLineColour();
        if (skinToneSwitch >= 0)
            m_oldSkin = subdocument->skinTone();
    }
    // With symbols shown before, -1 gives true, 0 false and 2 true. A setting left alone is still
    // written, with its old value.
    m_newSymbols = showSymbols == -1 ? m_oldSymbols : showSymbols != 0;
    m_newColour = inColour == -1 ? m_oldColour : inColour != 0;
    if (lineColourSwitch >= 0)
        m_newLine = lineColour;
    if (skinToneSwitch >= 0)
        m_newSkin = skinTone;
    setCanMerge(true);
}

WCmdChangeSubDocDisplaySettings::~WCmdChangeSubDocDisplaySettings() = default;

void WCmdChangeSubDocDisplaySettings::write(bool showSymbols, bool inColour, const QColor& lineColour,
                                            int skinTone) const
{
    WSubdocument* s = subdocumentById(m_subdocument);
    if (!s)
        return;
    s->setSeeSymbols(showSymbols);
    s->setSeeInColor(inColour);
    // A switched value is written back even when it was unset (invalid, -1)
    // before, so undo restores exactly that.
    if (m_lineSwitch)
        s->setSymbolLineColour(lineColour);
    if (m_skinSwitch)
        s->setSkinTone(skinTone);
}

void WCmdChangeSubDocDisplaySettings::redo()
{
    // The writer checks for the region too, but testing here also keeps the create details
    // untouched when it is gone.
    if (!subdocumentById(m_subdocument))
        return;
    restoreCreateDetails();
    write(m_newSymbols, m_newColour, m_newLine, m_newSkin);
}

void WCmdChangeSubDocDisplaySettings::undo()
{
    if (!subdocumentById(m_subdocument))
        return;
    write(m_oldSymbols, m_oldColour, m_oldLine, m_oldSkin);
    restoreCreateDetails();
}

} // namespace nsCmdSubdocument
