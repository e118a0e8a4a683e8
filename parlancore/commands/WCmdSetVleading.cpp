/*
 * Sets the vertical leading of the paragraphs that coveredParagraphs lists, and keeps their
 * indices and old values in two parallel lists that each redo fills afresh.
 */
#include "WCmdSetVleading.h"

#include "WParagraph.h"
#include "WSubdocument.h"

namespace nsCmdSubdocument {

WCmdSetVleading::WCmdSetVleading(WParagraph* paragraph, int value, bool allParagraphs)
    : WParagraphUndoCommand(paragraph, allParagraphs), m_value(value)
{
    setCanMerge(false);
}

WCmdSetVleading::~WCmdSetVleading() = default;

void WCmdSetVleading::redo()
{
    WSubdocument* s = subdocument();
    if (!s)
        return;
    restoreCreateDetails();
    m_covered = coveredParagraphs();
    m_old.clear();
    const QList<WParagraph*> paragraphs = s->listParagraphs();
    for (int i : std::as_const(m_covered)) {
        WParagraph* p = paragraphs.at(i);
        // The 0 for a null paragraph keeps the lists in step: covered 2 and 4 with 4 null gives
        // old values such as 12 and 0.
        m_old.append(p ? p->vertLeadingFromBase() : 0);
        if (p)
            p->setVertLeading(m_value, true);
    }
}

void WCmdSetVleading::undo()
{
    WSubdocument* s = subdocument();
    if (!s)
        return;
    const QList<WParagraph*> paragraphs = s->listParagraphs();
    for (int n = 0; n < m_covered.size(); ++n)
        if (WParagraph* p = paragraphs.value(m_covered.at(n), nullptr))
            p->setVertLeading(m_old.at(n), true);
    restoreCreateDetails();
}

} // namespace nsCmdSubdocument
