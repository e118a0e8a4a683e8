/*
 * Picks the help file of the interface language once, at construction, and shows packages that are
 * valid and not suppressed. Showing by name loads the package and passes it to the overload that
 * does the checks, which hands it to the virtual runHelpBox() and so to the installed application
 * assembly. The package class writes the suppressions; this class reads and removes them.
 */
#include "WHelpModule.h"

#include "WCallStackGuard.h"
#include "WDirectoryProvider.h"
#include "WApplicationAssembly.h"
#include "WOneTimeHelpPackage.h"
#include "WXmlSettings.h"
#include "parlancore.h"

#include <QFileInfo>


const char* const WHelpModule::SUPPRESSIONS_KEY = "/userhelp/suppressions";

WHelpModule::WHelpModule(QObject* parent)
    : QObject(parent)
{
    W_CALLSTACK("WHelpModule::WHelpModule");
    // Without an application object or a directory provider the file name stays empty. Packages
    // loaded by name are then invalid, and nothing is shown for them.
    if (parlancore::pcl && parlancore::pcl->hasDirectoryProvider()) {
        const QString folder = parlancore::pcl->directoryProvider()->path(WDir::ProgramLocale);
        m_helpFile = folder + QStringLiteral("onetimehelp_") + parlancore::pcl->currentLocaleDialect()
            + QStringLiteral(".xml");
        // An interface language without help of its own gets the English
        // one, as it gets the English splash screen.
        if (!QFileInfo::exists(m_helpFile))
            m_helpFile = folder + QStringLiteral("onetimehelp_English_UK.xml");
    }
}

WHelpModule::~WHelpModule() = default;

void WHelpModule::showOneTimeHelp(const QString& packageName)
{
    W_CALLSTACK("WHelpModule::showOneTimeHelp");
    WOneTimeHelpPackage package(m_helpFile, packageName);
    showOneTimeHelp(package);
}

void WHelpModule::showOneTimeHelp(const WOneTimeHelpPackage& package)
{
    W_CALLSTACK("WHelpModule::showOneTimeHelp");
    // Asked by name before validity is looked at, so the package's current name decides, even if
    // setPackageName() changed it after loading.
    if (isPackageSuppressed(package.packageName()))
        return;
    if (!package.isValid())
        return;
    runHelpBox(package);
}

bool WHelpModule::isPackageSuppressed(const QString& packageName)
{
    W_CALLSTACK("WHelpModule::isPackageSuppressed");
    // With no settings to ask, a package counts as not suppressed and can still be shown.
    if (!parlancore::pcl || !parlancore::pcl->hasSettings() || packageName.isEmpty())
        return false;
    WXmlSettings& settings = parlancore::pcl->settings();
    // The package name is read relative to the settings object's current key, so the key must be
    // set first.
    settings.setKey(QString::fromLatin1(SUPPRESSIONS_KEY));
    return !settings.readValue(packageName).isEmpty();
}

void WHelpModule::resetHelpSuppressions()
{
    W_CALLSTACK("WHelpModule::resetHelpSuppressions");
    if (!parlancore::pcl || !parlancore::pcl->hasSettings())
        return;
    parlancore::pcl->settings().removeLocalKey(QString::fromLatin1(SUPPRESSIONS_KEY));
}

// Does nothing while no application assembly is installed. Being virtual, it lets a derived class
// show the box in another way.
void WHelpModule::runHelpBox(const WOneTimeHelpPackage& package)
{
    W_CALLSTACK("WHelpModule::runHelpBox");
    // The box belongs to the shell; the start-up layer shows it.
    if (WApplicationAssembly* assembly = WApplicationAssembly::installed())
        assembly->runHelpBox(package);
}

// The meta-object code of this class, compiled with it.
#include "moc_WHelpModule.cpp"
