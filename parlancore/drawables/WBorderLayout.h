#pragma once
#include <QHash>
#include <QLayout>
#include <QList>

// The layout of an environment window: the writing document in the centre
// and up to four strips along the edges. Where a horizontal strip meets a
// vertical one, a preference per corner says which of the two reaches into
// the corner.
class WBorderLayout : public QLayout
{
    Q_OBJECT
public:
    enum Position { Center = 0, South = 1, West = 2, East = 3, North = 4 };
    enum CornerPosition { SouthWest = 0, SouthEast = 1, NorthWest = 2, NorthEast = 3 };
    enum SizeType { MinimumSize = 0, SizeHint = 1 };

    WBorderLayout(QWidget* parent, int margin = 0, int spacing = -1);
    explicit WBorderLayout(int spacing = -1);
    ~WBorderLayout() override;

    void addWidget(QWidget* widget, Position position);
    void add(QLayoutItem* item, Position position);
    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal | Qt::Vertical; }
    bool hasHeightForWidth() const override { return false; }
    QSize minimumSize() const override { return calculateSize(MinimumSize); }
    QSize sizeHint() const override { return calculateSize(SizeHint); }
    void setGeometry(const QRect& rect) override;

    void setCornerPreference(CornerPosition corner, Qt::Orientation orientation);
    Qt::Orientation cornerPreference(CornerPosition corner) const;
    static CornerPosition cornerPosition(Position a, Position b);
    void getIntersections(Position position, QList<Position>& result) const;

public slots:
    void relayout();

protected:
    void setDefaultPreferences();

private:
    struct Entry {
        QLayoutItem* item;
        Position position;
    };
    QSize calculateSize(SizeType type) const;

    QList<Entry> m_items;
    QHash<int, Qt::Orientation> m_preferences;
};
