/*
 * Keeps the options of a form control in a list that mixes two concrete classes behind one base
 * pointer. Copying and streaming both find the concrete class with dynamic_cast, since the base
 * offers no clone or type code. In a stream the list is a count followed by one code and its
 * payload per element. One template each for writing and reading serves both stream families, so
 * the two layouts cannot drift apart.
 */
#include "WCmlControlElementList.h"

#include "WCmlStreamReader.h"
#include "WCmlStreamWriter.h"

#include "WCmlOptgroup.h"
#include "WCmlOptitem.h"
#include "WCmlStream.h"

namespace {
// These numbers are part of the stream layout, so existing ones must keep their meaning.
enum ControlStreamCode { NoControlCode = 0, OptitemCode = 1, OptgroupCode = 2 };
}

WCmlControlElementList::WCmlControlElementList(WCmlNode *owner)
    : WCmlChildObjectList<WCmlControlElement *>(owner)
{
}

WCmlControlElementList::~WCmlControlElementList()
{
    deleteElementsQuietly();
}

void WCmlControlElementList::clear()
{
    deleteElements();
}

WCmlControlElementList &WCmlControlElementList::operator=(const WCmlControlElementList &other)
{
    if (this != &other)
        copyElements(other, cmlCopyControlElement);
    return *this;
}

bool WCmlControlElementList::operator==(const WCmlControlElementList &other) const
{
    return sameElements(other);
}

// Makes a new object that the caller owns. An element of neither class gives null.
WCmlControlElement *cmlCopyControlElement(const WCmlControlElement &element)
{
    if (const WCmlOptitem *item = dynamic_cast<const WCmlOptitem *>(&element))
        return new WCmlOptitem(*item);
    if (const WCmlOptgroup *group = dynamic_cast<const WCmlOptgroup *>(&element))
        return new WCmlOptgroup(*group);
    return nullptr;
}

namespace {
template <class S>
S &writeForm(S &stream, const WCmlControlElementList &list)
{
    stream << qint32(list.size());
    for (const WCmlControlElement *element : list) {
        if (const WCmlOptitem *item = dynamic_cast<const WCmlOptitem *>(element)) {
            WCmlStream::writeRaw(stream, OptitemCode);
            stream << *item;
        } else if (const WCmlOptgroup *group = dynamic_cast<const WCmlOptgroup *>(element)) {
            WCmlStream::writeRaw(stream, OptgroupCode);
            stream << *group;
        } else {
            // Keeps the number of codes equal to the count already written. An item, an unknown
            // element and a group go out as 3, 1 with item, 0, 2 with group, and read back as two
            // elements.
            WCmlStream::writeRaw(stream, NoControlCode);
        }
    }
    return stream;
}
} // namespace

QDataStream &operator<<(QDataStream &stream, const WCmlControlElementList &list)
{
    return writeForm(stream, list);
}

WCmlStreamWriter &operator<<(WCmlStreamWriter &stream, const WCmlControlElementList &list)
{
    return writeForm(stream, list);
}

namespace {
template <class S>
S &readForm(S &stream, WCmlControlElementList &list)
{
    list.clear();
    qint32 count = 0;
    stream >> count;
    for (qint32 i = 0; i < count; ++i) {
        // Stops a count larger than the data from looping on past its end.
        if (stream.status() != QDataStream::Ok || stream.atEnd())
            break;
        switch (WCmlStream::readRaw(stream)) {
        case OptitemCode: {
            WCmlOptitem *item = new WCmlOptitem;
            stream >> *item;
            // An element that was only partly read is deleted here, because the list has not taken
            // it over yet.
            if (stream.status() == QDataStream::Ok)
                list.append(item);
            else
                delete item;
            break;
        }
        case OptgroupCode: {
            WCmlOptgroup *group = new WCmlOptgroup;
            stream >> *group;
            if (stream.status() == QDataStream::Ok)
                list.append(group);
            else
                delete group;
            break;
        }
        default:
            break;
        }
    }
    return stream;
}
} // namespace

QDataStream &operator>>(QDataStream &stream, WCmlControlElementList &list)
{
    return readForm(stream, list);
}

WCmlStreamReader &operator>>(WCmlStreamReader &stream, WCmlControlElementList &list)
{
    return readForm(stream, list);
}
