#pragma once
#include "WTrayCell.h"

// A text box on a tray; by default it sends its text without symbols.
class WTrayTextBox : public WTrayCell
{
    Q_OBJECT
public:
    explicit WTrayTextBox(QObject* parent = nullptr);
    ~WTrayTextBox() override;
    WDrawable* createOneOf(QObject* parent) const override { return new WTrayTextBox(parent); }
    void writeHardDefaults() override;
    void addDefaultCommands() override;
};
