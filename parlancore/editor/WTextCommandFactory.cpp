/*
 * Finds the registered factory and gives three of the commands a null default, so an
 * implementation overrides only those it supports and callers must check for null.
 */
#include "WTextCommandFactory.h"

#include "WServiceRegistry.h"

WTextCommandFactory* WTextCommandFactory::current()
{
    return WServiceRegistry::get<WTextCommandFactory>();
}

QUndoCommand* WTextCommandFactory::changeFormatting(WSubdocument*, const WSubdocument::FontChange&,
                                                    const WDocumentRange&)
{
    return nullptr;
}

QUndoCommand* WTextCommandFactory::paste(const WCursorPosition&, const QMimeData*, bool)
{
    return nullptr;
}

QUndoCommand* WTextCommandFactory::removeParagraphGraphic(WGraphic*)
{
    return nullptr;
}
