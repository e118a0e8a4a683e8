#include "CVoiceprep.h"
#include "WRegistryStore.h"

namespace {

// The registry query allowed at most 4096 bytes of wide characters with
// the terminating zero; a longer value failed to read.
constexpr int MaxValueBytes = 4096;

// The class registrations were one merged view of the user's and the
// machine's "Software\Classes", the user's first.
bool readClassesDefault(const QString& key, QString* value)
{
    const QString classesKey = QStringLiteral("Software\\Classes\\") + key;
    return WRegistryStore::readString(WRegistryStore::CurrentUser, classesKey, QString(), value)
        || WRegistryStore::readString(WRegistryStore::LocalMachine, classesKey, QString(), value);
}

} // namespace

QString CVoiceprep::ServerKey()
{
    return QStringLiteral("CLSID\\{CAC6785B-655E-4AE1-A656-BDEFD18DC46C}\\InprocServer32");
}

QString CVoiceprep::InstallDirFromServerPath(const QString& serverPath)
{
    const QString lower = serverPath.toLower();
    const int at = lower.indexOf(QLatin1String("speech\\components\\common"));
    return at < 0 ? QString() : lower.left(at);
}

unsigned CVoiceprep::FindNuanceDirectory(const SetProperty& setProperty)
{
    QString serverPath;
    if (!readClassesDefault(ServerKey(), &serverPath))
        return 0;
    if ((serverPath.size() + 1) * 2 > MaxValueBytes)
        return 0;
    const QString folder = InstallDirFromServerPath(serverPath);
    if (folder.isEmpty())
        return 0;
    if (setProperty)
        setProperty(QStringLiteral("NUANCEINSTALLDIR"), folder);
    return 0;
}
