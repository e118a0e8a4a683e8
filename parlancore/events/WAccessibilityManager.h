#pragma once
#include <QObject>

// Switch access: scans the cells of environments with its timer and selects
// on the user's switch. It has nothing to scan while no environment is open.
class WAccessibilityManager : public QObject
{
    Q_OBJECT
public:
    // The instance the GUI application object holds; null in programs
    // without one.
    static WAccessibilityManager* mgr();

    ~WAccessibilityManager() override;

private:
    friend class PellixGuiApp;
    explicit WAccessibilityManager(QObject* parent);
};
