/*
 * Declares a graphic without fields of its own: both ends live in the point list of the base
 * class, which the accessors read and rewrite.
 */
#pragma once
#include "WDrawableGraphic.h"

// A straight line of two points, which may carry arrowheads.
class WLine : public WDrawableGraphic
{
    Q_OBJECT
public:
    explicit WLine(QObject* parent = nullptr);
    WLine(const QPoint& start, const QPoint& end, QObject* parent);
    ~WLine() override;

    QPoint startPoint() const;
    QPoint endPoint() const;
    void setStartPoint(const QPoint& p);
    void setEndPoint(const QPoint& p);
    WDecorations* decorate() override;
    WDrawable* createOneOf(QObject* parent) const override { return new WLine(parent); }
};
