#pragma once

#include "parlancore.h"

#include <QPointer>

class QSplashScreen;
class WCommandLineProcessor;

// The wordlist program's application object: the library started as a GUI
// program that symbolises through the bridge (or alone, over the same
// folders, while no bridge answers) with the picture cache, a splash picture
// stamped with the release, and the program's own start-up run by its
// manager.
class HoardlineApp : public parlancore
{
    Q_OBJECT
public:
    static HoardlineApp& initialise(int& argc, char** argv, const QString& moduleName, int symboliserType,
                                    int services, int flags);
    static HoardlineApp* app();
    static void destroy();

    WCommandLineProcessor* commandLine() const { return m_commandLine; }
    bool hasCommand(const QString& command) const;
    QSplashScreen* splash() const;

public slots:
    void showMessage(const QString& text);

private:
    HoardlineApp(int& argc, char** argv, const QString& moduleName, int symboliserType, int services, int flags);
    ~HoardlineApp() override;
    void createSplash();

    WCommandLineProcessor* m_commandLine = nullptr;
    QPointer<QSplashScreen> m_splash;
};
