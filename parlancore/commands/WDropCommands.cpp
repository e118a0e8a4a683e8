/*
 * Creates the undo commands for dropped pictures behind an abstract factory, so that callers need
 * not know the command classes. One static instance is registered while the library loads. The
 * factory methods return a new command without calling its redo, and the caller takes it over.
 * resymboliseWord is different: it acts on the store at once and gives no command back.
 */
#include "WDropCommands.h"

#include "WCmdAddCellGraphic.h"
#include "WCmdChangePicwordShowSymbols.h"
#include "WCmdInsertParagraphGraphic.h"
#include "WCmdReplaceCellGraphic.h"
#include "WCmdReplaceSymbol.h"
#include "WCmdSetGraphicAlign.h"
#include "WCmdSetWrap.h"
#include "WCmlElementFinder.h"
#include "WDocumentCmlStore.h"
#include "WCursorPosition.h"
#include "WParagraph.h"
#include "WServiceRegistry.h"
#include "WSubdocument.h"

#include <QSet>

namespace {
// Lives as long as the library: provided at load time, never withdrawn.
WDropCommands* provideDropCommands()
{
    static WDropCommands commands;
    WServiceRegistry::provide<WDropCommandFactory>(&commands);
    return &commands;
}
// Initialising this constant is what runs the registration. Without it nothing here would call
// provideDropCommands, and the factory would not be provided.
WDropCommands* const dropCommands = provideDropCommands();
} // namespace

QUndoCommand* WDropCommands::insertParagraphGraphic(WParagraph* paragraph, const QString& xml, const QRect& rect,
                                                    bool hadGraphics)
{
    // Mentions the constant so that compilers do not report it as unused.
    Q_UNUSED(dropCommands);
    return new nsCmdSubdocument::WCmdInsertParagraphGraphic(paragraph, xml, rect, hadGraphics);
}

QUndoCommand* WDropCommands::setWrap(WParagraph* paragraph, int wrap)
{
    return new nsCmdSubdocument::WCmdSetWrap(paragraph, wrap);
}

QUndoCommand* WDropCommands::setGraphicAlign(WParagraph* paragraph, int align)
{
    return new nsCmdSubdocument::WCmdSetGraphicAlign(paragraph, align);
}

QUndoCommand* WDropCommands::showSymbols(WPicword* picword, bool show)
{
    return new nsCmdSubdocument::WCmdChangePicwordShowSymbols(picword, show);
}

QUndoCommand* WDropCommands::replaceSymbol(const WCursorPosition& position, const QString& xml)
{
    // The checks come before the command is made, so the caller gets null instead of a step that
    // could do nothing. The cast also fails for a null subdocument.
    if (!qobject_cast<WSubdocument*>(position.subdocument()) || !position.picword() ||
        nsCmdSubdocument::WCmdReplaceSymbol::droppedPicture(xml).isEmpty())
        return nullptr;
    return new nsCmdSubdocument::WCmdReplaceSymbol(position, xml);
}

void WDropCommands::resymboliseWord(WParagraph* paragraph, const QString& word)
{
    WSubdocument* region = nullptr;
    // Climbs to the nearest enclosing text region and stops there. A null paragraph gives no
    // region, hence no store, and the method returns.
    for (QObject* o = paragraph ? paragraph->parent() : nullptr; o && !region; o = o->parent())
        region = qobject_cast<WSubdocument*>(o);
    WDocumentCmlStore* store = region ? region->cmlStore() : nullptr;
    if (!store || word.isEmpty())
        return;
    // Each paragraph once, however often it holds the word.
    QSet<int> done;
    // The search covers the region's whole document, not just the given paragraph, and ignores
    // case.
    const QList<WCmlParserIndex> found = WCmlElementFinder::findText(*store, word, false, Qt::CaseInsensitive);
    for (const WCmlParserIndex& at : found) {
        // The first number of a path is the paragraph. Matches at 4,0,2 and 4,1,0 and 7,0,0 have
        // paragraphs 4 and 7 symbolised once each.
        const QList<int>& path = at.numericalIndex();
        if (path.isEmpty() || done.contains(path.first()))
            continue;
        done.insert(path.first());
        store->symboliseParagraph(store->rootIndex().getChild(path.first()));
    }
}

QUndoCommand* WDropCommands::addCellGraphic(WGridCell* cell, const QString& xml)
{
    return new nsCmdContainer::WCmdAddCellGraphic(cell, xml);
}

QUndoCommand* WDropCommands::replaceCellGraphic(WGridCell* cell, const QString& xml)
{
    return new nsCmdContainer::WCmdReplaceCellGraphic(cell, xml);
}
