#pragma once
#include <QPointer>

// One pooled object: a guarded pointer (null once the object is destroyed
// elsewhere), whether a caller holds it right now, and the thread that
// acquired it last.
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
    Qt::HANDLE lastThread = nullptr;
};
