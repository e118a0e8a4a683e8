/*
 * Carries out the grid command's reshape step through WGrid's own expandToFit.
 */
#include "WCmdExpandToFitGrid.h"

#include "WGrid.h"

namespace nsCmdContainer {

WCmdExpandToFitGrid::~WCmdExpandToFitGrid() = default;

void WCmdExpandToFitGrid::reshape(WGrid* grid) { grid->expandToFit(); }

} // namespace nsCmdContainer
