/*
 * Gives every run of one picword the same colour, and undoes that by swapping in copies of the
 * runs taken at construction. Both steps find the picword again through a stored cursor position.
 */
#include "WCmdChangePicwordColor.h"

#include "WPicword.h"
#include "WText.h"

namespace nsCmdSubdocument {

WCmdChangePicwordColor::WCmdChangePicwordColor(WPicword* picword, const QColor& colour) : m_colour(colour)
{
    if (!picword)
        return;
    if (WText* first = picword->getText(0))
        m_position = WCursorPosition(first, 0);
    for (const QPointer<WText>& run : picword->listTexts()) {
        if (!run)
            continue;
        // The copies have no parent, so the destructor must delete them.
        auto* copy = new WText(nullptr);
        copy->assignFrom(run.data());
        m_saved.append(copy);
    }
}

WCmdChangePicwordColor::~WCmdChangePicwordColor()
{
    for (const QPointer<WText>& copy : std::as_const(m_saved))
        delete copy.data();
}

void WCmdChangePicwordColor::redo()
{
    // Undo replaces the run objects, so the position is resolved afresh before use.
    m_position.clearCache();
    WPicword* picword = m_position.isValid() ? m_position.picword() : nullptr;
    if (!picword)
        return;
    restoreCreateDetails();
    for (const QPointer<WText>& run : picword->listTexts()) {
        if (!run)
            continue;
        // Changing only the colour in the run's own formatting keeps its other settings.
        WTextFormattingInfo format = run->getFormatting();
        format.colour = m_colour;
        run->setFormatting(format);
    }
    picword->damage(false);
}

void WCmdChangePicwordColor::undo()
{
    m_position.clearCache();
    WPicword* picword = m_position.isValid() ? m_position.picword() : nullptr;
    if (!picword)
        return;
    // Counted before appending, to tell old runs from restored ones: with 2 runs now and 3 saved,
    // the list grows to 5 and the first 2 go.
    const int n = int(picword->listTexts().size());
    for (const QPointer<WText>& copy : std::as_const(m_saved)) {
        if (!copy)
            continue;
        // A copy of the copy goes in, so m_saved still serves a later undo.
        auto* run = new WText(picword);
        run->assignFrom(copy.data());
        picword->appendText(run);
    }
    for (int i = 0; i < n; ++i)
        picword->removeText(0);
    picword->damage(false);
    restoreCreateDetails();
}

} // namespace nsCmdSubdocument
