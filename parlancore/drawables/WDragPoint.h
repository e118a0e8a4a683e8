/*
 * Holds the two colours and the mode of a handle drawable, and overrides the base class's hooks
 * for painting, making and copying one.
 */
#pragma once
#include "WDrawable.h"

#include <QColor>

// A handle of a selection frame: a small square (or, in mode 1, a circle).
class WDragPoint : public WDrawable
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(QColor foregroundColor READ foregroundColor WRITE setForegroundColor)
public:
    explicit WDragPoint(QObject* parent = nullptr);
    ~WDragPoint() override;

    QColor color() const { return m_colour; }
    QColor foregroundColor() const { return m_foreground; }
    virtual int mode() const { return m_mode; }
    virtual void setMode(int mode);

    // On screen this paints into a buffer that later paints reuse, so a changed look shows only
    // once damage() has dropped that buffer.
    void drawContents(QPainter& painter) override;
    // The new handle starts from the constructor's defaults: this one's colours and mode are not
    // passed on here.
    WDrawable* createOneOf(QObject* parent) const override { return new WDragPoint(parent); }

public slots:
    void setColor(const QColor& colour);
    void setForegroundColor(const QColor& colour) { m_foreground = colour; }

protected:
    void copyContents(const WDrawable* source) override;

private:
    QColor m_foreground;
    QColor m_colour;
    int m_mode = 0;
};
