// Fuzzes the bridge data-stream form of CML: any bytes must be read or marked
// as damaged without crashing, and a document read whole must be written and
// read again, and go through the XML form as well.
#include "WFuzzDriver.h"
#include "WCmlTestFixture.h"

#include "WCml.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QIODevice>
#include <QDomDocument>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QDataStream in(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    WCml cml;
    in >> cml;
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
