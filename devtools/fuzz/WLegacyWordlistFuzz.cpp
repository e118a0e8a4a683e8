/*
 * Checks a wordlist format by a round trip: the bytes are read as a list, written again by the
 * format's own writer and read once more, and any loss aborts the process so that the fuzz driver
 * notices. Two small factories choose the reader and writer, so the check is the same for the
 * three formats. The same writers also produce the starting seeds. The steps pass data through
 * files with fixed names in one temporary folder, so they must run one at a time.
 */
#include "WLegacyWordlistFuzz.h"

#include "WFuzzDriver.h"
#include "WMoxResourceReader.h"
#include "WMoxResourceWriter.h"
#include "WResourceData.h"
#include "WTykResourceReader.h"
#include "WTykResourceWriter.h"
#include "WTykUuidResourceReader.h"
#include "WTykUuidResourceWriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

namespace {
QString fuzzFolder()
{
    // Created on first use and removed at normal exit; an abort skips the removal.
    static QTemporaryDir folder;
    return folder.path();
}

std::unique_ptr<WAbstractImportResourceReader> readerOf(WLegacyWordlistFuzz::Format format)
{
    switch (format) {
    case WLegacyWordlistFuzz::Tyk: return std::make_unique<WTykResourceReader>();
    case WLegacyWordlistFuzz::Tykid: return std::make_unique<WTykUuidResourceReader>();
    default: return std::make_unique<WMoxResourceReader>();
    }
}

std::unique_ptr<WAbstractExportResourceWriter> writerOf(WLegacyWordlistFuzz::Format format)
{
    switch (format) {
    case WLegacyWordlistFuzz::Tyk: return std::make_unique<WTykResourceWriter>();
    case WLegacyWordlistFuzz::Tykid: return std::make_unique<WTykUuidResourceWriter>();
    default: {
        auto mox = std::make_unique<WMoxResourceWriter>();
        mox->locale = QStringLiteral("English");
        return mox;
    }
    }
}

// The entries under their display keys, as a browser holds them.
void fillData(WResourceData& data, const QList<WWordlistEntry>& entries)
{
    for (const WWordlistEntry& e : entries) {
        // An entry "Dog" of priority 0 gets the key "Dog", one of priority 1 "Dog [1]". The
        // lower-case form is what it is filed under.
        const QString key = e.priority() == 0 ? e.word() : e.word() + QStringLiteral(" [%1]").arg(e.priority());
        data.insertEntry(key.toLower(), qMakePair(key, e));
    }
}
} // namespace

namespace WLegacyWordlistFuzz {

int run(Format format, const uint8_t* bytes, size_t size)
{
    const QString in = fuzzFolder() + QStringLiteral("/in");
    const QString out = fuzzFolder() + QStringLiteral("/out");
    {
        QFile f(in);
        // Failing to write the input is a fault of the set-up, not of the data, so it stops the
        // run instead of passing as a refusal.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(reinterpret_cast<const char*>(bytes), qint64(size));
    }
    QList<WWordlistEntry> entries;
    // A refused input is a normal result and ends the check here.
    if (!readerOf(format)->read(in, entries))
        return 0;
    // Marked before the round trip, because acceptance depends on the reader alone.
    WFuzzDriver::markAccepted();
    WResourceData data;
    fillData(data, entries);
    std::unique_ptr<WAbstractExportResourceWriter> writer = writerOf(format);
    if (!writer->exportResource(out, &data)) {
        // Only a .mox list beyond what its 16-bit fields hold may be refused.
        if (format == Mox && !writer->lastError().isEmpty())
            return 0;
        std::abort();
    }
    QList<WWordlistEntry> again;
    // The count must match what the writer was given, data.count(), and not the number of entries
    // first read. A fresh reader is used, so no state carries over from the first pass.
    if (!readerOf(format)->read(out, again) || again.size() != data.count())
        std::abort();
    return 0;
}

QList<QByteArray> seeds(Format format)
{
    QList<QByteArray> list;
    // Each entry gets a new UUID, so the entries are not identical from one run to the next.
    const auto entry = [](const QString& word, int priority, const QString& main, const QString& topRight) {
        WCmlSymbol s;
        s.setMain(main);
        s.setTopright(topRight);
        WCmlChildObjectList<WCmlSymbol> symbols;
        symbols.append(s);
        WWordlistEntry e(word, QStringLiteral("c1"), symbols, priority, QUuid::createUuid());
        return e;
    };
    const QList<QList<WWordlistEntry>> lists = {
        {},
        {entry("dog", 0, "$(PelRes)/graphics/dog.svg", QString())},
        {entry("dog", 0, "$(PelRes)/graphics/dog.svg", "$(PelRes)/qualifiers/ppavix/p/plural.emf"),
         entry("dog", 1, "$(PelPics)/animals/hound.png", QString()), entry("and/or", 0, "$(PelRes)/graphics/or.svg", QString())}};
    for (const QList<WWordlistEntry>& entries : lists) {
        WResourceData data;
        fillData(data, entries);
        const QString path = fuzzFolder() + QStringLiteral("/seed");
        // A list the format cannot write gives no seed; the others are still used.
        if (writerOf(format)->exportResource(path, &data)) {
            QFile f(path);
            if (f.open(QIODevice::ReadOnly))
                list << f.readAll();
        }
    }
    return list;
}

} // namespace WLegacyWordlistFuzz
