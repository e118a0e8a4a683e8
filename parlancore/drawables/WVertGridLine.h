#pragma once
#include "WSolidColor.h"

// A solid strip on an inner column boundary of a table: the grab area for
// resizing that column. Clicks on it pass through to what lies below.
class WVertGridLine : public WSolidColor
{
    Q_OBJECT
public:
    explicit WVertGridLine(QObject* parent = nullptr, const QColor& colour = QColor(0, 0, 0, 255));
    ~WVertGridLine() override;

    int lineHeight() const { return m_height; }
    int lineWidth() const { return m_width; }
    void setLineHeight(int h) { m_height = h; }
    void setLineWidth(int w) { m_width = w; }

    QSize contentsSize() const override;
    void saveData(WXmlSerializer& s) const override;
    bool loadData(WXmlSerializer& s) override;
    QCursor mouseCursor(const QPoint&) override { return QCursor(Qt::SplitHCursor); }
    bool clicked(const QPoint&, Qt::MouseButton, ModifierState) override { return false; }
    void drawContents(QPainter&) override {}
    WDrawable* createOneOf(QObject* parent) const override { return new WVertGridLine(parent); }

    WVertGridLine& operator=(const WVertGridLine& other);

protected:
    void copyContents(const WDrawable* source) override;

private:
    int m_height = 0;
    int m_width = 0;
};
