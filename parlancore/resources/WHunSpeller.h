#pragma once
#include "WSpeller.h"

// The dictionary speller. Start-up form: dictionaries cannot be loaded yet;
// initialise fails with an error.
class WHunSpeller : public WSpeller
{
    Q_OBJECT
public:
    explicit WHunSpeller(QObject* parent = nullptr);
    ~WHunSpeller() override;

    bool initialise(const QString& localeDialect) override;
};
