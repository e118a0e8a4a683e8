#pragma once
#include <QPointer>

// One pooled object: a guarded pointer (null once the object is destroyed
// elsewhere) and whether a caller holds it right now.
template <typename T>
class WObjectPoolInstance
{
public:
    explicit WObjectPoolInstance(T* object = nullptr, bool inUse = false)
        : object(object), inUse(inUse)
    {
    }

    QPointer<T> object;
    bool inUse;
};
