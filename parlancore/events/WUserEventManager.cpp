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

// -- pages

void WUserEventManager::firstPage()
{
    WDesktop* desktop = currentDesktopForEvents();
    if (!desktop || desktop->viewMode() == WDesktop::ContinuousLayout)
        return;
    if (desktop->viewMode() == WDesktop::PrintLayout)
        desktop->setFirstPage(0);
    placeCursorAt(desktopSubdocument(desktop), false);
}

void WUserEventManager::lastPage()
{
    WDesktop* desktop = currentDesktopForEvents();
    if (!desktop || desktop->viewMode() == WDesktop::ContinuousLayout)
        return;
    if (desktop->viewMode() == WDesktop::PrintLayout)
        desktop->setFirstPage(qMax(0, desktop->pageCount() - 1));
    placeCursorAt(desktopSubdocument(desktop), true);
}

void WUserEventManager::nextPage()
{
    WDesktop* desktop = currentDesktopForEvents();
    if (!desktop)
        return;
    if (desktop->viewMode() == WDesktop::PrintLayout) {
        if (desktop->firstPage() < desktop->pageCount() - 1)
            desktop->setFirstPage(desktop->firstPage() + 1);
        return;
    }
    if (desktop->viewMode() == WDesktop::PageBreakLayout)
        invokeOptional(cursorSubdocumentForEvents(), "pageDown");
}

void WUserEventManager::previousPage()
{
    WDesktop* desktop = currentDesktopForEvents();
    if (!desktop)
        return;
    if (desktop->viewMode() == WDesktop::PrintLayout) {
        if (desktop->firstPage() > 0)
            desktop->setFirstPage(desktop->firstPage() - 1);
        return;
    }
    if (desktop->viewMode() == WDesktop::PageBreakLayout)
        invokeOptional(cursorSubdocumentForEvents(), "pageUp");
}

void WUserEventManager::gotoPage()
{
    WDesktop* desktop = currentDesktopForEvents();
    if (!desktop || desktop->viewMode() == WDesktop::ContinuousLayout)
        return;
    QVariantMap values;
    values.insert(QStringLiteral("pages"), qMax(1, desktop->pageCount()));
    if (!runDialog(QStringLiteral("pageNavigation"), values))
        return;
    const int page = values.value(QStringLiteral("page")).toInt();
    if (page < 1 || page > qMax(1, desktop->pageCount()))
        return;
    if (desktop->viewMode() == WDesktop::PrintLayout)
        desktop->setFirstPage(page - 1);
}

// -- keys

void WUserEventManager::processF9()
{
    // The chooser is a panel above this layer: asked by name for the
    // alternative after the selected one, which it then applies.
    WInterfaceManager* interface = WInterfaceManager::mgr();
    QObject* chooser = interface ? interface->symbolChooser() : nullptr;
    if (!chooser)
        return;
    // The chooser's list may still be that of the word the cursor left (its
    // refresh waits for the event loop): its own step brings the list up to
    // date first, so the alternative goes to the word at the cursor.
    if (chooser->metaObject()->indexOfMethod("stepToNextAlternative()") >= 0) {
        QMetaObject::invokeMethod(chooser, "stepToNextAlternative", Qt::DirectConnection);
        return;
    }
    if (chooser->metaObject()->indexOfMethod("selectNextSymbol()") < 0
        || chooser->metaObject()->indexOfMethod("setSymbolAlternative(int)") < 0)
        return;
    int next = -1;
    if (QMetaObject::invokeMethod(chooser, "selectNextSymbol", Qt::DirectConnection, Q_RETURN_ARG(int, next)) && next >= 0)
        QMetaObject::invokeMethod(chooser, "setSymbolAlternative", Qt::DirectConnection, Q_ARG(int, next));
}

void WUserEventManager::processF11()
{
    invokeOptional(currentEnvironmentObject(), "beginRetext");
}

// -- interfaces and dialogs

void WUserEventManager::informRestoreFailed(const QString& text) const
{
    QMessageBox box(QMessageBox::Information, tr("Restoring expert interface"), text, QMessageBox::NoButton,
                    dialogParent());
    box.addButton(tr("Ok"), QMessageBox::AcceptRole);
    box.exec();
}

void WUserEventManager::restoreDesignInterface()
{
    WInterfaceManager* interface = WInterfaceManager::mgr();
    if (!interface)
        return;
    interface->deleteUserInterface(WInterfaceManager::UserEnvironmentInterface);
    if (interface->setInterface(1, interface->defaultExpertEnvInterfaceFilepath())) {
        interface->matchInterfaceToApplicationMode();
        return;
    }
    informRestoreFailed(tr("Default design interface (env.wi) is missing."));
}

void WUserEventManager::restoreWriteInterface()
{
    WInterfaceManager* interface = WInterfaceManager::mgr();
    if (!interface)
        return;
    interface->deleteUserInterface(WInterfaceManager::UserDocumentInterface);
    if (interface->setInterface(0, interface->defaultExpertDocInterfaceFilepath())) {
        interface->matchInterfaceToApplicationMode();
        return;
    }
    informRestoreFailed(tr("Default user interface (doc.wi) is missing."));
}

bool WUserEventManager::runDialog(const QString& name, QVariantMap& values)
{
    return WActionDialogs::run(name, dialogParent(), values);
}

void WUserEventManager::showConfigurator()
{
    if (WToolBarManager* toolBars = WToolBarManager::mgr())
        toolBars->showConfigurator(dialogParent());
}

void WUserEventManager::showWordlistsDialog()
{
    QVariantMap values;
    runDialog(QStringLiteral("wordlists"), values);
}

void WUserEventManager::showSaveWordlistChangesDialog()
{
    QVariantMap values;
    runDialog(QStringLiteral("saveWordlistChanges"), values);
}

void WUserEventManager::showThumbnailSizeDialog()
{
    QVariantMap values;
    WActionDialogs::run(QStringLiteral("thumbnailSize"), nullptr, values);
}

void WUserEventManager::leadingDialog()
{
    if (!cursorValid())
        return;
    QVariantMap values;
    runDialog(QStringLiteral("leading"), values);
}

void WUserEventManager::numberOfTabsDialog()
{
    if (!cursorValid())
        return;
    QVariantMap values;
    runDialog(QStringLiteral("numberOfTabs"), values);
}

void WUserEventManager::showBasicParagraphSettingsDialog()
{
    if (!cursorValid())
        return;
    QVariantMap values;
    runDialog(QStringLiteral("paragraph"), values);
}

void WUserEventManager::pageSetup()
{
    WDesktop* desktop = currentDesktopForEvents();
    if (!desktop)
        return;
    // The dialog shows the paper upright, with the orientation beside it.
    QSize upright = desktop->paperSize();
    const bool landscape = upright.height() < upright.width();
    if (landscape)
        upright.transpose();
    const QRect margins = desktop->margins();
    QVariantMap values{
        {QStringLiteral("paperShape"), int(WSettingsAndDefaults::paperShapeFromSize(upright))},
        {QStringLiteral("orientation"), landscape ? 1 : 2},
        {QStringLiteral("top"), margins.top()},
        {QStringLiteral("bottom"), margins.bottom()},
        {QStringLiteral("left"), margins.left()},
        {QStringLiteral("right"), margins.right()},
        {QStringLiteral("colour"), desktop->paperColor()},
    };
    if (runDialog(QStringLiteral("pageSetup"), values)) {
        desktop->setTopMargin(values.value(QStringLiteral("top")).toInt());
        desktop->setLeftMargin(values.value(QStringLiteral("left")).toInt());
        desktop->setRightMargin(values.value(QStringLiteral("right")).toInt());
        desktop->setBottomMargin(values.value(QStringLiteral("bottom")).toInt());
        QSize paper = WSettingsAndDefaults::paperSizeFromShape(
            WSettingsAndDefaults::PaperShape(values.value(QStringLiteral("paperShape")).toInt()));
        // A shape without a size of its own keeps the paper as it was.
        if (!paper.isValid())
            paper = upright;
        if (values.value(QStringLiteral("orientation")).toInt() == 1)
            paper.transpose();
        desktop->setPaperSize(paper);
        const QColor colour = values.value(QStringLiteral("colour")).value<QColor>();
        if (colour.isValid())
            desktop->setPaperColor(colour);
        zoom();
    }
    emitDialogQuitted();
}

// -- paragraph layout

void WUserEventManager::toggleBullet()
{
    QList<WParagraph*> paragraphs;
    paragraphTargets(paragraphs, nullptr);
    bool value = false;
    for (const WParagraph* paragraph : std::as_const(paragraphs))
        if (!paragraph->bullet())
            value = true;
    paragraphs.removeIf([value](const WParagraph* p) { return p->bullet() == value; });
    emitParagraphCommands(this, paragraphs,
                          [value](WParagraph* p) { return new nsCmdSubdocument::WCmdSetBullet(p, value); });
}

void WUserEventManager::setWrap(int wrap)
{
    QList<WParagraph*> paragraphs;
    paragraphTargets(paragraphs, nullptr);
    paragraphs.removeIf([wrap](const WParagraph* p) { return int(p->wordWrap()) == wrap; });
    emitParagraphCommands(this, paragraphs,
                          [wrap](WParagraph* p) { return new nsCmdSubdocument::WCmdSetWrap(p, wrap); });
}

void WUserEventManager::setAlignGr(int align)
{
    QList<WParagraph*> paragraphs;
    paragraphTargets(paragraphs, nullptr);
    paragraphs.removeIf([align](const WParagraph* p) { return int(p->graphicAlign()) == align; });
    emitParagraphCommands(this, paragraphs,
                          [align](WParagraph* p) { return new nsCmdSubdocument::WCmdSetGraphicAlign(p, align); });
}

// -- spelling, help and wordlists

void WUserEventManager::spellCheck()
{
    WInterfaceManager* interface = WInterfaceManager::mgr();
    if (!checkSpellerIsOpen() || !interface || !interface->speller() || !currentEnvironmentObject())
        return;
    // The misspelt words, region by region, the cursor's region first; in
    // that region the words before the cursor come after the others.
    QList<WSubdocument*> regions = environmentSubdocuments();
    WCursorManager* cursor = WCursorManager::mgr();
    WSubdocument* cursorRegion = cursor && cursor->cursorPosition().isValid() ? cursor->cursorSubdocument() : nullptr;
    const WPicword* cursorWord = cursorRegion ? cursor->cursorPicword() : nullptr;
    if (cursorRegion && regions.contains(cursorRegion)) {
        const qsizetype at = regions.indexOf(cursorRegion);
        regions = regions.mid(at) + regions.mid(0, at);
    }
    const bool show = m_settings->showSpellErrors();
    QStringList words;
    // Where each word starts, so that the speller can put a new word in
    // its place.
    QVariantList positions;
    for (WSubdocument* subdocument : std::as_const(regions)) {
        QStringList before;
        QStringList after;
        QVariantList placesBefore;
        QVariantList placesAfter;
        bool pastCursor = subdocument != cursorRegion || !cursorWord;
        const QList<WParagraph*> paragraphs = subdocument->listParagraphs();
        for (int p = 0; p < paragraphs.size(); ++p) {
            int at = 0;
            for (const QPointer<WPicword>& picword : paragraphs.at(p)->listPicwords()) {
                if (!picword)
                    continue;
                const int start = at;
                at += WCursorPosition::picwordLength(picword);
                if (picword == cursorWord)
                    pastCursor = true;
                // While marks are off no word carries its mark: the
                // speller is asked directly, so that a check never reports
                // a misspelt document as free of errors.
                if (!(show ? picword->spellError() : picword->isMisspelt()))
                    continue;
                picword->setShowError(show);
                (pastCursor ? after : before) << picword->getAllText().trimmed();
                (pastCursor ? placesAfter : placesBefore)
                    << QVariant::fromValue(WCursorPosition(subdocument, subdocument->paraIndex(paragraphs.at(p)), start));
            }
        }
        words << after << before;
        positions << placesAfter << placesBefore;
    }
    QVariantMap values;
    values.insert(QStringLiteral("words"), words);
    values.insert(QStringLiteral("positions"), positions);
    runDialog(QStringLiteral("spellCheck"), values);
}

void WUserEventManager::editDictionary()
{
    QVariantMap values;
    runDialog(QStringLiteral("editDictionary"), values);
}

void WUserEventManager::editExtraSpell()
{
    QVariantMap values;
    runDialog(QStringLiteral("editExtraSpell"), values);
}

bool WUserEventManager::openHelpSheet(const QString& file)
{
    // Help sheets are documents to read, never programs or scripts.
    if (file.isEmpty() || QFileInfo(file).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) != 0)
        return false;
    const QUrl url = file.contains(QStringLiteral(":///")) ? QUrl(file) : QUrl::fromLocalFile(file);
    if (!url.isLocalFile() || !QFileInfo(url.toLocalFile()).isFile())
        return false;
    return QDesktopServices::openUrl(url);
}

void WUserEventManager::helpSheets()
{
    const QString file = QFileDialog::getOpenFileName(dialogParent(), QCoreApplication::applicationName(),
                                                      wellKnownFolder(WDir::HelpFiles), tr("All files *.pdf "));
    if (file.isEmpty())
        return;
    if (!openHelpSheet(file))
        QMessageBox::warning(dialogParent(), QCoreApplication::applicationName(),
                             tr("Only help sheets in PDF files can be opened."), QMessageBox::Ok);
}

void WUserEventManager::producePdfDoc()
{
    if (!parlancore::pcl || !parlancore::pcl->hasDirectoryProvider())
        return;
    const QString manual = parlancore::pcl->directoryProvider()->filename(WFile::ManualFile);
    // F1 must answer: without the manual (none is installed yet) or a
    // program to show it, the user learns why nothing opens.
    if (!openHelpSheet(manual)) {
        QString text = tr("The manual could not be opened. It is looked for at \"$(Manual)\", and needs a program "
                          "that shows PDF files.");
        text.replace(QStringLiteral("$(Manual)"), QDir::toNativeSeparators(manual));
        QMessageBox::information(dialogParent(), QCoreApplication::applicationName(), text, QMessageBox::Ok);
    }
}

void WUserEventManager::newWordList()
{
    QVariantMap values;
    runDialog(QStringLiteral("newWordList"), values);
}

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
