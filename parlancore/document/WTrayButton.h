#pragma once
#include "WTrayCell.h"

// A round button on a tray; it has no default actions.
class WTrayButton : public WTrayCell
{
    Q_OBJECT
public:
    explicit WTrayButton(QObject* parent = nullptr);
    ~WTrayButton() override;
    WDrawable* createOneOf(QObject* parent) const override { return new WTrayButton(parent); }
    void writeHardDefaults() override;
    void addDefaultCommands() override {}
};
