#pragma once
#include "WSubdocumentUndoCommand.h"

#include <QList>
#include <QUuid>

class WParagraph;

// The base of the commands that change the layout of paragraphs. It names
// its paragraph by the identifier of the master text region and the
// paragraph's index there, resolved again at every step, and works out the
// paragraphs a change covers: all of them, the highlighted ones, or its own.
class WParagraphUndoCommand : public WSubdocumentUndoCommand
{
public:
    explicit WParagraphUndoCommand(WParagraph* paragraph, bool allParagraphs = false);
    ~WParagraphUndoCommand() override;

    int paragraphIndex() const { return m_paragraphIndex; }

protected:
    WSubdocument* subdocument() const;
    WParagraph* paragraph() const;
    // The indexes the change covers in the document as it is now.
    QList<int> coveredParagraphs() const;

private:
    QUuid m_subdocument;
    int m_paragraphIndex = -1;
    bool m_all;
};
