// Fuzzes the reader of compiled wordlists: the disk-based hash file whose
// records hold wordlist entries in the bridge stream form. Whatever the file
// holds, opening it, walking every record, looking keys up and reading the
// entries must stay inside the file and end.
#include "WFuzzDriver.h"
#include "WLexiconFixture.h"

#include "WGenericDiskBasedHash.h"
#include "WWordlistEntry.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QIODevice>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

namespace {
QString sFile;

// A record cut short or damaged sets the stream's status, and its half-read entry is then left
// alone.
void readEntry(const QByteArray& data)
{
    QDataStream in(data);
    WWordlistEntry entry;
    in >> entry;
    if (in.status() == QDataStream::Ok)
        entry.word();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The folder is made on the first input and kept by a static object, so the path stays valid
    // for later ones.
    if (sFile.isEmpty()) {
        static QTemporaryDir folder;
        sFile = folder.path() + QStringLiteral("/fuzz.tykf");
    }
    {
        QFile f(sFile);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    WGenericDiskBasedHash hash(sFile);
    // Refusing the file is a proper outcome, so it ends the input without an error.
    if (!hash.open())
        return 0;
    WFuzzDriver::markAccepted();
    QStringList keys;
    int walked = 0;
    // The cap ends the walk even if damaged links lead the iterator round in a circle.
    for (auto it = hash.constBegin(); it != hash.constEnd() && walked < 4096; ++it, ++walked) {
        // At most 16 keys are kept, so with the three fixed ones below there are no more than 19
        // look-ups, however many records the file claims.
        if (keys.size() < 16)
            keys << it.key();
        readEntry(it.data());
    }
    // The empty key is an edge case; the other two are words used in the seeds, so mutated seeds
    // may still hold them.
    keys << QString() << QStringLiteral("dog") << QStringLiteral("a");
    for (const QString& key : std::as_const(keys)) {
        QList<QByteArray> found;
        hash.findRecords(key, found);
        for (const QByteArray& record : std::as_const(found))
            readEntry(record);
    }
    hash.close();
    return 0;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    QList<QByteArray> seeds;
    // Writes a real hash file and reads its bytes back as a seed. The calls must keep this order:
    // prepare, add the records, finalize, and only then read. The number of seeds so far keeps the
    // file names apart.
    const auto build = [&](const QList<WWordlistEntry>& entries) {
        const QString path = folder.path() + QStringLiteral("/seed%1.tykf").arg(seeds.size());
        WGenericDiskBasedHash hash(path);
        hash.prepareForWriting();
        for (const WWordlistEntry& e : entries) {
            QByteArray bytes;
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out << e;
            hash.addRecord(e.word(), bytes);
        }
        hash.finalizeWrite();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            seeds << f.readAll();
    };
    build({});
    build({ WLexiconFixture::entry(QStringLiteral("dog"), QStringLiteral("animals/dog.png")) });
    // Two entries share the word "dog", so a look-up of one key has several records to find.
    build({ WLexiconFixture::entry(QStringLiteral("dog"), QStringLiteral("animals/dog.png")),
            WLexiconFixture::entry(QStringLiteral("dog"), QStringLiteral("animals/hound.png"), 1),
            WLexiconFixture::entry(QStringLiteral("cat"), QStringLiteral("animals/cat.png"), 0, WConcept::Bliss),
            WLexiconFixture::entry(QStringLiteral("a"), QStringLiteral("grammar/a.png")) });
    return WFuzzDriver("wordlist", LLVMFuzzerTestOneInput, seeds, {}).run(argc, argv);
}
