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

    void addBytes(const void *data, int count);
    void addInt(int value);
    void addUInt(quint32 value);
    void addString(const QString &text);
    void addUuid(const QUuid &uuid);

    quint32 value() const { return m_value; }
    WGenericHash::HashAlgorithm algorithm() const { return m_algorithm; }

private:
    WGenericHash::HashAlgorithm m_algorithm;
    quint32 m_value = 0;
    quint32 m_scratch = 0;
};

#endif
