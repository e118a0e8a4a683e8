/*
 * Lays out nine checkable picture buttons with two push buttons below them, and turns clicks into
 * signals. Callers name a button by its position bit, which is translated to an index shared by
 * the position table, the placement table and the button array. Pictures are set and cleared
 * through calls from outside; the panel itself only reports which position was clicked, or that
 * clearing or removal is wanted. A handler on each button keeps at most one checked, and a flag
 * holds it back while code changes the buttons.
 */
#include "WPreviewPanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// The order must match the rows of the placement table in the constructor: index 4 is TopLeft, and
// row 4 there, {0, 0, 1, 1}, is the upper left cell.
const int WPreviewPanel::positions[9] = {Centre, Top, Bottom, Left, TopLeft, BottomLeft, Right, TopRight, BottomRight};

namespace {
// Gives -1 for anything but the nine single bits, so NoButton (1) and a combination such as 6 both
// count as unknown.
int panelIndexOf(int position)
{
    for (int i = 0; i < 9; ++i)
        if (WPreviewPanel::positions[i] == position)
            return i;
    return -1;
}
} // namespace

WPreviewPanel::WPreviewPanel(QWidget* parent) : QWidget(parent)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->setSpacing(2);
    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    outer->addLayout(grid);
    // row, column, row span, column span of each position.
    const int place[9][4] = {{1, 1, 2, 2}, {0, 1, 1, 2}, {3, 1, 1, 2}, {1, 0, 2, 1}, {0, 0, 1, 1},
                             {3, 0, 1, 1}, {1, 3, 2, 1}, {0, 3, 1, 1}, {3, 3, 1, 1}};
    for (int i = 0; i < 9; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("panel%1").arg(positions[i]));
        // A span of two gives 160 pixels and a span of one gives 56: Top, one row by two columns,
        // is 160 wide and 56 tall, with an icon area of 154 by 50.
        const int tall = place[i][2] > 1 ? 160 : 56;
        const int wide = place[i][3] > 1 ? 160 : 56;
        b->setFixedSize(wide, tall);
        b->setIconSize(b->size() - QSize(6, 6));
        b->setCheckable(true);
        b->setAutoRaise(false);
        grid->addWidget(b, place[i][0], place[i][1], place[i][2], place[i][3]);
        m_buttons[i] = b;
        // A checked button unchecks the others; the checked one clicked
        // again leaves none checked.
        connect(b, &QToolButton::toggled, this, [this, b](bool checked) {
            if (!checked || m_arranging)
                return;
            m_arranging = true;
            for (QToolButton* other : m_buttons)
                if (other != b)
                    other->setChecked(false);
            m_arranging = false;
        });
        const int position = positions[i];
        // Unlike toggled, clicked is not emitted by setChecked(). It follows toggled, so
        // chosenPosition() is already up to date in the receiver; it also comes when the click
        // unchecks the button, and then chosenPosition() gives NoButton.
        connect(b, &QToolButton::clicked, this, [this, position] { emit positionChosen(position); });
    }
    auto* row = new QHBoxLayout;
    row->addStretch();
    m_clear = new QPushButton(tr("Clear graphic(s)"), this);
    m_clear->setObjectName(QStringLiteral("buttonClear"));
    m_clear->setToolTip(tr("Clears all or selected graphics for the current symbol design."));
    row->addWidget(m_clear);
    m_remove = new QPushButton(tr("Remove tab"), this);
    m_remove->setObjectName(QStringLiteral("buttonDelete"));
    m_remove->setToolTip(tr("Removes the current symbol tab."));
    row->addWidget(m_remove);
    outer->addLayout(row);
    connect(m_clear, &QPushButton::clicked, this, &WPreviewPanel::requestClearing);
    connect(m_remove, &QPushButton::clicked, this, &WPreviewPanel::requestDeletion);
}

QToolButton* WPreviewPanel::button(int position) const
{
    const int i = panelIndexOf(position);
    return i >= 0 ? m_buttons[i] : nullptr;
}

QSize WPreviewPanel::positionSize(int position) const
{
    const QToolButton* b = button(position);
    // The picture area is the button less 6 pixels each way; an unknown position gives an invalid
    // size.
    return b ? b->iconSize() : QSize(-1, -1);
}

bool WPreviewPanel::setImage(int position, const QImage& image)
{
    QToolButton* b = button(position);
    if (!b)
        return false;
    // A null image empties the position and still returns true; false means only that the position
    // is unknown.
    b->setIcon(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
    b->setProperty("hasPicture", !image.isNull());
    return true;
}

void WPreviewPanel::clearImages()
{
    for (QToolButton* b : m_buttons) {
        b->setIcon(QIcon());
        b->setProperty("hasPicture", false);
    }
}

int WPreviewPanel::chosenPosition() const
{
    for (int i = 0; i < 9; ++i)
        if (m_buttons[i]->isChecked())
            return positions[i];
    return NoButton;
}

void WPreviewPanel::setChosenPosition(int position)
{
    const int chosen = panelIndexOf(position);
    if (chosen < 0)
        return;
    // The flag keeps the toggled handler out while the loop sets all nine states itself.
    m_arranging = true;
    for (int i = 0; i < 9; ++i)
        m_buttons[i]->setChecked(i == chosen);
    m_arranging = false;
}

void WPreviewPanel::uncheckAll()
{
    m_arranging = true;
    for (QToolButton* b : m_buttons)
        b->setChecked(false);
    m_arranging = false;
}

void WPreviewPanel::setRemoveEnabled(bool enabled)
{
    m_remove->setEnabled(enabled);
}

#include "moc_WPreviewPanel.cpp"
