/*
 * Finds the cell around a command by climbing from the command through its ancestors; a null
 * command gives a null or empty result.
 */
#include "WCommandCell.h"

#include "WDrawableUserCommand.h"
#include "WFrame.h"
#include "WGridCell.h"
#include "WUserGraphic.h"

WGridCell* WCommandCell::gridCell(const nsUserCommand::WDrawableUserCommand* command)
{
    if (!command)
        return nullptr;
    // The drawable chain is tried first and the QObject parents second, so a cell that is only an
    // object ancestor is still found.
    for (const WDrawable* d = command->parentDrawable(); d; d = d->parentDrawable()) {
        if (auto* cell = qobject_cast<WGridCell*>(const_cast<WDrawable*>(d)))
            return cell;
    }
    for (QObject* o = command->parent(); o; o = o->parent()) {
        if (auto* cell = qobject_cast<WGridCell*>(o))
            return cell;
    }
    return nullptr;
}

QObject* WCommandCell::holdingCell(const nsUserCommand::WDrawableUserCommand* command)
{
    if (!command)
        return nullptr;
    // A parent frame wins even when it is no grid cell, hence the QObject return type.
    if (WFrame* frame = command->parentFrame())
        return frame;
    return gridCell(command);
}

QString WCommandCell::cellGraphicFile(const nsUserCommand::WDrawableUserCommand* command)
{
    WGridCell* cell = gridCell(command);
    WUserGraphic* graphic = cell ? cell->cellGraphic() : nullptr;
    return graphic ? graphic->filename() : QString();
}
