#pragma once
#include <functional>

class QUndoCommand;
class WDrawable;

// How a drawable's deletion becomes an undoable command. The commands live
// above the drawables: the layer that has them installs the maker while the
// program's managers live; without one nothing can be deleted.
class WDeleteCommandFactory
{
public:
    using Maker = std::function<QUndoCommand*(const WDrawable* drawable, QUndoCommand* parent)>;

    // An empty maker takes the installed one away.
    static void install(const Maker& maker);
    // The deletion of the drawable under the parent command, or null.
    static QUndoCommand* make(const WDrawable* drawable, QUndoCommand* parent);
};
