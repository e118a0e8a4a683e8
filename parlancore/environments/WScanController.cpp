/*
 * Turns switch keys and clock ticks into steps and selections on the accessibility store. Keys are
 * caught by an event filter on the application and go through keyPressed() to scanNext() or
 * select(), which pass them on only while scanning runs, interaction is enabled and the store is
 * in switch scan mode. Ticks come from armTimer(), whose pending callbacks are made void by
 * raising a generation counter. Scanners report back by signals that choose the current scanner or
 * hold the input, and an activated window moves the scan to its environment.
 */
#include "WScanController.h"

#include "WAccessibilityManager.h"
#include "WAccessibilityStore.h"
#include "WScanClock.h"
#include "WScannerInterface.h"
#include "WServiceRegistry.h"
#include "WAbstractStackable.h"
#include "WDrawableStack.h"
#include "WEnvironment.h"
#include "WEnvironmentGridModel.h"
#include "WGrid.h"
#include "WMainWindowManager.h"
#include "WStackStore.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>

WScanController::WScanController(QObject* parent)
    : QObject(parent)
    , m_scanRate(WAccessibilityManager::DEFAULT_TIMER)
    , m_scanKey(WAccessibilityManager::defaultScanKey())
    , m_selectKey(WAccessibilityManager::defaultSelectKey())
{
}

WAccessibilityStore* WScanController::store() const { return m_store; }

WScanController::~WScanController()
{
    disarmTimer();
}

WScanController* WScanController::current()
{
    return WServiceRegistry::get<WScanController>();
}

void WScanController::setStore(WAccessibilityStore* store)
{
    // A store handed over during a scan is put into switch mode at once; in another mode
    // scanNext() and select() would ignore each press.
    m_store = store;
    if (m_store && m_scanning)
        m_store->setAccessibilityMode(WAccessibilityStore::SwitchScanMode);
}

void WScanController::setSingleSwitch(bool single)
{
    // Arming while a tick is pending is harmless: the new generation voids the older tick, and the
    // interval starts again.
    m_singleSwitch = single;
    if (m_scanning && m_interaction && single)
        armTimer();
    else
        disarmTimer();
}

void WScanController::setKeys(int scanKey, int selectKey)
{
    m_scanKey = scanKey;
    m_selectKey = selectKey;
}

void WScanController::watch(WScannerInterface* scanner)
{
    if (!scanner)
        return;
    // The scanner's constructor and beginAt() both call this for the same scanner. Without the
    // unique connections one report would run its slot twice.
    connect(scanner, &WScannerInterface::scanBegun, this, &WScanController::receiveScanBegun, Qt::UniqueConnection);
    connect(scanner, &WScannerInterface::enableInteraction, this, &WScanController::startInteraction,
            Qt::UniqueConnection);
    connect(scanner, &WScannerInterface::disableInteraction, this, &WScanController::stopInteraction,
            Qt::UniqueConnection);
}

void WScanController::start()
{
    m_scanning = true;
    // Forced on, so that a scan stopped while a scanner was busy does not leave the next one deaf
    // to the switches.
    m_interaction = true;
    if (m_store) {
        m_store->setAccessibilityMode(WAccessibilityStore::SwitchScanMode);
        m_store->startScanning();
    }
    if (m_singleSwitch)
        armTimer();
}

void WScanController::stop()
{
    m_scanning = false;
    // Forgotten here, so that the environment does not count as already scanned after a later
    // start.
    m_scanEnvironment = nullptr;
    disarmTimer();
    if (m_store) {
        m_store->stopScanning();
        m_store->setAccessibilityMode(WAccessibilityStore::MouseMode);
    }
}

bool WScanController::keyPressed(int key)
{
    // Tested first: if both switches are set to the same key, a press selects. The result tells
    // whose key it was, not whether the press had an effect.
    if (key == m_selectKey) {
        select();
        return true;
    }
    if (key == m_scanKey) {
        scanNext();
        return true;
    }
    return false;
}

void WScanController::scanNext()
{
    if (!m_scanning || !m_interaction || !m_store || m_store->accessibilityMode() != WAccessibilityStore::SwitchScanMode)
        return;
    // The step may lead a scanner to disable interaction for its cue. That is why m_interaction is
    // looked at again below: the timer then stays off until startInteraction() arms it.
    m_store->doScanNext();
    // A step by hand starts the interval of the timer again.
    if (m_singleSwitch && m_interaction)
        armTimer();
}

void WScanController::select()
{
    if (!m_scanning || !m_interaction || !m_store || m_store->accessibilityMode() != WAccessibilityStore::SwitchScanMode)
        return;
    // Selecting may disable interaction in the same way while the cell's actions run, so the timer
    // is armed again only if the switches are still live.
    m_store->doSelect();
    if (m_singleSwitch && m_interaction)
        armTimer();
}

void WScanController::receiveScanBegun()
{
    // sender() is set only while a signal is being delivered. Called directly from ordinary code,
    // the slot finds no scanner and changes nothing.
    auto* scanner = qobject_cast<WScannerInterface*>(sender());
    if (scanner && m_store)
        m_store->setCurrentScanner(scanner);
}

void WScanController::startInteraction()
{
    m_interaction = true;
    // The pause starts afresh here, so a full interval passes after a cue or a cell's actions
    // before the next step.
    if (m_scanning && m_singleSwitch)
        armTimer();
}

void WScanController::stopInteraction()
{
    m_interaction = false;
    disarmTimer();
}

void WScanController::armTimer()
{
    // A posted callback cannot be withdrawn, so it carries the number it was armed with. Armed as
    // 5 and then armed again as 6, the first callback finds 5 against 6 and returns; disarmTimer()
    // raises the number with no new callback behind it.
    const quint64 generation = ++m_timerGeneration;
    // The rate is read when arming, so a changed rate counts from the next arming, not for the
    // tick already under way.
    WScanClock::current().singleShot(m_scanRate, this, [this, generation] {
        if (generation != m_timerGeneration || !m_scanning || !m_singleSwitch || !m_interaction)
            return;
        // In another mode the step is left out but the timer goes on, so stepping resumes when
        // switch scan mode returns.
        if (m_store && m_store->accessibilityMode() == WAccessibilityStore::SwitchScanMode)
            m_store->doScanNext();
        // doScanNext() can arm or disarm the timer through the scanner's signals. The generation
        // has then moved on, and arming here as well would void that newer tick or revive a
        // stopped timer.
        if (generation == m_timerGeneration && m_interaction)
            armTimer();
    });
}

WScanController::ScanMode WScanController::scanModeOf(int managerMode)
{
    // The manager keeps the options dialog's numbers, which are these.
    switch (managerMode) {
    // The numbers must match exactly: 4 gives RowColumnScan, while 1, 0 or a combination such as 3
    // ends in the default.
    case VerticalScan:
    case RowColumnScan:
    case ColumnRowScan:
        return ScanMode(managerMode);
    default:
        return HorizontalScan;
    }
}

void WScanController::followManager(WAccessibilityManager* manager)
{
    // Letting go of the old manager first also covers following the same one twice: the lambda
    // connected below cannot be a unique connection and would otherwise run twice. The old
    // manager's store is cleared only if it is still this controller.
    if (WAccessibilityManager* old = followedManager()) {
        disconnect(old, nullptr, this, nullptr);
        if (old->currentStore() == this)
            old->setCurrentStore(nullptr);
    }
    m_manager = manager;
    if (!manager)
        return;
    // Needed before the settings are read, since the indicator colours are copied into the store,
    // and before any scan can start.
    if (!m_store)
        setStore(new WAccessibilityStore(this));
    // One clock steps the scan: the manager's timer would step it twice.
    // Its ticks are swallowed while this controller is the manager's store.
    if (QTimer* timer = manager->scanTimer())
        timer->installEventFilter(this);
    manager->setCurrentStore(this);
    // A new scan order reaches the grids built from now on and those of the
    // environment in use; the rest of the settings is read when switch mode
    // starts (the options dialog sets them with switch mode off).
    connect(manager, &WAccessibilityManager::scanModeChanged, this, [this] {
        if (WAccessibilityManager* followed = followedManager()) {
            setScanMode(scanModeOf(int(followed->scanMode())));
            rebuildGridScanners();
        }
    });
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
    readManagerSettings();
    // A manager that is already in switch mode gets its scan now, without waiting for the mode to
    // be switched again.
    if (manager->switchUserMode())
        startScanning();
}

WAccessibilityManager* WScanController::followedManager() const
{
    // The pointer is weak and typed as QObject, so callers get null once the manager is gone and
    // have to check for it.
    return qobject_cast<WAccessibilityManager*>(m_manager.data());
}

void WScanController::readManagerSettings()
{
    WAccessibilityManager* manager = followedManager();
    if (!manager)
        return;
    // An interval of 0 or less takes the default, and setScanRate() then applies its floor: 20
    // becomes 50, 0 becomes DEFAULT_TIMER.
    setScanRate(manager->timerInterval() > 0 ? manager->timerInterval() : WAccessibilityManager::DEFAULT_TIMER);
    setScanMode(scanModeOf(int(manager->scanMode())));
    setAuditoryScan(manager->auditoryScan());
    setKeys(manager->scanKey(), manager->selectKey());
    // Comes after the rate, because during a scan it arms the timer, which must run at the new
    // rate.
    setSingleSwitch(manager->singleSwitch());
    if (m_store) {
        m_store->setScanIndicatorColor(manager->scanIndicatorColor());
        m_store->setAuditoryIndicatorColor(manager->audioScanBusyColor());
    }
}

void WScanController::startScanning()
{
    readManagerSettings();
    // Scanning follows the window in front: the program's windows exist
    // by the time switch mode can be turned on.
    if (WMainWindowManager* windows = WMainWindowManager::mgr())
        connect(windows, &WMainWindowManager::environmentActivated, this,
                &WScanController::followEnvironmentInFront, Qt::UniqueConnection);
    // Must precede the call below: beginAt() refuses to begin while m_scanning is false.
    start();
    beginInCurrentEnvironment();
}

void WScanController::followEnvironmentInFront()
{
    // Coming back to the environment already being scanned, for example after a dialog, leaves the
    // highlight where it was.
    if (!m_scanning || !m_store || WEnvironment::current() == m_scanEnvironment)
        return;
    m_store->stopScanning();
    // Cleared before the new attempt. If nothing in the new environment can be scanned it stays
    // null, and the next activation tries again.
    m_scanEnvironment = nullptr;
    beginInCurrentEnvironment();
}

void WScanController::stopScanning()
{
    stop();
}

bool WScanController::beginAt(WAbstractStackable* stackable)
{
    auto* scanner = stackable ? qobject_cast<WScannerInterface*>(stackable->currentScanner()) : nullptr;
    if (!scanner || !m_scanning || !m_store)
        return false;
    // A scanner built before the controller was registered is not watched yet, so it is connected
    // here before it begins.
    watch(scanner);
    // Set before scanBegin(), so that a scanBegun() report sent from there has the last word on
    // the current scanner.
    m_store->setCurrentScanner(scanner);
    scanner->scanBegin();
    return true;
}

bool WScanController::beginInCurrentEnvironment()
{
    WEnvironment* environment = WEnvironment::current();
    if (!environment || !environment->hasStackStore())
        return false;
    // The first stack whose shown page has a scanner wins; the stacks after it are not tried.
    for (const QPointer<WDrawableStack>& stack : environment->stackStore().listStacks()) {
        if (stack && beginAt(stack->currentDrawable())) {
            m_scanEnvironment = environment;
            return true;
        }
    }
    return false;
}

void WScanController::rebuildGridScanners()
{
    WEnvironment* environment = WEnvironment::current();
    if (!environment || !environment->hasStackStore())
        return;
    bool rebuilt = false;
    for (const QPointer<WDrawableStack>& stack : environment->stackStore().listStacks()) {
        if (!stack)
            continue;
        for (const QPointer<WAbstractStackable>& stackable : stack->stackables()) {
            // Hidden grids too: a link may bring one to the front later.
            if (auto* grid = qobject_cast<WGrid*>(stackable.data())) {
                grid->createSwitchScanner();
                rebuilt = true;
            }
        }
    }
    // The scanner being followed went with its grid's old one: the scan
    // begins again in the new order.
    if (rebuilt && m_scanning)
        beginInCurrentEnvironment();
}

bool WScanController::eventFilter(QObject* watched, QEvent* event)
{
    // Timer events are settled here. True swallows the tick of the followed manager's timer; false
    // lets through the timers of other objects, which the application filter brings here too.
    if (event->type() == QEvent::Timer) {
        WAccessibilityManager* manager = followedManager();
        return manager && watched == manager->scanTimer() && manager->currentStore() == this;
    }
    // The switches are keys: in switch mode they scan and select wherever
    // the keyboard focus is, and reach nothing else. A held key repeats
    // nothing.
    if (event->type() == QEvent::KeyPress && m_scanning && followedManager()
        && followedManager()->switchUserMode()) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == m_scanKey || key->key() == m_selectKey) {
            if (!key->isAutoRepeat())
                keyPressed(key->key());
            // Taken even when it is a repeat or the scan ignored it, so a switch key never types
            // into the focused widget during switch mode.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

#include "moc_WScanController.cpp"
