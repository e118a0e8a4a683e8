/*
 * Moves a highlight through a list of cells, runs the chosen cell's actions and decides where
 * scanning goes next. highlightCell() sets the position and, in auditory mode, starts a cue with
 * interaction disabled; endOfSound() ends it. select() marks a cell busy and triggers it, and its
 * actionsFinished signal leads through scanFree() to the next step. The key list and the cell list
 * run in parallel: a key outlives its deleted cell and so keeps the place. Cues and actions may
 * end inside the call that starts them, so state is set and signals are connected beforehand.
 */
#include "WGridCellScanner.h"

#include "WAccessibilityStore.h"
#include "WCommandFolders.h"
#include "WScanClock.h"
#include "WScanController.h"
#include "WScannableCell.h"
#include "WServiceRegistry.h"
#include "WSound.h"
#include "WSpeechManager.h"

WGridCellScanner::WGridCellScanner(QObject* parent)
    : WScannerInterface(parent)
    , m_sound(new WSound(QString(), this))
{
}

WGridCellScanner::~WGridCellScanner() = default;

// m_cells, m_keys and m_orderChanged must keep the same length and order, since an index found in
// one is used in the others. The current key is left alone; if it is not in the new list,
// scanNext() starts from the first cell.
void WGridCellScanner::setScanList(const QList<WScannableCell*>& cells)
{
    m_cells.clear();
    m_keys.clear();
    for (WScannableCell* c : cells) {
        m_cells.append(c);
        m_keys.append(c);
    }
    m_orderChanged = QList<bool>(cells.size(), false);
}

// A deleted cell stays in the result as null, so that positions still match the scan order.
QList<WScannableCell*> WGridCellScanner::getScanList() const
{
    QList<WScannableCell*> list;
    for (const auto& c : m_cells)
        list.append(c.data());
    return list;
}

// Positions count from 1; a null or unlisted cell gives -1.
int WGridCellScanner::getScanOrder(const WScannableCell* cell) const
{
    const int i = cell ? int(m_keys.indexOf(cell)) : -1;
    return i < 0 ? -1 : i + 1;
}

// Swaps two cells instead of shifting those between them: in A B C D, moving A to position 3 gives
// C B A D. A and C are then flagged as changed and earlier flags are dropped. An unlisted cell or
// a position outside 1 to the list size returns -1 and changes nothing.
int WGridCellScanner::setScanOrder(const WScannableCell* cell, int position)
{
    const int from = cell ? int(m_keys.indexOf(cell)) : -1;
    if (from < 0 || position <= 0 || position > m_keys.size())
        return -1;
    const int to = position - 1;
    m_keys.swapItemsAt(from, to);
    m_cells.swapItemsAt(from, to);
    m_orderChanged.fill(false);
    m_orderChanged[from] = true;
    m_orderChanged[to] = true;
    return position;
}

bool WGridCellScanner::scanOrderChanged(const WScannableCell* cell) const
{
    const int i = cell ? int(m_keys.indexOf(cell)) : -1;
    return i >= 0 && m_orderChanged.at(i);
}

void WGridCellScanner::resetOrderChanged()
{
    m_orderChanged.fill(false);
}

// Null has two meanings here: the key is not listed, or its cell has been deleted. Keys are
// compared as plain addresses and never dereferenced.
WScannableCell* WGridCellScanner::cellOf(const void* key) const
{
    const int i = key ? int(m_keys.indexOf(key)) : -1;
    return i < 0 ? nullptr : m_cells.at(i).data();
}

WScannableCell* WGridCellScanner::currentCell() const
{
    return cellOf(m_current);
}

WScannableCell* WGridCellScanner::busyCell() const
{
    return m_busyCell;
}

WAccessibilityStore* WGridCellScanner::store() const
{
    // Without a controller there is no store; the colour getters then return an invalid colour.
    WScanController* controller = WScanController::current();
    return controller ? controller->store() : nullptr;
}

QColor WGridCellScanner::scanColor() const
{
    WAccessibilityStore* s = store();
    return s ? s->scanIndicatorColor() : QColor();
}

QColor WGridCellScanner::busyColor() const
{
    WAccessibilityStore* s = store();
    return s ? s->auditoryIndicatorColor() : QColor();
}

bool WGridCellScanner::auditoryScan() const
{
    WScanController* controller = WScanController::current();
    return controller && controller->auditoryScan();
}

void WGridCellScanner::scanBegin()
{
    clearAllHighlights();
    if (m_keys.isEmpty())
        return;
    highlightCell(m_keys.first());
    emit scanBegun();
}

// After the last cell a scanner with a parent stops on a null position, where select() goes up a
// level; one without a parent wraps round. Two cells A and B under a parent give A, B, null, A.
void WGridCellScanner::scanNext()
{
    if (m_keys.isEmpty())
        return;
    const int i = m_current ? int(m_keys.indexOf(m_current)) : -1;
    if (i == m_keys.size() - 1) {
        if (hasParentScanner())
            highlightCell(nullptr);
        else
            scanBegin();
        return;
    }
    if (i >= 0) {
        highlightCell(m_keys.at(i + 1));
        emit scanBegun();
        return;
    }
    scanBegin();
}

void WGridCellScanner::highlightCell(const void* key)
{
    clearAllHighlights();
    // Set before the cue starts, because a cue with nothing to play ends at once and endOfSound()
    // looks up the current cell.
    m_current = key;
    WScannableCell* cell = cellOf(key);
    if (cell) {
        m_skipped = 0;
        if (auditoryScan()) {
            scanBusy(cell);
            playSoundFrom(cell);
        } else {
            cell->setSwitchHighlighted(true, scanColor());
        }
        return;
    }
    // Under a parent, null is the stop for going up and is marked by a beep. A deleted cell is not
    // skipped here; the next scanNext() goes on from its place.
    if (hasParentScanner()) {
        if (key == nullptr && auditoryScan()) {
            emit disableInteraction();
            playSoundFrom(nullptr);
        }
        return;
    }
    if (key) {
        // A deleted cell: step on, but only once round the list.
        if (++m_skipped > m_keys.size()) {
            m_skipped = 0;
            m_current = nullptr;
            return;
        }
        // This recurses through highlightCell(). With three deleted cells the count reaches 3
        // after one round, and the fourth attempt, back at the first key, ends it with no current
        // cell.
        scanNext();
    }
}

void WGridCellScanner::select()
{
    WScannableCell* cell = currentCell();
    if (m_current && cell) {
        m_busyCell = cell;
        scanBusy(cell);
        // Connected before the trigger, as a cell without anything to run may report its end
        // inside triggerActions(). The unique connection keeps a second selection from being
        // handled twice.
        connect(cell, &WScannableCell::actionsFinished, this, &WGridCellScanner::processActionAfterSelect,
                Qt::UniqueConnection);
        cell->triggerActions();
        return;
    }
    if (!m_current && hasParentScanner())
        emit scanUp();
}

void WGridCellScanner::scanBusy(WScannableCell* cell)
{
    // Paired with the enableInteraction that doScanFree() emits.
    emit disableInteraction();
    cell->setSwitchHighlighted(true, busyColor());
}

void WGridCellScanner::processActionAfterSelect()
{
    auto* cell = qobject_cast<WScannableCell*>(sender());
    if (!m_busyCell || !cell)
        return;
    // Dropped after one report, so that later runs of this cell not started by select() do not
    // move the scan.
    disconnect(cell, &WScannableCell::actionsFinished, this, &WGridCellScanner::processActionAfterSelect);
    scanFree(m_busyCell, ScanFreeCommandsDone);
}

void WGridCellScanner::processTriggerBusy()
{
    auto* cell = qobject_cast<WScannableCell*>(sender());
    if (!m_busyCell || !cell)
        return;
    disconnect(cell, &WScannableCell::actionsFinished, this, &WGridCellScanner::processTriggerBusy);
    scanFree(m_busyCell, ScanFreeCommandsDone);
}

void WGridCellScanner::scanFree(WScannableCell* cell, ScanFreeReason reason)
{
    // Without a given cell, the busy one goes before the one whose cue has ended.
    WScannableCell* target = cell ? cell : (m_busyCell ? m_busyCell.data() : m_soundCell.data());
    // m_busyCell stays set during the wait, so the cell still counts as busy until the timer
    // fires.
    if (reason == ScanFreeCommandsDone && cell && auditoryScan()) {
        // Let the cue of the next cell wait until the user has seen (and
        // heard) what the actions did.
        const bool speaking = cell == m_busyCell && cell->hasSpeechAfterSend()
            && cell->actionAfterSelect() == WScannableCell::MoveToNextCell;
        WScanClock::current().singleShot(speaking ? DEFAULT_SHOT_TIMER_SPEECH_AUDITORY
                                                  : DEFAULT_SHOT_TIMER_SELECT_AUDITORY,
                                         this, [this] { scanFree(); });
        return;
    }
    // Freeing comes before moving on: the next cell's cue disables interaction, and enabling it
    // afterwards would let input through in the middle of that cue.
    doScanFree(target, reason);
    if (target && target == m_busyCell)
        doProcessActionAfterSelect();
    else if (target && target == m_soundCell)
        m_soundCell = nullptr;
}

void WGridCellScanner::doScanFree(WScannableCell* cell, ScanFreeReason reason)
{
    WAccessibilityStore* s = store();
    // When the actions have handed scanning to another scanner, the old cell is not highlighted
    // again. Interaction is enabled even without a cell, which is how the beep at the null stop
    // gives it back.
    if (cell && s && (s->currentScanner() == this || reason == ScanFreeSoundDone))
        freeBusyCell(cell, scanColor());
    emit enableInteraction();
}

void WGridCellScanner::freeBusyCell(WScannableCell* cell, const QColor& color)
{
    cell->setSwitchHighlighted(true, color);
    WAccessibilityStore* s = store();
    // In mouse mode no scan highlight is left behind.
    if (!s || s->accessibilityMode() == WAccessibilityStore::MouseMode)
        cell->setSwitchHighlighted(false, QColor());
}

void WGridCellScanner::doProcessActionAfterSelect()
{
    WScannableCell* busy = m_busyCell;
    if (!busy)
        return;
    // Cleared before moving on. In a list of one cell without a cue, scanNext() lands on the same
    // cell and its cue ends at once; were the cell still busy, scanFree() would come back here
    // without end.
    m_busyCell = nullptr;
    WAccessibilityStore* s = store();
    // When the actions moved scanning elsewhere, this scanner stays still.
    if (!s || s->currentScanner() != this)
        return;
    switch (busy->actionAfterSelect()) {
    case WScannableCell::MoveToNextCell:
        scanNext();
        break;
    case WScannableCell::StayOnCell:
        break;
    case WScannableCell::MoveToEndCell:
        // Unlike the moves to the next or first cell, this one emits no scanBegun.
        if (!m_keys.isEmpty())
            highlightCell(m_keys.last());
        break;
    case WScannableCell::MoveToStartCell:
        scanBegin();
        break;
    }
}

void WGridCellScanner::playSoundFrom(WScannableCell* cell)
{
    WScanController* controller = WScanController::current();
    WAccessibilityStore* s = store();
    const bool switchMode = s && s->accessibilityMode() == WAccessibilityStore::SwitchScanMode;
    if ((controller && controller->designMode()) || !(switchMode || auditoryScan())) {
        // Nothing plays: what waits for the cue's end must not wait.
        if (cell)
            endOfSound(false);
        return;
    }
    if (!cell) {
        // isPlaying(false) reports the end of the sound; endOfSound() ignores the true sent at the
        // start.
        connect(m_sound, &WSound::isPlaying, this, &WGridCellScanner::endOfSound, Qt::UniqueConnection);
        m_sound->setFilename(WCommandFolders::path(WDir::ProgramSound) + QStringLiteral("beep2.wav"));
        m_sound->play();
        return;
    }
    const WAuditoryScanInfo cue = cell->auditoryData();
    WSpeechManager* speech = WServiceRegistry::get<WSpeechManager>();
    QString text;
    switch (cue.auditoryMode()) {
    case WAuditoryScanInfo::AuditoryCellText:
        text = cell->hasTextRegion() ? cell->cellText() : QString();
        break;
    case WAuditoryScanInfo::AuditoryCustomText:
        text = cue.customSpeechText();
        break;
    case WAuditoryScanInfo::AuditorySoundFile:
        connect(m_sound, &WSound::isPlaying, this, &WGridCellScanner::endOfSound, Qt::UniqueConnection);
        m_sound->setFilename(cue.soundFile());
        m_sound->play();
        return;
    default:
        break;
    }
    // Speech only when there is something to say and a voice that will
    // report its end; otherwise the cue ends at once.
    if (!text.isEmpty() && speech) {
        connect(speech, qOverload<bool>(&WSpeechManager::isSpeaking), this, &WGridCellScanner::endOfSound,
                Qt::UniqueConnection);
        if (speech->say(text, true))
            return;
        // The voice refused the text, so no end will be reported for it; the cue ends below
        // instead.
        releaseSpeech();
    }
    endOfSound(false);
}

// The speech manager is a shared service. A connection left in place would take the end of
// somebody else's speech for the end of a cue.
void WGridCellScanner::releaseSpeech()
{
    if (WSpeechManager* speech = WServiceRegistry::get<WSpeechManager>())
        disconnect(speech, qOverload<bool>(&WSpeechManager::isSpeaking), this, &WGridCellScanner::endOfSound);
}

void WGridCellScanner::endOfSound(bool playing)
{
    if (playing)
        return;
    disconnect(m_sound, &WSound::isPlaying, this, &WGridCellScanner::endOfSound);
    releaseSpeech();
    // Null at the stop for going up, or when the cell was deleted during its cue.
    m_soundCell = currentCell();
    scanFree(m_soundCell, ScanFreeSoundDone);
}

// The scanning side of a cell: the object itself, or the adapter a grid or
// tray gave it (cells report clicks with themselves).
static WScannableCell* scannableOf(QObject* object)
{
    // Direct children only, so that a cell nested deeper inside the object is not taken for its
    // own scanning side.
    auto* cell = qobject_cast<WScannableCell*>(object);
    if (!cell && object)
        cell = object->findChild<WScannableCell*>(QString(), Qt::FindDirectChildrenOnly);
    return cell;
}

bool WGridCellScanner::toggleBusy(QObject* object)
{
    WScannableCell* cell = scannableOf(object);
    if (!cell)
        return false;
    // Marks the cell busy without triggering it; the run itself is started elsewhere. Making it
    // current lets scanning continue from there: after the second of five cells comes the third.
    clearAllHighlights();
    m_current = cell;
    m_busyCell = cell;
    scanBusy(cell);
    connect(cell, &WScannableCell::actionsFinished, this, &WGridCellScanner::processTriggerBusy, Qt::UniqueConnection);
    return true;
}

bool WGridCellScanner::playAuditorySound(QObject* object)
{
    WScannableCell* cell = scannableOf(object);
    if (!cell)
        return false;
    // The result tells that a cell was found, not that anything was heard: highlightCell() starts
    // a cue in auditory mode alone.
    highlightCell(cell);
    return true;
}

void WGridCellScanner::highlight(bool bEnable, const QColor& clColor)
{
    if (!bEnable)
        return;
    const QColor color = clColor.isValid() ? clColor : scanColor();
    QList<WScannableCell*> live;
    for (const auto& c : std::as_const(m_cells)) {
        if (c)
            live.append(c.data());
    }
    // Cells of one kind share their group highlight; each kind is asked
    // once for its own members, so what a group shows does not depend on
    // which cell comes first.
    QList<const QMetaObject*> kinds;
    // Kind means the exact class, so a subclass forms its own group. The cells G1, X1, G2 lead to
    // two calls, one with G1 and G2 and one with X1.
    for (WScannableCell* c : std::as_const(live)) {
        if (!kinds.contains(c->metaObject()))
            kinds.append(c->metaObject());
    }
    for (const QMetaObject* kind : std::as_const(kinds)) {
        QList<WScannableCell*> members;
        for (WScannableCell* c : std::as_const(live)) {
            if (c->metaObject() == kind)
                members.append(c);
        }
        // There is at least one member, because the kinds were gathered from the same live cells.
        members.first()->highlightGroup(members, color);
    }
}

// Leaves the current position alone, so scanning can go on from where it was.
void WGridCellScanner::clearAllHighlights()
{
    for (const auto& c : std::as_const(m_cells)) {
        if (c)
            c->setSwitchHighlighted(false, QColor());
    }
}

#include "moc_WGridCellScanner.cpp"
