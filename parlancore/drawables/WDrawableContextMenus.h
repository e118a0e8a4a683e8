#pragma once
#include <functional>

class QMenu;
class QWidget;
class WDrawable;

// Context menus that the drawables' own classes cannot make, because the
// menus live in a layer above them (the text region's menu and the menu of
// a misspelt word are panels). The drawable widget asks a drawable for its
// own menu first and then the installed maker; the start-up installs it.
class WDrawableContextMenus
{
public:
    // Makes the menu of a drawable with the given parent, or returns null
    // when the drawable has none (a drawable below it is asked next). The
    // caller runs the menu and deletes it.
    using Maker = std::function<QMenu*(WDrawable* drawable, QWidget* parent)>;

    static void install(Maker maker);
    static bool installed();
    static QMenu* menuFor(WDrawable* drawable, QWidget* parent);
};
