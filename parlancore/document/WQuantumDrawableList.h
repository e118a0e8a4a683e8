#pragma once
#include "WAbstractQuantumDrawableList.h"
#include "WQuantumDrawable.h"

// A quantum list of drawables of type T (picwords, pictures in text).
template <class T>
class WQuantumDrawableList : public WAbstractQuantumDrawableList
{
public:
    explicit WQuantumDrawableList(WDrawable* owner) : WAbstractQuantumDrawableList(owner) {}
    // Coupled with the other list; its elements come with appendQuantumsFrom.
    WQuantumDrawableList(const WAbstractQuantumDrawableList& other, WDrawable* owner)
        : WAbstractQuantumDrawableList(other, owner)
    {
    }

    QObject* createQuantum(const QObject* object) override
    {
        if (auto* element = dynamic_cast<const WQuantumDrawable<T>*>(object))
            return new WQuantumDrawable<T>(*element, m_owner);
        if (auto* drawable = qobject_cast<const T*>(object))
            return new WQuantumDrawable<T>(drawable, m_owner);
        return nullptr;
    }

    QObject* adoptQuantum(QObject* object) override
    {
        auto* drawable = qobject_cast<T*>(object);
        if (!drawable || drawable->placed())
            return nullptr;
        return new WQuantumDrawable<T>(drawable, m_owner, WQuantumDrawableBase::Adopt);
    }

    void activateQuantum(int index, bool throughManager)
    {
        if (WQuantumContainer* c = containerOf(objectAt(index)))
            c->quantumActivate(throughManager);
    }

    // Shares every particle of the other list, in order, without signals.
    void appendQuantumsFrom(const WAbstractQuantumDrawableList& other)
    {
        for (int i = 0; i < other.count(); ++i)
            if (QObject* e = createQuantum(other.objectAt(i)))
                appendElement(e);
    }

    // Every element is one this list made (createQuantum, adoptQuantum) or
    // one moved in from a list of its own kind (moveRunTo): no type check,
    // which a walk of a long paragraph's places (its overflow at each
    // layout) paid for every word.
    WQuantumDrawable<T>* elementAt(int index) const { return static_cast<WQuantumDrawable<T>*>(objectAt(index)); }
    // The shared drawable at the index.
    T* at(int index) const
    {
        WQuantumDrawable<T>* e = elementAt(index);
        return e ? e->particle() : nullptr;
    }
    int indexOf(const T* particle) const
    {
        int n = 0;
        for (int i = 0; i < count(); ++i) {
            WQuantumDrawable<T>* e = elementAt(i);
            if (!e)
                continue;
            if (static_cast<const T*>(e->particle()) == particle)
                return n;
            ++n;
        }
        return -1;
    }
    // The particle's container that lies in this list's owner.
    WQuantumContainer* containerAt(int index) const
    {
        WQuantumDrawable<T>* e = elementAt(index);
        if (!e || !e->particle())
            return nullptr;
        if (WQuantumContainer* mine = e->container(); mine && mine->parentDrawable() == m_owner)
            return mine;
        for (const QPointer<WQuantumContainer>& c : e->particleBase()->containers())
            if (c && c->parentDrawable() == m_owner)
                return c;
        return nullptr;
    }
};
