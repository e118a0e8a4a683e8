/*
 * Copies, compares and joins the text of a list of content elements, and carries it to and from
 * XML and a binary stream. Both forms mark an element with its kind, a tag name or a numeric code,
 * and the readers choose the class to create from that mark. Copying goes through
 * cmlCopyContentElement, which finds the class at run time. The Qt streams and the WCmlStream ones
 * share the writeForm and readForm templates, so a change to the layout must be made in that pair
 * together.
 */
#include "WCmlContentElementList.h"

#include "WCmlStreamReader.h"
#include "WCmlStreamWriter.h"

#include "WCmlAltList.h"
#include "WCmlBR.h"
#include "WCmlCMap.h"
#include "WCmlControl.h"
#include "WCmlImg.h"
#include "WCmlLink.h"
#include "WCmlStream.h"

#include <QStringList>

#include <typeinfo>

namespace {
// These numbers are stored in the stream, so a value must keep its meaning and a new class needs a
// new number. 0 is written for an element of none of the classes, which keeps the announced count
// right.
enum ContentStreamCode { NoContentCode = 0, LinkCode = 1, BRCode = 2, AltListCode = 3, ImgCode = 4, CMapCode = 5, ControlCode = 6 };

// Gives null when the element is not a C. An element of a class derived from C passes the cast and
// is copied as a plain C.
template <class C>
C *copyAs(const WCmlContentElement &element)
{
    const C *typed = dynamic_cast<const C *>(&element);
    return typed ? new C(*typed) : nullptr;
}
} // namespace

WCmlContentElementList::WCmlContentElementList(WCmlNode *owner)
    : WCmlChildObjectList<WCmlContentElement *>(owner)
{
}

WCmlContentElementList::~WCmlContentElementList()
{
    // The base class does not delete the elements in its own destructor, so it is done here. The
    // quiet form leaves the owner alone: it may be partly destroyed by the time its list goes.
    deleteElementsQuietly();
}

// Elements are taken out one by one, and each removal clears the owner's subtree hash. A list
// already empty leaves the hash as it is.
void WCmlContentElementList::clear()
{
    deleteElements();
}

WCmlContentElementList &WCmlContentElementList::operator=(const WCmlContentElementList &other)
{
    // copyElements deletes this list's elements before it copies, so assigning a list to itself
    // would empty it. For the same reason `other` must not be a list held somewhere inside one of
    // these elements. The copies are parented to this list's owner, not to the source's.
    if (this != &other)
        copyElements(other, cmlCopyContentElement);
    return *this;
}

// Order counts: elements are compared in pairs by position, after the sizes, through their virtual
// operator==.
bool WCmlContentElementList::operator==(const WCmlContentElementList &other) const
{
    return sameElements(other);
}

bool WCmlContentElementList::toXml(QDomElement &parent) const
{
    return contentElementListToXml(*this, parent);
}

bool WCmlContentElementList::fromXml(const QDomElement &parent)
{
    return contentElementListFromXml(*this, parent);
}

QString WCmlContentElementList::text() const
{
    QStringList parts;
    // An element with an empty text still gets its separator: "a", "" and "b" give "a", two
    // spaces, "b". appendText must do the same to stay equal to this.
    for (const WCmlContentElement *element : *this)
        parts << element->text();
    return parts.join(QLatin1Char(' '));
}

// The space goes only between this list's elements, never before the first. With "Hi" in `out` and
// the elements "a" and "b" the result is "Hia b", so a caller that wants a gap between sentences
// adds it itself.
void WCmlContentElementList::appendText(QString &out) const
{
    for (int i = 0; i < size(); ++i) {
        if (i > 0)
            out += QLatin1Char(' ');
        out += at(i)->text();
    }
}

WCmlContentElement *cmlCopyContentElement(const WCmlContentElement &element)
{
    // Most elements are words, then lists of readings: their exact class
    // tells them at once, where a cast failing through the other classes
    // first costs more than a word's copy (a join or a Return copies the
    // sentences around it).
    const std::type_info &type = typeid(element);
    if (type == typeid(WCmlCMap))
        return new WCmlCMap(static_cast<const WCmlCMap &>(element));
    if (type == typeid(WCmlAltList))
        return new WCmlAltList(static_cast<const WCmlAltList &>(element));
    // Objects of classes derived from a word or a list of readings also come here, as typeid
    // matches the exact class only; that is why both are tried again below.
    if (WCmlContentElement *copy = copyAs<WCmlLink>(element)) return copy;
    if (WCmlContentElement *copy = copyAs<WCmlBR>(element)) return copy;
    if (WCmlContentElement *copy = copyAs<WCmlAltList>(element)) return copy;
    if (WCmlContentElement *copy = copyAs<WCmlImg>(element)) return copy;
    if (WCmlContentElement *copy = copyAs<WCmlCMap>(element)) return copy;
    if (WCmlContentElement *copy = copyAs<WCmlControl>(element)) return copy;
    // Callers must expect null. The list's insert ignores it, so a copied list is then shorter
    // than its source.
    return nullptr;
}

bool contentElementListToXml(const WCmlContentElementList &list, QDomElement &parent)
{
    // DOM nodes have to be created by the document they are put in, so it is taken from the
    // parent.
    QDomDocument doc = parent.ownerDocument();
    for (const WCmlContentElement *element : list) {
        const char *name = nullptr;
        if (dynamic_cast<const WCmlCMap *>(element)) name = "cmap";
        else if (dynamic_cast<const WCmlImg *>(element)) name = "img";
        else if (dynamic_cast<const WCmlBR *>(element)) name = "br";
        else if (dynamic_cast<const WCmlLink *>(element)) name = "link";
        else if (dynamic_cast<const WCmlAltList *>(element)) name = "altlist";
        else if (dynamic_cast<const WCmlControl *>(element)) name = "control";
        // An element of no known class leaves no trace in the XML, and the result is still true.
        if (!name)
            continue;
        QDomElement child = doc.createElement(QString::fromLatin1(name));
        element->toXml(child);
        parent.appendChild(child);
    }
    return true;
}

// Adds to what the list already holds, without clearing it first as the stream reader does. It
// returns false only when the nesting is too deep, and then the list is untouched.
bool contentElementListFromXml(WCmlContentElementList &list, const QDomElement &parent)
{
    // Links hold lists that hold links: a hostile file must not recurse
    // without end.
    WCmlStream::NestingGuard guard;
    if (!guard.ok())
        return false;
    for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        WCmlContentElement *element = nullptr;
        if (tag == QLatin1String("cmap")) element = new WCmlCMap;
        else if (tag == QLatin1String("img")) element = new WCmlImg;
        else if (tag == QLatin1String("br")) element = new WCmlBR;
        else if (tag == QLatin1String("link")) element = new WCmlLink;
        else if (tag == QLatin1String("altlist")) element = new WCmlAltList;
        else if (tag == QLatin1String("control")) element = new WCmlControl;
        // An unknown tag is skipped and its following siblings are still read.
        if (!element)
            continue;
        element->fromXml(child);
        list.append(element);
    }
    return true;
}

namespace {
// The stream code of an element. An element is nearly always of one of the
// classes itself, which its class name tells at once; a class derived from
// one is told by a cast (which compares type names, many times the cost).
ContentStreamCode streamCodeOf(const WCmlContentElement *element)
{
    // The comparisons are of addresses, not of letters, so they hold only while className()
    // returns the class's own sClassName pointer. A derived class with a name of its own misses
    // them all and reaches the casts.
    const char *name = element->className();
    if (name == WCmlCMap::sClassName) return CMapCode;
    if (name == WCmlAltList::sClassName) return AltListCode;
    if (name == WCmlBR::sClassName) return BRCode;
    if (name == WCmlLink::sClassName) return LinkCode;
    if (name == WCmlImg::sClassName) return ImgCode;
    if (name == WCmlControl::sClassName) return ControlCode;
    if (dynamic_cast<const WCmlLink *>(element)) return LinkCode;
    if (dynamic_cast<const WCmlBR *>(element)) return BRCode;
    if (dynamic_cast<const WCmlAltList *>(element)) return AltListCode;
    if (dynamic_cast<const WCmlImg *>(element)) return ImgCode;
    if (dynamic_cast<const WCmlCMap *>(element)) return CMapCode;
    if (dynamic_cast<const WCmlControl *>(element)) return ControlCode;
    return NoContentCode;
}

template <class S>
S &writeForm(S &stream, const WCmlContentElementList &list)
{
    // The layout is a count, then for each element its code and its body. A word followed by a
    // line break gives 2, 5, the word's body, 2.
    stream << qint32(list.size());
    for (const WCmlContentElement *element : list) {
        const ContentStreamCode code = streamCodeOf(element);
        WCmlStream::writeRaw(stream, code);
        switch (code) {
        case LinkCode: stream << *static_cast<const WCmlLink *>(element); break;
        case AltListCode: stream << *static_cast<const WCmlAltList *>(element); break;
        case ImgCode: stream << *static_cast<const WCmlImg *>(element); break;
        case CMapCode: stream << *static_cast<const WCmlCMap *>(element); break;
        case ControlCode: stream << *static_cast<const WCmlControl *>(element); break;
        // A line break is its code alone; the reader makes a new WCmlBR from it. NoContentCode has
        // no body either.
        case BRCode:
        case NoContentCode: break;
        }
    }
    return stream;
}
} // namespace

QDataStream &operator<<(QDataStream &stream, const WCmlContentElementList &list)
{
    return writeForm(stream, list);
}

WCmlStreamWriter &operator<<(WCmlStreamWriter &stream, const WCmlContentElementList &list)
{
    return writeForm(stream, list);
}

namespace {
template <class C, class S>
void readElement(S &stream, WCmlContentElementList &list)
{
    // Read in place: a copy would copy the element's whole subtree.
    C *element = new C;
    stream >> *element;
    // A half-read element is deleted and never enters the list. The bad status stays on the stream
    // and ends the loop in readForm.
    if (stream.status() == QDataStream::Ok)
        list.append(element);
    else
        delete element;
}
} // namespace

namespace {
template <class S>
S &readForm(S &stream, WCmlContentElementList &list)
{
    // Cleared before the guard is asked, so a list refused for its depth ends up empty rather than
    // with its old elements.
    list.clear();
    WCmlStream::NestingGuard guard(stream);
    if (!guard.ok())
        return stream;
    // A negative count runs the loop no times. The list may end up with fewer elements than the
    // count announced.
    qint32 count = 0;
    stream >> count;
    // The count comes from outside: stop at the end of the data or at the
    // first damaged element rather than trusting it.
    for (qint32 i = 0; i < count; ++i) {
        if (stream.status() != QDataStream::Ok || stream.atEnd())
            break;
        switch (WCmlStream::readRaw(stream)) {
        case LinkCode: readElement<WCmlLink>(stream, list); break;
        case BRCode:
            // There is no body whose reading could fail, so the status here tells whether the code
            // itself was read.
            if (stream.status() == QDataStream::Ok)
                list.append(new WCmlBR);
            break;
        case AltListCode: readElement<WCmlAltList>(stream, list); break;
        case ImgCode: readElement<WCmlImg>(stream, list); break;
        case CMapCode: readElement<WCmlCMap>(stream, list); break;
        case ControlCode: readElement<WCmlControl>(stream, list); break;
        // Code 0 adds nothing to the list and has no body to pass over; the next code follows at
        // once.
        default: break;
        }
    }
    return stream;
}
} // namespace

QDataStream &operator>>(QDataStream &stream, WCmlContentElementList &list)
{
    return readForm(stream, list);
}

WCmlStreamReader &operator>>(WCmlStreamReader &stream, WCmlContentElementList &list)
{
    return readForm(stream, list);
}
