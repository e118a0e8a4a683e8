/*
 * Declares the ellipse as a rectangle that replaces the outline, storage and decorations but adds
 * no fields, so its whole state lives in the base classes.
 */
#pragma once
#include "WRectangle.h"

// An ellipse inside a rectangle's four corners.
class WEllipse : public WRectangle
{
    Q_OBJECT
public:
    explicit WEllipse(QObject* parent = nullptr);
    ~WEllipse() override;

    QPoint centre() const;
    void setEllipse(const QPoint& centre, int rx, int ry);

    QList<QPainterPath> getPainterPaths() const override;
    void saveData(WXmlSerializer& s) const override;
    bool loadData(WXmlSerializer& s) override;
    WDecorations* decorate() override;
    // Returns a fresh ellipse with nothing copied from this one.
    WDrawable* createOneOf(QObject* parent) const override { return new WEllipse(parent); }
};
