/*
 * Fills a right-click menu from named groups of actions, and decides which menu, if any, a
 * drawable gets. One constructor is handed the groups and the other gathers them with
 * interfaceGroups(); both pass them to build(), which looks each group up by name and skips those
 * it does not find. forDrawable() stands in front of this: it goes by the drawable's type and
 * throws away a menu that came out empty.
 */
#include "WInterfaceConnector.h"
#include "WSubdocumentContextMenu.h"

#include "WAbstractSubdocument.h"
#include "WAction.h"
#include "WFunctionalGroup.h"
#include "WInterfaceManager.h"
#include "WMainWindowManager.h"
#include "WPicword.h"
#include "WSpellerContextMenu.h"

#include <QMainWindow>

WSubdocumentContextMenu::WSubdocumentContextMenu(QWidget* parent) : QMenu(parent)
{
    build(interfaceGroups());
}

WSubdocumentContextMenu::WSubdocumentContextMenu(QWidget* parent, const QHash<QString, WFunctionalGroup*>& groups)
    : QMenu(parent)
{
    build(groups);
}

WSubdocumentContextMenu::~WSubdocumentContextMenu() = default;

QMenu* WSubdocumentContextMenu::forDrawable(WDrawable* drawable, QWidget* parent)
{
    // A picword is settled here and does not reach the region test below: without spelling error
    // data the answer is null.
    if (auto* picword = qobject_cast<WPicword*>(drawable))
        return picword->getSpellingErrorData() ? new WSpellerContextMenu(picword, parent) : nullptr;
    if (!qobject_cast<WAbstractSubdocument*>(drawable))
        return nullptr;
    auto* menu = new WSubdocumentContextMenu(parent);
    // Separators and the alignment submenu count as actions too, so the menu is dropped just when
    // build() added nothing whatever.
    if (menu->actions().isEmpty()) {
        delete menu;
        return nullptr;
    }
    return menu;
}

QHash<QString, WFunctionalGroup*> WSubdocumentContextMenu::interfaceGroups()
{
    QHash<QString, WFunctionalGroup*> out;
    QList<QObject*> holders;
    if (WInterfaceManager* interface = WInterfaceManager::mgr())
        holders << interface;
    if (WMainWindowManager* windows = WMainWindowManager::mgr())
        if (windows->mainWindow())
            holders << windows->mainWindow();
    // The first group of a name wins. The interface manager comes first in holders, so its "font"
    // group, say, hides one of that name under the main window.
    for (QObject* holder : holders)
        for (WFunctionalGroup* group : holder->findChildren<WFunctionalGroup*>())
            if (!out.contains(group->name()))
                out.insert(group->name(), group);
    return out;
}

void WSubdocumentContextMenu::build(const QHash<QString, WFunctionalGroup*>& groups)
{
    auto addNamed = [this](const WFunctionalGroup* group, const char* name) {
        if (QAction* action = group->findAction(QLatin1String(name)))
            addAction(action);
    };
    if (const WFunctionalGroup* clipboard = groups.value(QStringLiteral("clipboard"))) {
        clipboard->addToMenu(this);
        addSeparator();
    }
    if (const WFunctionalGroup* font = groups.value(QStringLiteral("font")))
        addNamed(font, "chooseFont");
    if (const WFunctionalGroup* align = groups.value(QStringLiteral("textAlign"))) {
        QMenu* alignment = addMenu(tr("&Alignment"));
        align->addToMenu(alignment);
    }
    if (const WFunctionalGroup* bullets = groups.value(QStringLiteral("bullets")))
        addNamed(bullets, "showBullets");
    if (const WFunctionalGroup* speech = groups.value(QStringLiteral("speech"))) {
        addSeparator();
        addNamed(speech, "speakSentence");
    }
    if (const WFunctionalGroup* symbols = groups.value(QStringLiteral("symbolisation"))) {
        addNamed(symbols, "showSymbols");
        addNamed(symbols, "showColour");
        // The qualifier switches appear only where the interface marks them
        // as menu actions.
        for (const char* name : {"showPlurals", "showTenses", "showErEst", "showPronouns", "showDiminutives",
                                 "showDemonstratives"}) {
            // The cast passes null through, so a name the group lacks and an action that is not a
            // WAction are both skipped by the test below.
            auto* action = qobject_cast<WAction*>(symbols->findAction(QLatin1String(name)));
            if (action && action->menuAction())
                addAction(action);
        }
    }
}

#include "moc_WSubdocumentContextMenu.cpp"
