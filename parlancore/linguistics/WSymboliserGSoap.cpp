// The SOAP forms of the request records and of the wordlist records: the
// web service's messages carry them, the SOAP client writes them and the
// service reads them. Values that hold their defaults are left out, and an
// absent element reads as its default. Everything written is created in the
// context of the object being filled, which owns it; nothing read keeps a
// pointer into the SOAP objects.

#include "WAbstractSymboliser.h"
#include "WCmlSymbol.h"
#include "WSymboliserCredentials.h"
#include "WSymboliserParseOptions.h"
#include "WSymboliserQualifierOptions.h"
#include "WSymboliserRenderOptions.h"
#include "WSymboliserWordlistOptions.h"
#include "WUuidGenerator.h"
#include "WWordlistEntry.h"
#include "WWordlistGraphicAttachment.h"
#include "WWordlistInfo.h"

#include <QDateTime>

#include <cstring>

#include "soapH.h"

namespace {

// The string has a constructor to run, so it is instantiated rather than taken from soap_malloc.
// The count -1 asks for a single object instead of an array. Null comes back when the allocation
// fails, and the optional element is then left out.
std::wstring* newString(struct soap* context, const QString& text)
{
    auto* s = soap_instantiate_std__wstring(context, -1, nullptr, nullptr, nullptr);
    if (s)
        *s = text.toStdWString();
    return s;
}

cml__language* newLanguage(struct soap* context, WCml::Language language)
{
    auto* value = static_cast<cml__language*>(soap_malloc(context, sizeof(cml__language)));
    if (value)
        *value = WCml::languageToGSoap(language);
    return value;
}

// Passes true as the default, so a flag that is on gives null, an absent element. The readers must
// therefore use flagOr with true for the same fields.
bool* newFalse(struct soap* context, bool flag)
{
    return WCml::boolToGSoapWithDefault(context, flag, true);
}

// A null pointer is how an optional element that was not sent arrives. The value given for absent
// has to match the default used when writing, or a flag left out by the sender would flip on
// arrival.
bool flagOr(const bool* value, bool absent)
{
    return value ? *value : absent;
}

// Decimal text as an integer; 0 when it is no number.
int decimal(const std::string& text)
{
    bool ok = false;
    // Base 10 is fixed, so "010" is 10 and not an octal 8. Blanks around the digits are accepted,
    // while "12px" and "3000000000", which exceeds an int, both fail and give 0.
    const int value = QString::fromStdString(text).trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

QString text(const std::wstring& s)
{
    return QString::fromStdWString(s);
}

} // namespace

// --- WAbstractSymboliser

WAbstractSymboliser::XHTMLOutputFormat WAbstractSymboliser::XHTMLOutputFormatFromGSoap(orvanto__XHTMLOutputFormat format)
{
    // Only the number 1 selects the fragment; any other value, even one outside the enum, falls
    // back to a full document. The opposite conversion makes the same test.
    return int(format) == 1 ? DocumentFragment : FullDocument;
}

orvanto__XHTMLOutputFormat WAbstractSymboliser::XHTMLOutputFormatToGSoap(XHTMLOutputFormat format)
{
    return int(format) == 1 ? orvanto__XHTMLOutputFormat__DocumentFragment : orvanto__XHTMLOutputFormat__FullDocument;
}

WAbstractSymboliser::ImagePathFormat WAbstractSymboliser::ImagePathFormatFromGSoap(orvanto__imagePathFormat format)
{
    // Here 0 is the number tested, so an unexpected value ends up as a local path, not as a URI.
    return int(format) == 0 ? FullURI : LocalPath;
}

orvanto__imagePathFormat WAbstractSymboliser::ImagePathFormatToGSoap(ImagePathFormat format)
{
    return int(format) == 0 ? orvanto__imagePathFormat__FullURI : orvanto__imagePathFormat__LocalPath;
}

// --- WSymboliserCredentials

WSymboliserCredentials::WSymboliserCredentials(const orvanto__accountID* soap, const QHostAddress& remoteIP)
    : WSymboliserCredentials()
{
    m_remoteIP = remoteIP;
    fromGSoap(soap);
    // fromGSoap fills only account and key, so the address set above survives it. The flag is
    // cleared explicitly and so does not depend on what the default constructor leaves in it.
    m_internalConnection = false;
}

void WSymboliserCredentials::toGSoap(orvanto__accountID* target) const
{
    target->account = m_account.toStdWString();
    target->key = m_key.toStdWString();
}

// Both fields are overwritten in either case, so an object that is filled again cannot keep the
// previous account. The option records below differ: for them null leaves the object as it was.
void WSymboliserCredentials::fromGSoap(const orvanto__accountID* source)
{
    m_account = source ? text(source->account) : QString();
    m_key = source ? text(source->key) : QString();
}

// --- WSymboliserParseOptions

WSymboliserParseOptions::WSymboliserParseOptions(const orvanto__symboliserParseOptions* soap)
    : WSymboliserParseOptions()
{
    // The delegated constructor has already set the defaults, so a null record yields a default
    // object.
    fromGSoap(soap);
}

void WSymboliserParseOptions::toGSoap(orvanto__symboliserParseOptions* target) const
{
    // Optional values are allocated in the context the target belongs to, so target->soap must be
    // set before the call.
    struct soap* context = target->soap;
    target->collapseWhitespace = WCml::boolToGSoapWithDefault(context, m_collapseWhitespace, true);
    target->generateBlankAlternatives = WCml::boolToGSoapWithDefault(context, m_generateBlankAlternatives, false);
    target->allowRecursiveAltlists = WCml::boolToGSoapWithDefault(context, m_allowRecursiveAltlists, false);
    // Detection is signalled by the missing language element. A language of ALL also takes this
    // branch and is not sent, so the receiver ends up with UNKNOWN. The pointers of the other
    // state are set to null, so a reused target holds no leftovers.
    if (requiresLanguageDetection()) {
        target->language = nullptr;
        target->fallbackLanguage = newLanguage(context, m_fallbackLanguage);
        target->englishDialect = newLanguage(context, m_englishDialect);
    } else {
        target->language = newLanguage(context, m_language);
        target->fallbackLanguage = nullptr;
        target->englishDialect = nullptr;
    }
}

void WSymboliserParseOptions::fromGSoap(const orvanto__symboliserParseOptions* source)
{
    if (!source)
        return;
    // These defaults mirror the ones given in toGSoap: true, false, false. Changing one side alone
    // would change the meaning of an absent element.
    m_collapseWhitespace = flagOr(source->collapseWhitespace, true);
    m_generateBlankAlternatives = flagOr(source->generateBlankAlternatives, false);
    m_allowRecursiveAltlists = flagOr(source->allowRecursiveAltlists, false);
    // A language element wins: fallback and dialect are ignored even if the record carries them.
    // Both branches assign all three members, so nothing of an earlier state remains.
    if (source->language) {
        m_language = WCml::languageFromGSoap(*source->language);
        m_fallbackLanguage = WCml::UNKNOWN;
        m_englishDialect = WCml::UNKNOWN;
    } else {
        m_fallbackLanguage = source->fallbackLanguage ? WCml::languageFromGSoap(*source->fallbackLanguage) : WCml::UNKNOWN;
        m_englishDialect = source->englishDialect ? WCml::languageFromGSoap(*source->englishDialect) : WCml::UNKNOWN;
        m_language = WCml::UNKNOWN;
    }
}

// --- WSymboliserQualifierOptions

WSymboliserQualifierOptions::WSymboliserQualifierOptions(const orvanto__symboliserQualifierOptions* soap)
    : WSymboliserQualifierOptions()
{
    fromGSoap(soap);
}

void WSymboliserQualifierOptions::toGSoap(orvanto__symboliserQualifierOptions* target) const
{
    struct soap* context = target->soap;
    target->showPlurals = newFalse(context, m_showPlurals);
    target->showTenses = newFalse(context, m_showTenses);
    target->showSuperlatives = newFalse(context, m_showSuperlatives);
    target->showPronouns = newFalse(context, m_showPronouns);
    target->showDiminutives = newFalse(context, m_showDiminutives);
    target->showDemonstratives = newFalse(context, m_showDemonstratives);
}

void WSymboliserQualifierOptions::fromGSoap(const orvanto__symboliserQualifierOptions* source)
{
    if (!source)
        return;
    // Each of the six flags is assigned, so one that was off before is turned on again by a record
    // that omits it.
    m_showPlurals = flagOr(source->showPlurals, true);
    m_showTenses = flagOr(source->showTenses, true);
    m_showSuperlatives = flagOr(source->showSuperlatives, true);
    m_showPronouns = flagOr(source->showPronouns, true);
    m_showDiminutives = flagOr(source->showDiminutives, true);
    m_showDemonstratives = flagOr(source->showDemonstratives, true);
}

// --- WSymboliserRenderOptions

WSymboliserRenderOptions::WSymboliserRenderOptions(const orvanto__symboliserRenderOptions* soap)
    : WSymboliserRenderOptions()
{
    // For coloured symbols fromGSoap leaves the line colour alone, so the one from the default
    // constructor is cleared first. With a null record the colour stays invalid too.
    m_lineColor = QColor();
    fromGSoap(soap);
}

void WSymboliserRenderOptions::toGSoap(orvanto__symboliserRenderOptions* target) const
{
    struct soap* context = target->soap;
    target->basesize = std::to_string(m_baseSize);
    target->coloredSymbols = m_coloredSymbols;
    // QColor names a colour "#rrggbb" in lower case; the wire has no "#".
    target->lineColor = m_lineColor.isValid() && !m_coloredSymbols
                            ? newString(context, m_lineColor.name(QColor::HexRgb).mid(1))
                            : nullptr;
    target->symset = WConcept::symsetToGSoap(int(m_symset));
    target->languageLevel = std::to_string(m_languageLevel);
    // Options with all six flags on equal a default-constructed object and are left out; the
    // reader builds the same default when the element is absent.
    if (m_qualifierOptions == WSymboliserQualifierOptions()) {
        target->qualifierOptions = nullptr;
    } else {
        target->qualifierOptions =
            soap_instantiate_orvanto__symboliserQualifierOptions(context, -1, nullptr, nullptr, nullptr);
        if (target->qualifierOptions)
            m_qualifierOptions.toGSoap(target->qualifierOptions);
    }
    // The filters are appended without a clear, so the target's list has to be empty beforehand.
    for (const QString& filter : m_conceptFilter)
        target->conceptFilter.push_back(filter.toStdWString());
}

void WSymboliserRenderOptions::fromGSoap(const orvanto__symboliserRenderOptions* source)
{
    if (!source)
        return;
    m_baseSize = decimal(source->basesize);
    m_coloredSymbols = source->coloredSymbols;
    if (!m_coloredSymbols) {
        // An absent colour means black. The "#" is added only when missing, so "ff0000" and
        // "#ff0000" both become pure red. Text that QColor cannot parse gives an invalid colour.
        QString name = source->lineColor ? text(*source->lineColor) : QStringLiteral("#000000");
        if (!name.startsWith(QLatin1Char('#')))
            name.prepend(QLatin1Char('#'));
        m_lineColor = QColor(name);
    }
    // The SOAP order of the sets swaps two of them; the same exchange
    // turns them back.
    m_symset = WConcept::Symset(int(WConcept::symsetToGSoap(int(source->symset))));
    m_languageLevel = decimal(source->languageLevel);
    // The whole member is replaced, so flags from an earlier record do not linger when the element
    // is absent.
    m_qualifierOptions = source->qualifierOptions ? WSymboliserQualifierOptions(source->qualifierOptions)
                                                  : WSymboliserQualifierOptions();
    m_conceptFilter.clear();
    for (const std::wstring& filter : source->conceptFilter)
        m_conceptFilter.append(text(filter));
}

// --- WSymboliserWordlistOptions

WSymboliserWordlistOptions::WSymboliserWordlistOptions(const orvanto__symboliserWordlistOptions* soap)
    : WSymboliserWordlistOptions()
{
    fromGSoap(soap);
}

void WSymboliserWordlistOptions::toGSoap(orvanto__symboliserWordlistOptions* target) const
{
    struct soap* context = target->soap;
    target->wordlist.clear();
    for (const QUuid& id : m_wordlists)
        target->wordlist.push_back(id.toString(QUuid::WithBraces).toStdWString());
    target->customword.clear();
    for (const WWordlistEntry& entry : m_customEntries) {
        wl__wordlistentry* word = soap_instantiate_wl__wordlistentry(context, -1, nullptr, nullptr, nullptr);
        // An entry whose object cannot be allocated is dropped without an error, so the list sent
        // may be shorter than m_customEntries.
        if (!word)
            continue;
        entry.toGSoap(word);
        target->customword.push_back(word);
    }
}

void WSymboliserWordlistOptions::fromGSoap(const orvanto__symboliserWordlistOptions* source)
{
    if (!source)
        return;
    m_wordlists.clear();
    for (const std::wstring& id : source->wordlist) {
        // Text that is no UUID parses to the null one and is skipped silently, so a damaged
        // identifier shortens the list instead of failing the whole record.
        const QUuid uuid = QUuid::fromString(text(id).trimmed());
        if (!uuid.isNull())
            m_wordlists.append(uuid);
    }
    m_customEntries.clear();
    for (const wl__wordlistentry* word : source->customword) {
        if (word)
            m_customEntries.append(WWordlistEntry(word));
    }
}

// --- WWordlistInfo

void WWordlistInfo::toGSoap(wl__wordlistinfo* target) const
{
    target->context = wl__wordlistcontext(contextToGSoap(m_context));
    target->entrycount = std::to_string(m_entryCount);
    target->name = m_name.toStdWString();
    // An invalid time goes out as 0, otherwise the seconds since 1970, which do not depend on the
    // time zone the QDateTime is kept in.
    target->lastchange = m_lastChange.isValid() ? time_t(m_lastChange.toSecsSinceEpoch()) : time_t(0);
    target->uuid = m_uuid.toString(QUuid::WithBraces).toStdWString();
}

void WWordlistInfo::fromGSoap(const wl__wordlistinfo* source)
{
    if (!source)
        return;
    m_context = contextFromGSoap(int(source->context));
    m_entryCount = decimal(source->entrycount);
    m_name = text(source->name);
    m_uuid = QUuid::fromString(text(source->uuid).trimmed());
    // The seconds are taken as an unsigned 32-bit number, which reaches into the year 2106. The
    // result is in UTC, whatever the zone of the time that was written.
    m_lastChange = QDateTime::fromSecsSinceEpoch(qint64(quint32(source->lastchange)), Qt::UTC);
}

// --- WWordlistEntry

WWordlistEntry::WWordlistEntry(const wl__wordlistentry* soap) : WWordlistEntry()
{
    fromGSoap(soap);
}

void WWordlistEntry::toGSoap(wl__wordlistentry* target) const
{
    struct soap* context = target->soap;
    target->word = m_word.toStdWString();
    // An empty code is left out, and the reader turns the absence back into an empty string.
    target->conceptcode = m_conceptcode.isEmpty() ? nullptr : newString(context, m_conceptcode);
    target->priority = std::to_string(m_priority);
    target->uuid = m_uuid.toString(QUuid::WithBraces).toStdWString();
    target->symbol.clear();
    for (int i = 0; i < m_symbols.size(); ++i) {
        cml__symbol* s = soap_instantiate_cml__symbol(context, -1, nullptr, nullptr, nullptr);
        if (!s)
            continue;
        m_symbols.at(i).toGSoap(s);
        target->symbol.push_back(s);
    }
    // The pictures an entry owns travel with it: a symbol that names one by
    // its identifier is useless to the receiver without it.
    target->customgraphic.clear();
    for (const WWordlistGraphicAttachment& graphic : m_customGraphics) {
        wl__wordlistgraphicattachment* g =
            soap_instantiate_wl__wordlistgraphicattachment(context, -1, nullptr, nullptr, nullptr);
        if (!g)
            continue;
        graphic.toGSoap(g);
        target->customgraphic.push_back(g);
    }
}

void WWordlistEntry::fromGSoap(const wl__wordlistentry* source)
{
    if (!source)
        return;
    m_word = text(source->word);
    m_conceptcode = source->conceptcode ? text(*source->conceptcode) : QString();
    m_priority = decimal(source->priority);
    m_uuid = QUuid::fromString(text(source->uuid).trimmed());
    // An entry needs an identifier, so one is generated when the record's is missing or
    // unreadable. It is made on the reading side, and the sender does not know it.
    if (m_uuid.isNull())
        m_uuid = WUuidGenerator::generateUuid();
    m_symbols.clear();
    for (const cml__symbol* symbol : source->symbol) {
        if (symbol)
            m_symbols.append(WCmlSymbol(symbol));
    }
    m_customGraphics.clear();
    for (const wl__wordlistgraphicattachment* graphic : source->customgraphic) {
        if (!graphic)
            continue;
        WWordlistGraphicAttachment attachment;
        attachment.fromGSoap(graphic);
        m_customGraphics.append(attachment);
    }
}

// --- WWordlistGraphicAttachment

void WWordlistGraphicAttachment::toGSoap(wl__wordlistgraphicattachment* target) const
{
    struct soap* context = target->soap;
    const QString uuid = m_uuid.toString(QUuid::WithBraces);
    target->type = wl__wgatype(typeToGSoap(m_type));
    target->uuid = uuid.toStdWString();
    target->data.__size = int(m_data.size());
    // At least one byte is requested, so an empty picture still gets a pointer, with size 0, and
    // null means that the allocation failed. In that case the size is reset to 0 below, so that
    // nothing is read through the null pointer.
    target->data.__ptr = static_cast<unsigned char*>(soap_malloc(context, size_t(qMax<qsizetype>(1, m_data.size()))));
    if (target->data.__ptr && !m_data.isEmpty())
        std::memcpy(target->data.__ptr, m_data.constData(), size_t(m_data.size()));
    else if (!target->data.__ptr)
        target->data.__size = 0;
    // The Latin-1 arrays are temporaries that die at the end of the statement, so the strings are
    // copied into the context.
    target->data.id = soap_strdup(context, uuid.toLatin1().constData());
    target->data.type = soap_strdup(context, typeToMimetype(m_type).toLatin1().constData());
    target->data.options = nullptr;
}

void WWordlistGraphicAttachment::fromGSoap(const wl__wordlistgraphicattachment* source)
{
    if (!source)
        return;
    // Unlike an entry, a picture with an unreadable identifier keeps the null one: symbols name a
    // picture by its identifier, and a newly made one would match none of them.
    m_uuid = QUuid::fromString(text(source->uuid).trimmed());
    // This QByteArray constructor copies the bytes, so the picture outlives the SOAP memory. A
    // null pointer or a size of 0 or less gives empty data.
    if (source->data.__ptr && source->data.__size > 0)
        m_data = QByteArray(reinterpret_cast<const char*>(source->data.__ptr), source->data.__size);
    else
        m_data.clear();
    m_type = typeFromGSoap(int(source->type));
}
