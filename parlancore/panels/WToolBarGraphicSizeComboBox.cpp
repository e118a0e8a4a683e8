/*
 * Keeps two directions apart: a size picked or typed goes to the user event manager, while the
 * size at the text cursor is only displayed. Sizes are shown as steps but arrive from the cursor
 * style monitor as heights, so setCurrentSize converts them before it hands the text to the base
 * class. The connections to the event manager and the style monitor are queued and take effect
 * after the current event.
 */
#include "WToolBarGraphicSizeComboBox.h"

#include "WCursorManager.h"
#include "WCursorPosition.h"
#include "WCursorStyleMonitor.h"
#include "WMainWindowManager.h"
#include "WSettingsAndDefaults.h"
#include "WToolBarWidgetRegistry.h"
#include "WUserEventManager.h"

#include <QIntValidator>
#include <QLineEdit>
#include <QToolBar>

namespace {
QWidget* createGraphicSizeBox(QWidget* parent)
{
    return new WToolBarGraphicSizeComboBox(parent);
}
// Runs while static objects are initialised; the string is the name under which the registry files
// the factory.
const bool graphicSizeBoxRegistered =
    WToolBarWidgetRegistry::registerWidget(QStringLiteral("WToolBarGraphicSizeComboBox"), createGraphicSizeBox);
} // namespace

WToolBarGraphicSizeComboBox::WToolBarGraphicSizeComboBox(QWidget* parent) : WSizeComboBox(parent)
{
    Q_UNUSED(graphicSizeBoxRegistered);
    // Only a tool bar already above the given parent is followed; showEvent reads the icon size
    // afresh for a box placed later.
    if (QToolBar* bar = getFirstAncestorToolBar(parent))
        connect(bar, &QToolBar::iconSizeChanged, this, &WToolBarGraphicSizeComboBox::matchWidgetFontToIconSize);
    // With the default completer, typing 1 could be filled up to 12 before the user has finished.
    setCompleter(nullptr);
    setDuplicatesEnabled(false);
    setInsertPolicy(QComboBox::NoInsert);
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    const QStringList sizes{"6", "8", "12", "14", "16", "18", "21", "24", "28", "34", "46", "60", "76"};
    for (int i = 0; i < sizes.size(); ++i)
        m_entries.insert(sizes.at(i), i);
    addItems(sizes);
    setObjectName(tr("graphicSizeSelector"));

    if (WUserEventManager* events = WUserEventManager::mgr()) {
        // Connected after addItems, so nothing signalled while the list is filled reaches the
        // event manager. Text that is no number is dropped.
        connect(
            this, &WSizeComboBox::currentIndexChanged, events,
            [events](const QString& text) {
                bool ok = false;
                const int step = text.trimmed().toInt(&ok);
                if (ok)
                    events->setGraphicSize(step);
            },
            Qt::QueuedConnection);
    }
    // The box never takes the keyboard by itself (see WSizeComboBox).
    if (WCursorManager* cursors = WCursorManager::mgr())
        if (WCursorStyleMonitor* styles = cursors->styleMonitor())
            connect(styles, &WCursorStyleMonitor::symbolSizeChanged, this,
                    &WToolBarGraphicSizeComboBox::setCurrentSize, Qt::QueuedConnection);
    connect(this, &QComboBox::textActivated, this, &WToolBarGraphicSizeComboBox::selectedItem, Qt::QueuedConnection);
    setToolTip(tr("Values between 2 to 200"));
    // An entry such as 1 is not acceptable here, and the line edit then holds back
    // editingFinished, so addNewEntry is not called for it.
    setValidator(new QIntValidator(2, 200, this));
    connect(lineEdit(), &QLineEdit::editingFinished, this, &WToolBarGraphicSizeComboBox::addNewEntry);
    if (WMainWindowManager* windows = WMainWindowManager::mgr())
        connect(windows, &WMainWindowManager::environmentActivated, this,
                &WToolBarGraphicSizeComboBox::updateActions);
}

WToolBarGraphicSizeComboBox::~WToolBarGraphicSizeComboBox() = default;

int WToolBarGraphicSizeComboBox::stepFromSymbolHeight(int height)
{
    // Adding 0.5 before the cast rounds a positive quotient to the nearest step: 13.6 becomes 14.
    return int(height / WUserEventManager::symbolStepUnits + 0.5);
}

QToolBar* WToolBarGraphicSizeComboBox::getFirstAncestorToolBar(QObject* object)
{
    for (QObject* o = object; o; o = o->parent())
        if (auto* bar = qobject_cast<QToolBar*>(o))
            return bar;
    return nullptr;
}

void WToolBarGraphicSizeComboBox::showEvent(QShowEvent* event)
{
    WSizeComboBox::showEvent(event);
    if (QToolBar* bar = getFirstAncestorToolBar(parent()))
        matchWidgetFontToIconSize(bar->iconSize());
    WCursorManager* cursors = WCursorManager::mgr();
    // The saved size is counted in steps, so it is turned into a height first; setCurrentSize
    // divides it back.
    if (cursors && cursors->styleMonitor())
        setCurrentSize(cursors->styleMonitor()->symbolSize());
    else if (WUserEventManager* events = WUserEventManager::mgr())
        setCurrentSize(int(events->settings().graphicSize() * WUserEventManager::symbolStepUnits + 0.5));
}

void WToolBarGraphicSizeComboBox::setCurrentSize(int height)
{
    WCursorManager* cursors = WCursorManager::mgr();
    if (!cursors || !cursors->cursorSubdocument())
        return;
    const int step = stepFromSymbolHeight(height);
    // A height of 0 gives int(0.5), which is 0, and leaves the shown size as it was.
    if (step <= 0)
        return;
    showSize(QString::number(step));
}

bool WToolBarGraphicSizeComboBox::lists(const QString& text) const
{
    // The match is on the exact text: 14 is listed, 20 is not, though both pass the validator.
    return m_entries.contains(text);
}

#include "moc_WToolBarGraphicSizeComboBox.cpp"
