#include "WInterfacePanels.h"

#include "WCommandBox.h"
#include "WDrawableServices.h"
#include "WEditCellActionsDialog.h"
#include "WExtendedSymbolChooser.h"
#include "WGraphicBrowser.h"
#include "WGridViewerWidget.h"
#include "WSpellerWidget.h"
#include "WTabbedDockWidget.h"

#include <QMainWindow>
#include <QPointer>

QWidget* WInterfacePanels::createPanel(Panel panel, QMainWindow* window)
{
    switch (panel) {
    case Speller: {
        auto* speller = new WSpellerWidget(window);
        speller->setObjectName(QStringLiteral("spellerPanel"));
        return speller;
    }
    case SymbolChooser: {
        auto* chooser = new WExtendedSymbolChooser(window);
        chooser->setObjectName(QStringLiteral("symbolChooser"));
        chooser->initialise();
        // A choice of symbol is an edit of the document like any other.
        QObject::connect(chooser, &WSymbolChooser::doAction, chooser,
                         [](QUndoCommand* command) { WDrawableServices::current().action(command); });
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
    return nullptr;
}

QDockWidget* WInterfacePanels::createTabbedDock(QMainWindow* window, Qt::Orientation orientation)
{
    auto* dock = new WTabbedDockWidget(window, orientation);
    dock->setObjectName(QStringLiteral("panelDock"));
    return dock;
}

void WInterfacePanels::addToTabbedDock(QDockWidget* dock, QWidget* panel)
{
    auto* tabbed = qobject_cast<WTabbedDockWidget*>(dock);
    auto* interfaceWidget = qobject_cast<WInterfaceWidget*>(panel);
    if (tabbed && interfaceWidget)
        tabbed->addWidget(interfaceWidget);
}

void WInterfacePanels::setBrowserStartFolder(QWidget* browser, const QString& folder)
{
    if (auto* graphicBrowser = qobject_cast<WGraphicBrowser*>(browser); graphicBrowser && !folder.isEmpty())
        graphicBrowser->refreshStartDirectory(folder);
}

QDialog* WInterfacePanels::createCommandBoxEditor(QWidget* parent)
{
    return new WEditCellActionsDialog(parent);
}

void WInterfacePanels::setCommandBoxTargets(QDialog* editor, const QList<WCommandBox*>& boxes)
{
    auto* dialog = qobject_cast<WEditCellActionsDialog*>(editor);
    if (!dialog)
        return;
    QList<QPointer<WCommandBox>> targets;
    for (WCommandBox* box : boxes)
        targets.append(box);
    dialog->setTargets(targets);
}

WAbstractStackable* WInterfacePanels::gridViewerStackableAt(QWidget* viewer, const QPoint& globalPos) const
{
    auto* grids = qobject_cast<WGridViewerWidget*>(viewer);
    return grids ? grids->getStackableAtPoint(grids->mapFromGlobal(globalPos)) : nullptr;
}
