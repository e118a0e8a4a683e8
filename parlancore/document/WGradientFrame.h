/*
 * Declares the gradient settings as Qt properties over plain members. The setters store a value
 * and damage the frame, and drawBackground reads the members whenever it paints, so no gradient
 * object has to be kept in step with them.
 */
#pragma once
#include "WFrame.h"

// A frame whose background can be a linear gradient of two colours, top to
// bottom or left to right.
class WGradientFrame : public WFrame
{
    Q_OBJECT
    Q_PROPERTY(QColor bgSecondaryColor READ bgSecondaryColor WRITE setBgSecondaryColor)
    Q_PROPERTY(Qt::Orientation gradientOrientation READ gradientOrientation WRITE setGradientOrientation)
    Q_PROPERTY(bool usingGradient READ usingGradient WRITE setUsingGradient)
public:
    explicit WGradientFrame(QObject* parent = nullptr);

    QColor bgSecondaryColor() const { return m_secondary; }
    Qt::Orientation gradientOrientation() const { return m_orientation; }
    bool usingGradient() const { return m_usingGradient; }

    void saveData(WXmlSerializer& s) const override;
    bool loadData(WXmlSerializer& s) override;
    WDrawable* createOneOf(QObject* parent) const override { return new WGradientFrame(parent); }

public slots:
    void setBgSecondaryColor(const QColor& c);
    void setGradientOrientation(Qt::Orientation o);
    void setUsingGradient(bool on);
    void readDefaults() override;
    bool writeDefaults() const override;
    void writeHardDefaults() override;

protected:
    void drawBackground(QPainter& painter, const QPainterPath& path) override;
    void copyContents(const WDrawable* source) override;

private:
    // The colour at the bottom or right end; the other end has the frame's bgColor().
    QColor m_secondary;
    Qt::Orientation m_orientation = Qt::Vertical;
    // While false, drawBackground leaves the painting to WFrame and the other two settings have no
    // effect.
    bool m_usingGradient = false;
};
