#pragma once
#include "WDrawable.h"

#include <QColor>
#include <QRegion>

// The translucent outline over the drawables the switch scanner has
// reached. There is at most one at a time: each request replaces it. It
// lives in the selection layer, so the widget draws it over everything and
// its changes are not reported to the board below.
class WSwitchScanHighlight : public WDrawable
{
    Q_OBJECT
public:
    WSwitchScanHighlight(const QColor& colour, QObject* parent = nullptr);
    ~WSwitchScanHighlight() override;

    // Replaces the shared highlight by one over the targets (in the first
    // target's parent drawable); an invalid colour takes the colour of the
    // environment the target belongs to. Null when the first target is
    // missing or has no parent drawable.
    static WSwitchScanHighlight* getSwitchScanHighlight(const QList<QPointer<WDrawable>>& targets,
                                                        const QColor& colour);
    static WSwitchScanHighlight* getSwitchScanHighlight(WDrawable* target, const QColor& colour);
    static WSwitchScanHighlight* current();
    static void remove();

    QColor color() const { return m_colour; }
    QRegion region() const { return m_region; }
    const QList<QPointer<WDrawable>>& targets() const { return m_targets; }
    void setTargets(const QList<QPointer<WDrawable>>& targets);

    void saveData(WXmlSerializer&) const override {}
    bool loadData(WXmlSerializer&) override { return true; }
    void drawContents(QPainter& painter) override;
    WDrawable* createOneOf(QObject* parent) const override { return new WSwitchScanHighlight(QColor(), parent); }

public slots:
    // Ends the highlight when switch access has been turned off.
    void accessibilityModeChanged();

protected:
    void copyContents(const WDrawable* source) override;

private:
    QColor m_colour;
    QList<QPointer<WDrawable>> m_targets;
    QRegion m_region;
};
