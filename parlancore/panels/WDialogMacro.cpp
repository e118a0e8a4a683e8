/*
 * m_open pairs each macroBegin with a single macroEnd, whichever of close, cancel or the
 * destructor comes first.
 */
#include "WDialogMacro.h"

#include "WParagraphLayoutActions.h"

#include <QString>

WDialogMacro::~WDialogMacro()
{
    if (m_open)
        WParagraphLayoutActions::current().macroEnd();
}

void WDialogMacro::open()
{
    if (m_open)
        return;
    WParagraphLayoutActions::current().macroBegin(QString());
    m_open = true;
}

void WDialogMacro::close()
{
    if (!m_open)
        return;
    WParagraphLayoutActions::current().macroEnd();
    m_open = false;
}

void WDialogMacro::cancel()
{
    if (!m_open)
        return;
    WParagraphLayoutActions& actions = WParagraphLayoutActions::current();
    // The macro has to end first, so that undo takes the whole group back as one step.
    actions.macroEnd();
    m_open = false;
    actions.undo();
}
