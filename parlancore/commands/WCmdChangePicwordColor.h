#pragma once
#include "WCursorPosition.h"
#include "WSubdocumentUndoCommand.h"

#include <QColor>
#include <QList>
#include <QPointer>

class WPicword;
class WText;

namespace nsCmdSubdocument {

// Colours all the text of one picword (the marking of words by part of
// speech). The command keeps copies of the picword's runs as they were, and
// undo puts exactly those runs back, however many there were and whatever
// their fonts.
class WCmdChangePicwordColor : public WSubdocumentUndoCommand
{
public:
    WCmdChangePicwordColor(WPicword* picword, const QColor& colour);
    ~WCmdChangePicwordColor() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdChangePicwordColor"); }

private:
    WCursorPosition m_position;
    QColor m_colour;
    QList<QPointer<WText>> m_saved;
};

} // namespace nsCmdSubdocument
