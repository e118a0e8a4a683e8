#pragma once
#include "WCursorPosition.h"
#include "WUndoCommand.h"

class WCmlContentElement;

namespace nsCmdSubdocument {

// Puts a whole CML word element in place of the one a picword stands for
// (a spelling replacement). Both elements are kept as copies; undo puts the
// old one back. A picword that stood for no element has nothing to go back
// to, so undo does nothing there.
class WCmdReplaceCmlContentElement : public WUndoCommand
{
public:
    WCmdReplaceCmlContentElement(const WCursorPosition& position, const WCmlContentElement* element);
    ~WCmdReplaceCmlContentElement() override;

    void redo() override;
    void undo() override;
    QString className() const override { return QStringLiteral("nsCmdSubdocument::WCmdReplaceCmlContentElement"); }

protected:
    virtual void doReplacement(const WCursorPosition& position, const WCmlContentElement* element);

private:
    WCursorPosition m_position;
    WCmlContentElement* m_old = nullptr;
    WCmlContentElement* m_new = nullptr;
};

} // namespace nsCmdSubdocument
