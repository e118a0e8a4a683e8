/*
 * Turns documents and lists into bytes and back, and runs a decoded request against the symboliser
 * or the wordlist store. In serve, the code and credentials are read first, then each case reads
 * its arguments, makes its call and writes the results, with the error text last. A call that
 * fails still writes its results, so a response has the same layout whether or not it succeeded.
 * The order of reads and writes is the byte format itself: request writers, serve,
 * writeEmptyResults and readResponseOf have to change together.
 */
#include "WBridgeProtocol.h"

#include "WAbstractSymboliser.h"
#include "WAbstractWordlistStore.h"
#include "WCml.h"
#include "WCmlCC.h"
#include "WCmlStreamReader.h"
#include "WCmlStreamWriter.h"
#include "WCmlSymbol.h"
#include "WSymboliserParseOptions.h"
#include "WSymboliserRenderOptions.h"
#include "WSymboliserWordlistOptions.h"
#include "WWordlistEntry.h"
#include "WWordlistInfo.h"
#include "WWordlistInfoList.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QHostAddress>
#include <QUrl>
#include <QUuid>

namespace {

// Reads a list element by element; never trusts the announced count for
// memory, and stops at the end of the data.
template <class T>
bool readListOf(QDataStream& stream, QList<T>& list)
{
    // Emptied before the first check, so a failed read never leaves the caller's old elements in
    // place.
    list.clear();
    if (stream.status() != QDataStream::Ok)
        return false;
    quint32 count = 0;
    stream >> count;
    if (stream.status() != QDataStream::Ok)
        return false;
    for (quint32 i = 0; i < count; ++i) {
        // Data ending exactly between two elements is accepted: a count of 1000 followed by two
        // whole elements gives a list of two and true. Data ending inside an element sets the
        // stream's status and gives false.
        if (stream.atEnd())
            break;
        T item;
        stream >> item;
        if (stream.status() != QDataStream::Ok)
            return false;
        list.append(item);
    }
    return true;
}

QString cutShort()
{
    return QCoreApplication::translate("WBridgeProtocol", "The request was cut short or malformed.");
}

// The results of a code as a failed call leaves them: empty values of the
// code's result types, so every response has its code's form.
void writeEmptyResults(quint32 code, QDataStream& out)
{
    // The types must match what serve writes for the same code. Codes without results, such as
    // RenameWordlist, fall to the default and write nothing, leaving just the error text to
    // follow.
    switch (code) {
    case WBridgeProtocol::TextToCML:
    case WBridgeProtocol::HtmlToCML: out << WCml(); break;
    case WBridgeProtocol::ConceptToSymbol: out << QList<WCmlChildObjectList<WCmlSymbol>>(); break;
    case WBridgeProtocol::HtmlToSimpleXHTML:
    case WBridgeProtocol::CmlToXHTML:
    case WBridgeProtocol::TestXelda: out << QString(); break;
    case WBridgeProtocol::EnumerateWordlists: out << WWordlistInfoList(); break;
    case WBridgeProtocol::GetWordlistInfo: out << WWordlistInfo(); break;
    case WBridgeProtocol::CreateWordlist: out << QUuid(); break;
    case WBridgeProtocol::GetWordlistEntries:
    case WBridgeProtocol::GetAllWordlistEntries: out << QList<WWordlistEntry>(); break;
    case WBridgeProtocol::GetWordlistEntry: out << WWordlistEntry(); break;
    default: break;
    }
}

// Reads the arguments; when the request is cut short, writes the code's
// empty results and an error text, and answers false.
struct Reader {
    // Both streams are held by reference and shared with serve, so each call continues where the
    // last one stopped.
    QDataStream& in;
    QDataStream& out;
    quint32 code;
    template <class... T>
    bool operator()(T&... values)
    {
        // The arguments are read from left to right, so their order in the call is their order in
        // the request. After the first failure the remaining ones are not read and keep their
        // values.
        bool ok = true;
        ((ok = ok && WBridgeProtocol::readField(in, values)), ...);
        if (!ok) {
            // This completes the response, so a caller that gets false has to return without
            // writing anything more.
            writeEmptyResults(code, out);
            out << cutShort();
        }
        return ok;
    }
};

} // namespace

void WBridgeProtocol::writeField(QDataStream& stream, const WCml& cml)
{
    // A payload's stream writes a byte array through a buffer: at its end,
    // the document is written into the array itself and the buffer moved
    // past it, so its bytes are not copied once more.
    auto* buffer = qobject_cast<QBuffer*>(stream.device());
    // The direct way is taken only at the buffer's end, for example at position 40 of 40 bytes.
    // Any other device or position goes through the separate array below.
    if (buffer && buffer->isWritable() && stream.status() == QDataStream::Ok && buffer->pos() == buffer->size()) {
        QByteArray& data = buffer->buffer();
        {
            WCmlStreamWriter writer(&data);
            writer << cml;
        }
        // The array grew without the buffer's position moving; without this step the next value
        // would be written over the document.
        buffer->seek(data.size());
        return;
    }
    QByteArray bytes;
    {
        WCmlStreamWriter writer(&bytes);
        writer << cml;
    }
    // Written raw, since the stream operator for a byte array would put a length in front and the
    // two ways would no longer give the same bytes.
    stream.writeRawData(bytes.constData(), int(bytes.size()));
}

bool WBridgeProtocol::readField(QDataStream& stream, WCml& cml)
{
    if (stream.status() != QDataStream::Ok)
        return false;
    // A payload's stream reads a byte array through a buffer: the document
    // is read from the array directly and the buffer moved past it.
    auto* buffer = qobject_cast<QBuffer*>(stream.device());
    // Any other device, or none, is left to the stream operator.
    if (!buffer || !buffer->isReadable()) {
        stream >> cml;
        return stream.status() == QDataStream::Ok;
    }
    const QByteArray& data = buffer->data();
    const qint64 at = buffer->pos();
    // The reader sees only what is left: at position 40 of 100 bytes it gets 60, and its own
    // position counts from there, which is why "at" is added back below.
    WCmlStreamReader reader(data.constData() + at, data.size() - at);
    reader >> cml;
    buffer->seek(at + reader.position());
    // The direct reader has a status of its own. Copying a failure to the stream makes the
    // readField calls that follow fail as well.
    if (reader.status() != QDataStream::Ok)
        stream.setStatus(reader.status());
    return stream.status() == QDataStream::Ok;
}

// Being no template, this overload is preferred to the general readField for this list type, so
// the elements are read one at a time by readListOf.
bool WBridgeProtocol::readField(QDataStream& stream, QList<WWordlistEntry>& list)
{
    return readListOf(stream, list);
}

bool WBridgeProtocol::readField(QDataStream& stream, QList<WCmlChildObjectList<WCmlSymbol>>& list)
{
    return readListOf(stream, list);
}

// Each case has two ways out. A failed read returns at once, its response already written by
// Reader; a call that was made goes on to the end, where the error text is added. The result is
// returned rather than written, since the success byte belongs to the caller.
bool WBridgeProtocol::serve(const QByteArray& request, QByteArray& response, WAbstractSymboliser* symboliser,
                            WAbstractWordlistStore* store, std::shared_ptr<void>* spent)
{
    // A document answered: freed by the caller when it asked to, else here.
    auto written = [spent](std::shared_ptr<WCml>& cml) {
        // Moves the pointer out, so the document must already be written and not be used
        // afterwards. Without spent the pointer stays in its case and the document is freed when
        // the case ends.
        if (spent)
            *spent = std::move(cml);
    };
    QDataStream in(request);
    prepare(in);
    qint32 raw = -1;
    // The cast lets one comparison refuse both ends: -1 becomes 4294967295, which is not below
    // CodeCount. The output stream is not open yet, so the response stays as it was.
    if (!WRawStreamValue::read(in, raw) || quint32(raw) >= CodeCount)
        return false;
    const Code code = Code(quint32(raw));
    // Writing starts at position 0, and the direct way in writeField needs the position to be at
    // the end, so response should be empty when it is passed in.
    QDataStream out(&response, QIODevice::WriteOnly);
    prepare(out);
    Reader read{in, out, quint32(code)};

    WSymboliserCredentials credentials;
    if (!read(credentials))
        return false;
    // The request comes from another process: never an internal one. What
    // the bridge does know is that its caller runs on this computer.
    credentials.setInternalConnection(false);
    credentials.setRemoteIP(QHostAddress(QHostAddress::LocalHost));

    // Relies on the numbering: codes up to TestXelda (5) need the symboliser and the later ones
    // the store. RenameWordlist (8), for one, runs without a symboliser. A new code must keep to
    // this split or change the test.
    const bool symbolising = code <= TestXelda;
    if ((symbolising && !symboliser) || (!symbolising && !store)) {
        writeEmptyResults(code, out);
        out << QCoreApplication::translate("WBridgeProtocol", "The bridge has no symboliser or wordlist store.");
        return false;
    }
    QString error;
    bool ok = false;
    switch (code) {
    case TextToCML: {
        WSymboliserParseOptions parse;
        WSymboliserWordlistOptions wordlists;
        QString text;
        if (!read(parse, wordlists, text))
            return false;
        // Held by a shared pointer so that written can pass a large document on without copying
        // it.
        auto cml = std::make_shared<WCml>();
        ok = symboliser->textToCML(credentials, parse, wordlists, text, *cml, error);
        // Written even when the call failed, because the client reads a document before it reads
        // the error text.
        writeField(out, *cml);
        written(cml);
        break;
    }
    case ConceptToSymbol: {
        WSymboliserRenderOptions render;
        Raw32 format;
        WSymboliserWordlistOptions wordlists;
        WCmlChildObjectList<WCmlCC> concepts;
        // The raw number comes second here, while CmlToXHTML has its own at the end; each list
        // follows the order of the request.
        if (!read(render, format, wordlists, concepts))
            return false;
        QList<WCmlChildObjectList<WCmlSymbol>> symbols;
        // Any number may come: 0 is the full address, anything else the
        // local path, as on the web service (never a value the enumeration
        // does not hold).
        const auto pathFormat = format.value == 0 ? WAbstractSymboliser::FullURI : WAbstractSymboliser::LocalPath;
        ok = symboliser->conceptToSymbol(credentials, render, pathFormat, wordlists, concepts, symbols, error);
        out << symbols;
        break;
    }
    case HtmlToSimpleXHTML: {
        QString html;
        QUrl base;
        if (!read(html, base))
            return false;
        QString xhtml;
        // Empty text selects the overload that is given the base address alone; otherwise the
        // address goes along with the text.
        ok = html.isEmpty() ? symboliser->htmlToSimpleXHTML(credentials, base, xhtml, error)
                            : symboliser->htmlToSimpleXHTML(credentials, html, base, xhtml, error);
        out << xhtml;
        break;
    }
    case HtmlToCML: {
        WSymboliserParseOptions parse;
        WSymboliserWordlistOptions wordlists;
        QString html;
        QUrl base;
        if (!read(parse, wordlists, html, base))
            return false;
        auto cml = std::make_shared<WCml>();
        // The same choice between text and address as in HtmlToSimpleXHTML.
        ok = html.isEmpty() ? symboliser->htmlToCML(credentials, parse, wordlists, base, *cml, error)
                            : symboliser->htmlToCML(credentials, parse, wordlists, html, base, *cml, error);
        writeField(out, *cml);
        written(cml);
        break;
    }
    case CmlToXHTML: {
        WSymboliserRenderOptions render;
        WSymboliserWordlistOptions wordlists;
        // A document that arrives as an argument is freed when this case ends; spent takes only
        // documents that are answers.
        WCml cml;
        Raw32 format;
        if (!read(render, wordlists, cml, format))
            return false;
        QString xhtml;
        // 1 is a fragment, anything else the full document, as on the web service.
        const auto outputFormat =
            format.value == 1 ? WAbstractSymboliser::DocumentFragment : WAbstractSymboliser::FullDocument;
        ok = symboliser->cmlToXHTML(credentials, render, wordlists, cml, outputFormat, xhtml, error);
        out << xhtml;
        break;
    }
    case TestXelda: {
        WSymboliserParseOptions parse;
        QString text;
        if (!read(parse, text))
            return false;
        QString result;
        ok = symboliser->testXelda(credentials, parse, text, result, error);
        out << result;
        break;
    }
    case EnumerateWordlists: {
        // There is nothing to read here, as the request ends with the credentials.
        WWordlistInfoList list;
        ok = store->enumerateWordlists(credentials, list, error);
        out << list;
        break;
    }
    case GetWordlistInfo: {
        QUuid id;
        if (!read(id))
            return false;
        WWordlistInfo info;
        ok = store->getWordlistInfo(credentials, id, info, error);
        out << info;
        break;
    }
    case RenameWordlist: {
        QUuid id;
        QString name;
        if (!read(id, name))
            return false;
        // No result is written, so the response is the error text alone, as for the other
        // operations that only change a list.
        ok = store->renameWordlist(credentials, id, name, error);
        break;
    }
    case DestroyWordlist: {
        QUuid id;
        if (!read(id))
            return false;
        ok = store->destroyWordlist(credentials, id, error);
        break;
    }
    case CreateWordlist: {
        QString name;
        Raw32 context;
        QList<WWordlistEntry> entries;
        if (!read(name, context, entries))
            return false;
        // Starts as the null id, and is written after a failed call too, to keep the response's
        // form.
        QUuid id;
        ok = store->createWordlist(credentials, name, WWordlistInfo::Context(context.value), entries, id, error);
        out << id;
        break;
    }
    case OverwriteWordlist: {
        QUuid id;
        QList<WWordlistEntry> entries;
        if (!read(id, entries))
            return false;
        ok = store->overwriteWordlist(credentials, id, entries, error);
        break;
    }
    case GetWordlistEntries: {
        QUuid id;
        QString word;
        bool pictures = false;
        if (!read(id, word, pictures))
            return false;
        QList<WWordlistEntry> entries;
        ok = store->getWordlistEntries(credentials, id, word, pictures, entries, error);
        // The list goes out before the error text even when it is empty, as the client expects a
        // count at this place.
        out << entries;
        break;
    }
    case GetAllWordlistEntries: {
        QUuid id;
        bool pictures = false;
        if (!read(id, pictures))
            return false;
        QList<WWordlistEntry> entries;
        ok = store->getAllWordlistEntries(credentials, id, pictures, entries, error);
        out << entries;
        break;
    }
    case GetWordlistEntry: {
        QUuid id;
        QUuid entryId;
        bool pictures = false;
        if (!read(id, entryId, pictures))
            return false;
        WWordlistEntry entry;
        ok = store->getWordlistEntry(credentials, id, entryId, pictures, entry, error);
        out << entry;
        break;
    }
    // Both codes carry the same arguments and differ only in the store method called.
    case InsertWordlistEntry:
    case UpdateWordlistEntry: {
        QUuid id;
        WWordlistEntry entry;
        if (!read(id, entry))
            return false;
        ok = code == InsertWordlistEntry ? store->insertWordlistEntry(credentials, id, entry, error)
                                         : store->updateWordlistEntry(credentials, id, entry, error);
        break;
    }
    case RemoveWordlistEntry: {
        QUuid id;
        QUuid entryId;
        if (!read(id, entryId))
            return false;
        ok = store->removeWordlistEntry(credentials, id, entryId, error);
        break;
    }
    // Not reached, since larger codes were refused above. It lets the switch name every enumerator
    // without a default, so a compiler can warn when a new code has no case.
    case CodeCount:
        return false;
    }
    // After a success the text is always empty, even if the operation left something in error, so
    // text appears only beside a failure.
    out << (ok ? QString() : error);
    return ok;
}

// Decodes into local values that are then dropped, so only the form of the response is checked,
// not whether the operation succeeded. The success byte must already be taken off.
bool WBridgeProtocol::readResponseOf(quint32 code, const QByteArray& response)
{
    QString error;
    switch (code) {
    case TextToCML:
    case HtmlToCML: {
        WCml cml;
        // Results are not checked one by one: a failure stays in the stream's status, so reading
        // the error text, always the last field, fails too and gives false.
        return readResponse(response, error, cml);
    }
    case ConceptToSymbol: {
        QList<WCmlChildObjectList<WCmlSymbol>> symbols;
        return readResponse(response, error, symbols);
    }
    case HtmlToSimpleXHTML:
    case CmlToXHTML:
    case TestXelda: {
        QString text;
        return readResponse(response, error, text);
    }
    case EnumerateWordlists: {
        WWordlistInfoList list;
        return readResponse(response, error, list);
    }
    case GetWordlistInfo: {
        WWordlistInfo info;
        return readResponse(response, error, info);
    }
    case CreateWordlist: {
        QUuid id;
        return readResponse(response, error, id);
    }
    case GetWordlistEntries:
    case GetAllWordlistEntries: {
        QList<WWordlistEntry> entries;
        // A list cut exactly between two elements reads as a shorter list, but no bytes are then
        // left for the error text, so the answer is still false.
        return readResponse(response, error, entries);
    }
    case GetWordlistEntry: {
        WWordlistEntry entry;
        return readResponse(response, error, entry);
    }
    case RenameWordlist:
    case DestroyWordlist:
    case OverwriteWordlist:
    case InsertWordlistEntry:
    case UpdateWordlistEntry:
    case RemoveWordlistEntry:
        // These codes have no results, so the error text is the first and only field.
        return readResponse(response, error);
    // Covers CodeCount (18) and everything above it, for which no form is defined.
    default:
        return false;
    }
}
