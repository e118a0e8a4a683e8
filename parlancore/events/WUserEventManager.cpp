#include "WUserEventManager.h"
#include "WUserEventManagerInternals.h"

#include "PellixGuiApp.h"
#include "WCallStackGuard.h"
#include "WCursorManager.h"
#include "WCursorPosition.h"
#include "WAbstractEnvironmentFiles.h"
#include "WDesktop.h"
#include "WDesktopWidget.h"
#include "WDirectoryProvider.h"
#include "WDocumentRange.h"
#include "WDocumentSynchroniser.h"
#include "WDrawableEnvironments.h"
#include "WDrawableServices.h"
#include "WGrid.h"
#include "WGridCell.h"
#include "WHelpModule.h"
#include "WHighlightManager.h"
#include "WInterfaceManager.h"
#include "WMainWindowManager.h"
#include "WParagraph.h"
#include "WPicword.h"
#include "WPrintManager.h"
#include "WResourceCache.h"
#include "WSelectionManager.h"
#include "WServiceRegistry.h"
#include "WSettingsAndDefaults.h"
#include "WSpeechManager.h"
#include "WSpeller.h"
#include "WSubdocument.h"
#include "WSwitchDetails.h"
#include "WText.h"
#include "WVoice.h"

#include <algorithm>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>

using namespace eventactions;

WUserEventManager* WUserEventManager::mgr()
{
    return WServiceRegistry::get<WUserEventManager>();
}

WUserEventManager::WUserEventManager(QObject* parent)
    : QObject(parent), m_settings(std::make_unique<WSettingsAndDefaults>())
{
    W_CALLSTACK("WUserEventManager::WUserEventManager");
    if (parlancore::pcl && parlancore::pcl->hasDirectoryProvider())
        m_recoveryFileBase = parlancore::pcl->directoryProvider()->path(WDir::UserApplicationData)
                             + QCoreApplication::applicationName() + QStringLiteral(".recovery");

    m_helpModule = new WHelpModule(this);

    // Arrow keys nudge selected drawables by half a percent of the screen's
    // height, so the step looks the same on every screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        m_nudgeAmount = int(screen->virtualGeometry().height() * 0.005);

    connect(m_settings.get(), &WSettingsAndDefaults::kbCacheSizeChanged, this,
            &WUserEventManager::imageCacheSizeChanged);
    connect(m_settings.get(), &WSettingsAndDefaults::languageChanged, this,
            &WUserEventManager::handleLanguageChange);
    connect(m_settings.get(), &WSettingsAndDefaults::autoSaveChanged, this,
            &WUserEventManager::autoSaveSettingsChanged);
    // Every word is checked again when the marks are switched on or off:
    // a word finished while they were off was recorded as correct.
    connect(m_settings.get(), &WSettingsAndDefaults::showSpellErrorsChanged, this,
            [this] { refreshSpellErrors(true); });
    // A print that had to lay out its pages first, and the return to
    // continuous view after it, wait for the layout to finish.
    connect(this, &WUserEventManager::printLater, this, &WUserEventManager::print, Qt::QueuedConnection);
    connect(this, &WUserEventManager::continuousLater, this, &WUserEventManager::backToContinuous,
            Qt::QueuedConnection);
}

WUserEventManager::~WUserEventManager()
{
    // A background save still writing its file is waited for: the file
    // must not be left half written.
    if (m_autoSaveThread)
        m_autoSaveThread->wait();
}

void WUserEventManager::setInteractMode(WUserEventManager::InteractMode mode)
{
    if (mode == m_interactMode)
        return;
    m_interactMode = mode;
    emit interactModeChanged(mode);
}

bool WUserEventManager::hasAllUserAccess() const
{
    if (!parlancore::pcl || !parlancore::pcl->hasDirectoryProvider())
        return false;
    return parlancore::pcl->directoryProvider()->hasAllUserAccess() && m_settings->hasAllUserAccess();
}

void WUserEventManager::toggleAllowAccess()
{
    const bool access = !m_settings->hasAllUserAccess();
    m_settings->setAllUserAccessDefault(access, true);
    emit allowAccessChanged(access);
}

int WUserEventManager::speechOnOff() const
{
    return m_settings->speechEnabled() ? 1 : 0;
}

void WUserEventManager::setSpeechOnOff(int type)
{
    m_settings->setSpeechEnabled(type == 1);
    emit speechOnOffChanged();
}

WCml::Language WUserEventManager::currentSpeechLanguage() const
{
    if (!parlancore::pcl || !parlancore::pcl->hasSpeechManager())
        return WCml::UNKNOWN;
    const WVoice* voice = parlancore::pcl->speechManager().currentVoice();
    return voice ? voice->language() : WCml::UNKNOWN;
}

bool WUserEventManager::sampledSpeechAvailable(WCml::Language language) const
{
    if (!parlancore::pcl || !parlancore::pcl->hasDirectoryProvider())
        return false;
    const QString folder = parlancore::pcl->directoryProvider()->path(WDir::SampledSpeechResources);
    if (folder.isEmpty())
        return false;
    if (language == WCml::ALL)
        return true;
    return QFileInfo(folder + WCml::languageString(language)).isDir();
}

void WUserEventManager::notifyGlobalObservers()
{
    emit speechAfterLetterChanged();
    emit speechAfterWordChanged();
    emit speechAfterSentenceChanged();
    emit symbolisationModeChanged(m_settings->symbolisationChoice());
}

void WUserEventManager::emitDialogQuitted()
{
    // Typing returns to the document once environments hold one; until a
    // document is open there is nothing to give the focus to.
    emit dialogQuitted();
}

void WUserEventManager::zoom()
{
    // The zoom level lives in the defaults; it is applied to the document of
    // the current environment, and without one nothing changes. The level
    // is announced either way, so that the zoom actions' marks and the
    // zoom in/out offers follow it.
    const int level = m_settings->zoomLevel();
    emit zoomChanged(level);
    WMainWindowManager* windows = WMainWindowManager::mgr();
    WEnvironment* environment = windows ? windows->currentEnvironment() : nullptr;
    WAbstractEnvironmentFiles* files = WAbstractEnvironmentFiles::current();
    if (WDesktopWidget* document = environment && files ? files->documentWidget(environment) : nullptr)
        document->zoomTo(level);
}

void WUserEventManager::zoom(WDesktopWidget* widget)
{
    if (widget && widget->desktop())
        widget->zoomTo(widget->desktop()->zoomMode());
}

void WUserEventManager::imageCacheSizeChanged(int sizeInK)
{
    if (parlancore::pcl && parlancore::pcl->resourceCache())
        parlancore::pcl->resourceCache()->setCacheSizeInK(sizeInK);
}

void WUserEventManager::handleLanguageChange(int language)
{
    if (!parlancore::pcl || !parlancore::pcl->hasSpeechManager())
        return;
    const WVoice* voice = parlancore::pcl->speechManager().getRecommendedVoice(
        WCml::languageString(WCml::isLanguage(language) ? WCml::Language(language) : WCml::UNKNOWN));
    if (voice && !voice->name().isEmpty() && voice->name() != m_settings->speechVoice())
        m_settings->setSpeechVoice(voice->name());
}

void WUserEventManager::handleApplicationModeChange()
{
    W_CALLSTACK("WUserEventManager::handleApplicationModeChange");
    if (!PellixGuiApp::exists())
        return;
    PellixGuiApp& app = PellixGuiApp::app();
    if (WHighlightManager* highlight = app.highlightMgr())
        highlight->clearHighlight();
    if (app.useMode()) {
        if (arrowMode())
            setInteractMode(TextMode);
        if (WMainWindowManager* windows = WMainWindowManager::mgr())
            windows->promptSaveEnvironments();
        // The text cursor is placed again in the writing document, where
        // the cells' actions write (the designer may have left it in a cell).
        WDrawableEnvironments* environments = WDrawableEnvironments::current();
        if (QObject* environment = environments ? environments->currentEnvironmentWidget() : nullptr) {
            QMetaObject::invokeMethod(environment, "storeCursor");
            QMetaObject::invokeMethod(environment, "restoreCursor");
        }
    }
    if (WSelectionManager* selection = app.selectionMgr())
        selection->deselect(nullptr);
    if (WInterfaceManager* interface = app.interfaceMgr())
        interface->handleApplicationModeChange();
}

// The meta-object code of this class, compiled with it.
#include "moc_WUserEventManager.cpp"
