/*
 * Fills the shared command registry with one prototype object for each action a user can attach to
 * a cell, grouped under translated category names. registerUserCommands does this in a single
 * pass, category by category, and leaves its result in the registry. It does nothing if the
 * registry already has categories, so it acts as a fallback for the program's start-up, and
 * calling it again is harmless. Translations must be installed before the call, because the names
 * are translated as they are registered.
 */
#include "InteractivityPod.h"

#include "WCallStackGuard.h"
#include "WCommandRegistry.h"
#include "WBackspaceCommand.h"
#include "WBulletParagraph.h"
#include "WCapitaliseNextLetterCommand.h"
#include "WDeleteCommand.h"
#include "WDeleteLastWordCommand.h"
#include "WIndentParagraph.h"
#include "WLinkCommand.h"
#include "WLinkToPreviousGridCommand.h"
#include "WLoadDocumentCommand.h"
#include "WLoadEnvironmentCommand.h"
#include "WSaveCurrentEnvironmentCommand.h"
#include "WNewParagraphCommand.h"
#include "WNewSentenceCommand.h"
#include "WPrintCommand.h"
#include "WProcessCommand.h"
#include "WProcessF10Command.h"
#include "WProcessF11Command.h"
#include "WProcessF9Command.h"
#include "WSaveDocumentAsCommand.h"
#include "WSaveDocumentCommand.h"
#include "WSelectAllCommand.h"
#include "WSelectNoneCommand.h"
#include "WSelectParagraphCommand.h"
#include "WSelectWordCommand.h"
#include "WSendAlignImgCentreCommand.h"
#include "WSendAlignImgLeftCommand.h"
#include "WSendAlignImgRightCommand.h"
#include "WSendAlignParaCentreCommand.h"
#include "WSendAlignParaLeftCommand.h"
#include "WSendAlignParaRightCommand.h"
#include "WSendCellContentsCommand.h"
#include "WSendDecreaseGraphicSizeCommand.h"
#include "WSendDecreasePicwordGraphicSizeCommand.h"
#include "WSendDecreasePicwordSizeCommand.h"
#include "WSendDecreasePicwordTextSizeCommand.h"
#include "WSendDownArrowCommand.h"
#include "WSendEODCommand.h"
#include "WSendEndCommand.h"
#include "WSendGraphicSizeCommand.h"
#include "WSendGraphicToParagraphCommand.h"
#include "WSendHighlightDownCommand.h"
#include "WSendHighlightEODCommand.h"
#include "WSendHighlightEOLCommand.h"
#include "WSendHighlightLeftCharCommand.h"
#include "WSendHighlightNextParaCommand.h"
#include "WSendHighlightNextWordCommand.h"
#include "WSendHighlightPrevParaCommand.h"
#include "WSendHighlightPrevWordCommand.h"
#include "WSendHighlightRightCharCommand.h"
#include "WSendHighlightSODCommand.h"
#include "WSendHighlightSOLCommand.h"
#include "WSendHighlightUpCommand.h"
#include "WSendHomeCommand.h"
#include "WSendIncreaseGraphicSizeCommand.h"
#include "WSendIncreasePicwordGraphicSizeCommand.h"
#include "WSendIncreasePicwordSizeCommand.h"
#include "WSendIncreasePicwordTextSizeCommand.h"
#include "WSendLeftArrowCommand.h"
#include "WSendMarkPOSNounCommand.h"
#include "WSendMarkPOSResetCommand.h"
#include "WSendMarkPOSVerbCommand.h"
#include "WSendPageEndCommand.h"
#include "WSendPageNextCommand.h"
#include "WSendPagePrevCommand.h"
#include "WSendPageStartCommand.h"
#include "WSendParaDownArrowCommand.h"
#include "WSendParaUpArrowCommand.h"
#include "WSendPredefinedTextCommand.h"
#include "WSendRedoCommand.h"
#include "WSendReturnCommand.h"
#include "WSendRightArrowCommand.h"
#include "WSendSODCommand.h"
#include "WSendSymbolSizeCommand.h"
#include "WSendTabCommand.h"
#include "WSendTextBoldCommand.h"
#include "WSendTextColorCommand.h"
#include "WSendTextFontCommand.h"
#include "WSendTextFontSizeCommand.h"
#include "WSendTextItalicsCommand.h"
#include "WSendTextNormalCommand.h"
#include "WSendTextOnlyCommand.h"
#include "WSendTextShadowCommand.h"
#include "WSendTextUnderlineCommand.h"
#include "WSendTextWithSymbolCommand.h"
#include "WSendUndoCommand.h"
#include "WSendUpArrowCommand.h"
#include "WSendWordLeftArrowCommand.h"
#include "WSendWordRightArrowCommand.h"
#include "WSoundCommand.h"
#include "WSpeakCellContentsCommand.h"
#include "WSpeakParagraphCommand.h"
#include "WSpeakPredefinedTextCommand.h"
#include "WSpeakRepeatCommand.h"
#include "WSpeakSentenceCommand.h"
#include "WToggleCapsLockCommand.h"
#include "WURLCommand.h"
#include "WUnBulletParagraph.h"
#include "WUnIndentParagraph.h"

InteractivityPod::InteractivityPod() = default;
InteractivityPod::~InteractivityPod() = default;

// The check at the top is all or nothing: one existing category is enough to skip the whole list.
// A command added here alone will therefore not appear when start-up has already filled the
// registry, so the two lists have to be changed together. Adding a command takes its include above
// and one line in the block of its category.
void InteractivityPod::registerUserCommands()
{
    W_CALLSTACK("InteractivityPod::registerUserCommands");
    using namespace nsUserCommand;
    // instance() gives the registry shared by the whole program, so what is added here outlives
    // this pod and is seen by every user of the registry.
    WCommandRegistry& registry = WCommandRegistry::instance();
    // The program's start-up fills the registry with these same prototypes
    // before the window is made; a second set would list every action
    // twice in the cell-action editor.
    if (!registry.commandCategories().isEmpty())
        return;
    // Each prototype is new: the registry adopts it. Two size commands are
    // offered under two categories, as two prototypes.
    {
        // Each category has its own braces so that the name "category" can be declared afresh and
        // a command can't slip into the previous group by mistake. tr() looks the English text up
        // as a key, so rewording it loses the existing translations until they are updated.
        const QString category = tr("Link");
        // Prototypes are made without arguments, so nothing here says which grid, address or
        // program a command will act on; such details have to be supplied elsewhere. The final
        // true or false is handed to the registry as it is and has no effect within this method.
        registry.addAvailableCommand(category, new WLinkCommand, true);
        registry.addAvailableCommand(category, new WURLCommand, false);
        registry.addAvailableCommand(category, new WProcessCommand, false);
        registry.addAvailableCommand(category, new WLinkToPreviousGridCommand, false);
    }
    {
        const QString category = tr("Send");
        // The flag is set per command, not per category: here it is true for the cell contents,
        // return, tab and graphic commands and false for the three between them.
        registry.addAvailableCommand(category, new WSendCellContentsCommand, true);
        registry.addAvailableCommand(category, new WSendTextOnlyCommand, false);
        registry.addAvailableCommand(category, new WSendPredefinedTextCommand, false);
        registry.addAvailableCommand(category, new WSendTextWithSymbolCommand, false);
        registry.addAvailableCommand(category, new WSendReturnCommand, true);
        registry.addAvailableCommand(category, new WSendTabCommand, true);
        registry.addAvailableCommand(category, new WSendGraphicToParagraphCommand, true);
    }
    {
        const QString category = tr("Print");
        // A category is not declared anywhere by itself; it is simply the name passed with a
        // command. This one has a single command, so removing that line would remove the category
        // from this list too.
        registry.addAvailableCommand(category, new WPrintCommand, false);
    }
    {
        const QString category = tr("Symbol control");
        // Each of these keys has its own class instead of one class with a key argument, so
        // supporting another key takes a new class, an include and a line here. WProcessCommand,
        // despite its similar name, is registered under "Link".
        registry.addAvailableCommand(category, new WProcessF9Command, false);
        registry.addAvailableCommand(category, new WProcessF10Command, false);
        registry.addAvailableCommand(category, new WProcessF11Command, false);
    }
    {
        const QString category = tr("Undo");
        // Redo is registered ahead of undo. Keep the order in mind if the registry's order is
        // shown to users.
        registry.addAvailableCommand(category, new WSendRedoCommand, false);
        registry.addAvailableCommand(category, new WSendUndoCommand, false);
    }
    {
        const QString category = tr("Delete");
        // This is the one category in which every command is passed true.
        registry.addAvailableCommand(category, new WBackspaceCommand, true);
        registry.addAvailableCommand(category, new WDeleteLastWordCommand, true);
        registry.addAvailableCommand(category, new WDeleteCommand, true);
    }
    {
        // The ampersand is part of the name and is written once, as in "Saving & loading". Qt
        // menus and buttons take a single ampersand as a shortcut marker, so a label there would
        // need "Speak && sound" to show it.
        const QString category = tr("Speak & sound");
        registry.addAvailableCommand(category, new WSpeakCellContentsCommand, false);
        registry.addAvailableCommand(category, new WSpeakPredefinedTextCommand, false);
        registry.addAvailableCommand(category, new WSpeakSentenceCommand, true);
        registry.addAvailableCommand(category, new WSpeakParagraphCommand, false);
        registry.addAvailableCommand(category, new WSpeakRepeatCommand, false);
        registry.addAvailableCommand(category, new WSoundCommand, false);
    }
    {
        const QString category = tr("Saving & loading");
        // Documents and environments share this category. Documents have both a "save" and a "save
        // as" command, while the environment has one save command, for the current environment.
        registry.addAvailableCommand(category, new WSaveDocumentAsCommand, false);
        registry.addAvailableCommand(category, new WSaveDocumentCommand, false);
        registry.addAvailableCommand(category, new WLoadDocumentCommand, false);
        registry.addAvailableCommand(category, new WSaveCurrentEnvironmentCommand, false);
        registry.addAvailableCommand(category, new WLoadEnvironmentCommand, false);
    }
    {
        const QString category = tr("Cursor movements");
        // The eight plain moves come first: left, right, up, down, then by word and by paragraph.
        // The eight highlight commands after them follow the same order, so a new move is best
        // added in both runs at the same position.
        registry.addAvailableCommand(category, new WSendLeftArrowCommand, false);
        registry.addAvailableCommand(category, new WSendRightArrowCommand, false);
        registry.addAvailableCommand(category, new WSendUpArrowCommand, false);
        registry.addAvailableCommand(category, new WSendDownArrowCommand, false);
        registry.addAvailableCommand(category, new WSendWordLeftArrowCommand, false);
        registry.addAvailableCommand(category, new WSendWordRightArrowCommand, false);
        registry.addAvailableCommand(category, new WSendParaUpArrowCommand, false);
        registry.addAvailableCommand(category, new WSendParaDownArrowCommand, false);
        registry.addAvailableCommand(category, new WSendHighlightLeftCharCommand, false);
        registry.addAvailableCommand(category, new WSendHighlightRightCharCommand, false);
        registry.addAvailableCommand(category, new WSendHighlightUpCommand, false);
        registry.addAvailableCommand(category, new WSendHighlightDownCommand, false);
        registry.addAvailableCommand(category, new WSendHighlightPrevWordCommand, false);
        registry.addAvailableCommand(category, new WSendHighlightNextWordCommand, false);
        registry.addAvailableCommand(category, new WSendHighlightPrevParaCommand, false);
        registry.addAvailableCommand(category, new WSendHighlightNextParaCommand, false);
        // From here the pattern changes to groups of four: two plain moves followed by their two
        // highlight partners, first for home and end, then for SOD and EOD.
        registry.addAvailableCommand(category, new WSendHomeCommand, false);
        registry.addAvailableCommand(category, new WSendEndCommand, false);
        registry.addAvailableCommand(category, new WSendHighlightSOLCommand, false);
        registry.addAvailableCommand(category, new WSendHighlightEOLCommand, false);
        registry.addAvailableCommand(category, new WSendSODCommand, false);
        registry.addAvailableCommand(category, new WSendEODCommand, false);
        registry.addAvailableCommand(category, new WSendHighlightSODCommand, false);
        registry.addAvailableCommand(category, new WSendHighlightEODCommand, false);
        // The last four select or clear without moving step by step, and their classes begin with
        // WSelect instead of WSend, which matters when searching for the whole set.
        registry.addAvailableCommand(category, new WSelectAllCommand, false);
        registry.addAvailableCommand(category, new WSelectNoneCommand, false);
        registry.addAvailableCommand(category, new WSelectWordCommand, false);
        registry.addAvailableCommand(category, new WSelectParagraphCommand, false);
    }
    {
        const QString category = tr("Symbol sizing");
        // This pair is registered again under "Text formatting", each time as a new object,
        // because the registry adopts what it is given and one object must not be adopted twice.
        // To withdraw the commands altogether, remove them in both places.
        registry.addAvailableCommand(category, new WSendIncreasePicwordSizeCommand, false);
        registry.addAvailableCommand(category, new WSendDecreasePicwordSizeCommand, false);
        // The graphic-size variants are listed in this category alone. Their text-size
        // counterparts are under "Text formatting".
        registry.addAvailableCommand(category, new WSendIncreasePicwordGraphicSizeCommand, false);
        registry.addAvailableCommand(category, new WSendDecreasePicwordGraphicSizeCommand, false);
        registry.addAvailableCommand(category, new WSendIncreaseGraphicSizeCommand, false);
        registry.addAvailableCommand(category, new WSendDecreaseGraphicSizeCommand, false);
        registry.addAvailableCommand(category, new WSendSymbolSizeCommand, false);
        registry.addAvailableCommand(category, new WSendGraphicSizeCommand, false);
    }
    {
        const QString category = tr("Page navigation");
        // Next and previous come before start and end, and all four are separate classes, so none
        // of them needs a page number from here.
        registry.addAvailableCommand(category, new WSendPageNextCommand, false);
        registry.addAvailableCommand(category, new WSendPagePrevCommand, false);
        registry.addAvailableCommand(category, new WSendPageStartCommand, false);
        registry.addAvailableCommand(category, new WSendPageEndCommand, false);
    }
    {
        const QString category = tr("Paragraph & graphic alignments");
        // Two runs of three in the same order, left, centre and right: first for paragraphs, then
        // for images. The two sets are separate classes, so a change to one does not reach the
        // other.
        registry.addAvailableCommand(category, new WSendAlignParaLeftCommand, false);
        registry.addAvailableCommand(category, new WSendAlignParaCentreCommand, false);
        registry.addAvailableCommand(category, new WSendAlignParaRightCommand, false);
        registry.addAvailableCommand(category, new WSendAlignImgLeftCommand, false);
        registry.addAvailableCommand(category, new WSendAlignImgCentreCommand, false);
        registry.addAvailableCommand(category, new WSendAlignImgRightCommand, false);
    }
    {
        const QString category = tr("Text formatting");
        registry.addAvailableCommand(category, new WSendTextBoldCommand, false);
        registry.addAvailableCommand(category, new WSendTextItalicsCommand, false);
        registry.addAvailableCommand(category, new WSendTextUnderlineCommand, false);
        registry.addAvailableCommand(category, new WSendTextShadowCommand, false);
        registry.addAvailableCommand(category, new WSendTextColorCommand, false);
        registry.addAvailableCommand(category, new WSendTextFontCommand, false);
        registry.addAvailableCommand(category, new WSendTextNormalCommand, false);
        registry.addAvailableCommand(category, new WCapitaliseNextLetterCommand, false);
        registry.addAvailableCommand(category, new WNewSentenceCommand, false);
        registry.addAvailableCommand(category, new WNewParagraphCommand, false);
        // These four classes have no "Command" at the end of their names, unlike the others
        // registered here, so a search for that ending misses them.
        registry.addAvailableCommand(category, new WIndentParagraph, false);
        registry.addAvailableCommand(category, new WUnIndentParagraph, false);
        registry.addAvailableCommand(category, new WBulletParagraph, false);
        registry.addAvailableCommand(category, new WUnBulletParagraph, false);
        registry.addAvailableCommand(category, new WSendTextFontSizeCommand, false);
        registry.addAvailableCommand(category, new WToggleCapsLockCommand, false);
        // Text size comes first, then the whole-picword pair already offered under "Symbol
        // sizing". The classes differ by one word, "TextSize" against "Size", and are easily
        // swapped by mistake.
        registry.addAvailableCommand(category, new WSendIncreasePicwordTextSizeCommand, false);
        registry.addAvailableCommand(category, new WSendDecreasePicwordTextSizeCommand, false);
        registry.addAvailableCommand(category, new WSendIncreasePicwordSizeCommand, false);
        registry.addAvailableCommand(category, new WSendDecreasePicwordSizeCommand, false);
    }
    {
        const QString category = tr("Part of speech markings");
        // Reset leads the group, ahead of the noun and verb marks. Another part of speech would
        // need its own class and a line here, as there is no general command that takes the kind
        // as an argument.
        registry.addAvailableCommand(category, new WSendMarkPOSResetCommand, false);
        registry.addAvailableCommand(category, new WSendMarkPOSNounCommand, false);
        registry.addAvailableCommand(category, new WSendMarkPOSVerbCommand, false);
    }
}

#include "moc_InteractivityPod.cpp"
