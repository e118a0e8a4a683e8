/*
 * Keeps an ordered list of guarded button pointers and rebuilds the frame's Qt layout from it
 * whenever the arrangement changes. Adding a button only extends the list; the button is placed by
 * the next setLayOut, grid call or update. updateContents works out each button's share from the
 * bar's minimum size, so setWidth and setHeight have to be called before it. In a grid, either the
 * column limit or the row limit is non-zero, and that tells which way the grid is filled.
 */
#include "WLauncherBar.h"

#include "WToolButton.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QStyle>
#include <QStyleFactory>

#include <algorithm>

WLauncherBar::WLauncherBar(QWidget* parent) : QFrame(parent)
{
    // The classic flat look keeps the launcher's pictures free of the
    // platform style's bevels.
    m_style = QStyleFactory::create(QStringLiteral("Windows"));
    // The factory returns null for a style it doesn't have; the frame then keeps the default one.
    if (m_style)
        setStyle(m_style);
    setAutoFillBackground(true);
    auto* box = new QHBoxLayout;
    installLayout(box);
}

WLauncherBar::~WLauncherBar()
{
    // setStyle doesn't take ownership, so the style is deleted here.
    delete m_layout;
    delete m_style;
}

void WLauncherBar::installLayout(QLayout* layout)
{
    // The old layout has to go first, since QWidget refuses a new layout while it still has one.
    // Deleting a layout leaves its widgets alive.
    delete m_layout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setLayout(layout);
    m_layout = layout;
}

void WLauncherBar::dropDeadButtons()
{
    // A guarded pointer whose button was deleted equals a null one, so this removes all such
    // entries.
    m_buttons.removeAll(QPointer<WToolButton>());
}

void WLauncherBar::addButton(WToolButton* button)
{
    if (button && m_layout)
        m_buttons.append(button);
}

WToolButton* WLauncherBar::removeButton(int index)
{
    if (index < 0 || index >= m_buttons.size())
        return nullptr;
    // The result can be null for a valid index too, when the button was deleted elsewhere. A live
    // button is neither deleted nor hidden.
    WToolButton* b = m_buttons.takeAt(index);
    if (b && m_layout)
        m_layout->removeWidget(b);
    return b;
}

void WLauncherBar::clear()
{
    for (const QPointer<WToolButton>& b : std::as_const(m_buttons))
        if (b && m_layout)
            m_layout->removeWidget(b);
    m_buttons.clear();
}

WToolButton* WLauncherBar::button(int index) const
{
    if (index < 0 || index >= m_buttons.size())
        return nullptr;
    return m_buttons.at(index);
}

void WLauncherBar::setWidth(int width)
{
    setMinimumWidth(width);
    setMaximumWidth(width);
}

void WLauncherBar::setHeight(int height)
{
    setMinimumHeight(height);
    setMaximumHeight(height);
}

void WLauncherBar::setLayOut(LayOutType type)
{
    dropDeadButtons();
    if (type != HorizontalLayOut && type != VerticalLayOut) {
        // Any other type, GridLayOut included, becomes a grid of one row.
        setGridLayOutMaxRow(1);
        return;
    }
    m_layOutType = type;
    QBoxLayout* box = type == HorizontalLayOut ? static_cast<QBoxLayout*>(new QHBoxLayout)
                                               : static_cast<QBoxLayout*>(new QVBoxLayout);
    installLayout(box);
    for (const QPointer<WToolButton>& b : std::as_const(m_buttons))
        box->addWidget(b);
}

void WLauncherBar::setGridLayOutMaxCol(int columns)
{
    dropDeadButtons();
    m_maxRows = 0;
    m_maxColumns = columns == 0 ? 1 : columns;
    m_layOutType = GridLayOut;
    auto* grid = new QGridLayout;
    installLayout(grid);
    // With 3 columns, button 5 (counted from 0) goes to row 1, column 2.
    for (int k = 0; k < m_buttons.size(); ++k)
        grid->addWidget(m_buttons.at(k), k / m_maxColumns, k % m_maxColumns);
}

void WLauncherBar::setGridLayOutMaxRow(int rows)
{
    dropDeadButtons();
    m_maxColumns = 0;
    m_maxRows = rows == 0 ? 1 : rows;
    m_layOutType = GridLayOut;
    auto* grid = new QGridLayout;
    installLayout(grid);
    // With 2 rows, button 5 goes to row 1, column 2, as each column is filled before the next
    // begins.
    for (int k = 0; k < m_buttons.size(); ++k)
        grid->addWidget(m_buttons.at(k), k % m_maxRows, k / m_maxRows);
}

int WLauncherBar::buttonRawLength() const
{
    const int n = int(m_buttons.size());
    if (n == 0)
        return -1;
    const int w = minimumWidth();
    const int h = minimumHeight();
    switch (m_layOutType) {
    case HorizontalLayOut: return w / n;
    case VerticalLayOut: return h / n;
    case GridLayOut:
        // Fewer buttons than columns share the whole width: 2 buttons in a 3-column grid get half
        // each. The division drops any remainder.
        if (m_maxColumns > 0 && m_maxRows == 0)
            return w / std::min(n, m_maxColumns);
        if (m_maxColumns == 0 && m_maxRows > 0)
            return h / std::min(n, m_maxRows);
        return -1;
    }
    return -1;
}

void WLauncherBar::updateContents()
{
    dropDeadButtons();
    const int n = int(m_buttons.size());
    if (n == 0)
        return;
    const int w = minimumWidth();
    const int h = minimumHeight();
    const int raw = buttonRawLength();
    const int sx = m_horizontalSpacing;
    const int sy = m_verticalSpacing;
    auto sizeAll = [this](int bw, int bh) {
        // Each button is dereferenced unchecked, which relies on dropDeadButtons having run above.
        // Spacing can exceed a narrow share, hence the floor of 0.
        for (const QPointer<WToolButton>& b : std::as_const(m_buttons))
            b->setMinimumSize(std::max(0, bw), std::max(0, bh));
    };
    if (m_layOutType == HorizontalLayOut) {
        sizeAll(raw - 2 * sx, h - 2 * sy);
        setLayOut(HorizontalLayOut);
    } else if (m_layOutType == VerticalLayOut) {
        sizeAll(w - 2 * sx, raw - 2 * sy);
        setLayOut(VerticalLayOut);
    } else if (m_maxRows > 0) {
        // Rounded up: 5 buttons in at most 2 rows need 3 columns. A bar 300 wide with spacing 5
        // then gives buttons 100 - 10 = 90 wide.
        const int columns = (n + m_maxRows - 1) / m_maxRows;
        sizeAll(w / columns - 2 * sx, raw - 2 * sy);
        setGridLayOutMaxRow(m_maxRows);
    } else if (m_maxColumns > 0) {
        const int rows = (n + m_maxColumns - 1) / m_maxColumns;
        sizeAll(raw - 2 * sx, h / rows - 2 * sy);
        setGridLayOutMaxCol(m_maxColumns);
    }
}

void WLauncherBar::updateContentsEx()
{
    dropDeadButtons();
    if (m_buttons.isEmpty())
        return;
    // Grids must not go through setLayOut, which would turn them into a single row.
    if (m_layOutType == HorizontalLayOut || m_layOutType == VerticalLayOut)
        setLayOut(m_layOutType);
    else if (m_maxRows > 0)
        setGridLayOutMaxRow(m_maxRows);
    else if (m_maxColumns > 0)
        setGridLayOutMaxCol(m_maxColumns);
}

void WLauncherBar::setTextScaling(bool on)
{
    dropDeadButtons();
    for (const QPointer<WToolButton>& b : std::as_const(m_buttons))
        b->setTextScaling(on);
}

#include "moc_WLauncherBar.cpp"
