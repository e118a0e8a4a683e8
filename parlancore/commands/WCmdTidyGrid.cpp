/*
 * Has the grid tidy itself when the base command asks for the reshape.
 */
#include "WCmdTidyGrid.h"

#include "WGrid.h"

namespace nsCmdContainer {

WCmdTidyGrid::~WCmdTidyGrid() = default;

void WCmdTidyGrid::reshape(WGrid* grid) { grid->tidyTable(); }

} // namespace nsCmdContainer
