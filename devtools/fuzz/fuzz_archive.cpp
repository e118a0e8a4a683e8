// Fuzzes the zip unpacker and the picture package reader: any bytes must
// unpack or load, or be refused with a reason, and nothing is ever written
// outside the target folder.
#include "WFuzzDriver.h"
#include "WZipFixture.h"

#include "WImageResourceDecoder.h"
#include "WImageResourceEncoder.h"
#include "WImageResourceExtractor.h"
#include "WZipper.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

// Set in main() before the driver starts; the target uses it without a check.
QTemporaryDir* fuzzArchiveDir = nullptr;

// Aborts if a file lies anywhere but below "box" or in the input file, then deletes "box" so that
// the next step starts without leftovers. Whatever a caller still needs from the unpacked files
// must be read before this call.
void fuzzArchiveCheckInside()
{
    const QString box = fuzzArchiveDir->filePath(QStringLiteral("box"));
    // Hidden and System also list dot files and, on Unix, broken links, which a plain file listing
    // would pass over.
    QDirIterator it(fuzzArchiveDir->path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The slash after the folder name matters: without it a neighbour such as "box2/a" would
        // count as inside.
        if (!path.startsWith(box + QLatin1Char('/')) && !path.endsWith(QLatin1String("/input"))) {
            std::fprintf(stderr, "written outside the target folder: %s\n", qPrintable(path));
            std::abort();
        }
    }
    QDir(box).removeRecursively();
}

} // namespace

// Runs the same bytes through three steps: unpacking to disk, unpacking with doc.xml held in
// memory, and loading as a picture package. Each may refuse the input, but a refusal without an
// error text aborts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = fuzzArchiveDir->filePath(QStringLiteral("input"));
    {
        QFile file(input);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    const QString box = fuzzArchiveDir->filePath(QStringLiteral("box/out"));
    QStringList files;
    QString error;
    WZipper::Limits limits;
    // Limits of 1 MiB for an entry and 4 MiB in total keep a small archive that expands hugely
    // from using up time and disk.
    limits.maxEntrySize = 1 << 20;
    limits.maxTotalSize = 4 << 20;
    const bool unpacked = WZipper::unzip(input, box, files, &error, limits);
    if (unpacked)
        WFuzzDriver::markAccepted();
    else if (error.isEmpty())
        std::abort();
    QByteArray written;
    bool wroteXml = false;
    for (const QString& f : std::as_const(files)) {
        // Both paths are normalised, so an entry written as "./doc.xml" is matched as well.
        if (QDir::cleanPath(f) == QDir::cleanPath(box + QStringLiteral("/doc.xml"))) {
            QFile xml(f);
            wroteXml = xml.open(QIODevice::ReadOnly);
            written = xml.readAll();
        }
    }
    fuzzArchiveCheckInside();
    // A document's XML read into memory, as a document is opened: what an
    // archive unpacked whole wrote for it, byte for byte.
    QByteArray held;
    QStringList rest;
    QString heldError;
    if (WZipper::unzip(input, box, rest, &heldError, QStringLiteral("doc.xml"), held)) {
        // Compared only when the first pass unpacked everything. The isNull() test catches a
        // document found by one way and not by the other; the second part compares the bytes.
        if (unpacked && (held.isNull() == wroteXml || (wroteXml && held != written))) {
            std::fprintf(stderr, "the XML read into memory is not the XML unpacked\n");
            std::abort();
        }
    } else if (heldError.isEmpty()) {
        std::abort();
    }
    fuzzArchiveCheckInside();

    WImageResourceDecoder decoder;
    if (decoder.LoadResourceFileListing(input, false)) {
        WFuzzDriver::markAccepted();
        int written = 0;
        WImageResourceExtractor extractor;
        extractor.extract(input, box, &decoder, written);
    } else if (decoder.lastError().isEmpty()) {
        std::abort();
    }
    decoder.Close();
    fuzzArchiveCheckInside();
    return 0;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    fuzzArchiveDir = &dir;
    QList<QByteArray> seeds;
    seeds << WZipFixture::archive({{"doc.xml", "<doc/>"}, {"files/a.png", QByteArray(100, 'a')}, {"dir/", ""}});
    QByteArray package;
    {
        // The listing is built on its own first, because its length in bytes goes into the header
        // before it.
        QByteArray listing;
        QDataStream l(&listing, QIODevice::WriteOnly);
        // A fixed stream version keeps the encoding of the strings the same whichever Qt the
        // program is built with.
        l.setVersion(QDataStream::Qt_4_3);
        // Must equal the number of rows written below, here two of ten strings each.
        l << quint32(2);
        for (const QStringList& e : {QStringList{"a.wmf", "", "./", "3", "1", "m", "0", "", "", ""},
                                     QStringList{"b.png", "", "./sub", "2", "1", "m", "3", "", "", ""}})
            for (const QString& f : e)
                l << f;
        QDataStream out(&package, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_4_3);
        // The final 5 is the length of "abcde", the data that follows the listing.
        out << WImageResourceEncoder::RESOURCE_FILE_VER_INFO << QStringLiteral("1") << qint64(listing.size()) << qint64(5);
        // Raw writing adds no length prefix, which the stream operator would put before a byte
        // array.
        out.writeRawData(listing.constData(), int(listing.size()));
        out.writeRawData("abcde", 5);
    }
    seeds << package;
    // The dictionary is empty, so the mutations that insert a word leave the input as it is.
    return WFuzzDriver("archive", LLVMFuzzerTestOneInput, seeds, {}).run(argc, argv);
}
