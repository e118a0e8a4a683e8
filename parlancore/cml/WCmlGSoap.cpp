// The SOAP form of the concept markup: every CML class's toGSoap and fromGSoap
// and the conversions of its enumerations to and from the generated ones. The
// generated serialiser headers are large, so they are included here and in
// the few service sources that speak SOAP, never by a header.
//
// Writing creates every nested object in the SOAP context of the object being
// filled; the context owns it. Reading never keeps a pointer into the SOAP
// objects.

#include "WCml.h"

#include <QStringList>

#include "WCmlAltList.h"
#include "WCmlBR.h"
#include "WCmlBody.h"
#include "WCmlCAlt.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlControl.h"
#include "WCmlForm.h"
#include "WCmlHR.h"
#include "WCmlHead.h"
#include "WCmlImagearea.h"
#include "WCmlImagemap.h"
#include "WCmlImg.h"
#include "WCmlLink.h"
#include "WCmlOptgroup.h"
#include "WCmlOptitem.h"
#include "WCmlSymbol.h"
#include "WConcept.h"
#include "soapH.h"

namespace {

// A new string in the context holding the text.
std::wstring *newString(struct soap *context, const QString &text)
{
    // In these instantiate calls -1 asks for a single object, while a count of 0 or more asks for
    // an array. Null means the context could not allocate, and callers then see the same as an
    // absent value.
    std::wstring *s = soap_instantiate_std__wstring(context, -1, nullptr, nullptr, nullptr);
    if (s)
        *s = text.toStdWString();
    return s;
}

// An optional attribute: absent (null) when the text is empty.
std::wstring *optionalString(struct soap *context, const QString &text)
{
    return text.isEmpty() ? nullptr : newString(context, text);
}

// The counterpart of optionalString(): an absent attribute reads as empty text, so absent and
// empty are one and the same after a round trip.
QString fromOptional(const std::wstring *s)
{
    return s ? QString::fromStdWString(*s) : QString();
}

// Integers travel as decimal text in narrow strings.
std::string *newNumber(struct soap *context, int value)
{
    // The result is a narrow string, unlike the wide ones used for text, because digits need no
    // more.
    std::string *s = soap_instantiate_std__string(context, -1, nullptr, nullptr, nullptr);
    if (s)
        *s = std::to_string(value);
    return s;
}

// White space around the digits is accepted, so " 12 " gives 12. Text that is no integer, or one
// too large for int, gives 0, as toInt() does on failure.
int number(const std::string &text)
{
    return QString::fromStdString(text).trimmed().toInt();
}

} // namespace

// --- Document, and the shared value conversions (WCml)

bool WCml::toGSoap(cml__cml *target) const
{
    // The target has to be tied to a context before the call, because everything below it is
    // created there.
    struct soap *context = target->soap;
    // The body is created even for an empty document, while an empty head is left out.
    target->body = soap_instantiate_cml__body(context, -1, nullptr, nullptr, nullptr);
    if (target->body)
        m_body->toGSoap(target->body);
    if (m_head->isEmpty()) {
        target->head = nullptr;
    } else {
        target->head = soap_instantiate_cml__head(context, -1, nullptr, nullptr, nullptr);
        if (target->head)
            m_head->toGSoap(target->head);
    }
    return true;
}

bool WCml::fromGSoap(const cml__cml *source)
{
    // A missing part is replaced by an empty one, so a document that is read into again does not
    // keep its former body or head.
    if (source->body)
        m_body->fromGSoap(source->body);
    else
        setBody(WCmlBody());
    if (source->head)
        m_head->fromGSoap(source->head);
    else
        setHead(WCmlHead());
    return true;
}

// Gives null for a value equal to its default, so the attribute is left out and the receiver
// assumes the default. With a default of false, true gives a pointer to true and false gives null.
// A failed allocation gives null too.
bool *WCml::boolToGSoapWithDefault(struct soap *context, bool value, bool defaultValue)
{
    if (value == defaultValue)
        return nullptr;
    bool *result = soap_new_bool(context, -1);
    if (result)
        *result = value;
    return result;
}

// Only casts here. The mapping itself works on plain integers in languageToGSoapValue(), which
// needs no generated type.
cml__language WCml::languageToGSoap(Language language)
{
    return cml__language(languageToGSoapValue(language));
}

WCml::Language WCml::languageFromGSoap(cml__language soapLanguage)
{
    return languageFromGSoapValue(int(soapLanguage));
}

// --- Head (WCmlHead)

bool WCmlHead::toGSoap(cml__head *target) const
{
    struct soap *context = target->soap;
    // An empty title is left out entirely, and fromGSoap() turns its absence back into empty text.
    if (!m_title.isEmpty()) {
        target->title = soap_instantiate_cml__title(context, -1, nullptr, nullptr, nullptr);
        if (target->title)
            target->title->value = m_title.toStdWString();
    } else {
        target->title = nullptr;
    }
    // A form that cannot be allocated is skipped instead of being stored as null, so the vector
    // holds only usable pointers. The vectors are only added to, so the target should come in
    // empty.
    for (const WCmlForm *form : m_forms) {
        cml__form *f = soap_instantiate_cml__form(context, -1, nullptr, nullptr, nullptr);
        if (!f)
            continue;
        // Needs f->soap to be set, which the instantiate call does, because the form creates its
        // optional string in that context.
        form->toGSoap(f);
        target->form.push_back(f);
    }
    for (const WCmlImagemap *map : m_imagemaps) {
        cml__imagemap *m = soap_instantiate_cml__imagemap(context, -1, nullptr, nullptr, nullptr);
        if (!m)
            continue;
        map->toGSoap(m);
        target->imagemap.push_back(m);
    }
    return true;
}

bool WCmlHead::fromGSoap(const cml__head *source)
{
    setTitle(source->title ? QString::fromStdWString(source->title->value) : QString());
    // Null entries are skipped, since fromGSoap() of a form dereferences its source at once.
    for (const cml__form *f : source->form) {
        if (!f)
            continue;
        // A local object is filled and handed to append(), while lists that are filled with
        // appendPointer() get an object from new.
        WCmlForm form;
        form.fromGSoap(f);
        m_forms.append(form);
    }
    for (const cml__imagemap *m : source->imagemap) {
        if (!m)
            continue;
        WCmlImagemap map;
        map.fromGSoap(m);
        m_imagemaps.append(map);
    }
    return true;
}

// --- Form (WCmlForm)

bool WCmlForm::toGSoap(cml__form *target) const
{
    // Action and id are plain members and are sent even when empty. Only the encoding type is a
    // pointer that can be absent.
    target->action = m_action.toString().toStdWString();
    target->id = m_id.toStdWString();
    target->method = methodToGSoap(m_method);
    target->enctype = optionalString(target->soap, m_enctype);
    return true;
}

bool WCmlForm::fromGSoap(const cml__form *source)
{
    setEnctype(fromOptional(source->enctype));
    setAction(QUrl(QString::fromStdWString(source->action)));
    setId(QString::fromStdWString(source->id));
    setMethod(methodFromGSoap(source->method));
    return true;
}

// Maps by name in both directions, so the numbers of the two enumerations need not agree. Anything
// but POST becomes GET.
cml__method WCmlForm::methodToGSoap(Method method)
{
    return method == POST ? cml__method__POST : cml__method__GET;
}

WCmlForm::Method WCmlForm::methodFromGSoap(cml__method method)
{
    return method == cml__method__POST ? POST : GET;
}

// --- Image map (WCmlImagemap)

bool WCmlImagemap::toGSoap(cml__imagemap *target) const
{
    target->id = m_id.toStdWString();
    // Areas keep their order in the vector, which is the order fromGSoap() appends them in.
    for (const WCmlImagearea *area : m_imageareas) {
        cml__imagearea *a = soap_instantiate_cml__imagearea(target->soap, -1, nullptr, nullptr, nullptr);
        if (!a)
            continue;
        area->toGSoap(a);
        target->imagearea.push_back(a);
    }
    return true;
}

bool WCmlImagemap::fromGSoap(const cml__imagemap *source)
{
    setId(QString::fromStdWString(source->id));
    for (const cml__imagearea *a : source->imagearea) {
        if (!a)
            continue;
        // The area is created with new and filled first, then given to the list as a pointer.
        WCmlImagearea *area = new WCmlImagearea;
        area->fromGSoap(a);
        m_imageareas.appendPointer(area);
    }
    return true;
}

// --- Image map area (WCmlImagearea)

cml__areashape WCmlImagearea::areashapeToGSoap(int shape)
{
    // Shapes 1 to 3 have the same number on both sides, and any other becomes 0. A shape of 7 or
    // -1 therefore arrives as 0 instead of as a value outside the enumeration.
    return cml__areashape(shape >= 1 && shape <= 3 ? shape : 0);
}

WCmlImagearea::Areashape WCmlImagearea::areashapeFromGSoap(int shape)
{
    return Areashape(shape >= 1 && shape <= 3 ? shape : 0);
}

bool WCmlImagearea::toGSoap(cml__imagearea *target) const
{
    target->shape = areashapeToGSoap(m_shape);
    target->coords = m_coords.toStdWString();
    target->uri = m_uri.toString().toStdWString();
    // Empty alternative text and access key are sent as absent, and fromOptional() makes them
    // empty again.
    target->alt = optionalString(target->soap, m_alt);
    target->accesskey = optionalString(target->soap, m_accesskey);
    return true;
}

bool WCmlImagearea::fromGSoap(const cml__imagearea *source)
{
    setShape(areashapeFromGSoap(int(source->shape)));
    setCoords(QString::fromStdWString(source->coords));
    setUri(QUrl(QString::fromStdWString(source->uri)));
    setAlt(fromOptional(source->alt));
    setAccesskey(fromOptional(source->accesskey));
    return true;
}

// --- Body (WCmlBody)

bool WCmlBody::toGSoap(cml__body *target) const
{
    struct soap *context = target->soap;
    const int count = m_elements->size();
    // The size stays 0 until the array exists, so a failed allocation leaves an empty body and not
    // a count without entries.
    target->__size_union_body = 0;
    // One allocation holds all the entries. Each is a tagged union in which the tag tells the
    // reader which pointer to use, so tag and pointer have to be set as a pair.
    target->__union_body = soap_instantiate___cml__union_body(context, count, nullptr, nullptr, nullptr);
    if (!target->__union_body)
        return true;
    target->__size_union_body = count;
    for (int i = 0; i < count; ++i) {
        const WCmlBodyElement *element = m_elements->at(i);
        __cml__union_body &entry = target->__union_body[i];
        if (const WCmlCP *cp = dynamic_cast<const WCmlCP *>(element)) {
            entry.__union_union_body = SOAP_UNION__cml__union_body_cp;
            entry.union_body.cp = soap_instantiate_cml__cp(context, -1, nullptr, nullptr, nullptr);
            if (entry.union_body.cp)
                cp->toGSoap(entry.union_body.cp);
        } else if (dynamic_cast<const WCmlHR *>(element)) {
            entry.__union_union_body = SOAP_UNION__cml__union_body_hr;
            entry.union_body.hr = soap_instantiate_cml__hr(context, -1, nullptr, nullptr, nullptr);
        }
    }
    return true;
}

bool WCmlBody::fromGSoap(const cml__body *source)
{
    m_elements->clear();
    // The old elements are already gone here, so a source without an array gives an empty body.
    if (!source->__union_body)
        return true;
    for (int i = 0; i < source->__size_union_body; ++i) {
        const __cml__union_body &entry = source->__union_body[i];
        // A paragraph needs its pointer, as its contents are read through it. A rule is recognised
        // by the tag alone, so a null pointer there does no harm.
        if (entry.__union_union_body == SOAP_UNION__cml__union_body_cp && entry.union_body.cp) {
            WCmlCP *cp = new WCmlCP;
            cp->fromGSoap(entry.union_body.cp);
            m_elements->append(cp);
        } else if (entry.__union_union_body == SOAP_UNION__cml__union_body_hr) {
            m_elements->append(new WCmlHR);
        }
    }
    return true;
}

// --- Paragraph (WCmlCP)

bool WCmlCP::toGSoap(cml__cp *target) const
{
    // The size travels as decimal text and comes back through number(), so unreadable text reads
    // as 0.
    target->size = std::to_string(m_size);
    target->language = WCml::languageToGSoap(m_language);
    for (const WCmlCS *cs : m_sentences) {
        cml__cs *s = soap_instantiate_cml__cs(target->soap, -1, nullptr, nullptr, nullptr);
        if (!s)
            continue;
        cs->toGSoap(s);
        target->cs.push_back(s);
    }
    return true;
}

bool WCmlCP::fromGSoap(const cml__cp *source)
{
    // Cleared first, because the sentences below are appended.
    m_sentences.clear();
    setSize(number(source->size));
    for (const cml__cs *s : source->cs) {
        if (!s)
            continue;
        WCmlCS *cs = new WCmlCS;
        cs->fromGSoap(s);
        m_sentences.appendPointer(cs);
    }
    setLanguage(WCml::languageFromGSoap(source->language));
    return true;
}

// --- Sentence (WCmlCS)

bool WCmlCS::toGSoap(cml__cs *target) const
{
    // The array pointer and the size of the target are passed by reference, and the list fills in
    // both.
    return m_elements->toGSoap(target->soap, target->__union_contentelement, target->__size_union_contentelement);
}

bool WCmlCS::fromGSoap(const cml__cs *source)
{
    return m_elements->fromGSoap(source->__union_contentelement, source->__size_union_contentelement);
}

// --- Content element list (WCmlContentElementList)

bool WCmlContentElementList::fromGSoap(const __cml__union_contentelement *array, int count)
{
    // The member functions only forward to the free functions below, which work on the list
    // through its public access.
    return contentElementListFromGSoap(*this, array, count);
}

bool WCmlContentElementList::toGSoap(struct soap *context, __cml__union_contentelement *&array, int &count) const
{
    return contentElementListToGSoap(*this, context, array, count);
}

// Writes a list into a new array of tagged unions and returns array and count through the
// references. Links and alternatives hold lists of their own, so their toGSoap() comes back here
// and the recursion goes as deep as the markup is nested.
bool contentElementListToGSoap(const WCmlContentElementList &list, struct soap *context,
                               __cml__union_contentelement *&array, int &count)
{
    count = list.size();
    array = soap_instantiate___cml__union_contentelement(context, count, nullptr, nullptr, nullptr);
    if (!array) {
        // Brings the count back in line with the missing array, since readers loop up to the
        // count.
        count = 0;
        return true;
    }
    for (int i = 0; i < count; ++i) {
        const WCmlContentElement *element = list.at(i);
        __cml__union_contentelement &entry = array[i];
        // The class of the element decides the tag, and the tag must name the same union member
        // that is filled next.
        if (const WCmlLink *link = dynamic_cast<const WCmlLink *>(element)) {
            entry.__union_union_contentelement = SOAP_UNION__cml__union_contentelement_link;
            entry.union_contentelement.link = soap_instantiate_cml__link(context, -1, nullptr, nullptr, nullptr);
            link->toGSoap(entry.union_contentelement.link);
        } else if (dynamic_cast<const WCmlBR *>(element)) {
            entry.__union_union_contentelement = SOAP_UNION__cml__union_contentelement_br;
            entry.union_contentelement.br = soap_instantiate_cml__br(context, -1, nullptr, nullptr, nullptr);
        } else if (const WCmlAltList *alt = dynamic_cast<const WCmlAltList *>(element)) {
            entry.__union_union_contentelement = SOAP_UNION__cml__union_contentelement_altlist;
            entry.union_contentelement.altlist = soap_instantiate_cml__altlist(context, -1, nullptr, nullptr, nullptr);
            alt->toGSoap(entry.union_contentelement.altlist);
        } else if (const WCmlCMap *cmap = dynamic_cast<const WCmlCMap *>(element)) {
            entry.__union_union_contentelement = SOAP_UNION__cml__union_contentelement_cmap;
            entry.union_contentelement.cmap = soap_instantiate_cml__cmap(context, -1, nullptr, nullptr, nullptr);
            cmap->toGSoap(entry.union_contentelement.cmap);
        } else if (const WCmlImg *img = dynamic_cast<const WCmlImg *>(element)) {
            entry.__union_union_contentelement = SOAP_UNION__cml__union_contentelement_img;
            entry.union_contentelement.img = soap_instantiate_cml__img(context, -1, nullptr, nullptr, nullptr);
            img->toGSoap(entry.union_contentelement.img);
        } else if (const WCmlControl *control = dynamic_cast<const WCmlControl *>(element)) {
            entry.__union_union_contentelement = SOAP_UNION__cml__union_contentelement_control;
            entry.union_contentelement.control = soap_instantiate_cml__control(context, -1, nullptr, nullptr, nullptr);
            control->toGSoap(entry.union_contentelement.control);
        }
    }
    return true;
}

// The reverse of contentElementListToGSoap(): the tag selects the class, and each new element is
// filled before the list receives it. Links and alternatives lead back here for their own
// contents.
bool contentElementListFromGSoap(WCmlContentElementList &list, const __cml__union_contentelement *array, int count)
{
    // No array means no contents, which counts as success.
    if (!array)
        return true;
    for (int i = 0; i < count; ++i) {
        const __cml__union_contentelement &entry = array[i];
        switch (entry.__union_union_contentelement) {
        case SOAP_UNION__cml__union_contentelement_link:
            // The tag alone is not enough: without the object there is nothing to read, so the
            // entry is dropped.
            if (entry.union_contentelement.link) {
                WCmlLink *link = new WCmlLink;
                link->fromGSoap(entry.union_contentelement.link);
                list.append(link);
            }
            break;
        case SOAP_UNION__cml__union_contentelement_br:
            // Needs no pointer check, because nothing is read from the break's object.
            list.append(new WCmlBR);
            break;
        case SOAP_UNION__cml__union_contentelement_altlist:
            if (entry.union_contentelement.altlist) {
                WCmlAltList *alt = new WCmlAltList;
                alt->fromGSoap(entry.union_contentelement.altlist);
                list.append(alt);
            }
            break;
        case SOAP_UNION__cml__union_contentelement_cmap:
            if (entry.union_contentelement.cmap) {
                WCmlCMap *cmap = new WCmlCMap;
                cmap->fromGSoap(entry.union_contentelement.cmap);
                list.append(cmap);
            }
            break;
        case SOAP_UNION__cml__union_contentelement_img:
            if (entry.union_contentelement.img) {
                WCmlImg *img = new WCmlImg;
                img->fromGSoap(entry.union_contentelement.img);
                list.append(img);
            }
            break;
        case SOAP_UNION__cml__union_contentelement_control:
            if (entry.union_contentelement.control) {
                WCmlControl *control = new WCmlControl;
                control->fromGSoap(entry.union_contentelement.control);
                list.append(control);
            }
            break;
        // An unknown tag is passed over, so the list can end up shorter than count.
        default:
            break;
        }
    }
    return true;
}

// --- Link (WCmlLink)

bool WCmlLink::toGSoap(cml__link *target) const
{
    // The address is sent even when empty, the access key only when it has text.
    target->uri = m_uri.toString().toStdWString();
    target->accesskey = optionalString(target->soap, m_accessKey);
    return m_elements->toGSoap(target->soap, target->__union_contentelement, target->__size_union_contentelement);
}

bool WCmlLink::fromGSoap(const cml__link *source)
{
    setUri(QUrl(QString::fromStdWString(source->uri)));
    setAccessKey(fromOptional(source->accesskey));
    // The nested contents are read last, and their result is the result of the link.
    return m_elements->fromGSoap(source->__union_contentelement, source->__size_union_contentelement);
}

// --- Alternative list (WCmlAltList)

bool WCmlAltList::toGSoap(cml__altlist *target) const
{
    // Carries no information: fromGSoap() does not read it.
    target->dummy = false;
    for (const WCmlCAlt *alt : m_alternatives) {
        cml__calt *c = soap_instantiate_cml__calt(target->soap, -1, nullptr, nullptr, nullptr);
        if (!c)
            continue;
        alt->toGSoap(c);
        target->calt.push_back(c);
    }
    return true;
}

bool WCmlAltList::fromGSoap(const cml__altlist *source)
{
    // Alternatives already in the list are dropped before the new ones are appended, so reading
    // replaces them.
    m_alternatives.clear();
    for (const cml__calt *c : source->calt) {
        if (!c)
            continue;
        WCmlCAlt *alt = new WCmlCAlt;
        alt->fromGSoap(c);
        m_alternatives.appendPointer(alt);
    }
    return true;
}

// --- Alternative (WCmlCAlt)

bool WCmlCAlt::toGSoap(cml__calt *target) const
{
    // The weight is called priority on the SOAP side and goes as text: a weight of 3 is sent as
    // "3" and number() restores 3.
    target->priority = std::to_string(m_weight);
    target->preferred = m_preferred;
    return m_elements->toGSoap(target->soap, target->__union_contentelement, target->__size_union_contentelement);
}

bool WCmlCAlt::fromGSoap(const cml__calt *source)
{
    setWeight(number(source->priority));
    setPreferred(source->preferred);
    return m_elements->fromGSoap(source->__union_contentelement, source->__size_union_contentelement);
}

// --- Concept map (WCmlCMap)

bool WCmlCMap::toGSoap(cml__cmap *target) const
{
    // Bold and italic are called strong and emphasis in the SOAP object.
    target->strong = m_bold;
    target->emphasis = m_italic;
    for (const WCmlCC *cc : m_concepts) {
        cml__conceptcode *c = soap_instantiate_cml__conceptcode(target->soap, -1, nullptr, nullptr, nullptr);
        if (!c)
            continue;
        // Each concept is filled in before the vector gets it; one that could not be allocated is
        // left out, and the rest keep their order.
        cc->toGSoap(c);
        target->cc.push_back(c);
    }
    target->text = m_text.toStdWString();
    return true;
}

bool WCmlCMap::fromGSoap(const cml__cmap *source)
{
    // Concepts are replaced, not added to, so a word read twice does not have them doubled.
    m_concepts.clear();
    setBold(source->strong);
    setItalic(source->emphasis);
    for (const cml__conceptcode *c : source->cc) {
        if (!c)
            continue;
        WCmlCC *cc = new WCmlCC;
        cc->fromGSoap(c);
        m_concepts.appendPointer(cc);
    }
    setText(QString::fromStdWString(source->text));
    return true;
}

// --- Concept code (WCmlCC)

bool WCmlCC::toGSoap(cml__conceptcode *target) const
{
    const Values &v = values();
    target->code = v.conceptCode.toStdWString();
    target->pos = v.pos.toStdWString();
    target->base = v.baseWord.toStdWString();
    // All tags share one string with '+' between them: "a" and "b" become "a+b". A tag must
    // therefore not contain a '+' itself, or it would come back as two.
    target->tags = v.tags.isEmpty() ? nullptr : newString(target->soap, v.tags.join(QLatin1Char('+')));
    target->language = WCml::languageToGSoap(m_language);
    const QUuid source = wordlistSource();
    const QUuid entry = wordlistEntry();
    // A null identifier is sent as absent, so the receiver does not get a string of zeros.
    target->wordlistsource = source.isNull() ? nullptr : newString(target->soap, source.toString());
    target->wordlistentry = entry.isNull() ? nullptr : newString(target->soap, entry.toString());
    return true;
}

bool WCmlCC::fromGSoap(const cml__conceptcode *source)
{
    setConceptCode(QString::fromStdWString(source->code));
    setPos(QString::fromStdWString(source->pos));
    setBaseWord(QString::fromStdWString(source->base));
    QStringList tags;
    if (source->tags) {
        const QStringList parts = QString::fromStdWString(*source->tags).split(QLatin1Char('+'));
        // Splitting an empty string gives a list with one empty entry, not an empty list. Without
        // this test an empty attribute would become a concept with one empty tag.
        if (!parts.first().isEmpty())
            tags = parts;
    }
    setTags(tags);
    // An absent identifier becomes a null one, and so does text that QUuid cannot parse.
    setWordlistSource(source->wordlistsource ? QUuid(QString::fromStdWString(*source->wordlistsource)) : QUuid());
    setWordlistEntry(source->wordlistentry ? QUuid(QString::fromStdWString(*source->wordlistentry)) : QUuid());
    setLanguage(WCml::languageFromGSoap(source->language));
    return true;
}

// --- Image (WCmlImg)

bool WCmlImg::toGSoap(cml__img *target) const
{
    struct soap *context = target->soap;
    target->src = m_src.toString().toStdWString();
    target->alt = optionalString(context, m_alt);
    target->imagemap = optionalString(context, m_imagemap);
    // Width and height go together or not at all: 120 by 0 sends neither.
    if (m_size.width() > 0 && m_size.height() > 0) {
        target->width = newNumber(context, m_size.width());
        target->height = newNumber(context, m_size.height());
    } else {
        target->width = nullptr;
        target->height = nullptr;
    }
    return true;
}

bool WCmlImg::fromGSoap(const cml__img *source)
{
    setSrc(QUrl(QString::fromStdWString(source->src)));
    if (source->alt)
        setAlt(QString::fromStdWString(*source->alt));
    if (source->imagemap)
        setImagemap(QString::fromStdWString(*source->imagemap));
    // Both numbers are required here too, so a size is never built from only one of them.
    if (source->width && source->height)
        setSize(QSize(number(*source->width), number(*source->height)));
    return true;
}

// --- Form control (WCmlControl)

cml__controltype WCmlControl::controltypeToGSoap(int type)
{
    // Types 1 up to Textarea (11) keep their number and anything else becomes 0, which is Text. So
    // 11 stays 11, while 12 and -1 both become 0.
    return cml__controltype(type >= 1 && type <= Textarea ? type : 0);
}

WCmlControl::ControlType WCmlControl::controltypeFromGSoap(int type)
{
    return ControlType(type >= 1 && type <= Textarea ? type : 0);
}

bool WCmlControl::toGSoap(cml__control *target) const
{
    struct soap *context = target->soap;
    target->type = controltypeToGSoap(m_type);
    // The form is sent even when it is empty; the strings after it are left out when empty.
    target->form = m_form.toStdWString();
    target->name = optionalString(context, m_name);
    target->value = optionalString(context, m_value);
    target->alt = optionalString(context, m_alt);
    target->accesskey = optionalString(context, m_accesskey);
    target->imagemap = optionalString(context, m_imagemap);
    // Here 0 counts as a given width and is sent as "0". Only a negative one, such as the initial
    // -1, is left out.
    target->width = m_width >= 0 ? newNumber(context, m_width) : nullptr;
    target->height = m_height >= 0 ? newNumber(context, m_height) : nullptr;
    target->selected = m_selected;
    const int count = m_elements->size();
    // Set before the allocation, so that returning early leaves a size that agrees with the
    // missing array.
    target->__size_union_control = 0;
    target->__union_control = soap_instantiate___cml__union_control(context, count, nullptr, nullptr, nullptr);
    if (!target->__union_control)
        return true;
    target->__size_union_control = count;
    for (int i = 0; i < count; ++i) {
        __cml__union_control &entry = target->__union_control[i];
        const WCmlControlElement *element = m_elements->at(i);
        // The same two classes that the element list copies and streams. A new kind of element
        // needs a branch here, one in fromGSoap() and one in each of those places.
        if (const WCmlOptitem *item = dynamic_cast<const WCmlOptitem *>(element)) {
            entry.__union_union_control = SOAP_UNION__cml__union_control_optitem;
            entry.union_control.optitem = soap_instantiate_cml__optitem(context, -1, nullptr, nullptr, nullptr);
            if (entry.union_control.optitem)
                item->toGSoap(entry.union_control.optitem);
        } else if (const WCmlOptgroup *group = dynamic_cast<const WCmlOptgroup *>(element)) {
            entry.__union_union_control = SOAP_UNION__cml__union_control_optgroup;
            entry.union_control.optgroup = soap_instantiate_cml__optgroup(context, -1, nullptr, nullptr, nullptr);
            if (entry.union_control.optgroup)
                group->toGSoap(entry.union_control.optgroup);
        }
    }
    return true;
}

bool WCmlControl::fromGSoap(const cml__control *source)
{
    setType(controltypeFromGSoap(int(source->type)));
    setForm(QString::fromStdWString(source->form));
    setName(fromOptional(source->name));
    setValue(fromOptional(source->value));
    setAlt(fromOptional(source->alt));
    setAccesskey(fromOptional(source->accesskey));
    setImagemap(fromOptional(source->imagemap));
    // An absent width becomes -1 again, so a control without one keeps that state over a round
    // trip.
    setWidth(source->width ? number(*source->width) : -1);
    setHeight(source->height ? number(*source->height) : -1);
    setSelected(source->selected);
    // Comes before the check for the array, so a source without options leaves an empty list and
    // not the former options.
    m_elements->clear();
    if (!source->__union_control)
        return true;
    for (int i = 0; i < source->__size_union_control; ++i) {
        const __cml__union_control &entry = source->__union_control[i];
        // Tag and pointer must both be right. An entry with another tag, or with no object behind
        // it, adds nothing.
        if (entry.__union_union_control == SOAP_UNION__cml__union_control_optgroup && entry.union_control.optgroup) {
            WCmlOptgroup *group = new WCmlOptgroup;
            group->fromGSoap(entry.union_control.optgroup);
            m_elements->append(group);
        } else if (entry.__union_union_control == SOAP_UNION__cml__union_control_optitem
                   && entry.union_control.optitem) {
            WCmlOptitem *item = new WCmlOptitem;
            item->fromGSoap(entry.union_control.optitem);
            m_elements->append(item);
        }
    }
    return true;
}

// --- Option group (WCmlOptgroup)

bool WCmlOptgroup::toGSoap(cml__optgroup *target) const
{
    target->label = m_label.toStdWString();
    // A group holds only items, so a plain vector is enough and no tagged union is needed, unlike
    // in the control itself.
    for (const WCmlOptitem *item : m_items) {
        cml__optitem *o = soap_instantiate_cml__optitem(target->soap, -1, nullptr, nullptr, nullptr);
        if (!o)
            continue;
        item->toGSoap(o);
        target->optitem.push_back(o);
    }
    return true;
}

bool WCmlOptgroup::fromGSoap(const cml__optgroup *source)
{
    // Emptied before reading, so the items afterwards are exactly the non-null ones of the source.
    m_items.clear();
    setLabel(QString::fromStdWString(source->label));
    for (const cml__optitem *o : source->optitem) {
        if (!o)
            continue;
        WCmlOptitem *item = new WCmlOptitem;
        item->fromGSoap(o);
        m_items.appendPointer(item);
    }
    return true;
}

// --- Option item (WCmlOptitem)

bool WCmlOptitem::toGSoap(cml__optitem *target) const
{
    // Value and label are plain members here, so empty ones are sent as empty strings and not left
    // out.
    target->value = m_value.toStdWString();
    target->label = m_label.toStdWString();
    target->selected = m_selected;
    return true;
}

bool WCmlOptitem::fromGSoap(const cml__optitem *source)
{
    setValue(QString::fromStdWString(source->value));
    setLabel(QString::fromStdWString(source->label));
    setSelected(source->selected);
    return true;
}

// --- Symbol (WCmlSymbol)

bool WCmlSymbol::toGSoap(cml__symbol *target) const
{
    struct soap *context = target->soap;
    // The symbol set is the one field whose number can change on the way; symsetToGSoap() explains
    // how.
    target->symset = WConcept::symsetToGSoap(int(m_symset));
    target->main = m_main.toStdWString();
    // Only the main part is sent in any case. Each surrounding part is absent when empty, so a
    // simple symbol stays small.
    target->topleft = optionalString(context, m_topleft);
    target->topright = optionalString(context, m_topright);
    target->bottomleft = optionalString(context, m_bottomleft);
    target->bottomright = optionalString(context, m_bottomright);
    target->fullleft = optionalString(context, m_fullleft);
    target->fullright = optionalString(context, m_fullright);
    target->top = optionalString(context, m_top);
    target->extra = optionalString(context, m_extra);
    return true;
}

bool WCmlSymbol::fromGSoap(const cml__symbol *source)
{
    setMain(QString::fromStdWString(source->main));
    if (source->topleft) setTopleft(QString::fromStdWString(*source->topleft));
    if (source->topright) setTopright(QString::fromStdWString(*source->topright));
    if (source->bottomleft) setBottomleft(QString::fromStdWString(*source->bottomleft));
    if (source->bottomright) setBottomright(QString::fromStdWString(*source->bottomright));
    if (source->fullleft) setFullleft(QString::fromStdWString(*source->fullleft));
    if (source->fullright) setFullright(QString::fromStdWString(*source->fullright));
    if (source->top) setTop(QString::fromStdWString(*source->top));
    if (source->extra) setExtra(QString::fromStdWString(*source->extra));
    // Reading uses the writing function on purpose of its symmetry: applied twice, it returns the
    // number it began with for each set it knows.
    setSymset(WConcept::Symset(int(WConcept::symsetToGSoap(int(source->symset)))));
    return true;
}

// --- Symbol set (WConcept)

cml__symset WConcept::symsetToGSoap(int symset)
{
    // Three sets keep their number, while Bliss and VOV2 trade theirs: Bliss is sent with the
    // number of VOV2, and reading that number gives Bliss again. Any change must keep this
    // symmetry, because WCmlSymbol::fromGSoap() calls this function for the way back.
    switch (symset) {
    case Pelpavix:
    case Pelpavix_Vi:
    case VOV:
        return cml__symset(symset);
    case Bliss:
        return cml__symset(VOV2);
    case VOV2:
        return cml__symset(Bliss);
    // User itself and every number not listed above end up as User.
    default:
        return cml__symset(User);
    }
}
