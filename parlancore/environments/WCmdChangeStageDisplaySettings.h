#pragma once
#include "WBorderLayout.h"
#include "WSubdocumentUndoCommand.h"

#include <QColor>
#include <QUuid>

class WEnvironment;

namespace nsCmdSubdocument {

// How the grids of a stage draw their symbols, kept by the stage's frame:
// in colour or plain (-1 leaves it, 0 plain, anything else colour), the
// symbol line colour (when its switch is 0 or more) and the skin tone (when
// its switch is 0 or more). Undo writes back exactly what was there, a
// value left alone staying alone in both directions. A stage whose frame
// has gone is left alone.
class WCmdChangeStageDisplaySettings : public WSubdocumentUndoCommand
{
public:
    WCmdChangeStageDisplaySettings(WEnvironment* environment, WBorderLayout::Position position, int inColour,
                                   int lineColourSwitch, int skinToneSwitch, int skinTone,
                                   const QColor& lineColour, QUndoCommand* parent = nullptr);
    ~WCmdChangeStageDisplaySettings() override;

    // What the symbol display dialog does to the stages it was given: bits
    // 2, 4, 8 and 16 of the mask name the stages at the north, south, east
    // and west borders; each named stage that exists gets one command, in
    // that order, under one parent (one undo step). Null when no named
    // stage exists.
    static QUndoCommand* forStages(WEnvironment* environment, int mask, int inColour, int lineColourSwitch,
                                   int skinToneSwitch, int skinTone, const QColor& lineColour);

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdChangeStageDisplaySettings"); }

private:
    void write(bool inColour, const QColor& lineColour, int skinTone) const;

    QUuid m_frame;
    bool m_oldColour = true;
    bool m_newColour = true;
    bool m_lineSwitch = false;
    bool m_skinSwitch = false;
    QColor m_oldLine;
    QColor m_newLine;
    int m_oldSkin = -1;
    int m_newSkin = -1;
};

} // namespace nsCmdSubdocument
