#pragma once
#include "WDrawable.h"

#include <QColor>

// A bar along an edge of a selection frame, by which the target is moved.
class WDragBar : public WDrawable
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(FillDirection fillDirection READ fillDirection WRITE setFillDirection)
public:
    // The frame edge the bar lies on.
    enum FillDirection { Left = 0, Top = 1, Right = 2, Bottom = 3 };
    Q_ENUM(FillDirection)

    explicit WDragBar(QObject* parent = nullptr);
    ~WDragBar() override;

    QColor color() const { return m_colour; }
    FillDirection fillDirection() const { return m_direction; }

    void drawContents(QPainter& painter) override;
    WDrawable* createOneOf(QObject* parent) const override { return new WDragBar(parent); }

public slots:
    void setColor(const QColor& colour);
    void setFillDirection(FillDirection direction) { m_direction = direction; }

protected:
    void copyContents(const WDrawable* source) override;

private:
    QColor m_colour = QColor(255, 150, 150, 255);
    FillDirection m_direction = Top;
};
