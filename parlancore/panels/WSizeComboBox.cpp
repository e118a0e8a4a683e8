#include "WSizeComboBox.h"

#include "WCursorManager.h"
#include "WCursorPosition.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

WSizeComboBox::WSizeComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setFocusPolicy(Qt::ClickFocus);
    lineEdit()->setFocusPolicy(Qt::ClickFocus);
    setContextMenuPolicy(Qt::PreventContextMenu);
    lineEdit()->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &WSizeComboBox::keysMoved);
    // A pick from the list is applied by a queued call, but the keys go back
    // at once: a key pressed right after the pick's Return, already waiting
    // in the window system's queue, belongs to the text, not to the box.
    connect(this, &QComboBox::textActivated, this, [this] {
        // The size activated is the one the words are given: a notice of
        // the cursor's size held back meanwhile is out of date.
        m_sizeWhenKeysLeave = QString();
        m_pickPending = true;
        giveKeysBack();
    });
    // Those waiting keys are addressed by the window system to the list,
    // which held the keyboard when they were pressed: they are passed on,
    // after the pick is applied (an End would otherwise take the selection
    // away before the size reaches it).
    view()->installEventFilter(this);
    view()->window()->installEventFilter(this);
}

WSizeComboBox::~WSizeComboBox() = default;

bool WSizeComboBox::holds(const QWidget* widget) const
{
    // The box's list is a window of its own: followed up through windows.
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w == this)
            return true;
    return false;
}

void WSizeComboBox::keysMoved(QWidget* from, QWidget* to)
{
    if (holds(to) && !holds(from)) {
        m_keysBefore = from;
        m_shownBefore = currentText();
    } else if (holds(from) && !holds(to) && !m_sizeWhenKeysLeave.isNull()) {
        showSize(m_sizeWhenKeysLeave);
    }
}

void WSizeComboBox::showSize(const QString& text)
{
    // Not while the box has the keys: a late notice of the cursor's size
    // would put it over what the person is typing there, or drop the
    // selection Ctrl+A has just made, so the next digits are added to it.
    if (holds(QApplication::focusWidget())) {
        m_sizeWhenKeysLeave = text;
        return;
    }
    m_sizeWhenKeysLeave = QString();
    const bool blocked = blockSignals(true);
    const int index = findText(text);
    if (index >= 0)
        setCurrentIndex(index);
    setEditText(text);
    blockSignals(blocked);
}

void WSizeComboBox::giveKeysBack()
{
    QWidget* focus = QApplication::focusWidget();
    if (!holds(focus))
        return;
    QWidget* back = m_keysBefore;
    m_keysBefore = nullptr;
    // The text's widget may lie in a document's own sub-window.
    if (back && back->isVisible() && back->isEnabled())
        back->setFocus(Qt::OtherFocusReason);
    else
        focus->clearFocus();
}

void WSizeComboBox::typedSizeApplied(const QString& text)
{
    m_typedApplied = text;
    // The combo box's own pick of a listed text comes as a queued call
    // already posted; after it, the typed size is forgotten.
    QMetaObject::invokeMethod(this, [this] { m_typedApplied.clear(); }, Qt::QueuedConnection);
}

bool WSizeComboBox::isTheTypedSize(const QString& text) const
{
    return !m_typedApplied.isEmpty() && text == m_typedApplied;
}

void WSizeComboBox::dropTypedText()
{
    lineEdit()->setText(m_shownBefore);
    lineEdit()->setModified(false);
    giveKeysBack();
}

// Escape drops what was typed and applies nothing, whether the keys come
// to the box (which hands them to its edit field) or to the field itself.
void WSizeComboBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        dropTypedText();
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

bool WSizeComboBox::passedOnFromClosedList(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    QWidget* list = view()->window();
    if (watched != view() && watched != list)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (list->isVisible()) {
        // The list takes its pick from the key's shortcut check, and closes;
        // the press itself follows, to the closed list, and is done with.
        if (type == QEvent::ShortcutOverride)
            m_pickingKey = key;
        else if (type == QEvent::KeyPress)
            m_pickingKey = 0;
        return false;
    }
    if (type == QEvent::ShortcutOverride)
        return false;
    if (type == QEvent::KeyPress && key == m_pickingKey) {
        m_pickingKey = 0;
        return true;
    }
    QWidget* keys = QApplication::focusWidget();
    if (!keys || keys == list || list->isAncestorOf(keys))
        return false;
    // Only the release of a key whose press was passed on: the release of
    // the Return that took the pick must not reach the text.
    if (type == QEvent::KeyPress)
        m_pressesPassedOn.insert(key);
    else if (!m_pressesPassedOn.remove(key))
        return true;
    if (m_pickPending)
        m_heldKeys.push_back({keys, std::unique_ptr<QKeyEvent>(static_cast<QKeyEvent*>(event->clone()))});
    else
        QCoreApplication::sendEvent(keys, event);
    return true;
}

void WSizeComboBox::passOnHeldKeys()
{
    m_pickPending = false;
    std::vector<HeldKey> held;
    held.swap(m_heldKeys);
    for (const HeldKey& key : held)
        if (key.to)
            QCoreApplication::sendEvent(key.to, key.event.get());
}

bool WSizeComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (passedOnFromClosedList(watched, event))
        return true;
    if (watched == lineEdit() && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        dropTypedText();
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

bool WSizeComboBox::updateEntry(const QString& text, bool quiet)
{
    if (!quiet) {
        m_sizeWhenKeysLeave = QString();
        emit currentIndexChanged(text);
    }
    return lists(text);
}

void WSizeComboBox::putCursorBack()
{
    if (WCursorManager* cursors = WCursorManager::mgr())
        if (cursors->cursorPosition().isValid())
            cursors->newCursor(cursors->cursorPosition(), true, true);
}

void WSizeComboBox::selectedItem(const QString& text)
{
    // A typed size that is also listed comes here too, after it was
    // applied: once is enough.
    if (!text.isEmpty() && !isTheTypedSize(text)) {
        updateEntry(text, false);
        putCursorBack();
    }
    giveKeysBack();
    // The size is applied by a call queued when it was asked for: the keys
    // held meanwhile follow it.
    if (m_pickPending)
        QMetaObject::invokeMethod(this, &WSizeComboBox::passOnHeldKeys, Qt::QueuedConnection);
}

void WSizeComboBox::addNewEntry()
{
    if (sender() != lineEdit())
        return;
    if (lineEdit()->isModified()) {
        const QString text = lineEdit()->text();
        updateEntry(text, false);
        lineEdit()->setModified(false);
        typedSizeApplied(text);
        putCursorBack();
    }
    giveKeysBack();
}

void WSizeComboBox::activateEdit()
{
    lineEdit()->setFocus(Qt::OtherFocusReason);
}

void WSizeComboBox::matchWidgetFontToIconSize(const QSize& iconSize)
{
    QFont f = font();
    f.setPointSize(qMax(6, (iconSize.height() - 5) / 2));
    setFont(f);
}

void WSizeComboBox::updateActions(WEnvironment* environment)
{
    setEnabled(environment != nullptr);
}

#include "moc_WSizeComboBox.cpp"
