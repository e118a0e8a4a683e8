#pragma once
#include "WDrawableGraphic.h"

// A rectangle, optionally with rounded corners, kept as its four corner
// points: top-left, top-right, bottom-left, bottom-right.
class WRectangle : public WDrawableGraphic
{
    Q_OBJECT
    Q_PROPERTY(int cornerRadius READ cornerRadius WRITE setCornerRadius)
public:
    explicit WRectangle(QObject* parent = nullptr);
    ~WRectangle() override;

    // Keeps the shape rectangular: moving one corner drags its neighbours.
    void setPoints(const QList<QPoint>& points) override;
    virtual void setPoints(const QRect& r);
    QPoint topLeftCorner() const;
    QPoint bottomRightCorner() const;
    void setTopLeftCorner(const QPoint& p);
    void setBottomRightCorner(const QPoint& p);
    int cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(int radius) { m_cornerRadius = radius; }

    QList<QPainterPath> getPainterPaths() const override;
    void saveData(WXmlSerializer& s) const override;
    bool loadData(WXmlSerializer& s) override;
    WDecorations* decorate() override;
    WDrawable* createOneOf(QObject* parent) const override { return new WRectangle(parent); }

protected:
    void copyContents(const WDrawable* source) override;
    // The corners in own coordinates.
    void corners(QPoint& topLeft, QPoint& bottomRight) const;

private:
    int m_cornerRadius = 0;
};
