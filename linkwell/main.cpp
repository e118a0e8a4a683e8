// The bridge program. Started by hand or by any program of the suite that
// finds no bridge: it refuses to start when a bridge runs already (exit 1),
// makes the application registry before anything else, and serves until
// the last other program has left (or for good with "--persistent").
#include "Linkwell.h"

#include "QtSharedMemory.h"
#include "WAbstractWordlistStore.h"
#include "WApplicationRegistry.h"
#include "WBridgeLayout.h"
#include "WDir.h"
#include "WDirectoryProvider.h"
#include "WDiskBasedWordlistStore.h"
#include "WInternalWordlistStore.h"
#include "WSoapServerLexicalWordlistMap.h"
#include "WSymboliserCredentials.h"
#include "WWordlistInfoList.h"
#include "WUserFolders.h"

#include <QFileInfo>
#include <QtGlobal>
#include <cstdlib>

int main(int argc, char** argv)
{
    WUserFolders::keepTemporaryFilesPrivate();
    // Without a display the bridge serves all the same, with no tray icon.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QtSharedMemory registry{QLatin1String(WBridgeLayout::RegistryKey)};
    if (registry.exists())
        return 1;
    if (!registry.create(WBridgeLayout::RegistrySize))
        return registry.exists() ? 1 : -1; // another bridge made it first
    if (!registry.lock(5000)) {
        registry.destroy(QtSharedMemory::Force);
        return -1;
    }
    if (!registry.attach()) {
        registry.unlock();
        registry.destroy(QtSharedMemory::Force);
        return -1;
    }
    if (!WApplicationRegistry::initShm(registry)) {
        registry.detach();
        registry.unlock();
        registry.destroy(QtSharedMemory::Force);
        return -1;
    }
    registry.detach();
    registry.unlock();

    int result = -1;
    {
        Linkwell app(argc, argv);
        app.startup();
        if (app.registry()) {
            // The folder the store itself reads, which settings or a
            // directories manifest may have moved from the usual one.
            QString lexical = app.directoryProvider()->path(WDir::LexicalWordlists);
            if (auto* internal = dynamic_cast<WInternalWordlistStore*>(&app.wordlistStore());
                internal && internal->diskStore())
                lexical = internal->diskStore()->directoryForContext(WWordlistInfo::Lexical);
            qInfo("Looking for Lexical wordlists in: %s%s", qPrintable(lexical),
                  QFileInfo(lexical).isDir() ? "" : " (no such folder: no lexical wordlists)");
            WSymboliserCredentials credentials;
            credentials.setInternalConnection(true);
            WWordlistInfoList wordlists;
            QString error;
            if (app.wordlistStore().enumerateWordlists(credentials, wordlists, error))
                WSoapServerLexicalWordlistMap::instance().populate(wordlists);
            else
                qWarning("%s", qPrintable(error));
            result = app.runApplication();
        }
    }
    // The registry goes with the program.
    registry.destroy(QtSharedMemory::Force);
    return result;
}
