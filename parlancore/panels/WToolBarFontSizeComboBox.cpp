/*
 * Offers sixteen listed point sizes in a tool bar box and accepts typed ones within the
 * validator's range. Sizes from the style monitor or the settings come in stored units and pass
 * through setCurrentSize, which converts them to points for display. Choices and typed entries go
 * to slots inherited from the base class. The monitor and window manager are connected only in the
 * constructor, so they must exist by then for the box to follow them.
 */
#include "WToolBarFontSizeComboBox.h"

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
// Typed sizes from 2 to 1000 points.
class SpecializedIntValidator : public QIntValidator
{
public:
    SpecializedIntValidator(int bottom, int top, QObject* parent) : QIntValidator(bottom, top, parent) {}
    // Leaves the verdict to QIntValidator: "1" is intermediate, as it may still become "12", while
    // "1001" is invalid and the line edit refuses it.
    State validate(QString& input, int& pos) const override { return QIntValidator::validate(input, pos); }
};

QWidget* createFontSizeBox(QWidget* parent)
{
    return new WToolBarFontSizeComboBox(parent);
}
const bool fontSizeBoxRegistered =
    WToolBarWidgetRegistry::registerWidget(QStringLiteral("WToolBarFontSizeComboBox"), createFontSizeBox);
} // namespace

WToolBarFontSizeComboBox::WToolBarFontSizeComboBox(QWidget* parent) : WSizeComboBox(parent)
{
    Q_UNUSED(fontSizeBoxRegistered);
    if (QToolBar* bar = getFirstAncestorToolBar(parent))
        connect(bar, &QToolBar::iconSizeChanged, this, &WToolBarFontSizeComboBox::matchWidgetFontToIconSize);
    const QStringList sizes{"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36", "48", "72"};
    // Maps each listed text to its row, in the order in which addItems adds them; lists() relies
    // on these keys.
    for (int i = 0; i < sizes.size(); ++i)
        m_sizeIndex.insert(sizes.at(i), i);
    // Filling an empty combo box makes its first row current. This comes before the connections
    // below, so that "8" is not taken for a choice.
    addItems(sizes);
    // Without a completer, a typed "1" is not filled out to a listed size such as "10".
    setCompleter(nullptr);
    setDuplicatesEnabled(false);
    setInsertPolicy(QComboBox::NoInsert);
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setObjectName(tr("fontSizeSelector"));
    setToolTip(tr("Values between 2 to 1000"));
    // setValidator does not take ownership; the box as parent deletes the validator.
    setValidator(new SpecializedIntValidator(2, 1000, this));

    // Applying goes to the user event manager's font size action where the
    // manager offers it.
    if (WUserEventManager* events = WUserEventManager::mgr()) {
        if (events->metaObject()->indexOfSlot("setFontSize(QString)") >= 0)
            connect(this, SIGNAL(currentIndexChanged(QString)), events, SLOT(setFontSize(QString)),
                    Qt::QueuedConnection);
    }
    // The box never takes the keyboard by itself (see WSizeComboBox).
    if (WCursorManager* cursors = WCursorManager::mgr())
        if (WCursorStyleMonitor* styles = cursors->styleMonitor())
            connect(styles, &WCursorStyleMonitor::fontSizeChanged, this, &WToolBarFontSizeComboBox::setCurrentSize,
                    Qt::QueuedConnection);
    // textActivated is emitted only for a choice by the user, also when the same size is picked
    // again, and not when code changes the current row.
    connect(this, &QComboBox::textActivated, this, &WToolBarFontSizeComboBox::selectedItem, Qt::QueuedConnection);
    connect(lineEdit(), &QLineEdit::editingFinished, this, &WToolBarFontSizeComboBox::addNewEntry);
    if (WMainWindowManager* windows = WMainWindowManager::mgr())
        connect(windows, &WMainWindowManager::environmentActivated, this, &WToolBarFontSizeComboBox::updateActions);
}

WToolBarFontSizeComboBox::~WToolBarFontSizeComboBox() = default;

// Adding 0.5 before the cut to int rounds sizes of zero or more to the nearest point: 560 gives
// 10.58 + 0.5, cut to 11.
int WToolBarFontSizeComboBox::pointsFromStoredSize(int stored)
{
    // A point of text is 52.9125 stored units.
    return int(stored * 0.018899125915426414 + 0.5);
}

QToolBar* WToolBarFontSizeComboBox::getFirstAncestorToolBar(QObject* object)
{
    for (QObject* o = object; o; o = o->parent())
        if (auto* bar = qobject_cast<QToolBar*>(o))
            return bar;
    return nullptr;
}

void WToolBarFontSizeComboBox::showEvent(QShowEvent* event)
{
    WSizeComboBox::showEvent(event);
    if (QToolBar* bar = getFirstAncestorToolBar(parent()))
        matchWidgetFontToIconSize(bar->iconSize());
    WCursorManager* cursors = WCursorManager::mgr();
    // fontPointSize() is passed on as stored units, like the monitor's signal, and is converted in
    // setCurrentSize.
    if (cursors && cursors->styleMonitor())
        setCurrentSize(cursors->styleMonitor()->fontPointSize());
    else if (WUserEventManager* events = WUserEventManager::mgr())
        setCurrentSize(events->settings().fontSize());
}

void WToolBarFontSizeComboBox::setCurrentSize(int size)
{
    WCursorManager* cursors = WCursorManager::mgr();
    // With no text at the cursor the box keeps the size it last showed.
    if (!cursors || !cursors->cursorText())
        return;
    showSize(QString::number(pointsFromStoredSize(size)));
}

// Compares text, not numbers: "12" is listed, "13" and "012" are not.
bool WToolBarFontSizeComboBox::lists(const QString& text) const
{
    return m_sizeIndex.contains(text);
}

#include "moc_WToolBarFontSizeComboBox.cpp"
