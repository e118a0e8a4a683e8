#pragma once
#include "WActiveDrawable.h"

#include <QColor>
#include <QList>
#include <QPointer>

class QPainterPath;

// A bordered, rounded rectangle: a background inside a rounded outline, a
// ring between the outline and the frame's bounds, and drawables placed
// inside it (child containers). Text frames, grid cells and trays are
// frames. Its appearance has per-class defaults in the settings.
class WFrame : public WActiveDrawable
{
    Q_OBJECT
    Q_PROPERTY(int borderWidth READ borderWidth WRITE setBorderWidth)
    Q_PROPERTY(int lineThickness READ lineThickness WRITE setLineThickness)
    Q_PROPERTY(int cornerRadius READ cornerRadius WRITE setCornerRadius)
    Q_PROPERTY(int internalSpace READ internalSpace WRITE setInternalSpace)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor)
    Q_PROPERTY(QColor lineColor READ lineColor WRITE setLineColor)
    Q_PROPERTY(QColor bgColor READ bgColor WRITE setBgColor)
    Q_PROPERTY(bool switchHighlighted READ isSwitchHighlighted WRITE setSwitchHighlighted)
public:
    explicit WFrame(QObject* parent = nullptr);
    ~WFrame() override;

    virtual int borderWidth() const { return m_borderWidth; }
    virtual QColor borderColor() const { return m_borderColor; }
    virtual int lineThickness() const { return m_lineThickness; }
    virtual QColor lineColor() const { return m_lineColor; }
    // Percent of the smaller side of the border rectangle.
    virtual int cornerRadius() const { return m_cornerRadius; }
    virtual QColor bgColor() const { return m_bgColor; }
    virtual int internalSpace() const { return m_internalSpace; }
    bool isHighlighted() const { return m_highlighted; }
    bool isSwitchHighlighted() const { return m_switchHighlighted; }
    virtual QColor backgroundColorForPainting() const;
    virtual void getBorderRect(QRect& rect) const;
    virtual void getPainterPath(QPainterPath& path) const;
    // The content area inside border, outline and padding.
    QRect getAvailableSpace() const;
    const QList<QPointer<WDrawable>>& childContainers() const { return m_childContainers; }
    void deleteChildContainers();

    QSize contentsSize() const override { return QSize(width(), height()); }
    void drawContents(QPainter& painter) override;
    void saveData(WXmlSerializer& s) const override;
    void saveChildren(WXmlSerializer& s) const override;
    bool loadData(WXmlSerializer& s) override;
    bool loadChildren(WXmlSerializer& s) override;
    bool willAcceptDrop(const QString&, const QString&) const override { return true; }
    // A click goes on to whatever handles it next.
    bool clicked(const QPoint&, Qt::MouseButton, ModifierState) override { return false; }
    WDrawable* createOneOf(QObject* parent) const override { return new WFrame(parent); }

signals:
    void frameLayoutChanged();
    void highlightChanged();
    void backgroundColorChanged(QColor newBgColor);

public slots:
    void setBorderWidth(int v);
    void setLineThickness(int v);
    void setCornerRadius(int v);
    void setInternalSpace(int v);
    void setBorderColor(const QColor& c);
    void setLineColor(const QColor& c);
    void setBgColor(const QColor& c);
    void setHighlighted(bool on);
    // Places the shared switch-scan highlight round this frame, in that
    // colour (an invalid one takes the environment's scan colour), or
    // removes it.
    void setSwitchHighlighted(bool on, const QColor& colour = QColor());
    virtual void addChildContainer(WDrawable* d);
    virtual void tidyContainerList();
    void readDefaults() override;
    bool writeDefaults() const override;
    void writeHardDefaults() override;

protected slots:
    void childContentsChanged() override { emit contentsChanged(); }

protected:
    virtual void drawBackground(QPainter& painter, const QPainterPath& path);
    virtual void drawBorder(QPainter& painter, const QPainterPath& path);
    virtual void drawLine(QPainter& painter, const QPainterPath& path);
    virtual void drawExtraIndicators(QPainter& painter, const QPainterPath& path);
    void copyContents(const WDrawable* source) override;
    // Reading and writing one default of this object's class.
    bool readDefault(const char* key, QString& value) const;
    bool writeDefault(const char* key, const QString& value) const;

private:
    int m_borderWidth = 2;
    int m_lineThickness = 1;
    int m_cornerRadius = 15;
    int m_internalSpace = 2;
    QColor m_borderColor;
    QColor m_lineColor;
    QColor m_bgColor;
    bool m_highlighted = false;
    bool m_switchHighlighted = false;
    QList<QPointer<WDrawable>> m_childContainers;
};
