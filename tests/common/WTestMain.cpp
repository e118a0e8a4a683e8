#include "WTestRegistry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <memory>

std::map<std::string, WTestRegistry::Factory>& WTestRegistry::tests()
{
    static std::map<std::string, Factory> registry;
    return registry;
}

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

    QStringList args = app.arguments();
    QString only;
    if (args.size() > 1 && !args.at(1).startsWith('-')) {
        only = args.takeAt(1);
    }
    int failures = 0;
    bool ran = false;
    for (auto& [name, factory] : WTestRegistry::tests()) {
        if (!only.isEmpty() && only != QString::fromStdString(name))
            continue;
        ran = true;
        std::unique_ptr<QObject> test(factory());
        failures += QTest::qExec(test.get(), args);
    }
    if (!ran) {
        std::fprintf(stderr, "no test class named %s\n", qPrintable(only));
        return 2;
    }
    return failures == 0 ? 0 : 1;
}
