#pragma once
#include "WException.h"

// Thrown by the node hash collection when it has run out of hashing
// algorithms.
class WHashCollectionException : public WException
{
public:
    enum Reason { OutOfAlgorithms = 0 };

    WHashCollectionException(Reason reason, const QStringList& lines = QStringList());
    WHashCollectionException(int reason, const QStringList& lines);
    WHashCollectionException(const WHashCollectionException& other) = default;
    WHashCollectionException& operator=(const WHashCollectionException& other) = default;

    QString displayInfo() const override;
    const char* className() const override { return "WHashCollectionException"; }
    int reason() const { return m_reason; }

private:
    int m_reason;
};
