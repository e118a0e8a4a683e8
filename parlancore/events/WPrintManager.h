#pragma once
#include <QObject>

// Prints documents page by page and applies the page setup.
class WPrintManager : public QObject
{
    Q_OBJECT
public:
    // The instance the GUI application object holds; null in programs
    // without one.
    static WPrintManager* mgr();

    ~WPrintManager() override;

private:
    friend class WStartupAssembly; // makes the one instance
    explicit WPrintManager(QObject* parent);
};
