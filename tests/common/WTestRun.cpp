/*
 * Keeps the table of test classes that PARLANCE_TEST fills during static initialisation, and runs
 * its entries through QTest::qExec() with a fresh object for each class. It also points the
 * per-user folders elsewhere through environment variables, which programs started later inherit.
 */
#include "WTestRun.h"
#include "WTestRegistry.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

std::map<std::string, WTestRegistry::Factory>& WTestRegistry::tests()
{
    // Built on the first call, so registrars in other source files can add to it whatever order
    // those files are initialised in.
    static std::map<std::string, Factory> registry;
    return registry;
}

std::unique_ptr<QTemporaryDir> WTestRun::isolateUserFolders(const QString& prefix)
{
    auto home = std::make_unique<QTemporaryDir>(QDir::tempPath() + QLatin1Char('/') + prefix
                                                + QStringLiteral("-XXXXXX"));
    if (!home->isValid())
        return nullptr;
    const QByteArray root = home->path().toLocal8Bit();
    qputenv("HOME", root);
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("XDG_CACHE_HOME", root + "/cache");
    qputenv("PARLANCE_USER_CONFIG_DIR", root + "/registry");
    // The folders shared by all users too, never the machine's own.
    if (qEnvironmentVariableIsEmpty("PARLANCE_SHARED_ROOT"))
        qputenv("PARLANCE_SHARED_ROOT", root + "/shared");
    // Closing a main window empties the user's temporary folder: keep it
    // apart from other test programs running at the same time.
    QDir().mkpath(home->path() + QStringLiteral("/tmp"));
    qputenv("TMPDIR", root + "/tmp");
    QStandardPaths::setTestModeEnabled(true);
    return home;
}

int WTestRun::runRegistered(QStringList arguments)
{
    QString only;
    // The name is taken out because QTest would read it as a test function to run.
    if (arguments.size() > 1 && !arguments.at(1).startsWith(QLatin1Char('-')))
        only = arguments.takeAt(1);
    int failures = 0;
    bool ran = false;
    for (auto& [name, factory] : WTestRegistry::tests()) {
        if (!only.isEmpty() && only != QString::fromStdString(name))
            continue;
        ran = true;
        std::unique_ptr<QObject> test(factory());
        failures += QTest::qExec(test.get(), arguments);
    }
    if (!ran) {
        std::fprintf(stderr, "no test class named %s\n", qPrintable(only));
        return 2;
    }
    // Not the count itself: where exit codes keep eight bits, 256 failures would read as 0.
    return failures == 0 ? 0 : 1;
}

int WTestRun::timeScale()
{
    // An unset or non-numeric variable reads as 0, which becomes 1.
    return qMax(1, qEnvironmentVariableIntValue("PARLANCE_TEST_TIME_SCALE"));
}
