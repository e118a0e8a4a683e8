#pragma once

#include "WTykStore.h"

// A line of the identifier-carrying text format: the fields of WTykStore
// and a 15th, the entry's identifier (any index above 13 addresses it).
class WTykUuidStore : public WTykStore
{
public:
    int fieldCount() const override { return 15; }
    void setField(int index, const QString& text) override;
    QString field(int index) const override;

private:
    QString m_identifier;
};
