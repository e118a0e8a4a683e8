/*
 * Routes switch presses to one scanner at a time through signal connections and holds the
 * indicator colours. setCurrentScanner moves the connections from the old scanner to the new one,
 * and both startScanning and stopScanning end in resetCode, which drops the scanner. A scanner
 * therefore has to be set after startScanning to receive presses.
 */
#include "WAccessibilityStore.h"

#include "WScannerInterface.h"
#include "WServiceRegistry.h"
#include "WSound.h"

const QColor WAccessibilityStore::m_defaultScanIndicatorColor = QColor(255, 0, 255, 255);
const QColor WAccessibilityStore::m_defaultAuditoryIndicatorColor = QColor(0, 255, 0, 255);

WAccessibilityStore::WAccessibilityStore(QObject* parent)
    : QObject(parent)
    , m_scanColor(m_defaultScanIndicatorColor)
    , m_auditoryColor(m_defaultAuditoryIndicatorColor)
{
    // Copies the colours once; a later change in the global store does not reach this one.
    if (WAccessibilityStore* global = WServiceRegistry::get<WAccessibilityStore>()) {
        m_scanColor = global->scanIndicatorColor();
        m_auditoryColor = global->auditoryIndicatorColor();
    }
}

WAccessibilityStore::~WAccessibilityStore() = default;

WScannerInterface* WAccessibilityStore::currentScanner() const
{
    return m_scanner;
}

void WAccessibilityStore::setCurrentScanner(WScannerInterface* scanner)
{
    // Connecting the same scanner again would deliver each press twice.
    if (!scanner || scanner == m_scanner)
        return;
    if (m_scanner) {
        disconnect(this, &WAccessibilityStore::scanNext, m_scanner, &WScannerInterface::scanNext);
        disconnect(this, &WAccessibilityStore::select, m_scanner, &WScannerInterface::select);
    }
    m_scanner = scanner;
    connect(this, &WAccessibilityStore::scanNext, scanner, &WScannerInterface::scanNext);
    connect(this, &WAccessibilityStore::select, scanner, &WScannerInterface::select);
}

void WAccessibilityStore::startScanning()
{
    resetCode();
}

void WAccessibilityStore::stopScanning()
{
    resetCode();
}

void WAccessibilityStore::resetCode()
{
    // The pointer is null once the scanner is destroyed, and Qt has then dropped its connections
    // itself.
    if (m_scanner) {
        if (WSound* sound = m_scanner->scanSound())
            sound->stop();
        m_scanner->clearAllHighlights();
        disconnect(this, &WAccessibilityStore::scanNext, m_scanner, &WScannerInterface::scanNext);
        disconnect(this, &WAccessibilityStore::select, m_scanner, &WScannerInterface::select);
    }
    m_scanner = nullptr;
}

#include "moc_WAccessibilityStore.cpp"
