/*
 * Declares the list that holds a form control's options, with its copying, comparison and
 * streaming.
 */
#ifndef WCMLCONTROLELEMENTLIST_H
#define WCMLCONTROLELEMENTLIST_H

#include <QDataStream>

#include "WCmlChildObjectList.h"
#include "WCmlControlElement.h"

// Owning list of the option groups and items of a form control.
class WCmlControlElementList : public WCmlChildObjectList<WCmlControlElement *>
{
public:
    explicit WCmlControlElementList(WCmlNode *owner);
    virtual ~WCmlControlElementList();

    virtual void clear();
    virtual WCmlControlElementList &operator=(const WCmlControlElementList &other);
    virtual bool operator==(const WCmlControlElementList &other) const;

    bool operator!=(const WCmlControlElementList &other) const { return !(*this == other); }
};

// Copies an element as its concrete class, which copying through the base could not do, since the
// base is abstract. The caller owns the result and must expect null for other classes.
WCmlControlElement *cmlCopyControlElement(const WCmlControlElement &element);

QDataStream &operator<<(QDataStream &stream, const WCmlControlElementList &list);
QDataStream &operator>>(QDataStream &stream, WCmlControlElementList &list);

#endif
