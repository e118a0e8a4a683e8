#include "WUserEventManager.h"
#include "WUserEventManagerInternals.h"
#include "WDrawableEnvironments.h"
#include "WServiceRegistry.h"
#include "WSwitchDetails.h"

#include "PellixGuiApp.h"
#include "WCallStackGuard.h"
#include "WDirectoryProvider.h"
#include "WHelpModule.h"
#include "WHighlightManager.h"
#include "WInterfaceManager.h"
#include "WToolBarManager.h"
#include "WResourceCache.h"
#include "WSelectionManager.h"
#include "WSettingsAndDefaults.h"
#include "WSpeechManager.h"
#include "WVoice.h"

#include "WAbstractEnvironmentFiles.h"
#include "WMainWindowManager.h"
#include "WXmlSettings.h"
#include "WExceptionRecord.h"
#include "WFatalSignalHandler.h"

#include <QApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <algorithm>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>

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
    emit zoomChanged(m_settings->zoomLevel());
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

// -- switch access

void WUserEventManager::setSwitchAccess(bool enable)
{
    WAccessibilityManager* access = WAccessibilityManager::mgr();
    if (!access)
        return;
    if (enable) {
        QObject* environment = currentEnvironmentObject();
        const bool usable = environment && environment->property("hasHomeStackable").toBool();
        if (!usable) {
            WMainWindowManager* windows = WMainWindowManager::mgr();
            QWidget* area = windows ? windows->mdiArea() : nullptr;
            if (area) {
                auto* label = new QLabel(tr("You must load an environment before enabling switch access."), area);
                label->setObjectName(QStringLiteral("switchAccessRefused"));
                QFont font = label->font();
                font.setPointSize(18);
                label->setFont(font);
                label->resize(label->sizeHint());
                label->move(area->width() - label->width() - 50, area->height() - label->height() - 50);
                label->show();
                QTimer::singleShot(3000, label, &QObject::deleteLater);
            }
            // Whatever showed switch access as on shows it off again.
            access->announceMode();
            return;
        }
    }
    access->setAccessibilityMode(enable ? WAccessibilityManager::SwitchUser : WAccessibilityManager::MouseUser);
}

WSwitchDetails WUserEventManager::currentSwitchDetails() const
{
    WSwitchDetails details;
    WAccessibilityManager* access = WAccessibilityManager::mgr();
    if (!access)
        return details;
    details.selectKey = access->selectKey();
    details.scanKey = access->scanKey();
    details.scanRate = access->timerInterval() * 0.001;
    details.auditoryScanOn = access->auditoryScan();
    details.singleSwitch = access->singleSwitch();
    details.scanMode = int(access->scanMode());
    details.scanIndicatorColor = access->scanIndicatorColor();
    details.audioScanBusyColor = access->audioScanBusyColor();
    return details;
}

// Switch access dialogs
#include "WAbstractEnvironmentDialogs.h"
#include "WAccessibilityManager.h"
#include "WDrawableStack.h"
#include "WFrame.h"
#include "WGrid.h"
#include "WGridCell.h"
#include "WSelectionManager.h"

#include <QAction>

void WUserEventManager::configureSwitchOptions()
{
    WAbstractEnvironmentDialogs* dialogs = WAbstractEnvironmentDialogs::current();
    if (!dialogs)
        return;
    // A switch press must not reach the grids while the user sets the keys.
    WAccessibilityManager* access = WAccessibilityManager::mgr();
    const bool wasScanning = access && access->switchUserMode();
    if (wasScanning)
        access->setAccessibilityMode(WAccessibilityManager::MouseUser);
    dialogs->editSwitchOptions(dialogParent());
    if (wasScanning && WAccessibilityManager::mgr() == access)
        access->setAccessibilityMode(WAccessibilityManager::SwitchUser);
}

QList<WDrawable*> WUserEventManager::switchDialogCells() const
{
    WSelectionManager* selection = WSelectionManager::mgr();
    QList<WDrawable*> cells;
    auto add = [&cells](WDrawable* d) {
        if (qobject_cast<WGridCell*>(d) && !cells.contains(d))
            cells.append(d);
    };
    // The selected cells of a grid, or of a tray (its selected children).
    auto addSelectedOf = [&](WDrawable* holder) {
        if (auto* grid = qobject_cast<WGrid*>(holder)) {
            for (WDrawable* c : grid->selectedCells())
                add(c);
        } else if (auto* frame = qobject_cast<WFrame*>(holder)) {
            for (const QPointer<WDrawable>& c : frame->childContainers())
                if (c && selection && selection->isSelected(c))
                    add(c);
        }
    };
    auto* action = qobject_cast<QAction*>(sender());
    QObject* menu = action ? action->parent() : nullptr;
    auto* target = menu ? qobject_cast<WDrawable*>(menu->property("targetDrawable").value<QObject*>()) : nullptr;
    if (target) {
        if (auto* stack = qobject_cast<WDrawableStack*>(target))
            target = stack->currentDrawable();
        if (qobject_cast<WGridCell*>(target)) {
            // A cell's menu: the cells selected beside it, and the cell
            // itself even when the right click did not select it.
            addSelectedOf(target->parentDrawable());
            add(target);
        } else {
            addSelectedOf(target);
        }
        return cells;
    }
    for (WDrawable* d : selectedDrawables()) {
        if (auto* stack = qobject_cast<WDrawableStack*>(d))
            addSelectedOf(stack->currentDrawable());
        else
            add(d);
    }
    return cells;
}

void WUserEventManager::showSwitchOnSelectionActionDlg()
{
    WAbstractEnvironmentDialogs* dialogs = WAbstractEnvironmentDialogs::current();
    QList<WGridCell*> cells;
    for (WDrawable* d : switchDialogCells())
        cells.append(qobject_cast<WGridCell*>(d));
    if (dialogs && !cells.isEmpty())
        dialogs->editSwitchOnSelection(cells, dialogParent());
}

void WUserEventManager::showSwitchSoundActionDlg()
{
    WAbstractEnvironmentDialogs* dialogs = WAbstractEnvironmentDialogs::current();
    QList<WGridCell*> cells;
    for (WDrawable* d : switchDialogCells())
        cells.append(qobject_cast<WGridCell*>(d));
    if (dialogs && !cells.isEmpty())
        dialogs->editSwitchSound(cells, dialogParent());
}

// ---- shellui: speaking and voices ----

namespace {
WSpeechManager* speechManagerForActions()
{
    if (WSpeechManager* provided = WServiceRegistry::get<WSpeechManager>())
        return provided;
    return parlancore::pcl && parlancore::pcl->hasSpeechManager() ? &parlancore::pcl->speechManager() : nullptr;
}

// Where a picword starts in its paragraph, in characters.
int picwordStart(const WParagraph* paragraph, int picwordIndex)
{
    int start = 0;
    const auto picwords = paragraph->listPicwords();
    for (int i = 0; i < picwordIndex && i < picwords.size(); ++i)
        start += WCursorPosition::picwordLength(picwords.at(i));
    return start;
}
} // namespace

void WUserEventManager::speakCurrentSentence()
{
    WCursorManager* cursor = WCursorManager::mgr();
    WSubdocument* region = cursor ? cursor->cursorSubdocument() : nullptr;
    if (!region || !cursor->cursorPosition().isValid())
        return;
    // Asked to speak, the program answers: when nothing can be heard (no
    // speech at all, or speech switched off) the user learns why, instead
    // of nothing being said and no word lighting up.
    QString why;
    if (!speechManagerForActions())
        why = tr("Speech is not available: no speech engine could be started.");
    else if (!WTextSpeechSwitches::isSpeechOn())
        why = tr("Speech is switched off. Switch it on with \"Speech on\" to hear the text.");
    if (!why.isEmpty()) {
        QMessageBox::information(dialogParent(), QCoreApplication::applicationName(), why, QMessageBox::Ok);
        return;
    }
    if (!region->isHighlight()) {
        region->speakSentence(false);
        return;
    }
    WSpeechManager* speech = speechManagerForActions();
    if (speech && speech->isSpeaking())
        return;
    const WDocumentRange range = region->synchroniser()->documentRange().normalised();
    WPicword* first = range.start().picword();
    WPicword* last = range.end().picword();
    WParagraph* lastParagraph = range.end().paragraph();
    if (!first || !last || !lastParagraph)
        return;
    const int lastIndex = int(lastParagraph->listPicwords().indexOf(last));
    if (lastIndex < 0)
        return;
    // The words spoken whole: from the start of the first to the start of
    // the word after the last (or the paragraph's end).
    const int from = range.start().cursorParaIndex() - range.start().indexIntoPicword();
    const int to = lastIndex + 1 < lastParagraph->listPicwords().size()
                       ? picwordStart(lastParagraph, lastIndex + 1)
                       : picwordStart(lastParagraph, lastIndex) + WCursorPosition::picwordLength(last);
    const WDocumentRange words(WCursorPosition(region, range.start().paraIndex(), from),
                               WCursorPosition(region, range.end().paraIndex(), to));
    region->setHighlightedRange(words);
    region->speakRange(words, true);
}

void WUserEventManager::repeatSpeech()
{
    WCursorManager* cursor = WCursorManager::mgr();
    WSubdocument* region = cursor ? cursor->cursorSubdocument() : nullptr;
    if (!region || !cursor->cursorPosition().isValid())
        return;
    WSpeechManager* speech = speechManagerForActions();
    if (speech && speech->isSpeaking())
        return;
    region->repeatSpeech();
}

void WUserEventManager::selectVoice()
{
    const QString old = m_settings->speechVoice();
    QVariantMap values{{QStringLiteral("voice"), old}};
    if (runDialog(QStringLiteral("voiceChooser"), values)) {
        const QString chosen = values.value(QStringLiteral("voice")).toString();
        if (!chosen.isEmpty()) {
            m_settings->setSpeechVoice(chosen);
            if (chosen != old)
                if (WSpeechManager* speech = speechManagerForActions())
                    speech->selectVoice(chosen);
        }
    }
    emitDialogQuitted();
}

void WUserEventManager::voiceSpeed()
{
    const QString voice = m_settings->speechVoice();
    QVariantMap values{{QStringLiteral("voice"), voice}};
    runDialog(QStringLiteral("voiceSpeed"), values);
    // The speed dialog may have tried other voices: the configured one is
    // made current again.
    if (WSpeechManager* speech = speechManagerForActions()) {
        const WVoice* current = speech->currentVoice();
        if (!voice.isEmpty() && (!current || current->name() != voice))
            speech->selectVoice(voice);
    }
    emitDialogQuitted();
}
