#pragma once
#include <QByteArray>
#include <QDataStream>
#include <QList>
#include <memory>

#include "WCmlChildObjectList.h"
#include "WRawStreamValue.h"
#include "WSymboliserCredentials.h"

class WAbstractSymboliser;
class WAbstractWordlistStore;
class WCml;
class WCmlSymbol;
class WWordlistEntry;

// The byte form of the 18 requests of the bridge's request channel and of
// their responses, shared by the blocking client (which writes requests and
// reads responses) and the bridge's server threads (which read requests,
// run them and write responses).
//
// A request: the code as 4 raw little-endian bytes, the caller's
// credentials, then the operation's arguments. A response: one success
// byte, the operation's results, then its error text. Everything else is
// Qt's data-stream form at one pinned stream version, except the three
// enumeration arguments (image path format, XHTML output format, wordlist
// context), which are 4 raw little-endian bytes like the code. Lists are a
// 32-bit count and the elements; a reader stops at the end of the data
// whatever the count announced.
class WBridgeProtocol
{
public:
    enum Code : quint32 {
        TextToCML = 0,
        ConceptToSymbol = 1,
        HtmlToSimpleXHTML = 2,
        HtmlToCML = 3,
        CmlToXHTML = 4,
        TestXelda = 5,
        EnumerateWordlists = 6,
        GetWordlistInfo = 7,
        RenameWordlist = 8,
        DestroyWordlist = 9,
        CreateWordlist = 10,
        OverwriteWordlist = 11,
        GetWordlistEntries = 12,
        GetAllWordlistEntries = 13,
        GetWordlistEntry = 14,
        InsertWordlistEntry = 15,
        UpdateWordlistEntry = 16,
        RemoveWordlistEntry = 17,
        CodeCount = 18
    };

    // Every program and the bridge read and write their streams at this
    // version.
    static constexpr int StreamVersion = QDataStream::Qt_6_4;

    // An enumeration argument in its raw form.
    struct Raw32 {
        qint32 value = 0;
    };

    static void prepare(QDataStream& stream) { stream.setVersion(StreamVersion); }

    // The request payload of a code: code, credentials, arguments.
    template <class... Args>
    static QByteArray request(Code code, const WSymboliserCredentials& credentials, const Args&... arguments)
    {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        prepare(stream);
        WRawStreamValue::write(stream, qint32(code));
        stream << credentials;
        (writeField(stream, arguments), ...);
        return bytes;
    }

    // Reads a response (after its success byte) into the results and the
    // error text; false when the data ran out before the error text.
    template <class... Results>
    static bool readResponse(const QByteArray& response, QString& error, Results&... results)
    {
        QDataStream stream(response);
        prepare(stream);
        (readField(stream, results), ...);
        QString text;
        if (!readField(stream, text))
            return false;
        error = text;
        return true;
    }

    // Serves one request: decodes it, calls the operation on the symboliser
    // (codes 0 to 5) or the store (6 to 17), and writes the results and the
    // error text to response (without the success byte). Returns the
    // operation's result; false with nothing written for an unknown code,
    // and false with only an error text for a request that is cut short.
    // The credentials' internal-connection flag is never taken from the
    // request: the caller is a local program, not this process.
    // With spent given, results that are no longer needed once written (a
    // document of many nodes) are handed over there instead of freed here,
    // so the caller can free them after the answer is on its way.
    static bool serve(const QByteArray& request, QByteArray& response, WAbstractSymboliser* symboliser,
                      WAbstractWordlistStore* store, std::shared_ptr<void>* spent = nullptr);

    // Reads a response of a code as the client does (for the fuzz programs
    // and tests); false when it is cut short.
    static bool readResponseOf(quint32 code, const QByteArray& response);

    // ---------------------------------------------------------- the fields
    static void writeField(QDataStream& stream, const Raw32& value) { WRawStreamValue::write(stream, value.value); }
    // A document goes through the direct writer and reader of the CML
    // stream form (the same bytes, at a fraction of the cost per value).
    static void writeField(QDataStream& stream, const WCml& cml);
    static bool readField(QDataStream& stream, WCml& cml);
    template <class T>
    static void writeField(QDataStream& stream, const T& value)
    {
        stream << value;
    }

    static bool readField(QDataStream& stream, Raw32& value) { return WRawStreamValue::read(stream, value.value); }
    static bool readField(QDataStream& stream, QList<WWordlistEntry>& list);
    static bool readField(QDataStream& stream, QList<WCmlChildObjectList<WCmlSymbol>>& list);
    template <class T>
    static bool readField(QDataStream& stream, T& value)
    {
        if (stream.status() != QDataStream::Ok)
            return false;
        stream >> value;
        return stream.status() == QDataStream::Ok;
    }

private:
    WBridgeProtocol() = delete;
};
