/*
 * Arranges buttons by building a new layout for each arrangement and swapping it for the old one.
 * Adding a button only puts it on the list; a later layout call places it. The fixed width and
 * height are the basis of all sizing: updateContents divides them among the buttons, takes off the
 * spacing and lays out again. The list holds guarded pointers, so a button deleted elsewhere turns
 * null and is dropped at the next layout.
 */
#include "WSelectionBar.h"

#include "WToolButton.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QStyle>
#include <QStyleFactory>

WSelectionBar::WSelectionBar(QWidget* parent) : QFrame(parent), m_style(QStyleFactory::create(QStringLiteral("Windows")))
{
    // setStyle does not take ownership, so the destructor deletes the style.
    if (m_style)
        setStyle(m_style);
    setAutoFillBackground(true);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    installLayout(row);
}

WSelectionBar::~WSelectionBar()
{
    // The buttons are the caller's: they leave before the bar goes.
    for (const QPointer<WToolButton>& b : m_buttons) {
        // Qt deletes a widget's children with it, so buttons still parented to the bar are
        // detached first.
        if (b && b->parentWidget() == this)
            b->setParent(nullptr);
    }
    delete m_style;
}

QList<WToolButton*> WSelectionBar::liveButtons()
{
    m_buttons.removeAll(QPointer<WToolButton>());
    QList<WToolButton*> out;
    for (const QPointer<WToolButton>& b : m_buttons)
        out.append(b);
    return out;
}

void WSelectionBar::installLayout(QLayout* layout)
{
    // The old layout must go first, because QWidget does not accept a second one. Deleting a
    // layout leaves its widgets alive.
    delete m_layout.data();
    m_layout = layout;
    setLayout(layout);
}

void WSelectionBar::addButton(WToolButton* button)
{
    if (button && m_layout)
        m_buttons.append(button);
}

// The button is neither deleted nor given another parent. The result is also null when the entry's
// button was deleted elsewhere.
WToolButton* WSelectionBar::removeButton(int index)
{
    if (index < 0 || index >= m_buttons.size())
        return nullptr;
    WToolButton* b = m_buttons.takeAt(index);
    if (b && m_layout)
        m_layout->removeWidget(b);
    return b;
}

void WSelectionBar::clear()
{
    while (!m_buttons.isEmpty())
        removeButton(0);
}

WToolButton* WSelectionBar::button(int index) const
{
    return index >= 0 && index < m_buttons.size() ? m_buttons.at(index).data() : nullptr;
}

void WSelectionBar::setHorizontal(int width)
{
    // Equal minimum and maximum fix the width, and the sizing code reads the minimum back as the
    // bar's width.
    setMinimumWidth(width);
    setMaximumWidth(width);
}

void WSelectionBar::setVertical(int height)
{
    setMinimumHeight(height);
    setMaximumHeight(height);
}

void WSelectionBar::setLayOut(LayOutType type)
{
    // Any other value, GridLayOut included, becomes a grid of one row.
    if (type != HorizontalLayOut && type != VerticalLayOut) {
        setGridLayOutMaxRow(1);
        return;
    }
    m_type = type;
    auto* box = new QBoxLayout(type == HorizontalLayOut ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    for (WToolButton* b : liveButtons())
        box->addWidget(b);
    installLayout(box);
}

void WSelectionBar::setGridLayOutMaxCol(int columns)
{
    // The limit left at 0 tells which way the grid fills; the other is raised from 0 to 1, as it
    // is used as a divisor.
    m_maxRows = 0;
    m_maxColumns = columns == 0 ? 1 : columns;
    m_type = GridLayOut;
    recalculateButtonsAtCol();
}

void WSelectionBar::setGridLayOutMaxRow(int rows)
{
    m_maxColumns = 0;
    m_maxRows = rows == 0 ? 1 : rows;
    m_type = GridLayOut;
    recalculateButtonsAtRow();
}

void WSelectionBar::recalculateButtonsAtCol()
{
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    const QList<WToolButton*> buttons = liveButtons();
    // Fills row by row: with 3 columns, button 4 lands in row 1, column 1.
    for (int k = 0; k < buttons.size(); ++k)
        grid->addWidget(buttons.at(k), k / m_maxColumns, k % m_maxColumns);
    installLayout(grid);
}

void WSelectionBar::recalculateButtonsAtRow()
{
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    const QList<WToolButton*> buttons = liveButtons();
    // Fills column by column: with 2 rows, button 3 lands in row 1, column 1.
    for (int k = 0; k < buttons.size(); ++k)
        grid->addWidget(buttons.at(k), k % m_maxRows, k / m_maxRows);
    installLayout(grid);
}

int WSelectionBar::buttonRawLength() const
{
    int n = 0;
    for (const QPointer<WToolButton>& b : m_buttons)
        n += b ? 1 : 0;
    if (n == 0)
        return -1;
    const int w = minimumWidth();
    const int h = minimumHeight();
    if (m_type == HorizontalLayOut)
        return w / n;
    if (m_type == VerticalLayOut)
        return h / n;
    // Fewer buttons than columns share the full width: 2 buttons in a 300 wide bar with 5 columns
    // get 150 each.
    if (m_type == GridLayOut && m_maxColumns > 0 && m_maxRows == 0)
        return w / qMin(n, m_maxColumns);
    if (m_type == GridLayOut && m_maxColumns == 0 && m_maxRows > 0)
        return h / qMin(n, m_maxRows);
    return -1;
}

void WSelectionBar::updateContents()
{
    const QList<WToolButton*> buttons = liveButtons();
    if (buttons.isEmpty())
        return;
    const int n = int(buttons.size());
    const int w = minimumWidth();
    const int h = minimumHeight();
    const int sx = m_horizontalSpacing;
    const int sy = m_verticalSpacing;
    const int raw = buttonRawLength();
    if (m_type == HorizontalLayOut || m_type == VerticalLayOut) {
        // For a row 300 by 40 with 4 buttons and spacing 5, each gets 75 - 10 = 65 by 30. Spacing
        // larger than the share gives 0, not a negative size.
        const QSize size = m_type == HorizontalLayOut ? QSize(qMax(0, raw - 2 * sx), qMax(0, h - 2 * sy))
                                                      : QSize(qMax(0, w - 2 * sx), qMax(0, raw - 2 * sy));
        for (WToolButton* b : buttons)
            b->setMinimumSize(size);
        setLayOut(m_type);
        return;
    }
    if (m_maxRows > 0) {
        // Rounds up, so 5 buttons in 2 rows need 3 columns.
        const int columns = (n + m_maxRows - 1) / m_maxRows;
        const QSize size(qMax(0, w / columns - 2 * sx), qMax(0, raw - 2 * sy));
        for (WToolButton* b : buttons)
            b->setMinimumSize(size);
        setGridLayOutMaxRow(m_maxRows);
    } else if (m_maxColumns > 0) {
        const int rows = (n + m_maxColumns - 1) / m_maxColumns;
        const QSize size(qMax(0, raw - 2 * sx), qMax(0, h / rows - 2 * sy));
        for (WToolButton* b : buttons)
            b->setMinimumSize(size);
        setGridLayOutMaxCol(m_maxColumns);
    }
}

// Lays the buttons out again but leaves their minimum sizes alone.
void WSelectionBar::updateContentsEx()
{
    if (liveButtons().isEmpty())
        return;
    if (m_type == HorizontalLayOut || m_type == VerticalLayOut)
        setLayOut(m_type);
    else if (m_maxRows > 0)
        setGridLayOutMaxRow(m_maxRows);
    else if (m_maxColumns > 0)
        setGridLayOutMaxCol(m_maxColumns);
}

void WSelectionBar::setTextScaling(bool on)
{
    for (WToolButton* b : liveButtons())
        b->setTextScaling(on);
}

#include "moc_WSelectionBar.cpp"
