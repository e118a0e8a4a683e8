#pragma once
#include <QAbstractItemView>
#include <QMap>

// A view of a two-level model that draws only the children of the
// top-level rows (categories): cells of one size laid out in lines, each
// category starting on a new line. Alternating row colours shade every
// line of the odd categories.
class WNestedListView : public QAbstractItemView
{
    Q_OBJECT
    Q_PROPERTY(Flow flow READ flow WRITE setFlow)
    Q_PROPERTY(int spacing READ spacing WRITE setSpacing)
public:
    enum Flow { LeftToRight = 0, TopToBottom = 1 };
    Q_ENUM(Flow)

    explicit WNestedListView(QWidget* parent = nullptr);
    ~WNestedListView() override;

    Flow flow() const { return m_flow; }
    void setFlow(Flow flow);
    int spacing() const { return m_spacing; }
    void setSpacing(int spacing);

    QRect visualRect(const QModelIndex& index) const override;
    QModelIndex indexAt(const QPoint& point) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    int itemsPerLine() const;
    // Lines the category took at the last layout.
    int linesOfCategory(int row) const { return m_linesPerCategory.value(row); }
    QSize itemSize() const { return QSize(m_itemWidth, m_itemHeight); }

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void initViewItemOption(QStyleOptionViewItem* option) const override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void shadeRow(QPainter* painter, int position);
    void setScrollBars();
    // Lays the categories out (line counts) without painting.
    void layoutCategories();

protected slots:
    void rowsInserted(const QModelIndex& parent, int start, int end) override;

private:
    // Along the flow (x for LeftToRight) and across it.
    int along() const;
    int across() const;
    int scrollValue() const;
    // Lines category row takes with the model's present children.
    int linesOf(int category) const;

    int m_itemWidth = -1;
    int m_itemHeight = -1;
    QMap<int, int> m_linesPerCategory;
    Flow m_flow = LeftToRight;
    int m_spacing = 8;
};
