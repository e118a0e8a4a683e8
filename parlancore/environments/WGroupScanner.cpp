/*
 * Moves a scan highlight round a list of child scanners and passes control down to one of them.
 * scanBegin() and scanNext() choose the current child, highlight() shows it, and select() starts
 * that child's own scan; the child's scanUp signal comes back into scanNext(), so scanning resumes
 * with the group after it. Calls about one cell are offered to the children in turn until one
 * accepts.
 */
#include "WGroupScanner.h"

#include "WAccessibilityStore.h"
#include "WCommandFolders.h"
#include "WScanController.h"
#include "WSound.h"

WGroupScanner::WGroupScanner(QObject* parent)
    : WScannerInterface(parent)
    , m_sound(new WSound(QString(), this))
{
}

WGroupScanner::~WGroupScanner() = default;

void WGroupScanner::setScannerList(const ScannerList& scanners)
{
    // Children of the old list are disconnected first, so one that is dropped no longer moves this
    // scanner, and one that stays is not connected twice, which would skip a group at each scanUp.
    for (const auto& old : std::as_const(m_scanners)) {
        if (old)
            disconnect(old, &WScannerInterface::scanUp, this, &WGroupScanner::scanNext);
    }
    m_scanners = scanners;
    for (const auto& child : std::as_const(m_scanners)) {
        if (!child)
            continue;
        connect(child, &WScannerInterface::scanUp, this, &WGroupScanner::scanNext);
        child->setParent(this);
    }
}

bool WGroupScanner::playAuditorySound(QObject* cell)
{
    if (!cell)
        return false;
    for (const auto& child : std::as_const(m_scanners)) {
        if (child && child->playAuditorySound(cell))
            return true;
    }
    return false;
}

bool WGroupScanner::toggleBusy(QObject* cell)
{
    if (!cell)
        return false;
    for (const auto& child : std::as_const(m_scanners)) {
        if (child && child->toggleBusy(cell))
            return true;
    }
    return false;
}

void WGroupScanner::makeCurrent(WScannerInterface* child)
{
    m_current = child;
    highlight(true, QColor());
    emit scanBegun();
}

void WGroupScanner::scanBegin()
{
    clearAllHighlights();
    if (m_scanners.isEmpty())
        return;
    makeCurrent(m_scanners.first());
}

void WGroupScanner::scanNext()
{
    clearAllHighlights();
    if (m_scanners.isEmpty())
        return;
    if (!m_current) {
        scanBegin();
        return;
    }
    const int i = int(m_scanners.indexOf(m_current));
    // With three children the index goes 0, 1, 2. After 2 a nested scanner keeps no current child:
    // that is the exit position, where select() emits scanUp and another scanNext() starts again
    // at 0. A top-level scanner wraps straight to 0.
    if (i == m_scanners.size() - 1) {
        if (hasParentScanner())
            m_current = nullptr;
        else
            scanBegin();
        return;
    }
    if (i >= 0) {
        makeCurrent(m_scanners.at(i + 1));
        return;
    }
    // The current child is not in the list now, as can happen after setScannerList(), so the round
    // starts over.
    scanBegin();
}

void WGroupScanner::select()
{
    if (m_current) {
        m_current->scanBegin();
        return;
    }
    if (hasParentScanner())
        emit scanUp();
}

void WGroupScanner::highlight(bool, const QColor&)
{
    WScanController* controller = WScanController::current();
    WAccessibilityStore* store = controller ? controller->store() : nullptr;
    if (!m_current || !store || (controller && controller->designMode())
        || store->accessibilityMode() != WAccessibilityStore::SwitchScanMode)
        return;
    const bool auditory = controller && controller->auditoryScan();
    if (auditory)
        emit disableInteraction();
    m_current->highlight(true, store->scanIndicatorColor());
    if (auditory) {
        // Connected before play() so that the end of the beep is not missed; endOfSound() then
        // enables interaction again. The unique connection keeps repeated highlights from stacking
        // up calls.
        connect(m_sound, &WSound::isPlaying, this, &WGroupScanner::endOfSound, Qt::UniqueConnection);
        m_sound->setFilename(WCommandFolders::path(WDir::ProgramSound) + QStringLiteral("beep1.wav"));
        m_sound->play();
    }
}

void WGroupScanner::endOfSound(bool playing)
{
    if (playing)
        return;
    disconnect(m_sound, &WSound::isPlaying, this, &WGroupScanner::endOfSound);
    WScanController* controller = WScanController::current();
    WAccessibilityStore* store = controller ? controller->store() : nullptr;
    if (m_current && store)
        m_current->highlight(true, store->scanIndicatorColor());
    emit enableInteraction();
}

void WGroupScanner::clearAllHighlights()
{
    for (const auto& child : std::as_const(m_scanners)) {
        if (!child)
            continue;
        child->highlight(false, QColor());
        // A row shows its group highlight on its own cells, so it takes it
        // off again too.
        child->clearAllHighlights();
    }
}

#include "moc_WGroupScanner.cpp"
