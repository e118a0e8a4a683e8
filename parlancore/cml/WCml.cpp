/*
 * Implements a document made of a head and a body, which the constructor allocates and later
 * changes assign into rather than replace. Walks through the body's paragraphs and sentences read
 * or edit the concept codes, descending into alternative readings. The document is saved and
 * loaded either as XML or as a binary stream, where writer and reader must keep to the same field
 * order. A table at the end links each language to its name and to the codes of two outside
 * interfaces.
 */
#include "WCml.h"

#include "WCmlStreamReader.h"
#include "WCmlStreamWriter.h"
#include "WCmlStream.h"

#include <QCoreApplication>

#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlCAlt.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlForm.h"
#include "WCmlHead.h"
#include "WCmlImagemap.h"

const char *WCml::sClassName = "WCml";

WCml::WCml()
    : m_body(new WCmlBody), m_head(new WCmlHead)
{
    m_body->setParentNode(this);
    m_head->setParentNode(this);
}

// Delegates to the default constructor first, because operator= writes through m_body and m_head
// and needs both allocated.
WCml::WCml(const WCml &other)
    : WCml()
{
    *this = other;
}

WCml::~WCml()
{
    delete m_body;
    delete m_head;
}

WCml &WCml::operator=(const WCml &other)
{
    if (this == &other)
        return *this;
    *m_body = *other.m_body;
    *m_head = *other.m_head;
    // Set again after the assignments, so that both parts point to this document whatever the
    // assignment did to their parent.
    m_body->setParentNode(this);
    m_head->setParentNode(this);
    copyNode(other);
    return *this;
}

// Equal content is not enough: compareId() has to agree as well.
bool WCml::operator==(const WCml &other) const
{
    return *m_head == *other.m_head && *m_body == *other.m_body && compareId(&other);
}

void WCml::setBody(const WCmlBody &body)
{
    *m_body = body;
    m_body->setParentNode(this);
    clearNodeHash();
}

void WCml::setHead(const WCmlHead &head)
{
    *m_head = head;
    m_head->setParentNode(this);
    clearNodeHash();
}

QString WCml::text() const
{
    return m_body->text();
}

namespace {
// Appends one pair per concept code that has both ids, in document order and with duplicates kept:
// a concept used three times gives three pairs. An alternative list counts only through its
// preferred reading. Without one it adds nothing, unlike editConceptCodesIn(), which then falls
// back on the smallest weight.
void collectWordlistIds(const WCmlContentElementList &elements, QList<QPair<QUuid, QUuid>> &ids)
{
    for (const WCmlContentElement *element : elements) {
        if (const WCmlCMap *cmap = dynamic_cast<const WCmlCMap *>(element)) {
            for (const WCmlCC *cc : cmap->concepts()) {
                if (!cc->wordlistSource().isNull() && !cc->wordlistEntry().isNull())
                    ids.append(qMakePair(cc->wordlistSource(), cc->wordlistEntry()));
            }
        } else if (const WCmlAltList *alt = dynamic_cast<const WCmlAltList *>(element)) {
            if (const WCmlCAlt *preferred = alt->preferredAlternative())
                collectWordlistIds(preferred->elements(), ids);
        }
    }
}
} // namespace

namespace {
// Counts the concept codes for which edit returned true, so edit must return true only when it
// changed something. With chosenOnly false, every alternative is entered, nested ones included;
// with true, one per list at each level.
int editConceptCodesIn(WCmlContentElementList &elements, const std::function<bool(WCmlCC &)> &edit, bool chosenOnly)
{
    int changed = 0;
    for (WCmlContentElement *element : elements) {
        if (auto *cmap = dynamic_cast<WCmlCMap *>(element)) {
            for (WCmlCC *cc : cmap->concepts())
                if (edit(*cc))
                    ++changed;
        } else if (auto *alt = dynamic_cast<WCmlAltList *>(element)) {
            if (!chosenOnly) {
                for (WCmlCAlt *alternative : alt->alternatives())
                    changed += editConceptCodesIn(alternative->elements(), edit, false);
                continue;
            }
            // The preferred reading, else the one of the smallest weight
            // (its priority; the first of equals).
            WCmlCAlt *chosen = alt->preferredAlternative();
            // For weights 3, 1, 1 and no preferred reading, the first candidate is taken, the
            // second replaces it as 1 < 3, and the third does not as 1 < 1 is false. An empty list
            // leaves chosen null and is skipped.
            if (!chosen)
                for (WCmlCAlt *candidate : alt->alternatives())
                    if (!chosen || candidate->weight() < chosen->weight())
                        chosen = candidate;
            if (chosen)
                changed += editConceptCodesIn(chosen->elements(), edit, true);
        }
    }
    return changed;
}
} // namespace

// Reaches only concept codes in sentences of WCmlCP body elements; body elements of other types
// are passed over. The edit works on the document's own objects, not on copies.
int WCml::editConceptCodes(const std::function<bool(WCmlCC &)> &edit, bool chosenReadingsOnly)
{
    int changed = 0;
    for (WCmlBodyElement *element : m_body->elements())
        if (auto *cp = dynamic_cast<WCmlCP *>(element))
            for (WCmlCS *cs : cp->sentences())
                changed += editConceptCodesIn(cs->elements(), edit, chosenReadingsOnly);
    return changed;
}

int WCml::setWordlistSources(const QHash<QUuid, QUuid> &sources)
{
    if (sources.isEmpty())
        return 0;
    // Every reading: another may be chosen later.
    return editConceptCodes(
        [&sources](WCmlCC &cc) {
            // The map goes from wordlist entry to the source it should name. The end test must
            // stand before *found, which may not be dereferenced at the end. A code that already
            // has the right source returns false, so the count covers real changes only.
            const auto found = sources.constFind(cc.wordlistEntry());
            if (cc.wordlistEntry().isNull() || found == sources.cend() || cc.wordlistSource() == *found)
                return false;
            cc.setWordlistSource(*found);
            return true;
        },
        false);
}

QList<QPair<QUuid, QUuid>> WCml::usedWordlistIds() const
{
    QList<QPair<QUuid, QUuid>> ids;
    for (const WCmlBodyElement *element : m_body->elements()) {
        const WCmlCP *cp = dynamic_cast<const WCmlCP *>(element);
        if (!cp)
            continue;
        for (const WCmlCS *cs : cp->sentences())
            collectWordlistIds(cs->elements(), ids);
    }
    return ids;
}

bool WCml::toXml(QDomDocument &document) const
{
    // Built in a fresh document and assigned at the end, so anything the caller's document held
    // before is dropped.
    QDomDocument doc(QStringLiteral("cml"));
    QDomElement root = doc.createElement(QStringLiteral("cml"));
    doc.appendChild(root);
    toXml(root);
    document = doc;
    return true;
}

bool WCml::toXml(QDomElement &element) const
{
    QDomDocument doc = element.ownerDocument();
    if (!m_head->isEmpty()) {
        QDomElement head = doc.createElement(QStringLiteral("head"));
        m_head->toXml(head);
        element.appendChild(head);
    }
    // Written even when the body is empty, because fromXml() refuses a document without this
    // element. An empty head can be left out, as reading does not require one.
    QDomElement body = doc.createElement(QStringLiteral("body"));
    m_body->toXml(body);
    element.appendChild(body);
    return true;
}

bool WCml::fromXml(const QDomDocument &document)
{
    const QDomElement root = document.firstChildElement(QStringLiteral("cml"));
    if (root.isNull())
        return false;
    return fromXml(root);
}

bool WCml::fromXml(const QDomElement &element)
{
    const QDomElement head = element.firstChildElement(QStringLiteral("head"));
    const QDomElement body = element.firstChildElement(QStringLiteral("body"));
    if (body.isNull())
        return false;
    // The answer is thrown away on purpose: a mark left by an earlier read must not be blamed on
    // this document in the check below.
    WCmlStream::takeXmlNestingExceeded();
    if (!head.isNull())
        m_head->fromXml(head);
    m_body->fromXml(body);
    if (WCmlStream::takeXmlNestingExceeded()) {
        // By now head and body have been read into, so after this failure the document no longer
        // holds its former content. A missing body is refused earlier, before anything is changed.
        qWarning("WCml: the document nests its elements deeper than %d levels and cannot be read.",
                 WCmlStream::MaxNesting);
        return false;
    }
    return true;
}

// Only checks that the other node is a document too; operator== compares the content.
bool WCml::localCompare(const WCmlNode *other, bool) const
{
    return dynamic_cast<const WCml *>(other) != nullptr;
}

// Lists the body's elements as direct children of the document. The body object itself and the
// head do not appear.
void WCml::getChildNodes(WCmlNodeListConstReference &children) const
{
    children.clear();
    if (!m_body)
        return;
    for (const WCmlBodyElement *element : m_body->elements())
        children.append(element);
}

void WCml::regenChildIds(bool force)
{
    m_body->regenIds(force);
    m_head->regenIds(force);
}

namespace {
// One template serves both stream types, so their field order cannot drift apart. readForm()
// mirrors this sequence, and a field added or moved here must be added or moved there too.
template <class S>
S &writeForm(S &stream, const WCml &cml)
{
    // The flags for head and body. Both are constant, since a document always holds the two parts.
    stream << true << true;
    stream << cml.head().title();
    stream << cml.head().forms();
    stream << cml.head().imagemaps();
    stream << cml.body().elements();
    return stream;
}
} // namespace

QDataStream &operator<<(QDataStream &stream, const WCml &cml)
{
    return writeForm(stream, cml);
}

WCmlStreamWriter &operator<<(WCmlStreamWriter &stream, const WCml &cml)
{
    return writeForm(stream, cml);
}

namespace {
template <class S>
S &readForm(S &stream, WCml &cml)
{
    // A document always has both parts; a missing one reads as empty.
    cml.setHead(WCmlHead());
    cml.setBody(WCmlBody());
    bool hasHead = false;
    bool hasBody = false;
    stream >> hasHead >> hasBody;
    // A false flag means that none of the part's fields are in the stream, so they must not be
    // read, or everything after them would be misaligned.
    if (hasHead) {
        QString title;
        stream >> title;
        cml.head().setTitle(title);
        stream >> cml.head().forms();
        stream >> cml.head().imagemaps();
    }
    if (hasBody)
        stream >> cml.body().elements();
    return stream;
}
} // namespace

QDataStream &operator>>(QDataStream &stream, WCml &cml)
{
    return readForm(stream, cml);
}

WCmlStreamReader &operator>>(WCmlStreamReader &stream, WCml &cml)
{
    return readForm(stream, cml);
}

namespace {

struct LanguageRow
{
    WCml::Language language;
    const char *name;
    // Not unique: all English rows share 2 and both Norwegian rows share 40. Rows without a kit
    // language have 0.
    int xelda;     // code of the linguistic kit
    int soap;      // value of cml__language
};

// One row per enumerator. Kit code 2 is English; it maps back to the English
// variant the caller asks for.
const LanguageRow kLanguages[] = {
    { WCml::DISABLED, "DISABLED", 0, 24 },
    { WCml::ALL, "ALL", 0, 0 },
    { WCml::English_AU, "English_AU", 2, 5 },
    { WCml::English_UK, "English_UK", 2, 8 },
    { WCml::English_US, "English_US", 2, 9 },
    { WCml::English_GENERIC, "English_GENERIC", 2, 10 },
    { WCml::Finnish, "Finnish", 16, 11 },
    { WCml::French, "French", 1, 12 },
    { WCml::German, "German", 3, 13 },
    { WCml::Greek, "Greek", 18, 14 },
    { WCml::Italian, "Italian", 6, 16 },
    { WCml::Spanish, "Spanish", 4, 22 },
    { WCml::Swedish, "Swedish", 34, 23 },
    { WCml::Danish, "Danish", 13, 3 },
    { WCml::Dutch, "Dutch", 5, 4 },
    { WCml::Norwegian, "Norwegian", 40, 17 },
    { WCml::Portuguese, "Portuguese", 7, 20 },
    { WCml::Czech, "Czech", 12, 2 },
    { WCml::Polish, "Polish", 28, 19 },
    { WCml::Hungarian, "Hungarian", 20, 15 },
    { WCml::English_NZ, "English_NZ", 2, 7 },
    { WCml::Romanian, "Romanian", 29, 21 },
    { WCml::UNKNOWN, "UNKNOWN", 0, 1 },
    { WCml::English_CA, "English_CA", 2, 6 },
    { WCml::Turkish, "Turkish", 35, 1 },
    { WCml::Norwegian_NN, "Norwegian_NN", 40, 18 },
};

// Null for a value without a row. The callers then fall back on what the UNKNOWN row holds: its
// name, kit code 0 and soap value 1.
const LanguageRow *rowOf(WCml::Language language)
{
    for (const LanguageRow &row : kLanguages) {
        if (row.language == language)
            return &row;
    }
    return nullptr;
}

} // namespace

// Takes 64 bits so that a number can be tested before it is cast to Language. Narrowed to 32 bits
// first, 4294967296 would become 0 and could pass for an enumerator.
bool WCml::isLanguage(qint64 value)
{
    for (const LanguageRow &row : kLanguages) {
        if (int(row.language) == value)
            return true;
    }
    return false;
}

QString WCml::languageString(Language language)
{
    const LanguageRow *row = rowOf(language);
    return QString::fromLatin1(row ? row->name : "UNKNOWN");
}

// The match is exact and case-sensitive: "French" is found, while "french" gives UNKNOWN.
WCml::Language WCml::stringToLanguage(const QString &text)
{
    for (const LanguageRow &row : kLanguages) {
        if (text == QLatin1String(row.name))
            return row.language;
    }
    return UNKNOWN;
}

QString WCml::translatedLanguageString(Language language)
{
    // Kept in a named variable because translate() gets a bare pointer into it. Without a
    // translation the enumerator name itself is returned, such as "English_UK".
    const QByteArray english = languageString(language).toUtf8();
    // The long text is Qt's disambiguation and part of the lookup key. Rewording it would cut the
    // link to existing translations.
    return QCoreApplication::translate("WCml", english.constData(),
        "This language preference option is usually found in UI like in start-up options "
        "dialog boxes, you may wish to ignore if you want to");
}

int WCml::languageToXelda(Language language)
{
    const LanguageRow *row = rowOf(language);
    return row ? row->xelda : 0;
}

WCml::Language WCml::languageFromXelda(int xeldaLanguage, Language englishVariant)
{
    // Not a strict inverse of languageToXelda(): Norwegian_NN goes out as 40, which comes back as
    // Norwegian. ALL and DISABLED go out as 0 and come back as UNKNOWN.
    switch (xeldaLanguage) {
    case 2: return englishVariant;
    case 16: return Finnish;
    case 1: return French;
    case 3: return German;
    case 18: return Greek;
    case 6: return Italian;
    case 4: return Spanish;
    case 34: return Swedish;
    case 13: return Danish;
    case 5: return Dutch;
    case 40: return Norwegian;
    case 41: return Norwegian_NN;
    case 7: return Portuguese;
    case 12: return Czech;
    case 28: return Polish;
    case 20: return Hungarian;
    case 29: return Romanian;
    case 35: return Turkish;
    default: return UNKNOWN;
    }
}

int WCml::languageToGSoapValue(Language language)
{
    const LanguageRow *row = rowOf(language);
    return row ? row->soap : 1;
}

WCml::Language WCml::languageFromGSoapValue(int soapLanguage)
{
    // Turkish also goes out as 1 and therefore comes back as UNKNOWN.
    for (const LanguageRow &row : kLanguages) {
        // Two rows carry the value 1 and every other value occurs once, so leaving out Turkish
        // makes the answer independent of the row order.
        if (row.soap == soapLanguage && row.language != Turkish)
            return row.language;
    }
    return UNKNOWN;
}
