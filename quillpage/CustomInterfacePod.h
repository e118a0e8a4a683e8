#pragma once
#include "AbstractInterfacePod.h"

#include <QList>
#include <QPointer>
#include <QSize>

class QMainWindow;
class QToolBar;
class WExtendedSymbolChooser;
class WGraphicBrowser;
class WGridViewerWidget;
class WSpellerWidget;
class WTabbedDockWidget;

// Creates the side panels of the main window and installs the interface
// the launcher chose: the interface file of the application mode, or the
// built-in tool bars when no file applies.
class CustomInterfacePod : public AbstractInterfacePod
{
    Q_OBJECT
public:
    CustomInterfacePod();
    ~CustomInterfacePod() override;

    // The symbol chooser and the picture browser, docked on the right and
    // not yet displayed.
    void createWidgets();
    void setupInterface(QMainWindow* window, const QString& playerInterfaceFile,
                        const QString& designerInterfaceFile);
    // The tool bar icon size for the width of the whole desktop.
    static QSize calculateIconSize(int desktopWidth);
    QSize calculateIconSize() const;
    void setDefaultInterface();
    void createFallbackInterface();

    // Builds a tool bar from an interface file of the program's interface
    // folder: each named action is the action of that name in a registered
    // functional group. Null when the file cannot be read or names no
    // action that exists.
    QToolBar* loadInterfaceFile(const QString& file, QWidget* parent);

    QMainWindow* mainWindow() const { return m_mainWindow; }
    WExtendedSymbolChooser* symbolChooser() const;
    WGraphicBrowser* graphicBrowser() const;
    // The speller panel, a dock of its own on the right, shown by a spell
    // check.
    WSpellerWidget* spellerPanel() const;
    // The "Grids" panel: the grids and trays of the environment, offered
    // while designing by the "showGridViewer" action of the "widgets" group.
    WGridViewerWidget* gridViewer() const;
    void displayGridViewer(bool displayed);
    WTabbedDockWidget* panelDock() const;
    QList<QToolBar*> toolBars() const;

private:
    void removeToolBars();
    void showPanels();

    QMainWindow* m_mainWindow = nullptr;
    QPointer<WTabbedDockWidget> m_dock;
    QPointer<WExtendedSymbolChooser> m_chooser;
    QPointer<WGraphicBrowser> m_browser;
    QPointer<WGridViewerWidget> m_gridViewer;
    QPointer<WSpellerWidget> m_speller;
    QList<QPointer<QToolBar>> m_toolBars;
};
