#pragma once
#include "WDrawable.h"

#include <QColor>
#include <QPointer>

class WScrollBar;
class WSolidColor;

// Shows one scrolled drawable scaled into its own rectangle, with a
// horizontal and a vertical scroll bar that appear only when the content
// does not fit, and keeps the text cursor in view while the user types.
// The scrolled drawable lives in a container filled with the background
// colour; the square between two shown bars is the corner.
class WDrawableViewport : public WDrawable
{
    Q_OBJECT
    Q_PROPERTY(QSize viewportSize READ viewportSize WRITE setViewportSize)
    Q_PROPERTY(int scrollX READ scrollX WRITE setScrollX)
    Q_PROPERTY(int scrollY READ scrollY WRITE setScrollY)
    Q_PROPERTY(bool hScrollVisible READ hScrollVisible)
    Q_PROPERTY(bool vScrollVisible READ vScrollVisible)
    Q_PROPERTY(int scrollBarSize READ scrollBarSize WRITE setScrollBarSize)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
public:
    // The share of the view kept between the text cursor and its edge.
    static constexpr double m_cursorThresholdPercentage = 0.15;

    explicit WDrawableViewport(QObject* parent = nullptr);
    ~WDrawableViewport() override;

    QSize viewportSize() const { return m_viewportSize; }
    int scrollX() const;
    int scrollY() const;
    bool hScrollVisible() const;
    bool vScrollVisible() const;
    int scrollBarSize() const { return m_scrollBarSize; }
    QColor backgroundColor() const { return m_backgroundColour; }

    WDrawable* scrolledDrawable() const;
    // Stores the drawable, moves it into the container and lays it out at
    // the size of its content.
    void setScrolledDrawable(WDrawable* drawable);
    WScrollBar* hScrollBar() const;
    WScrollBar* yScrollBar() const;
    WSolidColor* container() const;
    WSolidColor* corner() const;

    // Whether cursor moves reach followCursor(); an owner may stop the
    // following for a while.
    void unhookCursorMoved() { m_followsCursor = false; }
    void rehookCursorMoved() { m_followsCursor = true; }
    bool followsCursor() const { return m_followsCursor; }
    // Scrolls so that a rectangle of the scrolled drawable's coordinates
    // lies at least the threshold inside the view.
    void keepInView(const QRect& rect);

    QSize contentsSize() const override;
    void saveData(WXmlSerializer&) const override {}
    bool loadData(WXmlSerializer&) override { return false; }
    bool containerOnly() const override { return true; }
    void resized(const QSize& size) override;
    bool wheelled(const QPoint& point, Qt::MouseButton button, ModifierState modifiers, int delta) override;
    void drawContents(QPainter&) override {}
    WDrawable* createOneOf(QObject* parent) const override { return new WDrawableViewport(parent); }

public slots:
    void setScrollX(int x);
    void setScrollY(int y);
    void setViewportSize(const QSize& size);
    void setScrollBarSize(int size);
    void setBackgroundColor(const QColor& colour);
    virtual void positionChildDrawable();
    // Brings the text cursor into view when it lies in this viewport.
    void followCursor();

protected slots:
    virtual void scrolled();

protected:
    void copyContents(const WDrawable* source) override;
    // For an available size, the scale of the content and the part of it
    // (content units) seen at once.
    void calculateScrollSize(const QSize& available, double& scale, QSize& visible) const;

private:
    void connectBars();

    QSize m_viewportSize = QSize(-1, -1);
    QPointer<WDrawable> m_scrolled;
    QPointer<WScrollBar> m_hBar;
    QPointer<WScrollBar> m_vBar;
    QPointer<WSolidColor> m_container;
    QPointer<WSolidColor> m_corner;
    QColor m_backgroundColour = QColor(0, 0, 0, 0);
    int m_scrollBarSize = 16;
    bool m_followsCursor = true;
    bool m_positioning = false;
};
