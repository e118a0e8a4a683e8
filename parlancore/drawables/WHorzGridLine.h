#pragma once
#include "WSolidColor.h"

// A solid strip on an inner row boundary of a table: the grab area for
// resizing that row. Clicks on it pass through to what lies below.
class WHorzGridLine : public WSolidColor
{
    Q_OBJECT
public:
    explicit WHorzGridLine(QObject* parent = nullptr, const QColor& colour = QColor(0, 0, 0, 255));
    ~WHorzGridLine() override;

    int lineHeight() const { return m_height; }
    int lineWidth() const { return m_width; }
    void setLineHeight(int h) { m_height = h; }
    void setLineWidth(int w) { m_width = w; }

    QSize contentsSize() const override;
    void saveData(WXmlSerializer& s) const override;
    bool loadData(WXmlSerializer& s) override;
    QCursor mouseCursor(const QPoint&) override { return QCursor(Qt::SplitVCursor); }
    bool clicked(const QPoint&, Qt::MouseButton, ModifierState) override { return false; }
    void drawContents(QPainter&) override {}
    WDrawable* createOneOf(QObject* parent) const override { return new WHorzGridLine(parent); }

    WHorzGridLine& operator=(const WHorzGridLine& other);

protected:
    void copyContents(const WDrawable* source) override;

private:
    int m_height = 0;
    int m_width = 0;
};
