/*
 * Owns the elements of a body and copies, frees and streams them according to their concrete
 * class. A stream holds a count and then a code for each element, followed by data only for a
 * paragraph. Copying, writing and reading each list the known classes separately, so a new class
 * has to be added to all three.
 */
#include "WCmlBodyElementList.h"

#include "WCmlStreamReader.h"
#include "WCmlStreamWriter.h"

#include "WCmlCP.h"
#include "WCmlHR.h"
#include "WCmlStream.h"

namespace {
// These numbers are written to streams, so changing one would make existing data read as another
// kind of element.
enum BodyStreamCode { NoBodyCode = 0, HRCode = 1, CPCode = 2 };
}

WCmlBodyElementList::WCmlBodyElementList(WCmlNode *owner)
    : WCmlChildObjectList<WCmlBodyElement *>(owner)
{
}

WCmlBodyElementList::~WCmlBodyElementList()
{
    deleteElementsQuietly();
}

void WCmlBodyElementList::clear()
{
    deleteElements();
}

WCmlBodyElementList &WCmlBodyElementList::operator=(const WCmlBodyElementList &other)
{
    // Passes the copy function along because the list holds base pointers and the concrete class
    // must be found for each element.
    if (this != &other)
        copyElements(other, cmlCopyBodyElement);
    return *this;
}

bool WCmlBodyElementList::operator==(const WCmlBodyElementList &other) const
{
    return sameElements(other);
}

// The caller owns the new element. A class other than these two gives null.
WCmlBodyElement *cmlCopyBodyElement(const WCmlBodyElement &element)
{
    if (const WCmlCP *cp = dynamic_cast<const WCmlCP *>(&element))
        return new WCmlCP(*cp);
    if (const WCmlHR *hr = dynamic_cast<const WCmlHR *>(&element))
        return new WCmlHR(*hr);
    return nullptr;
}

namespace {
template <class S>
S &writeForm(S &stream, const WCmlBodyElementList &list)
{
    // The count covers every element, so each one must write a code, even an element of an unknown
    // class.
    stream << qint32(list.size());
    for (const WCmlBodyElement *element : list) {
        if (const WCmlCP *cp = dynamic_cast<const WCmlCP *>(element)) {
            WCmlStream::writeRaw(stream, CPCode);
            stream << *cp;
        } else if (dynamic_cast<const WCmlHR *>(element)) {
            WCmlStream::writeRaw(stream, HRCode);
        } else {
            // Keeps the number of codes equal to the count written above; the reader adds nothing
            // for this code.
            WCmlStream::writeRaw(stream, NoBodyCode);
        }
    }
    return stream;
}
} // namespace

QDataStream &operator<<(QDataStream &stream, const WCmlBodyElementList &list)
{
    return writeForm(stream, list);
}

WCmlStreamWriter &operator<<(WCmlStreamWriter &stream, const WCmlBodyElementList &list)
{
    return writeForm(stream, list);
}

namespace {
template <class S>
S &readForm(S &stream, WCmlBodyElementList &list)
{
    // Replaces the old contents even if the read then fails. With a count of zero or less the loop
    // does not run and the list stays empty.
    list.clear();
    qint32 count = 0;
    stream >> count;
    for (qint32 i = 0; i < count; ++i) {
        // Ends the loop when the data runs out before the count does: a count of 3 with data for 2
        // elements leaves 2 in the list.
        if (stream.status() != QDataStream::Ok || stream.atEnd())
            break;
        switch (WCmlStream::readRaw(stream)) {
        case CPCode: {
            // Read in place: a copy would copy the whole paragraph.
            WCmlCP *cp = new WCmlCP;
            stream >> *cp;
            // A paragraph enters the list only if it was read in full; one that broke off still
            // belongs to this function and is deleted.
            if (stream.status() == QDataStream::Ok)
                list.append(cp);
            else
                delete cp;
            break;
        }
        case HRCode:
            if (stream.status() == QDataStream::Ok)
                list.append(new WCmlHR);
            break;
        // Adds nothing and skips no data, so the next byte sequence is taken as a new code.
        default:
            break;
        }
    }
    return stream;
}
} // namespace

QDataStream &operator>>(QDataStream &stream, WCmlBodyElementList &list)
{
    return readForm(stream, list);
}

WCmlStreamReader &operator>>(WCmlStreamReader &stream, WCmlBodyElementList &list)
{
    return readForm(stream, list);
}
