/*
 * Wraps a QUuid in a class that converts implicitly from and to the plain type. Comparison, order
 * and hash all rest on the uuid alone, so the values can be keys in ordered and hashed containers.
 */
#pragma once
#include <QMetaType>
#include <QUuid>

// A uuid value with a virtual destructor, so that models can keep and copy
// identities polymorphically (stackables, documents, stacks).
class WExplicitUuid
{
public:
    // Leaves the uuid null, so isNull() is true until setUuid() gives it a value.
    WExplicitUuid() = default;
    WExplicitUuid(const QUuid& uuid) : m_uuid(uuid) {}
    WExplicitUuid(const WExplicitUuid&) = default;
    WExplicitUuid& operator=(const WExplicitUuid&) = default;
    virtual ~WExplicitUuid();

    const QUuid& uuid() const { return m_uuid; }
    void setUuid(const QUuid& uuid) { m_uuid = uuid; }
    bool isNull() const { return m_uuid.isNull(); }
    QString toString() const { return m_uuid.toString(); }
    operator QUuid() const { return m_uuid; }

    bool operator==(const WExplicitUuid& other) const { return m_uuid == other.m_uuid; }
    bool operator!=(const WExplicitUuid& other) const { return m_uuid != other.m_uuid; }
    bool operator<(const WExplicitUuid& other) const { return m_uuid < other.m_uuid; }

private:
    QUuid m_uuid;
};

// Must use the same data as operator==, or equal identities could land in different hash buckets.
inline size_t qHash(const WExplicitUuid& id, size_t seed = 0) { return qHash(id.uuid(), seed); }

Q_DECLARE_METATYPE(WExplicitUuid)
