/*
 * Hashes and compares lists of numbers for the collection template: equal lists give equal values,
 * and the bool argument plays no part.
 */
#include "WHashCollection.h"

#include "WHashGenerator.h"

quint32 cmlHashValueOf(const QList<unsigned int> *object, WGenericHash::HashAlgorithm algorithm, bool)
{
    WHashGenerator generator(algorithm);
    for (unsigned int v : *object)
        generator.addUInt(v);
    return generator.value();
}

bool cmlHashDataEqual(const QList<unsigned int> *a, const QList<unsigned int> *b, bool)
{
    return *a == *b;
}
