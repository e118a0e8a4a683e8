#include "WPreviewPanel.h"

#include <QGridLayout>
#include <QToolButton>

const int WPreviewPanel::positions[9] = {Centre, Top, Bottom, Left, TopLeft, BottomLeft, Right, TopRight, BottomRight};

namespace {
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
    auto* grid = new QGridLayout(this);
    grid->setSpacing(2);
    // row, column, row span, column span of each position.
    const int place[9][4] = {{1, 1, 2, 2}, {0, 1, 1, 2}, {3, 1, 1, 2}, {1, 0, 2, 1}, {0, 0, 1, 1},
                             {3, 0, 1, 1}, {1, 3, 2, 1}, {0, 3, 1, 1}, {3, 3, 1, 1}};
    for (int i = 0; i < 9; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("panel%1").arg(positions[i]));
        const bool centre = positions[i] == Centre;
        const int tall = place[i][2] > 1 ? 160 : 56;
        const int wide = place[i][3] > 1 ? 160 : 56;
        b->setFixedSize(wide, tall);
        b->setIconSize(b->size() - QSize(6, 6));
        b->setCheckable(!centre);
        b->setAutoRaise(false);
        grid->addWidget(b, place[i][0], place[i][1], place[i][2], place[i][3]);
        m_buttons[i] = b;
        const int position = positions[i];
        connect(b, &QToolButton::clicked, this, [this, position] {
            setChosenPosition(position);
            emit positionChosen(position);
        });
    }
    setChosenPosition(TopRight);
}

QToolButton* WPreviewPanel::button(int position) const
{
    const int i = panelIndexOf(position);
    return i >= 0 ? m_buttons[i] : nullptr;
}

QSize WPreviewPanel::positionSize(int position) const
{
    const QToolButton* b = button(position);
    return b ? b->iconSize() : QSize(-1, -1);
}

bool WPreviewPanel::setImage(int position, const QImage& image)
{
    QToolButton* b = button(position);
    if (!b)
        return false;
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

void WPreviewPanel::setChosenPosition(int position)
{
    m_chosen = position;
    for (int i = 0; i < 9; ++i)
        if (m_buttons[i]->isCheckable())
            m_buttons[i]->setChecked(positions[i] == position);
}

#include "moc_WPreviewPanel.cpp"
