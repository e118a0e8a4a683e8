#pragma once
#include "WDrawable.h"

#include <QColor>
#include <QPixmap>

// A drawable that is nothing but a colour: its buffer is one pixel of the
// colour, stretched over the drawable, so it never paints and never needs a
// new buffer. The base of the desktop and its pages.
class WSolidColor : public WDrawable
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)
public:
    explicit WSolidColor(QObject* parent = nullptr, const QColor& colour = QColor(255, 255, 255, 255),
                         bool selectionLayer = false);
    ~WSolidColor() override;

    QColor color() const { return m_colour; }
    QSize contentsSize() const override;
    virtual void setContentsSize(const QSize& size);

    void saveData(WXmlSerializer& s) const override;
    void saveChildren(WXmlSerializer&) const override {}
    bool loadData(WXmlSerializer& s) override;
    bool loadChildren(WXmlSerializer&) override { return true; }
    void finalizeLoad() override;
    bool bufferProtected() const override { return true; }
    QPixmap bufferPixmap() override { return m_pixel; }
    bool bufferOverridden() override { return true; }
    WDrawable* createOneOf(QObject* parent) const override { return new WSolidColor(parent); }

public slots:
    void setColor(const QColor& colour);

protected:
    void copyContents(const WDrawable* source) override;

private:
    QColor m_colour;
    QColor m_loadedColour;
    QPixmap m_pixel;
    QSize m_contentsSize = QSize(-1, -1);
};
