#pragma once
#include "WDrawable.h"

#include <QStyle>

class QStyleOptionSlider;
class QTimer;

// A scroll bar that is a drawable, not a widget: painted with the
// application's widget style and driven by the drawable input routing
// (clicks, drags) and by its viewport (wheel). The minimum is always 0.
class WScrollBar : public WDrawable
{
    Q_OBJECT
public:
    explicit WScrollBar(QObject* parent = nullptr);
    ~WScrollBar() override;

    int value() const { return m_value; }
    int maximum() const { return m_maximum; }
    int pageSize() const { return m_pageSize; }
    Qt::Orientation orientation() const { return m_orientation; }
    // The part of the bar held down (a QStyle::SubControl), 0 for none.
    int pressedControl() const { return m_pressedControl; }
    bool repeating() const;
    int repeatInterval() const;

    QSize contentsSize() const override;
    void saveData(WXmlSerializer&) const override {}
    bool loadData(WXmlSerializer&) override { return false; }
    bool clicked(const QPoint& point, Qt::MouseButton button, ModifierState modifiers) override;
    bool dragged(const QPoint& point, const QPoint& pressPoint, Qt::MouseButton button,
                 ModifierState modifiers) override;
    void drawContents(QPainter& painter) override;
    WDrawable* createOneOf(QObject* parent) const override { return new WScrollBar(parent); }

    // The style's sub-control under a content point.
    QStyle::SubControl hitTest(const QPoint& point) const;

signals:
    void valueChanged(int value);

public slots:
    void setOrientation(Qt::Orientation orientation);
    void setValue(int value);
    void setMaximum(int maximum);
    void setPageSize(int pageSize);
    void lineUp();
    void pageUp();
    void lineDown();
    void pageDown();

protected slots:
    void repeatTimeout();

protected:
    void copyContents(const WDrawable* source) override;
    void sliderOptions(QStyleOptionSlider& options) const;

private:
    void stepTo(int value);
    void step(int control);

    int m_value = 0;
    int m_dragStartValue = 0;
    int m_pageSize = 1;
    int m_maximum = 5;
    int m_pressedControl = 0;
    Qt::Orientation m_orientation = Qt::Horizontal;
    QTimer* m_repeatTimer;
    QPoint m_pressPoint;
    QPoint m_currentPoint;
};
