#include "WHelpModule.h"

#include "WCallStackGuard.h"
#include "WDirectoryProvider.h"
#include "WOneTimeHelpPackage.h"
#include "WLogger.h"
#include "WTracer.h"
#include "WXmlSettings.h"
#include "parlancore.h"

#if __has_include("WOneTimeHelpBox.h")
#include "WOneTimeHelpBox.h"
#define PARLANCE_HAVE_ONE_TIME_HELP_BOX 1
#endif

const char* const WHelpModule::SUPPRESSIONS_KEY = "/userhelp/suppressions";

WHelpModule::WHelpModule(QObject* parent)
    : QObject(parent)
{
    W_CALLSTACK("WHelpModule::WHelpModule");
    if (parlancore::pcl && parlancore::pcl->hasDirectoryProvider()) {
        m_helpFile = parlancore::pcl->directoryProvider()->path(WDir::ProgramLocale)
            + QStringLiteral("onetimehelp_") + parlancore::pcl->currentLocaleDialect()
            + QStringLiteral(".xml");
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
    if (isPackageSuppressed(package.packageName()))
        return;
    if (!package.isValid())
        return;
    runHelpBox(package);
}

bool WHelpModule::isPackageSuppressed(const QString& packageName)
{
    W_CALLSTACK("WHelpModule::isPackageSuppressed");
    if (!parlancore::pcl || !parlancore::pcl->hasSettings() || packageName.isEmpty())
        return false;
    WXmlSettings& settings = parlancore::pcl->settings();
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

void WHelpModule::runHelpBox(const WOneTimeHelpPackage& package)
{
    W_CALLSTACK("WHelpModule::runHelpBox");
#ifdef PARLANCE_HAVE_ONE_TIME_HELP_BOX
    WOneTimeHelpBox box(const_cast<WOneTimeHelpPackage*>(&package));
    box.exec();
#else
    // The application shell that provides the box is not part of this build.
    W_TRACER(WLogger::GUI)(1, "One-time help \"%s\" cannot be shown: the help box is not available.",
                           qPrintable(package.packageName()));
#endif
}
