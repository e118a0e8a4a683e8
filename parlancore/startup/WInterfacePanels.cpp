/*
 * Creates the panels, the tabbed dock and the command box editor, and hands them out as plain Qt
 * widget types. The other methods take those plain pointers back and cast them to the concrete
 * classes before passing the call on. A pointer that is null or of another class makes such a call
 * do nothing, or return null where a result is due. The object itself keeps no state; what it
 * works on comes in as arguments.
 */
#include "WInterfacePanels.h"

#include "WCommandBox.h"
#include "WEditCellActionsDialog.h"
#include "WExtendedSymbolChooser.h"
#include "WGraphicBrowser.h"
#include "WGridViewerWidget.h"
#include "WInterfaceManager.h"
#include "WInterfaceWidget.h"
#include "WSpellerWidget.h"
#include "WSpellerWidgetBody.h"
#include "WTabbedDockWidget.h"

#include <QMainWindow>
#include <QPointer>

QWidget* WInterfacePanels::createPanel(Panel panel, QMainWindow* window)
{
    switch (panel) {
    case Speller: {
        auto* speller = new WSpellerWidget(window);
        speller->setObjectName(QStringLiteral("spellerPanel"));
        // Closing the speller gives the side back to the panels it covered.
        if (WInterfaceManager* interface = WInterfaceManager::mgr())
            QObject::connect(speller->body(), &WSpellerWidgetBody::closeRequested, interface,
                             &WInterfaceManager::hideSpeller);
        // The link to hideSpeller() is made only here, so a speller created while there is no
        // interface manager is returned without it.
        return speller;
    }
    case SymbolChooser: {
        auto* chooser = new WExtendedSymbolChooser(window);
        chooser->setObjectName(QStringLiteral("symbolChooser"));
        chooser->initialise();
        // A choice of symbol is an edit of the document like any other: the
        // chooser hands it to the undo manager itself, so it is not handed
        // on here too (pushed twice, the step was deleted twice).
        return chooser;
    }
    case GraphicBrowser: {
        auto* browser = new WGraphicBrowser(window);
        browser->setObjectName(QStringLiteral("graphicBrowser"));
        return browser;
    }
    case GridViewer: {
        auto* viewer = new WGridViewerWidget(window);
        viewer->setObjectName(QStringLiteral("gridViewer"));
        return viewer;
    }
    }
    // Reached only for a value outside the four cases above, so callers get null for an unknown
    // panel.
    return nullptr;
}

QDockWidget* WInterfacePanels::createTabbedDock(QMainWindow* window, Qt::Orientation orientation)
{
    auto* dock = new WTabbedDockWidget(window, orientation);
    // Each dock made here gets the same object name, so a search by name can't tell two of them
    // apart.
    dock->setObjectName(QStringLiteral("panelDock"));
    return dock;
}

void WInterfacePanels::addToTabbedDock(QDockWidget* dock, QWidget* panel)
{
    auto* tabbed = qobject_cast<WTabbedDockWidget*>(dock);
    auto* interfaceWidget = qobject_cast<WInterfaceWidget*>(panel);
    // Both casts must succeed: a tabbed dock takes only panels that are a WInterfaceWidget.
    if (tabbed && interfaceWidget)
        tabbed->addWidget(interfaceWidget);
}

void WInterfacePanels::removeFromTabbedDock(QDockWidget* dock, QWidget* panel)
{
    auto* tabbed = qobject_cast<WTabbedDockWidget*>(dock);
    auto* interfaceWidget = qobject_cast<WInterfaceWidget*>(panel);
    if (tabbed && interfaceWidget)
        tabbed->removeWidget(interfaceWidget);
}

void WInterfacePanels::mergeTabbedDocks(QDockWidget* from, QDockWidget* into)
{
    auto* source = qobject_cast<WTabbedDockWidget*>(from);
    auto* target = qobject_cast<WTabbedDockWidget*>(into);
    // The direction matters: the source is asked to merge itself with the target, not the other
    // way round.
    if (source && target)
        source->mergeWithOther(target);
}

void WInterfacePanels::bringToFront(QDockWidget* dock, QWidget* panel)
{
    auto* tabbed = qobject_cast<WTabbedDockWidget*>(dock);
    auto* interfaceWidget = qobject_cast<WInterfaceWidget*>(panel);
    if (tabbed && interfaceWidget)
        tabbed->bringToFront(interfaceWidget);
}

void WInterfacePanels::onUndockRequest(QDockWidget* dock, QObject* context, std::function<void(QWidget*)> undock)
{
    // The lambda owns the callback and passes the panel on as a plain QWidget. The connection ends
    // when the dock or the context object is destroyed, so the context should live no longer than
    // what the callback uses. Each call adds another connection; two calls for one dock run the
    // callback twice per request.
    if (auto* tabbed = qobject_cast<WTabbedDockWidget*>(dock))
        QObject::connect(tabbed, &WTabbedDockWidget::undockTab, context,
                         [undock = std::move(undock)](WInterfaceWidget* panel) { undock(panel); });
}

void WInterfacePanels::setBrowserStartFolder(QWidget* browser, const QString& folder)
{
    // An empty folder leaves the browser's start directory as it is.
    if (auto* graphicBrowser = qobject_cast<WGraphicBrowser*>(browser); graphicBrowser && !folder.isEmpty())
        graphicBrowser->refreshStartDirectory(folder);
}

QDialog* WInterfacePanels::createCommandBoxEditor(QWidget* parent)
{
    // Returned as a QDialog, which setCommandBoxTargets() casts back to this class.
    return new WEditCellActionsDialog(parent);
}

void WInterfacePanels::setCommandBoxTargets(QDialog* editor, const QList<WCommandBox*>& boxes)
{
    auto* dialog = qobject_cast<WEditCellActionsDialog*>(editor);
    if (!dialog)
        return;
    // Guarded pointers turn null when a box is deleted while the editor still holds it, where raw
    // pointers would dangle. An empty list is passed on too.
    QList<QPointer<WCommandBox>> targets;
    for (WCommandBox* box : boxes)
        targets.append(box);
    dialog->setTargets(targets);
}

WAbstractStackable* WInterfacePanels::gridViewerStackableAt(QWidget* viewer, const QPoint& globalPos) const
{
    auto* grids = qobject_cast<WGridViewerWidget*>(viewer);
    // The grid lookup gets viewer coordinates: with the viewer's top left corner at (100, 50) on
    // the screen, the global point (130, 70) becomes (30, 20).
    return grids ? grids->getStackableAtPoint(grids->mapFromGlobal(globalPos)) : nullptr;
}
