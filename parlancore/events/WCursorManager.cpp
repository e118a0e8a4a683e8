/*
 * Forwards cursor requests to one keeper object and turns the keeper's single move signal into a
 * fixed sequence: a change of text region is announced first, then the move itself with the style
 * recheck, and the caret is repainted last. The widget and rectangle of the last known caret are
 * remembered, so that a change can repaint both the old place and the new one. Painting only
 * compares against that memory and leaves updating it to a queued call.
 */
#include "WCursorManager.h"
#include "WServiceRegistry.h"

#include "PellixGuiApp.h"
#include "WCursorKeeper.h"
#include "WCursorStyleMonitor.h"
#include "WDrawableWidget.h"
#include "WText.h"

#include <QPainter>
#include "WSubdocument.h"
#include "WUserEventManager.h"

WCursorManager* WCursorManager::mgr()
{
    return WServiceRegistry::get<WCursorManager>();
}

WCursorManager::WCursorManager(QObject* parent)
    : QObject(parent), m_keeper(new WCursorKeeper(this)), m_styles(new WCursorStyleMonitor(this))
{
    qRegisterMetaType<WCursorPosition>("WCursorPosition");
    // Registered under its own type, so that code which knows only the keeper moves this same
    // cursor.
    WServiceRegistry::provide<WCursorKeeper>(m_keeper);
    // Made first, so a move into another region is told before the move.
    connect(m_keeper, &WCursorKeeper::cursorMoved, this, &WCursorManager::followSubdocument);
    connect(m_keeper, &WCursorKeeper::cursorMoved, this, &WCursorManager::cursorMoved);
    // Hangs on the manager's own signal and is connected in the constructor, so styles are read
    // again before receivers that connect later hear of the move.
    connect(this, &WCursorManager::cursorMoved, this, &WCursorManager::recheckStyles);
    connect(m_keeper, &WCursorKeeper::cursorMoved, this, &WCursorManager::updateCaret);
}

WDrawableWidget* WCursorManager::caretWidget() const
{
    const WText* run = m_keeper->cursorText();
    return run && !m_focusLost ? run->parentWidget() : nullptr;
}

bool WCursorManager::caretRect(QRect& rect) const
{
    const WCursorPosition& position = m_keeper->cursorPosition();
    const WText* run = position.isValid() && !m_focusLost ? position.text() : nullptr;
    if (!run || !run->parentWidget() || run->isHidden())
        return false;
    const int index = position.cursorIndex();
    if (index < 0)
        return false;
    const int height = qMax(1, run->fontHeight());
    // The bar is built in the run's own coordinates and then mapped to widget pixels. Its width is
    // a fourteenth of the font height in whole units: height 42 gives 3, height 10 gives 0 and is
    // raised to 1.
    const QRectF bar(run->xOfIndex(index), 0, qMax(1, height / 14), height);
    rect = run->widgetMatrix().mapRect(bar).toAlignedRect();
    if (rect.width() < 2)
        rect.setWidth(2);
    return true;
}

void WCursorManager::drawCaret(QPainter& painter, WDrawableWidget* widget)
{
    QRect caret;
    WDrawableWidget* shownIn = caretWidget();
    const bool shown = shownIn && caretRect(caret);
    // Queued because painting is under way here, while updateCaret changes the remembered place
    // and requests repaints. Once the memory matches, updateCaret returns early, so a hidden caret
    // does not cause endless repainting.
    if (!shown || shownIn != m_caretWidget || caret != m_caretRect)
        QMetaObject::invokeMethod(this, &WCursorManager::updateCaret, Qt::QueuedConnection);
    if (!shown || shownIn != widget)
        return;
    painter.save();
    painter.fillRect(caret, QColor(0, 0, 0));
    painter.restore();
}

void WCursorManager::updateCaret()
{
    QRect caret;
    WDrawableWidget* widget = caretWidget();
    if (!widget || !caretRect(caret))
        widget = nullptr;
    if (widget == m_caretWidget && caret == m_caretRect)
        return;
    // The guarded pointer is null when the old widget has been destroyed, and then only the new
    // place is repainted.
    if (m_caretWidget)
        m_caretWidget->update(m_caretRect.adjusted(-2, -2, 2, 2));
    m_caretWidget = widget;
    m_caretRect = caret;
    if (widget)
        widget->update(caret.adjusted(-2, -2, 2, 2));
}

void WCursorManager::followSubdocument()
{
    // Only a position in text counts: clearing the cursor does not leave the
    // region, so coming back to it later is no change.
    WSubdocument* now = m_keeper->cursorText() ? cursorSubdocument() : nullptr;
    if (!now || now == m_subdocument.data())
        return;
    const auto* before = static_cast<const WSubdocument*>(m_subdocument.data());
    // Stored before the signal goes out, so that a receiver which moves the cursor again is
    // compared with the new region.
    m_subdocument = now;
    emit cursorChangedSubdocument(before, now);
}

WCursorManager::~WCursorManager()
{
    // Withdrawn before the rest of the manager is torn down, so that a lookup cannot find a keeper
    // that is going away.
    WServiceRegistry::withdraw<WCursorKeeper>(m_keeper);
}

const WCursorPosition& WCursorManager::cursorPosition() const
{
    return m_keeper->cursorPosition();
}

void WCursorManager::newCursor(const WCursorPosition& position, bool makeSureCursorOk, bool skipStyleCopy)
{
    m_keeper->newCursor(position, makeSureCursorOk, skipStyleCopy);
}

void WCursorManager::newCursor(WText* text, int index, bool makeSureCursorOk, bool skipStyleCopy)
{
    m_keeper->newCursor(text, index, makeSureCursorOk, skipStyleCopy);
}

void WCursorManager::refreshCursor()
{
    m_keeper->refreshCursor();
}

WSubdocument* WCursorManager::cursorSubdocument() const
{
    return m_keeper->cursorSubdocument();
}

WParagraph* WCursorManager::cursorParagraph() const
{
    return m_keeper->cursorParagraph();
}

WPicword* WCursorManager::cursorPicword() const
{
    return m_keeper->cursorPicword();
}

WText* WCursorManager::cursorText() const
{
    return m_keeper->cursorText();
}

WDrawable* WCursorManager::firstTextInputParent() const
{
    WSubdocument* s = cursorSubdocument();
    return s && s->acceptsTextInput() ? s : nullptr;
}

WCreateDetails WCursorManager::createDetails() const
{
    return m_keeper->createDetails();
}

void WCursorManager::setCreateDetails(const WCreateDetails& details)
{
    m_keeper->setCreateDetails(details);
}

void WCursorManager::handleInteractModeChange()
{
    // Without an event manager the mode counts as not being text mode, and the cursor is cleared.
    const WUserEventManager* events = WUserEventManager::mgr();
    if (events && events->textMode())
        m_focusLost = false;
    else
        clearCursor();
}

void WCursorManager::clearCursor()
{
    m_keeper->clearCursor();
}

void WCursorManager::recheckStyles()
{
    m_styles->recheckStyles(m_keeper->cursorPosition(), m_keeper->createDetails());
}

// The meta-object code of this class, compiled with it.
#include "moc_WCursorManager.cpp"
