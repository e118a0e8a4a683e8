/*
 * Keeps one process-wide maker function and passes menu requests to it; a null drawable, or a
 * request before a maker is installed, gets null.
 */
#include "WDrawableContextMenus.h"

#include <utility>

namespace {
WDrawableContextMenus::Maker& contextMenuMaker()
{
    static WDrawableContextMenus::Maker maker;
    return maker;
}
} // namespace

void WDrawableContextMenus::install(Maker maker)
{
    contextMenuMaker() = std::move(maker);
}

bool WDrawableContextMenus::installed()
{
    return bool(contextMenuMaker());
}

QMenu* WDrawableContextMenus::menuFor(WDrawable* drawable, QWidget* parent)
{
    if (!drawable || !contextMenuMaker())
        return nullptr;
    return contextMenuMaker()(drawable, parent);
}
