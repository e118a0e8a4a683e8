#pragma once
#include <QString>

class QObject;
class WGridCell;

namespace nsUserCommand {
class WDrawableUserCommand;
}

// The cell that holds a cell action: the frame the command finds, else the
// nearest grid cell among its drawable and object ancestors.
class WCommandCell
{
public:
    static QObject* holdingCell(const nsUserCommand::WDrawableUserCommand* command);
    static WGridCell* gridCell(const nsUserCommand::WDrawableUserCommand* command);
    // The file of the cell's picture, or empty when the cell has none.
    static QString cellGraphicFile(const nsUserCommand::WDrawableUserCommand* command);

private:
    WCommandCell() = delete;
};
