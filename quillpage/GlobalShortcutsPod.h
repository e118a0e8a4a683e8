#pragma once
#include <QObject>

class QMainWindow;

// Shortcuts that work wherever the focus is in the program.
class GlobalShortcutsPod : public QObject
{
    Q_OBJECT
public:
    GlobalShortcutsPod();
    ~GlobalShortcutsPod() override;

    // Ctrl+Shift+D switches between writing and designing.
    void createGlobalShortcuts(QMainWindow* window);

public slots:
    void toggleEnvironmentMode();
};
