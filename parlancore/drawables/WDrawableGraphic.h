#pragma once
#include "WDrawable.h"

#include <QBrush>
#include <QList>
#include <QPainterPath>
#include <QPen>
#include <QPointF>

// A vector shape: an open or closed line through points, drawn with a pen,
// optionally filled, with an optional arrowhead at either end of an open
// line. The points are kept as fractions of a rectangle inside the shape,
// so resizing the drawable stretches the shape, and setting points gives
// the drawable the points' bounding box grown by room for pen and arrows.
class WDrawableGraphic : public WDrawable
{
    Q_OBJECT
    Q_PROPERTY(QColor lineColor READ lineColor WRITE setLineColor)
    Q_PROPERTY(int lineThickness READ lineThickness WRITE setLineThickness)
    Q_PROPERTY(Qt::PenStyle lineStyle READ lineStyle WRITE setLineStyle)
    Q_PROPERTY(bool filled READ filled WRITE setFilled)
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor)
    Q_PROPERTY(Qt::BrushStyle fillStyle READ fillStyle WRITE setFillStyle)
public:
    enum ArrowheadStyle { None = 0, Closed = 1, Open = 2 };

    explicit WDrawableGraphic(QObject* parent = nullptr);
    ~WDrawableGraphic() override;

    // Points in the parent's coordinates.
    virtual void getPoints(QList<QPoint>& points) const;
    virtual void setPoints(const QList<QPoint>& points);
    // Points in widget pixels (the undo command of point edits uses these).
    void getGraphicPoints(QList<QPoint>& points) const;
    void setGraphicPoints(const QList<QPoint>& points);
    void updateGraphicPoints(const QList<QPoint>& points);
    QRect vectorRect() const;
    const QList<QPointF>& normalisedPoints() const { return m_points; }

    QColor lineColor() const { return m_pen.color(); }
    int lineThickness() const { return int(m_pen.widthF()); }
    Qt::PenStyle lineStyle() const { return m_pen.style(); }
    bool filled() const { return m_filled; }
    bool isClosed() const { return m_closed; }
    QColor fillColor() const { return m_brush.color(); }
    Qt::BrushStyle fillStyle() const { return m_brush.style(); }
    QPen linePen() const { return m_pen; }
    QBrush fillBrush() const { return m_brush; }
    ArrowheadStyle startArrowHeadStyle() const { return m_startArrow; }
    ArrowheadStyle endArrowHeadStyle() const { return m_endArrow; }

    void setLineColor(const QColor& c);
    void setLineThickness(int thickness);
    void setLineStyle(Qt::PenStyle style);
    void setLineAlpha(double alpha);
    void setFilled(bool on);
    void setFillColor(const QColor& c);
    void setFillStyle(Qt::BrushStyle style);
    void setFillAlpha(double alpha);
    void setClosed(bool on);
    void setPen(const QPen& pen);
    void setBrush(const QBrush& brush);
    void setStartArrowHeadStyle(ArrowheadStyle style);
    void setEndArrowHeadStyle(ArrowheadStyle style);

    static QString arrowheadStyleToString(ArrowheadStyle style);
    static ArrowheadStyle arrowheadStyleFromString(const QString& text);
    static QRect rectFromPoints(const QList<QPoint>& points);

    QPoint localPointFromInternal(const QPointF& p) const;
    QPointF internalPointFromLocal(const QPoint& p) const;
    int lineThicknessAdjustment() const;
    int calcArrowheadSize() const;
    QSize adjustment() const;
    // The first two paths hold the arrowheads (empty when none).
    virtual QList<QPainterPath> getPainterPaths() const;

    QSize contentsSize() const override { return QSize(m_contentsWidth, m_contentsHeight); }
    bool draggableFromPoint(const QPoint& point) const override;
    void saveData(WXmlSerializer& s) const override;
    void saveChildren(WXmlSerializer&) const override {}
    bool loadData(WXmlSerializer& s) override;
    bool loadChildren(WXmlSerializer&) override { return true; }
    void resized(const QSize& size) override;
    void drawContents(QPainter& painter) override;
    WDecorations* decorate() override;
    WDrawable* createOneOf(QObject* parent) const override { return new WDrawableGraphic(parent); }

signals:
    void graphicPointsChanged();

protected:
    void copyContents(const WDrawable* source) override;
    void recalcGeo(const QList<QPoint>& points);
    static void drawArrowhead(QPainterPath& path, int size, const QPoint& tip, const QPoint& from);

private:
    QRect m_internalRect;
    QList<QPointF> m_points;
    bool m_closed = false;
    ArrowheadStyle m_startArrow = None;
    ArrowheadStyle m_endArrow = None;
    int m_contentsWidth = -1;
    int m_contentsHeight = -1;
    QPen m_pen;
    QBrush m_brush;
    bool m_filled = false;
};
