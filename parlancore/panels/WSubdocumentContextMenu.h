#pragma once
#include <QHash>
#include <QMenu>

class WDrawable;
class WFunctionalGroup;

// The short menu of a right click in a text region: clipboard actions, the
// font dialog, alignment, bullets, speaking the sentence and the symbol
// display switches, each taken from the interface's functional groups, so
// its entries are the same actions as those of the menus and tool bars.
// Groups the interface lacks are left out; the menu does not own the
// actions.
class WSubdocumentContextMenu : public QMenu
{
    Q_OBJECT
public:
    // The groups of the running interface.
    explicit WSubdocumentContextMenu(QWidget* parent = nullptr);
    // The groups given, by name.
    WSubdocumentContextMenu(QWidget* parent, const QHash<QString, WFunctionalGroup*>& groups);
    ~WSubdocumentContextMenu() override;

    // The functional groups of the running interface, by name: those the
    // interface manager and the main window hold.
    static QHash<QString, WFunctionalGroup*> interfaceGroups();

    // The menu of a right click on a drawable of a document: a misspelt
    // word gets the speller's menu, a text region this one (when the
    // interface offers any of its actions); anything else, and a correctly
    // spelt word, none, so that the drawable below it is asked. The start-up
    // installs this as the drawables' context-menu maker.
    static QMenu* forDrawable(WDrawable* drawable, QWidget* parent);

private:
    void build(const QHash<QString, WFunctionalGroup*>& groups);
};
