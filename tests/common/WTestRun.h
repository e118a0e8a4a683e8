#pragma once
// What every test program's main() shares: a fresh home for the folders a
// program keeps per user, and running the registered test classes.
#include <QStringList>

#include <memory>

class QTemporaryDir;

namespace WTestRun {

// Puts every per-user place (home, the XDG folders, the settings store,
// the temporary folder) and, unless the test set one, the folders shared
// by all users into a fresh temporary folder named after prefix. The
// folder lasts as long as the returned object; nullptr when it could not
// be made.
std::unique_ptr<QTemporaryDir> isolateUserFolders(const QString& prefix);

// Runs the registered test classes with the program's arguments (a first
// argument not starting with "-" names the one class to run) and returns
// the exit code: 0 when all passed, 1 on a failure, 2 for an unknown class.
int runRegistered(QStringList arguments);

// How many times slower this build may run than the normal one
// (PARLANCE_TEST_TIME_SCALE, which CTest gives every test; 1 when unset):
// a bound on another program's run is multiplied by it, so a sanitized
// program on a loaded machine is not cut off where the normal build passes.
int timeScale();

} // namespace WTestRun
