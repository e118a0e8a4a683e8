/*
 * Turns libxml2's SAX2 events into calls on Qt's SAX handlers. The constructor fills a table of
 * call-backs; parse() gives it to a new libxml2 context, which pulls text from the QXmlInputSource
 * through readInput and fires the call-backs. They find the reader through the context's _private
 * pointer, convert the UTF-8 text to QString and call the matching handler when one is set. A
 * handler that answers false goes through refused() to fatal(), which stops the parser and makes
 * parse() return false. Handlers have to be set before parse(), and the state of one parse is
 * cleared at its end.
 */
#include "QtLibxmlReader.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QXmlAttributes>
#include <QXmlContentHandler>
#include <QXmlDTDHandler>
#include <QXmlDeclHandler>
#include <QXmlErrorHandler>
#include <QXmlInputSource>
#include <QXmlLexicalHandler>
#include <QXmlParseException>
#include <QtDebug>

#include <libxml/SAX2.h>
#include <libxml/entities.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlversion.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "QtXmlLocatorImpl.h"

namespace {
// Bits of QtLibxmlReaderPrivate::features; libxmlFeatureBit maps the public names to them.
enum LibxmlReaderFeature { RecoverBit = 1, NoEntBit = 2 };

const QString kLibxmlFeatureBase = QStringLiteral("http://parlance.invalid/xml/features/");
} // namespace

struct QtLibxmlReaderPrivate
{
    // Set only while parse() runs; fatal() and closeDtd() test it before they touch the parser.
    xmlParserCtxtPtr context = nullptr;
    xmlSAXHandler sax;
    // The handlers are borrowed: the reader does not delete them, so they have to outlive the
    // parse. A null one means that its events are dropped.
    QXmlContentHandler* contentHandler = nullptr;
    QXmlDTDHandler* dtdHandler = nullptr;
    QXmlErrorHandler* errorHandler = nullptr;
    QXmlDeclHandler* declHandler = nullptr;
    QXmlLexicalHandler* lexicalHandler = nullptr;
    QtXmlLocatorImpl locator;
    // One entry per open element with the prefixes it declared, so that the end tag can end those
    // mappings.
    std::vector<QList<QPair<QString, QString>>> scopes;
    quint32 features = 0;
    // True from the start of a DOCTYPE until closeDtd() has seen the parser leave it.
    bool dtdOpen = false;
    // A fatal error was raised: the parse did not reach the document's end,
    // whatever libxml2's own verdict (it keeps "well-formed" after a stop).
    bool stopped = false;
    // The expansion of an external entity that is not to be loaded.
    xmlEntity placeholder;
    // s1 takes the last text run, s2 to s4 the local name, prefix and namespace URI of the last
    // element event.
    QString s1, s2, s3, s4, s5;

    QtLibxmlReaderPrivate()
    {
        // Both are plain C structs, so they hold garbage until zeroed. A null entry in the table
        // means that libxml2 has no call-back to make for that event.
        std::memset(&sax, 0, sizeof sax);
        std::memset(&placeholder, 0, sizeof placeholder);
        // libxml2 passes a predefined entity's content on as character data. With empty content
        // that is a run of length 0, which libxmlCharacters drops, so the reference leaves no text
        // behind.
        placeholder.type = XML_ENTITY_DECL;
        placeholder.name = BAD_CAST "";
        placeholder.content = BAD_CAST "";
        placeholder.etype = XML_INTERNAL_PREDEFINED_ENTITY;
    }

    // Ends the parse whatever the error handler answers. The position is read first, while the
    // locator still has a live context, and `stopped` makes parse() return false.
    void fatal(const QString& message)
    {
        QXmlParseException exception(message, locator.columnNumber(), locator.lineNumber());
        stopped = true;
        if (errorHandler)
            errorHandler->fatalError(exception);
        if (context)
            xmlStopParser(context);
    }

    // A handler said no: its own message ends the parse.
    template <class Handler>
    void refused(Handler* handler)
    {
        // The text of the handler that refused becomes the error message, so the error handler
        // hears the reason given by, say, the content handler.
        fatal(handler ? handler->errorString() : QString());
    }

    // libxml2 has no call-back for the end of a DTD, so the other call-backs ask here first. For
    // <!DOCTYPE r [<!ENTITY e "x">]><r/> the entity declaration finds inSubset set and nothing
    // happens; the start of r finds it 0, and endDTD() is reported before startElement().
    void closeDtd()
    {
        if (dtdOpen && context && !context->inSubset) {
            if (lexicalHandler && !lexicalHandler->endDTD())
                refused(lexicalHandler);
            // Cleared so that endDTD() is reported once.
            dtdOpen = false;
        }
    }
};

namespace {
// parse() gives no user data of its own, so libxml2 passes the parser context as ctx. The xmlSAX2
// functions called below rely on the same thing.
inline QtLibxmlReaderPrivate* readerOf(void* ctx)
{
    return static_cast<QtLibxmlReaderPrivate*>(static_cast<xmlParserCtxtPtr>(ctx)->_private);
}

// A null pointer (no prefix, no public identifier) becomes a null QString, while empty text
// becomes an empty one.
inline QString fromXml(const xmlChar* text)
{
    return text ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QString();
}

// For text that is not nul-terminated, such as character runs and attribute values inside the
// parser's buffer.
inline QString fromXml(const xmlChar* text, int length)
{
    return text ? QString::fromUtf8(reinterpret_cast<const char*>(text), length) : QString();
}

inline QString qualifiedName(const QString& prefix, const QString& local)
{
    return prefix.isEmpty() ? local : prefix + QLatin1Char(':') + local;
}

// Formats into a buffer that grows until the message fits. A message of 700 characters does not
// fit the first 500 bytes: vsnprintf answers 700, the buffer becomes 701 (one more for the
// terminating nul), and the second round succeeds and cuts it to 700.
QString formatLibxmlMessage(const char* format, va_list args)
{
    QByteArray buffer(500, '\0');
    for (;;) {
        // Formatting uses up a va_list, and the loop may need several rounds, so each one works on
        // a copy.
        va_list copy;
        va_copy(copy, args);
        const int written = std::vsnprintf(buffer.data(), size_t(buffer.size()), format, copy);
        va_end(copy);
        if (written < 0) {
            // A negative answer gives no size to aim for, so the buffer doubles; the limit ends
            // the loop when the format keeps failing.
            if (buffer.size() > (1 << 24))
                break;
            buffer.resize(buffer.size() * 2);
        } else if (written >= buffer.size()) {
            buffer.resize(written + 1);
        } else {
            buffer.truncate(written);
            break;
        }
    }
    QString message = QString::fromLatin1(buffer);
    // libxml2 ends its messages with a line break, which has no place in a QXmlParseException.
    if (message.endsWith(QLatin1Char('\n')))
        message.chop(1);
    return message;
}

void libxmlInternalSubset(void* ctx, const xmlChar* name, const xmlChar* externalId,
                          const xmlChar* systemId)
{
    QtLibxmlReaderPrivate* d = readerOf(ctx);
    d->dtdOpen = true;
    // The default handler attaches the DTD to the context's document; the entity declarations that
    // follow are stored there and looked up there.
    xmlSAX2InternalSubset(ctx, name, externalId, systemId);
    if (d->lexicalHandler
        && !d->lexicalHandler->startDTD(fromXml(name), fromXml(externalId), fromXml(systemId)))
        d->refused(d->lexicalHandler);
}

// Decides what an entity reference expands to. Internal and predefined entities are used as they
// are, and so is whatever is referenced inside the DTD. An external entity referenced from the
// content is returned only when substitution was asked for; otherwise the content handler hears
// skippedEntity() and the empty placeholder stands in, so nothing is loaded.
xmlEntityPtr libxmlGetEntity(void* ctx, const xmlChar* name)
{
    QtLibxmlReaderPrivate* d = readerOf(ctx);
    d->closeDtd();
    xmlEntityPtr entity = xmlSAX2GetEntity(ctx, name);
    if (!entity)
        return nullptr;
    if (entity->etype == XML_INTERNAL_GENERAL_ENTITY
        || entity->etype == XML_INTERNAL_PARAMETER_ENTITY
        || entity->etype == XML_INTERNAL_PREDEFINED_ENTITY || d->context->inSubset
        || (d->features & NoEntBit))
        return entity;
    if (d->contentHandler && !d->contentHandler->skippedEntity(fromXml(name)))
        d->refused(d->contentHandler);
    // Points into the reader's own data, which outlives the context.
    return &d->placeholder;
}

void libxmlEntityDecl(void* ctx, const xmlChar* name, int type, const xmlChar* publicId,
                      const xmlChar* systemId, xmlChar* content)
{
    QtLibxmlReaderPrivate* d = readerOf(ctx);
    d->closeDtd();
    // Stored before the handler is told, and also without one: libxmlGetEntity finds only what was
    // recorded here.
    xmlSAX2EntityDecl(ctx, name, type, publicId, systemId, content);
    if (!d->declHandler)
        return;
    QString entityName = fromXml(name);
    // SAX tells parameter entities from general ones by a leading percent sign: <!ENTITY % p "x">
    // is reported as "%p".
    if (type == XML_INTERNAL_PARAMETER_ENTITY || type == XML_EXTERNAL_PARAMETER_ENTITY)
        entityName.prepend(QLatin1Char('%'));
    bool ok;
    if (type == XML_INTERNAL_GENERAL_ENTITY || type == XML_INTERNAL_PARAMETER_ENTITY)
        ok = d->declHandler->internalEntityDecl(entityName, fromXml(content));
    else
        ok = d->declHandler->externalEntityDecl(entityName, fromXml(publicId), fromXml(systemId));
    if (!ok)
        d->refused(d->declHandler);
}

void libxmlNotationDecl(void* ctx, const xmlChar* name, const xmlChar* publicId,
                        const xmlChar* systemId)
{
    QtLibxmlReaderPrivate* d = readerOf(ctx);
    d->closeDtd();
    if (d->dtdHandler
        && !d->dtdHandler->notationDecl(fromXml(name), fromXml(publicId), fromXml(systemId)))
        d->refused(d->dtdHandler);
}

void libxmlAttributeDecl(void* ctx, const xmlChar* element, const xmlChar* attribute, int type,
                         int def, const xmlChar* defaultValue, xmlEnumerationPtr tree)
{
    QtLibxmlReaderPrivate* d = readerOf(ctx);
    d->closeDtd();
    // libxml2 leaves the enumeration tree to this call-back, and the default handler takes it
    // over, so this call has to come before the early return.
    xmlSAX2AttributeDecl(ctx, element, attribute, type, def, defaultValue, tree);
    if (!d->declHandler)
        return;
    // In the order of libxml2's xmlAttributeType, which counts from 1: type 7 reads types[6],
    // "NMTOKEN". A number outside 1 to 10 gives a null string.
    static const char* const types[] = {"CDATA",    "ID",       "IDREF",   "IDREFS",
                                        "ENTITY",   "ENTITIES", "NMTOKEN", "NMTOKENS",
                                        "ENUMERATION", "NOTATION"};
    const QString typeText = type >= 1 && type <= 10 ? QString::fromLatin1(types[type - 1])
                                                     : QString();
    QString defText;
    // The numbers are libxml2's xmlAttributeDefault. The remaining one, 1, is a plain default
    // value without a keyword and leaves the text null.
    if (def == 2)
        defText = QStringLiteral("#REQUIRED");
    else if (def == 3)
        defText = QStringLiteral("#IMPLIED");
    else if (def == 4)
        defText = QStringLiteral("#FIXED");
    if (!d->declHandler->attributeDecl(fromXml(element), fromXml(attribute), typeText, defText,
                                       fromXml(defaultValue)))
        d->refused(d->declHandler);
}

void libxmlUnparsedEntityDecl(void* ctx, const xmlChar* name, const xmlChar* publicId,
                              const xmlChar* systemId, const xmlChar* notationName)
{
    QtLibxmlReaderPrivate* d = readerOf(ctx);
    d->closeDtd();
    if (d->dtdHandler
        && !d->dtdHandler->unparsedEntityDecl(fromXml(name), fromXml(publicId), fromXml(systemId),
                                              fromXml(notationName)))
        d->refused(d->dtdHandler);
}

// libxml2 calls this before startDocument. Without a content handler the locator stays unset and
// the positions in error reports are 0.
void libxmlSetDocumentLocator(void* ctx, xmlSAXLocatorPtr loc)
{
    QtLibxmlReaderPrivate* d = readerOf(ctx);
    if (!d->contentHandler)
        return;
    d->locator.setLocator(loc, d->context);
    d->contentHandler->setDocumentLocator(&d->locator);
}

// libxml2's default handler would create the document here; parse() has already made one, so only
// the content handler is told.
void libxmlStartDocument(void* ctx)
{
    QtLibxmlReaderPrivate* d = readerOf(ctx);
    d->closeDtd();
    if (d->contentHandler && !d->contentHandler->startDocument())
        d->refused(d->contentHandler);
}

void libxmlEndDocument(void* ctx)
{
    QtLibxmlReaderPrivate* d = readerOf(ctx);
    // The last event of a parse, and so the last chance to report the end of a DTD that nothing
    // followed.
    d->closeDtd();
    if (d->contentHandler && !d->contentHandler->endDocument())
        d->refused(d->contentHandler);
}

void libxmlCharacters(void* ctx, const xmlChar* text, int length)
{
    // Drops the empty run that the placeholder entity produces.
    if (length <= 0)
        return;
    QtLibxmlReaderPrivate* d = readerOf(ctx);
    d->closeDtd();
    if (!d->contentHandler)
        return;
    d->s1 = fromXml(text, length);
    if (!d->contentHandler->characters(d->s1))
        d->refused(d->contentHandler);
}

void libxmlIgnorableWhitespace(void* ctx, const xmlChar* text, int length)
{
    QtLibxmlReaderPrivate* d = readerOf(ctx);
    d->closeDtd();
    if (d->contentHandler && !d->contentHandler->ignorableWhitespace(fromXml(text, length)))
        d->refused(d->contentHandler);
}

void libxmlProcessingInstruction(void* ctx, const xmlChar* target, const xmlChar* data)
{
    QtLibxmlReaderPrivate* d = readerOf(ctx);
    d->closeDtd();
    if (d->contentHandler
        && !d->contentHandler->processingInstruction(fromXml(target), fromXml(data)))
        d->refused(d->contentHandler);
}

void libxmlComment(void* ctx, const xmlChar* text)
{
    QtLibxmlReaderPrivate* d = readerOf(ctx);
    d->closeDtd();
    if (d->lexicalHandler && !d->lexicalHandler->comment(fromXml(text)))
        d->refused(d->lexicalHandler);
}

// The section reaches the content handler as ordinary characters; a lexical handler gets the two
// marks around them that tell it from plain text.
void libxmlCdataBlock(void* ctx, const xmlChar* text, int length)
{
    QtLibxmlReaderPrivate* d = readerOf(ctx);
    d->closeDtd();
    if (d->lexicalHandler && !d->lexicalHandler->startCDATA())
        d->refused(d->lexicalHandler);
    if (d->contentHandler && !d->contentHandler->characters(fromXml(text, length)))
        d->refused(d->contentHandler);
    if (d->lexicalHandler && !d->lexicalHandler->endCDATA())
        d->refused(d->lexicalHandler);
}

// Without an error handler the message is not even formatted. A handler that answers false turns
// the warning into a fatal error.
void libxmlWarning(void* ctx, const char* format, ...)
{
    QtLibxmlReaderPrivate* d = readerOf(ctx);
    if (!d->errorHandler)
        return;
    va_list args;
    va_start(args, format);
    const QString message = formatLibxmlMessage(format, args);
    va_end(args);
    QXmlParseException exception(message, d->locator.columnNumber(), d->locator.lineNumber());
    if (!d->errorHandler->warning(exception))
        d->refused(d->errorHandler);
}

// Well-formedness errors of libxml2 arrive here too. While the handler answers true the parse goes
// on as far as libxml2 can take it; the error still shows in the result of xmlParseDocument.
void libxmlError(void* ctx, const char* format, ...)
{
    QtLibxmlReaderPrivate* d = readerOf(ctx);
    if (!d->errorHandler)
        return;
    va_list args;
    va_start(args, format);
    const QString message = formatLibxmlMessage(format, args);
    va_end(args);
    QXmlParseException exception(message, d->locator.columnNumber(), d->locator.lineNumber());
    if (!d->errorHandler->error(exception))
        d->refused(d->errorHandler);
}

void libxmlFatalError(void* ctx, const char* format, ...)
{
    QtLibxmlReaderPrivate* d = readerOf(ctx);
    va_list args;
    va_start(args, format);
    const QString message = formatLibxmlMessage(format, args);
    va_end(args);
    d->fatal(message);
}

xmlEntityPtr libxmlGetParameterEntity(void* ctx, const xmlChar* name)
{
    readerOf(ctx)->closeDtd();
    return xmlSAX2GetParameterEntity(ctx, name);
}

// Reports the prefix mappings, then the element, as SAX orders them. The unnamed int is libxml2's
// count of defaulted attributes, which stand in the same array as the others.
void libxmlStartElementNs(void* ctx, const xmlChar* localname, const xmlChar* prefix,
                          const xmlChar* uri, int nbNamespaces, const xmlChar** namespaces,
                          int nbAttributes, int, const xmlChar** attributes)
{
    QtLibxmlReaderPrivate* d = readerOf(ctx);
    d->closeDtd();
    QList<QPair<QString, QString>> scope;
    for (int i = 0; i < nbNamespaces; ++i) {
        // The array holds pairs of prefix and URI. The default namespace has a null prefix,
        // reported as an empty string.
        const QString nsPrefix = fromXml(namespaces[2 * i]);
        const QString nsUri = fromXml(namespaces[2 * i + 1]);
        if (d->contentHandler && !d->contentHandler->startPrefixMapping(nsPrefix, nsUri)) {
            d->refused(d->contentHandler);
            return;
        }
        scope.append(qMakePair(nsPrefix, nsUri));
    }
    // Pushed even when the element declares nothing, so that the stack stays in step with the end
    // tags.
    d->scopes.push_back(scope);
    if (!d->contentHandler)
        return;
    QXmlAttributes attrs;
    for (int i = 0; i < nbAttributes; ++i) {
        // Five pointers per attribute: local name, prefix, namespace URI, and the start and end of
        // the value. The value is not nul-terminated, so its length is the distance between the
        // last two.
        const xmlChar** a = attributes + 5 * i;
        const QString local = fromXml(a[0]);
        const QString attrPrefix = fromXml(a[1]);
        const int length = a[3] && a[4] ? int(a[4] - a[3]) : 0;
        attrs.append(qualifiedName(attrPrefix, local), fromXml(a[2]), local,
                     fromXml(a[3], length));
    }
    d->s2 = fromXml(localname);
    d->s3 = fromXml(prefix);
    d->s4 = fromXml(uri);
    if (!d->contentHandler->startElement(d->s4, d->s2, qualifiedName(d->s3, d->s2), attrs))
        d->refused(d->contentHandler);
}

void libxmlEndElementNs(void* ctx, const xmlChar* localname, const xmlChar* prefix,
                        const xmlChar* uri)
{
    QtLibxmlReaderPrivate* d = readerOf(ctx);
    d->closeDtd();
    d->s2 = fromXml(localname);
    d->s3 = fromXml(prefix);
    d->s4 = fromXml(uri);
    if (d->contentHandler
        && !d->contentHandler->endElement(d->s4, d->s2, qualifiedName(d->s3, d->s2))) {
        d->refused(d->contentHandler);
        return;
    }
    if (d->scopes.empty())
        return;
    // Copied because pop_back() destroys the entry while its mappings are still to be ended. They
    // end after endElement(), the mirror image of the start.
    const QList<QPair<QString, QString>> scope = d->scopes.back();
    d->scopes.pop_back();
    if (!d->contentHandler)
        return;
    for (const auto& mapping : scope) {
        if (!d->contentHandler->endPrefixMapping(mapping.first)) {
            d->refused(d->contentHandler);
            break;
        }
    }
}

int libxmlRead(void* context, char* buffer, int length)
{
    return QtLibxmlReader::readInput(static_cast<QXmlInputSource*>(context), buffer, length);
}

// Nothing to close: the input source belongs to the caller of parse().
int libxmlClose(void*)
{
    return 0;
}
} // namespace

const QString& QtLibxmlReader::recoverFeature()
{
    static const QString name = kLibxmlFeatureBase + QStringLiteral("LIBXML2_RECOVER");
    return name;
}

const QString& QtLibxmlReader::substituteEntitiesFeature()
{
    static const QString name = kLibxmlFeatureBase + QStringLiteral("LIBXML2_NOENT");
    return name;
}

QtLibxmlReader::QtLibxmlReader()
    : d(std::make_unique<QtLibxmlReaderPrivate>())
{
    xmlCheckVersion(20623);
    xmlSAXHandler& sax = d->sax;
    // Marks the table as SAX2; without it libxml2 would ignore the two namespace-aware element
    // call-backs at the end.
    sax.initialized = XML_SAX2_MAGIC;
    sax.internalSubset = libxmlInternalSubset;
    sax.getEntity = libxmlGetEntity;
    sax.entityDecl = libxmlEntityDecl;
    sax.notationDecl = libxmlNotationDecl;
    sax.attributeDecl = libxmlAttributeDecl;
    sax.unparsedEntityDecl = libxmlUnparsedEntityDecl;
    sax.setDocumentLocator = libxmlSetDocumentLocator;
    sax.startDocument = libxmlStartDocument;
    sax.endDocument = libxmlEndDocument;
    sax.characters = libxmlCharacters;
    sax.ignorableWhitespace = libxmlIgnorableWhitespace;
    sax.processingInstruction = libxmlProcessingInstruction;
    sax.comment = libxmlComment;
    sax.cdataBlock = libxmlCdataBlock;
    sax.warning = libxmlWarning;
    sax.error = libxmlError;
    sax.fatalError = libxmlFatalError;
    sax.getParameterEntity = libxmlGetParameterEntity;
    sax.startElementNs = libxmlStartElementNs;
    sax.endElementNs = libxmlEndElementNs;
}

QtLibxmlReader::~QtLibxmlReader() = default;

// The one place where a name becomes a bit; 0 means that the feature is unknown.
static quint32 libxmlFeatureBit(const QString& name)
{
    if (name == QtLibxmlReader::recoverFeature())
        return RecoverBit;
    if (name == QtLibxmlReader::substituteEntitiesFeature())
        return NoEntBit;
    return 0;
}

bool QtLibxmlReader::feature(const QString& name, bool* ok) const
{
    if (ok)
        *ok = true;
    const quint32 bit = libxmlFeatureBit(name);
    if (!bit) {
        if (ok)
            *ok = false;
        return false;
    }
    return (d->features & bit) != 0;
}

// An unknown name is reported and changes nothing. The value lasts until the end of the next
// parse, which clears the bits.
void QtLibxmlReader::setFeature(const QString& name, bool value)
{
    const quint32 bit = libxmlFeatureBit(name);
    if (!bit) {
        qWarning("qtlibxmlreader: unknown feature \"%s\"", name.toLatin1().constData());
        return;
    }
    if (value)
        d->features |= bit;
    else
        d->features &= ~bit;
}

bool QtLibxmlReader::hasFeature(const QString& name) const
{
    return libxmlFeatureBit(name) != 0;
}

void* QtLibxmlReader::property(const QString&, bool*) const
{
    return nullptr;
}

void QtLibxmlReader::setProperty(const QString&, void*) {}

bool QtLibxmlReader::hasProperty(const QString&) const
{
    return false;
}

// A resolver is not kept. Whether external entities are read depends on the substitution feature,
// tested in libxmlGetEntity.
void QtLibxmlReader::setEntityResolver(QXmlEntityResolver*) {}

QXmlEntityResolver* QtLibxmlReader::entityResolver() const
{
    return nullptr;
}

void QtLibxmlReader::setDTDHandler(QXmlDTDHandler* handler)
{
    d->dtdHandler = handler;
}

QXmlDTDHandler* QtLibxmlReader::DTDHandler() const
{
    return d->dtdHandler;
}

void QtLibxmlReader::setContentHandler(QXmlContentHandler* handler)
{
    d->contentHandler = handler;
}

QXmlContentHandler* QtLibxmlReader::contentHandler() const
{
    return d->contentHandler;
}

void QtLibxmlReader::setErrorHandler(QXmlErrorHandler* handler)
{
    d->errorHandler = handler;
}

QXmlErrorHandler* QtLibxmlReader::errorHandler() const
{
    return d->errorHandler;
}

void QtLibxmlReader::setLexicalHandler(QXmlLexicalHandler* handler)
{
    d->lexicalHandler = handler;
}

QXmlLexicalHandler* QtLibxmlReader::lexicalHandler() const
{
    return d->lexicalHandler;
}

void QtLibxmlReader::setDeclHandler(QXmlDeclHandler* handler)
{
    d->declHandler = handler;
}

QXmlDeclHandler* QtLibxmlReader::declHandler() const
{
    return d->declHandler;
}

bool QtLibxmlReader::parse(const QXmlInputSource& input)
{
    return parse(&input);
}

// Runs one parse from start to end. False means that the text was not well formed or that a
// handler stopped the parse; the handlers may have received many events by then, above all in
// recovery mode.
bool QtLibxmlReader::parse(const QXmlInputSource* input)
{
    if (!input)
        return false;
    // Reading moves the source forward, and next() is not const.
    auto* source = const_cast<QXmlInputSource*>(input);
    xmlParserCtxtPtr context = xmlCreateIOParserCtxt(&d->sax, nullptr, libxmlRead, libxmlClose,
                                                     source, XML_CHAR_ENCODING_NONE);
    if (!context)
        return false;
    d->context = context;
    // readInput delivers UTF-16 with the low byte first, whatever encoding the document was stored
    // in.
    xmlSwitchEncoding(context, XML_CHAR_ENCODING_UTF16LE);
    // The text arrives already decoded: an encoding named by the document
    // itself must not switch the decoder in mid-stream.
    int options = XML_PARSE_IGNORE_ENC | XML_PARSE_NONET;
    if (d->features & RecoverBit)
        options |= XML_PARSE_RECOVER;
    xmlCtxtUseOptions(context, options);
    // The call-backs reach the reader through this pointer, so it has to be set before
    // xmlParseDocument.
    context->_private = d.get();
    d->stopped = false;
    // The default handlers called above need a document in which to keep the DTD and its entities.
    // No elements are added to it.
    context->myDoc = xmlNewDoc(BAD_CAST "SAX compatibility mode document");
    const int result = xmlParseDocument(context);
    // Freeing a parser context does not free its document.
    if (context->myDoc) {
        xmlFreeDoc(context->myDoc);
        context->myDoc = nullptr;
    }
    xmlFreeParserCtxt(context);
    // Nothing may point at the freed context any more, and the next parse starts with no open
    // scopes, no features and no open DTD.
    d->context = nullptr;
    d->locator.setLocator(nullptr, nullptr);
    d->scopes.clear();
    d->features = 0;
    d->dtdOpen = false;
    const bool stopped = d->stopped;
    d->stopped = false;
    return result == 0 && !stopped;
}

// Returns the number of bytes written, where 0 tells libxml2 that the input has ended. Only whole
// code units are written: a length of 5 takes two of them, 4 bytes.
int QtLibxmlReader::readInput(QXmlInputSource* source, char* buffer, int length)
{
    int written = 0;
    while (length - written >= 2) {
        QChar c = source->next();
        if (c.unicode() == QXmlInputSource::EndOfData) {
            // The end of a chunk is not the end of the text. What has been gathered is returned
            // first; with nothing gathered, a 0 would end the parse, so next() is asked again,
            // which makes the source fetch more.
            if (written > 0)
                break;
            c = source->next();
        }
        if (c.unicode() == QXmlInputSource::EndOfDocument)
            break;
        const char16_t unit = c.unicode();
        // Low byte first: U+20AC becomes AC 20. Characters outside the basic plane pass through as
        // their two surrogates.
        buffer[written++] = char(unit & 0xff);
        buffer[written++] = char(unit >> 8);
    }
    return written;
}
