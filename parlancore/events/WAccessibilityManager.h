#pragma once
#include <QObject>
#include <QString>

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

    // Milliseconds per scan step until the user chooses another rate.
    static constexpr int DEFAULT_TIMER = 1000;
    static Qt::Key defaultScanKey() { return Qt::Key_Down; }
    static Qt::Key defaultSelectKey() { return Qt::Key_Up; }

private:
    friend class WStartupAssembly; // makes the one instance
    explicit WAccessibilityManager(QObject* parent);

    // Where the switch settings are kept.
    static const QString SETTINGS_KEY;
    static const QString SETTINGS_SUB_KEY;
};
