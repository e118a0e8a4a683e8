#pragma once
#include "WCursorPosition.h"
#include "WUndoCommand.h"

class WCmlCMap;

namespace nsCmdSubdocument {

// Gives the CML word a picword stands for a new text (the cell actions that
// begin a new sentence or paragraph change the case of a word this way).
// The word keeps its formatting and is symbolised again; undo puts back the
// old word exactly as it was, with its concepts and symbols.
class WCmdReplaceTextViaContentElement : public WUndoCommand
{
public:
    WCmdReplaceTextViaContentElement(const WCursorPosition& position, const QString& text);
    ~WCmdReplaceTextViaContentElement() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdReplaceTextViaContentElement"); }

protected:
    virtual void doReplacement(const WCursorPosition& position, const QString& text);

private:
    WCursorPosition m_position;
    QString m_old;
    QString m_new;
    WCmlCMap* m_oldWord = nullptr;
};

} // namespace nsCmdSubdocument
