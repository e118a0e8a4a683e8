#pragma once
#include "WDrawable.h"

#include <QPointer>

// The half-transparent "home" marker on the board that is an environment's
// home stackable. Part of the selection layer; never saved.
class WHomeGridIndicator : public WDrawable
{
    Q_OBJECT
public:
    explicit WHomeGridIndicator(QObject* parent = nullptr);
    ~WHomeGridIndicator() override;

    void saveData(WXmlSerializer&) const override {}
    bool loadData(WXmlSerializer&) override { return false; }
    void drawContents(QPainter& painter) override;
    WDrawable* createOneOf(QObject* parent) const override { return new WHomeGridIndicator(parent); }

    // Keeps the marker of a selection frame in step with its grid or tray:
    // while the stackable is its environment's home, a 3m square whose
    // bottom-right corner lies m inside the stackable's rectangle (given in
    // the frame's coordinates), shown only when it fits; otherwise none.
    static void follow(QPointer<WHomeGridIndicator>& marker, WDrawable* decorations,
                       const WDrawable* stackable, const QRect& stackableRect, int m);
};
