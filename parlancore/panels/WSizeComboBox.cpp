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
    connect(this, &QComboBox::textActivated, this, &WSizeComboBox::giveKeysBack);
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
    }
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

bool WSizeComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        dropTypedText();
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

bool WSizeComboBox::updateEntry(const QString& text, bool quiet)
{
    if (!quiet)
        emit currentIndexChanged(text);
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
