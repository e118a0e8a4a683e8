/*
 * Carries a number for the failure, kept as int so that values outside the enumeration survive.
 */
#pragma once
#include "WException.h"

// Thrown when the bridge program cannot be reached.
class WBridgeException : public WException
{
public:
    enum Reason { NotFound = 0 };

    WBridgeException(Reason reason, const QStringList& lines = QStringList());
    // An enumerator as argument picks the overload above, a plain int this one.
    WBridgeException(int reason, const QStringList& lines);
    WBridgeException(const WBridgeException& other) = default;
    WBridgeException& operator=(const WBridgeException& other) = default;

    QString displayInfo() const override;
    const char* className() const override { return "WBridgeException"; }
    int reason() const { return m_reason; }

private:
    int m_reason;
};
