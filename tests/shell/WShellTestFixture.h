#pragma once
// Shared by the connector tests: a main window of the library's kind, and
// managers that stand in for the program's while a test runs.
#include "WMainWindow.h"
#include "WMainWindowManager.h"
#include "WUserEventManager.h"

#include <QStringList>

class WTestMainWindow : public WMainWindow
{
    Q_OBJECT
public:
    using WMainWindow::WMainWindow;
    int aboutBoxes = 0;
public slots:
    void showAboutBox() override { ++aboutBoxes; }
};

// The user event manager with the document commands the connectors bind
// to; each records its name when it runs.
class WRecordingUserEvents : public WUserEventManager
{
    Q_OBJECT
public:
    WRecordingUserEvents() : WUserEventManager(nullptr) {}
    QStringList calls;
public slots:
    void saveDocument() { calls << QStringLiteral("saveDocument"); }
    void saveDocumentAs() { calls << QStringLiteral("saveDocumentAs"); }
    void newDocument() { calls << QStringLiteral("newDocument"); }
    void loadDocument() { calls << QStringLiteral("loadDocument"); }
    void closeCurrentWindow() { calls << QStringLiteral("closeCurrentWindow"); }
    void printViaDialog() { calls << QStringLiteral("printViaDialog"); }
    void pageSetup() { calls << QStringLiteral("pageSetup"); }
    void returnToLauncher() { calls << QStringLiteral("returnToLauncher"); }
    void restoreDesignInterface() { calls << QStringLiteral("restoreDesignInterface"); }
    void restoreWriteInterface() { calls << QStringLiteral("restoreWriteInterface"); }
};
