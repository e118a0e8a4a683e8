#include "WScanController.h"

#include "WAccessibilityManager.h"
#include "WAccessibilityStore.h"
#include "WScanClock.h"
#include "WScannerInterface.h"
#include "WServiceRegistry.h"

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
    m_store = store;
    if (m_store && m_scanning)
        m_store->setAccessibilityMode(WAccessibilityStore::SwitchScanMode);
}

void WScanController::setSingleSwitch(bool single)
{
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
    connect(scanner, &WScannerInterface::scanBegun, this, &WScanController::receiveScanBegun, Qt::UniqueConnection);
    connect(scanner, &WScannerInterface::enableInteraction, this, &WScanController::startInteraction,
            Qt::UniqueConnection);
    connect(scanner, &WScannerInterface::disableInteraction, this, &WScanController::stopInteraction,
            Qt::UniqueConnection);
}

void WScanController::start()
{
    m_scanning = true;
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
    disarmTimer();
    if (m_store) {
        m_store->stopScanning();
        m_store->setAccessibilityMode(WAccessibilityStore::MouseMode);
    }
}

bool WScanController::keyPressed(int key)
{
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
    m_store->doScanNext();
    // A step by hand starts the interval of the timer again.
    if (m_singleSwitch && m_interaction)
        armTimer();
}

void WScanController::select()
{
    if (!m_scanning || !m_interaction || !m_store || m_store->accessibilityMode() != WAccessibilityStore::SwitchScanMode)
        return;
    m_store->doSelect();
    if (m_singleSwitch && m_interaction)
        armTimer();
}

void WScanController::receiveScanBegun()
{
    auto* scanner = qobject_cast<WScannerInterface*>(sender());
    if (scanner && m_store)
        m_store->setCurrentScanner(scanner);
}

void WScanController::startInteraction()
{
    m_interaction = true;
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
    const quint64 generation = ++m_timerGeneration;
    WScanClock::current().singleShot(m_scanRate, this, [this, generation] {
        if (generation != m_timerGeneration || !m_scanning || !m_singleSwitch || !m_interaction)
            return;
        if (m_store && m_store->accessibilityMode() == WAccessibilityStore::SwitchScanMode)
            m_store->doScanNext();
        if (generation == m_timerGeneration && m_interaction)
            armTimer();
    });
}

#include "moc_WScanController.cpp"
