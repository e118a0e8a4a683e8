#pragma once
#include <QFrame>
#include <QList>
#include <QPointer>

class QLayout;
class QStyle;
class WToolButton;

// A fixed-size frame that lays tool buttons out in a row, a column or a
// grid and sizes them so that together they fill it. The launcher gives
// each of its bars an exact size and lays it out again after every change.
// The bar neither creates nor deletes buttons: it holds guarded pointers,
// places them and sets their minimum sizes.
class WLauncherBar : public QFrame
{
    Q_OBJECT
public:
    enum LayOutType { HorizontalLayOut = 1, VerticalLayOut = 2, GridLayOut = 4 };

    explicit WLauncherBar(QWidget* parent = nullptr);
    ~WLauncherBar() override;

    void addButton(WToolButton* button);
    WToolButton* removeButton(int index);
    void clear();
    WToolButton* button(int index) const;
    int totalButton() const { return int(m_buttons.size()); }
    QList<QPointer<WToolButton>> allButtons() const { return m_buttons; }

    // Minimum and maximum width (height) both become the value.
    void setWidth(int width);
    void setHeight(int height);
    int horizontalSpacing() const { return m_horizontalSpacing; }
    void setHorizontalSpacing(int spacing) { m_horizontalSpacing = spacing; }
    int verticalSpacing() const { return m_verticalSpacing; }
    void setVerticalSpacing(int spacing) { m_verticalSpacing = spacing; }

    LayOutType layOutType() const { return m_layOutType; }
    void setLayOut(LayOutType type);
    // A grid filled row by row with at most that many columns (0 counts as 1).
    void setGridLayOutMaxCol(int columns);
    int gridLayOutMaxCol() const { return m_maxColumns; }
    // A grid filled column by column with at most that many rows (0 counts as 1).
    void setGridLayOutMaxRow(int rows);
    int gridLayOutMaxRow() const { return m_maxRows; }

    // Sizes every button to fill the bar, then lays them out.
    void updateContents();
    // Lays the buttons out again, keeping their sizes.
    void updateContentsEx();
    // Sets the text-scaling flag of every button now in the bar.
    void setTextScaling(bool on);

private:
    // One button's share of the bar along the direction the buttons are
    // counted in; -1 without buttons.
    int buttonRawLength() const;
    void installLayout(QLayout* layout);
    // Buttons deleted elsewhere leave empty entries, which are dropped here.
    void dropDeadButtons();

    QList<QPointer<WToolButton>> m_buttons;
    int m_horizontalSpacing = 5;
    int m_verticalSpacing = 5;
    LayOutType m_layOutType = HorizontalLayOut;
    int m_maxColumns = 1;
    int m_maxRows = 0;
    QPointer<QLayout> m_layout;
    QStyle* m_style = nullptr;
};
