#pragma once
#include <QObject>
#include <QPointer>

#include "WObjectPtrList.h"

class WAQDLList;
class WDrawable;
class WQuantumContainer;
class WQuantumDrawableBase;

// A list of drawables that a paragraph shows, each through a container of
// its own. Lists can be coupled: every append, insert and removal in one
// list then happens in all lists of its group, and the elements at one
// index of all of them share one drawable (the particle).
class WAbstractQuantumDrawableList : public QObject
{
    Q_OBJECT
public:
    ~WAbstractQuantumDrawableList() override;

    virtual void clear();
    // The list belongs to a group (it was not detached).
    virtual bool isValid() const { return !m_group.isNull(); }
    virtual bool isEmpty() const { return m_elements.items.isEmpty(); }
    virtual int count() const;
    virtual void append(const QObject* object);
    virtual void insert(int index, const QObject* object);
    virtual void removeAt(int index);
    virtual QObject* objectAt(int index) const;
    // A new element for the object: sharing its particle when it is an
    // element, else with a new particle copied from it; null for anything
    // else.
    virtual QObject* createQuantum(const QObject* object) = 0;
    // A new element whose particle is the object itself; null when the
    // object is not of the list's kind or is already shown by a list.
    virtual QObject* adoptQuantum(QObject* object) = 0;
    // Insert the object itself (not a copy) at the index (clamped) of every
    // list of the group; false when it could not be taken.
    bool insertAdopted(int index, QObject* object);
    // Inserts the objects themselves, in order, from the index (clamped),
    // as insertAdopted does each in turn, told at once (itemsAdded): the
    // later elements and places move once for the run, not once for each
    // of its objects (words pasted into a long paragraph). Returns those it
    // could not take, in order.
    QList<QObject*> insertAdoptedRun(int index, const QList<QObject*>& objects);
    // Takes the particle at the index out of every list of the group
    // without deleting it; it is left with no parent. Null when the index
    // is out of range.
    WDrawable* takeAt(int index);
    // Moves the elements [from, from + count) to the other list, in order,
    // starting at its index `at` (clamped): each keeps its container and
    // particle, so nothing is made again, and the containers go to the
    // other list's owner. Only between lists of the same kind, each alone
    // in its group; false, and nothing moved, otherwise. Told with
    // itemsRemoved and itemsAdded.
    bool moveRunTo(int from, int count, WAbstractQuantumDrawableList& to, int at);
    virtual void coupleWith(const WAbstractQuantumDrawableList& other);
    virtual void detach();
    int indexOfContainer(const WQuantumContainer* container) const;
    WDrawable* owner() const { return m_owner; }
    // The lists coupled with this one, this one included, in group order.
    QList<WAbstractQuantumDrawableList*> group() const;

signals:
    void itemAdded(int idx);
    void itemRemoved(int idx);
    // A run of elements came or went at once (moveRunTo, insertAdoptedRun).
    void itemsAdded(int idx, int count);
    void itemsRemoved(int idx, int count);

public:
    // The container of one of this list's elements is being destroyed:
    // its element leaves every list of the group.
    void containerDestroyed(WQuantumContainer* container);

protected:
    explicit WAbstractQuantumDrawableList(WDrawable* owner);
    WAbstractQuantumDrawableList(const WAbstractQuantumDrawableList& other, WDrawable* owner);
    static WQuantumContainer* containerOf(const QObject* element);
    void appendElement(QObject* element);

    WDrawable* m_owner;
    WObjectPtrList m_elements;
    QPointer<WAQDLList> m_group;

private:
    void place(int index, QObject* element);
    bool insertFirst(int index, QObject* first);
    // Deletes the element at the index in every list of the group, first
    // letting go of its particle when asked, and tells each list.
    void dropFromGroup(int index, bool releaseParticles);
};
