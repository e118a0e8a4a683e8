#include "WTestRun.h"

#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Tests never touch the real user's configuration or data.
    QStandardPaths::setTestModeEnabled(true);
    // Nor the machine's folders shared by all users (test mode leaves those
    // at the system's own, which a test run as root would fill): a test
    // that sets a shared root of its own still wins, and the programs a test
    // starts inherit this one.
    std::unique_ptr<QTemporaryDir> sharedRoot;
    if (qEnvironmentVariableIsEmpty("PARLANCE_SHARED_ROOT")) {
        sharedRoot = std::make_unique<QTemporaryDir>();
        if (sharedRoot->isValid())
            qputenv("PARLANCE_SHARED_ROOT", QFile::encodeName(sharedRoot->path()));
    }
    QApplication app(argc, argv);

    return WTestRun::runRegistered(app.arguments());
}
