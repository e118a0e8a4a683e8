/*
 * Keeps a tool bar's font-face box in step with the text cursor and passes on the faces picked in
 * it. Changes at the cursor arrive from the style monitor and are shown with signals blocked,
 * while a pick is queued to selectedItem, which hands it to the user event manager. The managers
 * are looked up for null at each use, but the monitor is connected only in the constructor, so it
 * must exist by then for the box to follow the cursor.
 */
#include "WToolBarFontComboBox.h"

#include "WCursorManager.h"
#include "WCursorPosition.h"
#include "WCursorStyleMonitor.h"
#include "WSettingsAndDefaults.h"
#include "WToolBarWidgetRegistry.h"
#include "WUserEventManager.h"

#include <QToolBar>

namespace {
QWidget* createFontBox(QWidget* parent)
{
    return new WToolBarFontComboBox(parent);
}
// Initialising this constant registers the factory under the class name, before any box is built.
const bool fontBoxRegistered =
    WToolBarWidgetRegistry::registerWidget(QStringLiteral("WToolBarFontComboBox"), createFontBox);
} // namespace

WToolBarFontComboBox::WToolBarFontComboBox(QWidget* parent)
    : WFontComboBox(parent)
{
    Q_UNUSED(fontBoxRegistered);
    if (QToolBar* bar = getFirstAncestorToolBar(parent))
        connect(bar, &QToolBar::iconSizeChanged, this, &WToolBarFontComboBox::matchWidgetFontToIconSize);
    setObjectName(tr("fontNameSelector"));
    // Only a face the user picks is applied: showing the face at the
    // cursor goes through setCurrentFont, which does not emit this.
    connect(this, &WFontComboBox::currentFontChanged, this, &WToolBarFontComboBox::selectedItem,
            Qt::QueuedConnection);
    if (WCursorManager* cursors = WCursorManager::mgr())
        if (WCursorStyleMonitor* styles = cursors->styleMonitor())
            connect(styles, &WCursorStyleMonitor::fontNameChanged, this, &WToolBarFontComboBox::updateCurrentFont,
                    Qt::QueuedConnection);
}

WToolBarFontComboBox::~WToolBarFontComboBox() = default;

// Half the icon height less a margin of 5, but at least 6: height 24 gives 19 / 2 = 9, height 16
// gives 5 and so 6.
int WToolBarFontComboBox::pointSizeFromIconSize(const QSize& iconSize)
{
    return qMax(6, (iconSize.height() - 5) / 2);
}

// The search starts with the object itself, so a tool bar passed in is its own result; null gives
// null.
QToolBar* WToolBarFontComboBox::getFirstAncestorToolBar(QObject* object)
{
    for (QObject* o = object; o; o = o->parent())
        if (auto* bar = qobject_cast<QToolBar*>(o))
            return bar;
    return nullptr;
}

void WToolBarFontComboBox::matchWidgetFontToIconSize(const QSize& iconSize)
{
    QFont f = font();
    f.setPointSize(pointSizeFromIconSize(iconSize));
    setFont(f);
}

void WToolBarFontComboBox::selectedItem(const QString& faceName)
{
    if (faceName.isEmpty())
        return;
    emit fontFaceChosen(faceName);
    if (WUserEventManager* events = WUserEventManager::mgr())
        events->setFontFacename(faceName);
    // The cursor put back where it is gives the document the keys again.
    if (WCursorManager* cursors = WCursorManager::mgr())
        if (cursors->cursorPosition().isValid())
            cursors->newCursor(cursors->cursorPosition(), true, true);
}

void WToolBarFontComboBox::updateCurrentFont(const QString& faceName)
{
    if (faceName.isEmpty())
        return;
    // Signals emitted while blocked are dropped, not kept for later, so showing a face cannot
    // queue a selectedItem call.
    const bool blocked = blockSignals(true);
    setCurrentFont(faceName);
    blockSignals(blocked);
}

void WToolBarFontComboBox::showEvent(QShowEvent* event)
{
    // Looked up again from the present parent, which may differ from the one given to the
    // constructor.
    if (QToolBar* bar = getFirstAncestorToolBar(parent()))
        matchWidgetFontToIconSize(bar->iconSize());
    WCursorManager* cursors = WCursorManager::mgr();
    if (cursors && cursors->styleMonitor() && !cursors->styleMonitor()->fontName().isEmpty())
        updateCurrentFont(cursors->styleMonitor()->fontName());
    else if (WUserEventManager* events = WUserEventManager::mgr())
        updateCurrentFont(events->settings().fontName());
    WFontComboBox::showEvent(event);
}

#include "moc_WToolBarFontComboBox.cpp"
