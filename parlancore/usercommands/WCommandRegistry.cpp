/*
 * Holds one prototype object per offered cell action and finds it again by category or by name.
 * registerWordProcessorCommands walks a table of class names, has WDrawableFactory build each
 * object and hands it to addAvailableCommand, which takes ownership and files it. The lists hold
 * QPointers, so a prototype deleted elsewhere turns into a null entry that the searches skip. The
 * factory must know the class names before the table is walked.
 */
#include "WCommandRegistry.h"

#include "WDrawableFactory.h"
#include "WDrawableUserCommand.h"

#include <QDebug>

WCommandRegistry& WCommandRegistry::instance()
{
    // Built on the first call, and the language guarantees that this happens once even with
    // several threads.
    static WCommandRegistry registry;
    return registry;
}

WCommandRegistry::WCommandRegistry() = default;

WCommandRegistry::~WCommandRegistry() = default;

void WCommandRegistry::addAvailableCommand(const QString& category, nsUserCommand::WDrawableUserCommand* command,
                                           bool inShortlist)
{
    if (!command)
        return;
    // As a child of the registry the command is deleted with it. A command that already has this
    // parent is left as it is.
    if (command->parent() != this)
        command->reparent(this);
    // The duplicate check compares pointers within this one category. The same instance may
    // therefore stand in two categories, and two objects of one class count as different commands.
    auto it = m_categories.find(category);
    if (it == m_categories.end())
        m_categories.insert(category, CommandList{command});
    else if (!it->contains(command))
        it->append(command);
    if (inShortlist)
        m_shortlist.append(command);
}

nsUserCommand::WDrawableUserCommand* WCommandRegistry::findCommandByShortlistName(const QString& name) const
{
    // Searches all categories, not just the shortlist. Names may come from tr(), as in
    // WDeleteCommand, so the text must be in the language the command answers in.
    for (const CommandList& list : m_categories) {
        for (const auto& c : list) {
            if (c && c->shortlistDisplayName() == name)
                return c;
        }
    }
    return nullptr;
}

nsUserCommand::WDrawableUserCommand* WCommandRegistry::findCommandByDisplayName(const QString& name) const
{
    // Two prototypes can share a display name, since the table below makes some classes twice. The
    // one in the category whose name sorts first is then returned, and within a category the one
    // added first.
    for (const CommandList& list : m_categories) {
        for (const auto& c : list) {
            if (c && c->displayName() == name)
                return c;
        }
    }
    return nullptr;
}

// Meant to run once per registry. A second call would build new objects, which the pointer
// comparison in addAvailableCommand does not recognise as duplicates, so each command would be
// listed twice.
void WCommandRegistry::registerWordProcessorCommands(WCommandRegistry& registry)
{
    // QT_TRANSLATE_NOOP only marks the text for translation and leaves it unchanged; tr()
    // translates it in the loop below. The context must stay the class name for tr() to find it.
    // The position in this array is the number the table uses, so 0 is "Link" and 13 is "Part of
    // speech markings". A category inserted in the middle shifts the numbers of those after it,
    // and their rows must follow.
    static const char* const categories[] = {
        QT_TRANSLATE_NOOP("WCommandRegistry", "Link"),
        QT_TRANSLATE_NOOP("WCommandRegistry", "Send"),
        QT_TRANSLATE_NOOP("WCommandRegistry", "Print"),
        QT_TRANSLATE_NOOP("WCommandRegistry", "Symbol control"),
        QT_TRANSLATE_NOOP("WCommandRegistry", "Undo"),
        QT_TRANSLATE_NOOP("WCommandRegistry", "Delete"),
        QT_TRANSLATE_NOOP("WCommandRegistry", "Speak & sound"),
        QT_TRANSLATE_NOOP("WCommandRegistry", "Saving & loading"),
        QT_TRANSLATE_NOOP("WCommandRegistry", "Cursor movements"),
        QT_TRANSLATE_NOOP("WCommandRegistry", "Symbol sizing"),
        QT_TRANSLATE_NOOP("WCommandRegistry", "Page navigation"),
        QT_TRANSLATE_NOOP("WCommandRegistry", "Paragraph & graphic alignments"),
        QT_TRANSLATE_NOOP("WCommandRegistry", "Text formatting"),
        QT_TRANSLATE_NOOP("WCommandRegistry", "Part of speech markings"),
    };
    // The category is an index into the array above and is not checked, so it must lie between 0
    // and 13.
    struct Entry {
        int category;
        QString className;
        bool inShortlist;
    };
    // The order of the rows is the order of commands within a category and in the shortlist, while
    // the categories themselves are sorted by name. For example, {5, "WBackspaceCommand", true}
    // puts a prototype first under "Delete" and also in the shortlist, after the rows marked true
    // above it. A class may have several rows: WSendIncreasePicwordSizeCommand stands under 9 and
    // 12, and each row gets its own object.
    const Entry entries[] = {
        {0, QStringLiteral("WLinkCommand"), true},
        {0, QStringLiteral("WURLCommand"), false},
        {0, QStringLiteral("WProcessCommand"), false},
        {0, QStringLiteral("WLinkToPreviousGridCommand"), false},
        {1, QStringLiteral("WSendCellContentsCommand"), true},
        {1, QStringLiteral("WSendTextOnlyCommand"), false},
        {1, QStringLiteral("WSendPredefinedTextCommand"), false},
        {1, QStringLiteral("WSendTextWithSymbolCommand"), false},
        {1, QStringLiteral("WSendReturnCommand"), true},
        {1, QStringLiteral("WSendTabCommand"), true},
        {1, QStringLiteral("WSendGraphicToParagraphCommand"), true},
        {2, QStringLiteral("WPrintCommand"), false},
        {3, QStringLiteral("WProcessF9Command"), false},
        {3, QStringLiteral("WProcessF10Command"), false},
        {3, QStringLiteral("WProcessF11Command"), false},
        {4, QStringLiteral("WSendRedoCommand"), false},
        {4, QStringLiteral("WSendUndoCommand"), false},
        {5, QStringLiteral("WBackspaceCommand"), true},
        {5, QStringLiteral("WDeleteLastWordCommand"), true},
        {5, QStringLiteral("WDeleteCommand"), true},
        {6, QStringLiteral("WSpeakCellContentsCommand"), false},
        {6, QStringLiteral("WSpeakPredefinedTextCommand"), false},
        {6, QStringLiteral("WSpeakSentenceCommand"), true},
        {6, QStringLiteral("WSpeakParagraphCommand"), false},
        {6, QStringLiteral("WSpeakRepeatCommand"), false},
        {6, QStringLiteral("WSoundCommand"), false},
        {7, QStringLiteral("WSaveDocumentAsCommand"), false},
        {7, QStringLiteral("WSaveDocumentCommand"), false},
        {7, QStringLiteral("WLoadDocumentCommand"), false},
        // A cell that keeps numbered backups of the environment in use.
        {7, QStringLiteral("WSaveCurrentEnvironmentCommand"), false},
        {7, QStringLiteral("WLoadEnvironmentCommand"), false},
        {8, QStringLiteral("WSendLeftArrowCommand"), false},
        {8, QStringLiteral("WSendRightArrowCommand"), false},
        {8, QStringLiteral("WSendUpArrowCommand"), false},
        {8, QStringLiteral("WSendDownArrowCommand"), false},
        {8, QStringLiteral("WSendWordLeftArrowCommand"), false},
        {8, QStringLiteral("WSendWordRightArrowCommand"), false},
        {8, QStringLiteral("WSendParaUpArrowCommand"), false},
        {8, QStringLiteral("WSendParaDownArrowCommand"), false},
        {8, QStringLiteral("WSendHighlightLeftCharCommand"), false},
        {8, QStringLiteral("WSendHighlightRightCharCommand"), false},
        {8, QStringLiteral("WSendHighlightUpCommand"), false},
        {8, QStringLiteral("WSendHighlightDownCommand"), false},
        {8, QStringLiteral("WSendHighlightPrevWordCommand"), false},
        {8, QStringLiteral("WSendHighlightNextWordCommand"), false},
        {8, QStringLiteral("WSendHighlightPrevParaCommand"), false},
        {8, QStringLiteral("WSendHighlightNextParaCommand"), false},
        {8, QStringLiteral("WSendHomeCommand"), false},
        {8, QStringLiteral("WSendEndCommand"), false},
        {8, QStringLiteral("WSendHighlightSOLCommand"), false},
        {8, QStringLiteral("WSendHighlightEOLCommand"), false},
        {8, QStringLiteral("WSendSODCommand"), false},
        {8, QStringLiteral("WSendEODCommand"), false},
        {8, QStringLiteral("WSendHighlightSODCommand"), false},
        {8, QStringLiteral("WSendHighlightEODCommand"), false},
        {8, QStringLiteral("WSelectAllCommand"), false},
        {8, QStringLiteral("WSelectNoneCommand"), false},
        {8, QStringLiteral("WSelectWordCommand"), false},
        {8, QStringLiteral("WSelectParagraphCommand"), false},
        {9, QStringLiteral("WSendIncreasePicwordSizeCommand"), false},
        {9, QStringLiteral("WSendDecreasePicwordSizeCommand"), false},
        {9, QStringLiteral("WSendIncreasePicwordGraphicSizeCommand"), false},
        {9, QStringLiteral("WSendDecreasePicwordGraphicSizeCommand"), false},
        {9, QStringLiteral("WSendIncreaseGraphicSizeCommand"), false},
        {9, QStringLiteral("WSendDecreaseGraphicSizeCommand"), false},
        {9, QStringLiteral("WSendSymbolSizeCommand"), false},
        {9, QStringLiteral("WSendGraphicSizeCommand"), false},
        {10, QStringLiteral("WSendPageNextCommand"), false},
        {10, QStringLiteral("WSendPagePrevCommand"), false},
        {10, QStringLiteral("WSendPageStartCommand"), false},
        {10, QStringLiteral("WSendPageEndCommand"), false},
        {11, QStringLiteral("WSendAlignParaLeftCommand"), false},
        {11, QStringLiteral("WSendAlignParaCentreCommand"), false},
        {11, QStringLiteral("WSendAlignParaRightCommand"), false},
        {11, QStringLiteral("WSendAlignImgLeftCommand"), false},
        {11, QStringLiteral("WSendAlignImgCentreCommand"), false},
        {11, QStringLiteral("WSendAlignImgRightCommand"), false},
        {12, QStringLiteral("WSendTextBoldCommand"), false},
        {12, QStringLiteral("WSendTextItalicsCommand"), false},
        {12, QStringLiteral("WSendTextUnderlineCommand"), false},
        {12, QStringLiteral("WSendTextShadowCommand"), false},
        {12, QStringLiteral("WSendTextColorCommand"), false},
        {12, QStringLiteral("WSendTextFontCommand"), false},
        {12, QStringLiteral("WSendTextNormalCommand"), false},
        {12, QStringLiteral("WCapitaliseNextLetterCommand"), false},
        {12, QStringLiteral("WNewSentenceCommand"), false},
        {12, QStringLiteral("WNewParagraphCommand"), false},
        {12, QStringLiteral("WIndentParagraph"), false},
        {12, QStringLiteral("WUnIndentParagraph"), false},
        {12, QStringLiteral("WBulletParagraph"), false},
        {12, QStringLiteral("WUnBulletParagraph"), false},
        {12, QStringLiteral("WSendTextFontSizeCommand"), false},
        {12, QStringLiteral("WToggleCapsLockCommand"), false},
        {12, QStringLiteral("WSendIncreasePicwordTextSizeCommand"), false},
        {12, QStringLiteral("WSendDecreasePicwordTextSizeCommand"), false},
        {12, QStringLiteral("WSendIncreasePicwordSizeCommand"), false},
        {12, QStringLiteral("WSendDecreasePicwordSizeCommand"), false},
        {13, QStringLiteral("WSendMarkPOSResetCommand"), false},
        {13, QStringLiteral("WSendMarkPOSNounCommand"), false},
        {13, QStringLiteral("WSendMarkPOSVerbCommand"), false},
    };
    for (const Entry& e : entries) {
        // The key is built from the class name in the same way as in the command's own
        // registration, as in WDeleteCommand.cpp, so both spellings must agree exactly.
        QPointer<WDrawable> made =
            WDrawableFactory::instance().constructDrawable(WDrawableFactory::userCommandKey(e.className), &registry);
        auto* command = qobject_cast<nsUserCommand::WDrawableUserCommand*>(made.data());
        // Null here means either that the factory made nothing or that it made a drawable that is
        // no user command.
        if (!command) {
            qWarning() << "No cell action is registered as" << e.className;
            // Deleting null does nothing; a drawable of the wrong kind would otherwise have no
            // further use. The loop goes on, so one unknown name costs only its own row.
            delete made.data();
            continue;
        }
        // The translated name becomes the map key, so it stays in the language in force at this
        // moment. Two categories with the same translation would merge into one.
        registry.addAvailableCommand(tr(categories[e.category]), command, e.inShortlist);
    }
}

#include "moc_WCommandRegistry.cpp"
