#pragma once
#include <QFrame>
#include <QList>
#include <QPointer>

class QLayout;
class QStyle;
class WToolButton;

// A fixed-size bar that lays a set of tool buttons out in one row, one
// column or a grid and sizes them so that together they fill it. It does
// not own the buttons; after adding, removing or resizing, the user calls
// updateContents (or updateContentsEx) to lay them out again.
class WSelectionBar : public QFrame
{
    Q_OBJECT
public:
    enum LayOutType { HorizontalLayOut = 1, VerticalLayOut = 2, GridLayOut = 4 };
    Q_ENUM(LayOutType)

    explicit WSelectionBar(QWidget* parent = nullptr);
    ~WSelectionBar() override;

    void addButton(WToolButton* button);
    WToolButton* removeButton(int index);
    void clear();
    WToolButton* button(int index) const;
    int totalButton() const { return int(m_buttons.size()); }
    QList<QPointer<WToolButton>> allButtons() const { return m_buttons; }

    void setWidth(int width) { setHorizontal(width); }
    void setHorizontal(int width);
    void setHeight(int height) { setVertical(height); }
    void setVertical(int height);
    void setHorizontalSpacing(int spacing) { m_horizontalSpacing = spacing; }
    int horizontalSpacing() const { return m_horizontalSpacing; }
    void setVerticalSpacing(int spacing) { m_verticalSpacing = spacing; }
    int verticalSpacing() const { return m_verticalSpacing; }

    LayOutType layOut() const { return m_type; }
    void setLayOut(LayOutType type);
    void setGridLayOutMaxCol(int columns);
    int gridLayOutMaxCol() const { return m_maxColumns; }
    void setGridLayOutMaxRow(int rows);
    int gridLayOutMaxRow() const { return m_maxRows; }

    void updateContents();
    void updateContentsEx();
    void setTextScaling(bool on);

private:
    int buttonRawLength() const;
    void recalculateButtonsAtRow();
    void recalculateButtonsAtCol();
    void installLayout(QLayout* layout);
    // The buttons still alive (one deleted elsewhere leaves the list).
    QList<WToolButton*> liveButtons();

    QList<QPointer<WToolButton>> m_buttons;
    int m_horizontalSpacing = 5;
    int m_verticalSpacing = 5;
    LayOutType m_type = HorizontalLayOut;
    int m_maxColumns = 1;
    int m_maxRows = 0;
    QPointer<QLayout> m_layout;
    QStyle* m_style;
};
