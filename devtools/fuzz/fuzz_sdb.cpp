// Fuzzes the binary symbol database reader: any bytes must load or fail with
// a reason; a database that loads answers look-ups and survives a save and a
// reload unchanged.
#include "WFuzzDriver.h"
#include "WLexiconFixture.h"

#include "WCmlCC.h"
#include "WSymbolDatabase.h"
#include "WSymboliserQualifierOptions.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QIODevice>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // fromRawData does not copy: bytes points into the fuzzer's buffer, which is enough because
    // nothing here outlives the call.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QDataStream in(bytes);
    WSymbolDatabase db;
    if (!db.load(in, WSymbolDatabase::SDB)) {
        if (db.lastError().isEmpty())
            std::abort(); // a refusal must say why
        return 0;
    }
    WFuzzDriver::markAccepted();
    // At most the first 32 concepts are looked up, so that a large database does not slow down
    // each run. With an empty one the loop is skipped and only the save and reload are tested.
    const int count = qMin(db.conceptCount(), 32);
    for (int i = 0; i < count; ++i) {
        const WConcept& concept_ = db.concepts().at(i);
        // The results of both look-ups are dropped; they run only to show that loaded data can be
        // searched. Word, code and language come from the database itself, so the searches start
        // from values it holds.
        db.conceptsFromWord(concept_.word());
        WCmlCC cc;
        cc.setConceptCode(concept_.conceptCode());
        cc.setLanguage(concept_.language());
        db.cmlCCToSymbol(cc, WConcept::Pelpavix, nullptr, WSymboliserQualifierOptions());
    }
    QByteArray saved;
    {
        // The stream writes into saved through a pointer, so it is closed off in its own scope
        // before the bytes are read again.
        QDataStream out(&saved, QIODevice::WriteOnly);
        if (!db.save(out, WSymbolDatabase::SDB))
            std::abort();
    }
    QDataStream again(saved);
    WSymbolDatabase reloaded;
    if (!reloaded.load(again, WSymbolDatabase::SDB)) {
        std::fprintf(stderr, "a database we wrote does not load: %s\n", qPrintable(reloaded.lastError()));
        std::abort();
    }
    // The round trip is compared by the number of concepts and the language, not concept by
    // concept.
    if (reloaded.conceptCount() != db.conceptCount() || reloaded.language() != db.language())
        std::abort();
    return 0;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QList<QByteArray> seeds;
    // Seeds come from the same save call that the target uses, so they follow the format whenever
    // the writer changes.
    const auto bytesOf = [](const WSymbolDatabase& db) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        db.save(out, WSymbolDatabase::SDB);
        return bytes;
    };
    seeds << bytesOf(WLexiconFixture::englishDatabase());
    WSymbolDatabase empty;
    empty.setLanguage(WCml::French);
    seeds << bytesOf(empty);
    WSymbolDatabase one;
    one.setLanguage(WCml::German);
    WConcept::SymbolMap symbols;
    symbols[WConcept::Pelpavix][WConcept::Main] = QStringLiteral("m");
    symbols[WConcept::Bliss][WConcept::Top] = QStringLiteral("t");
    one.addConcept(WConcept(QStringLiteral("w"), QStringLiteral("c"), 3, symbols, WCml::German, true, QUuid(), QUuid()));
    seeds << bytesOf(one);
    return WFuzzDriver("sdb", LLVMFuzzerTestOneInput, seeds, {}).run(argc, argv);
}
