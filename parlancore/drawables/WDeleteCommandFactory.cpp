/*
 * Keeps one maker for the whole program in a function-local static; make() returns null when none
 * is installed or the drawable is null.
 */
#include "WDeleteCommandFactory.h"

namespace {
WDeleteCommandFactory::Maker& installedDeleteMaker()
{
    static WDeleteCommandFactory::Maker maker;
    return maker;
}
} // namespace

void WDeleteCommandFactory::install(const Maker& maker)
{
    installedDeleteMaker() = maker;
}

QUndoCommand* WDeleteCommandFactory::make(const WDrawable* drawable, QUndoCommand* parent)
{
    const Maker& maker = installedDeleteMaker();
    return maker && drawable ? maker(drawable, parent) : nullptr;
}
