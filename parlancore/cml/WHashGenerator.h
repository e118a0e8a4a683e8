#ifndef WHASHGENERATOR_H
#define WHASHGENERATOR_H

#include <QString>
#include <QUuid>

#include "WGenericHash.h"

// Running string hash over bytes. The boundaries of addBytes calls matter:
// AP restarts its even/odd index with every call.
class WHashGenerator
{
public:
    explicit WHashGenerator(WGenericHash::HashAlgorithm algorithm);
    // A 64-bit hash of the same data (wideValue()), its parts mixed eight
    // bytes at a time: to tell whether a subtree holds what it held while
    // the program runs (it is kept nowhere else), not for the collections,
    // whose values stay those of the algorithms above.
    static WHashGenerator wide();

    void addBytes(const void *data, int count);
    void addInt(int value);
    void addUInt(quint32 value);
    void addString(const QString &text);
    void addUuid(const QUuid &uuid);

    quint32 value() const { return m_value; }
    quint64 wideValue() const { return m_wideValue; }
    WGenericHash::HashAlgorithm algorithm() const { return m_algorithm; }

private:
    WGenericHash::HashAlgorithm m_algorithm;
    quint32 m_value = 0;
    quint32 m_scratch = 0;
    bool m_wide = false;
    quint64 m_wideValue = 0;

    void addWide(quint64 value);
};

#endif
