#pragma once
// Connections to manager operations that a program may or may not offer:
// the builder's buttons reach slots and signals by name, so that a manager
// without the operation leaves the button doing nothing instead of the
// connection failing with a warning.
#include <QByteArray>
#include <QMetaMethod>
#include <QMetaObject>
#include <QObject>

namespace nsOptionalConnections {

inline QMetaMethod findMethod(const QObject* object, const char* signature)
{
    if (!object)
        return QMetaMethod();
    const QMetaObject* meta = object->metaObject();
    const int i = meta->indexOfMethod(QMetaObject::normalizedSignature(signature).constData());
    return i < 0 ? QMetaMethod() : meta->method(i);
}

// Connects when both ends exist; true when it did.
inline bool connect(const QObject* sender, const char* signal, const QObject* receiver, const char* slot,
                    Qt::ConnectionType type = Qt::AutoConnection)
{
    const QMetaMethod s = findMethod(sender, signal);
    const QMetaMethod r = findMethod(receiver, slot);
    if (!s.isValid() || !r.isValid())
        return false;
    return bool(QObject::connect(sender, s, receiver, r, type));
}

// Runs a slot without arguments when the object has it; true when it ran.
inline bool invoke(QObject* object, const char* name)
{
    if (!object || !findMethod(object, (QByteArray(name) + "()").constData()).isValid())
        return false;
    return QMetaObject::invokeMethod(object, name, Qt::DirectConnection);
}

} // namespace nsOptionalConnections
