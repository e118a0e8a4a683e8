/*
 * Declares the list that owns body elements through base pointers, with its own copy, clear and
 * comparison to suit that.
 */
#ifndef WCMLBODYELEMENTLIST_H
#define WCMLBODYELEMENTLIST_H

#include <QDataStream>

#include "WCmlBodyElement.h"
#include "WCmlChildObjectList.h"

// Owning list of the paragraphs and rules of a body.
class WCmlBodyElementList : public WCmlChildObjectList<WCmlBodyElement *>
{
public:
    explicit WCmlBodyElementList(WCmlNode *owner);
    virtual ~WCmlBodyElementList();

    // Frees the elements as well as emptying the list, so pointers to them must not be used
    // afterwards.
    virtual void clear();
    virtual WCmlBodyElementList &operator=(const WCmlBodyElementList &other);
    virtual bool operator==(const WCmlBodyElementList &other) const;

    bool operator!=(const WCmlBodyElementList &other) const { return !(*this == other); }
};

// Makes a new element of the same concrete class, owned by the caller, or returns null for a class
// it does not know.
WCmlBodyElement *cmlCopyBodyElement(const WCmlBodyElement &element);

QDataStream &operator<<(QDataStream &stream, const WCmlBodyElementList &list);
QDataStream &operator>>(QDataStream &stream, WCmlBodyElementList &list);

#endif
