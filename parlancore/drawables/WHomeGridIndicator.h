#pragma once
#include "WDrawable.h"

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
};
