/*
 * Keeps what callers ask of a tool bar's visibility apart from what is shown. setVisible() stores
 * the request before it applies the use-mode rule, so applicationModeChanged() can replay the
 * stored value when the mode or the designer-only flag changes. Area moves are remembered here and
 * passed on to the nearest main window above the bar, when there is one.
 */
#include "WToolBar.h"

#include "PellixGuiApp.h"
#include "WToolBarManager.h"

#include <QMainWindow>
#include <QPainter>

WToolBar::WToolBar(QWidget* parent) : QToolBar(parent)
{
    setMovable(false);
    connect(this, &QToolBar::iconSizeChanged, this, &WToolBar::repositionButtons);
}

WToolBar::WToolBar(const QString& title, QWidget* parent) : QToolBar(title, parent)
{
    setObjectName(title);
    connect(this, &QToolBar::iconSizeChanged, this, &WToolBar::repositionButtons);
}

WToolBar::~WToolBar() = default;

void WToolBar::setConfigurable()
{
    if (WToolBarManager* manager = WToolBarManager::mgr())
        manager->addToolbar(this);
}

void WToolBar::setDesignerOnly(bool designerOnly)
{
    m_designerOnly = designerOnly;
    applicationModeChanged();
    // The signal carries two modes but the slot takes none; Qt drops the extra arguments, and
    // setVisible() asks the application for its mode instead.
    if (PellixGuiApp::exists())
        connect(&PellixGuiApp::app(),
                qOverload<PellixGuiApp::ApplicationMode, PellixGuiApp::ApplicationMode>(
                    &PellixGuiApp::applicationModeChanged),
                this, &WToolBar::applicationModeChanged);
}

void WToolBar::setVisible(bool visible)
{
    m_requestedVisible = visible;
    // Just the local value changes, so a request for true made in use mode is kept and takes
    // effect once that mode ends.
    if (m_designerOnly && PellixGuiApp::exists() && PellixGuiApp::app().useMode())
        visible = false;
    QToolBar::setVisible(visible);
    emit toolBarVisible(visible);
}

void WToolBar::applicationModeChanged()
{
    setVisible(m_requestedVisible);
}

void WToolBar::repositionButtons()
{
    setVisible(false);
    show();
}

void WToolBar::moveToToolBarArea(Qt::ToolBarArea area, bool insertBreakBefore)
{
    if (area == m_area)
        return;
    m_area = area;
    if (QMainWindow* window = getParentMainWindow()) {
        // The break has to go in first, because addToolBar() puts the bar after what the area
        // already holds.
        if (insertBreakBefore)
            window->addToolBarBreak(area);
        window->addToolBar(area, this);
    }
}

Qt::ToolBarArea WToolBar::currentToolBarArea() const
{
    if (QMainWindow* window = getParentMainWindow())
        return window->toolBarArea(const_cast<WToolBar*>(this));
    return m_area;
}

QMainWindow* WToolBar::getParentMainWindow() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* window = qobject_cast<QMainWindow*>(w))
            return window;
    return nullptr;
}

void WToolBar::setColor(const QColor& color)
{
    QPalette p = palette();
    p.setBrush(QPalette::Window, QBrush(color));
    setPalette(p);
    setBackgroundRole(QPalette::Window);
}

void WToolBar::setHighlight(bool highlight)
{
    m_highlight = highlight;
    update();
}

void WToolBar::paintEvent(QPaintEvent* event)
{
    QToolBar::paintEvent(event);
    if (!m_highlight)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), QColor(255, 255, 255, 150));
    // The 10-pixel pen is centred on the widget's edge, so about 5 pixels of the frame fall inside
    // and the rest is clipped.
    painter.setPen(QPen(QColor(255, 0, 0, 200), 10));
    painter.drawRect(rect());
}

// The meta-object code of this class, compiled with it.
#include "moc_WToolBar.cpp"
