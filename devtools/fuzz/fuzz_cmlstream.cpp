// Fuzzes the bridge data-stream form of CML: any bytes must be read or marked
// as damaged without crashing, the direct reader must read them exactly as
// Qt's stream does (document, status and position), and a document read
// whole must be written and read again, and go through the XML form as well.
#include "WFuzzDriver.h"
#include "WCmlTestFixture.h"

#include "WCml.h"
#include "WCmlStreamReader.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QIODevice>
#include <QDomDocument>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QDataStream in(input);
    WCml cml;
    in >> cml;
    WCmlStreamReader direct(input.constData(), input.size());
    WCml directly;
    direct >> directly;
    const auto bytesOf = [](const WCml& document) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << document;
        return bytes;
    };
    if (direct.status() != in.status() || direct.position() != in.device()->pos() || bytesOf(directly) != bytesOf(cml)) {
        std::fprintf(stderr, "the direct reader reads these bytes differently from Qt's stream\n");
        std::abort();
    }
    if (in.status() != QDataStream::Ok)
        return 0;
    WFuzzDriver::markAccepted();
    cml.text();
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << cml;
    }
    QDataStream again(bytes);
    WCml copy;
    again >> copy;
    if (again.status() != QDataStream::Ok) {
        std::fprintf(stderr, "a document read from the stream cannot be read back from what we write\n");
        std::abort();
    }
    QDomDocument doc;
    cml.toXml(doc);
    WCml fromXml;
    if (!fromXml.fromXml(doc)) {
        std::fprintf(stderr, "a document read from the stream cannot be read from its XML\n");
        std::abort();
    }
    return 0;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const auto bytesOf = [](const WCml& cml) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << cml;
        return bytes;
    };
    QList<QByteArray> seeds;
    seeds << bytesOf(WCmlTestFixture::richDocument())
          << bytesOf(WCmlTestFixture::document({ QStringLiteral("one two"), QStringLiteral("three") }))
          << bytesOf(WCml());
    return WFuzzDriver("cmlstream", LLVMFuzzerTestOneInput, seeds, {}).run(argc, argv);
}
