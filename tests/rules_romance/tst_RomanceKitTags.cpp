#include "WTestRegistry.h"

#include <QFile>
#include <QSet>
#include <QTest>
#include <QTextStream>

#include <thread>
#include <vector>

#include "WConceptListImpl.h"
#include "WInternalSymboliser.h"
#include "WTokenizer.h"

// Every tag that a Romance concept filter, tokenizer list, active tag set or
// rule names must be one the kit's tag table of that language can produce:
// a tag the kit never emits makes a rule that never applies (French verbs
// once got no verb concept because the filter named tags no reading had).
class tst_RomanceKitTags : public QObject
{
    Q_OBJECT

private:
    // Tags the rules add themselves for a later stage; no analyser makes them.
    static QSet<QString> ruleMarks()
    {
        return {"apossq", "apossnq", "Quest", "3PN", "notenseq", "bpass", "impersonal",
                "invquestion", "nopronounq", "reflexive", "Conj",
                // the parts of speech the tokenizer gives a whole idiom and a
                // word the analyser does not know, and the one the Spanish
                // and Portuguese noun-phrase rule gives a phrase
                "IDIOM", "guessed", "ANY"};
    }

    // Tags with no source in the open analysers, listed in the kit's README:
    // the rules that test them never apply, and an idiom has none to keep.
    // Named here so that a new one is a decision, not an oversight.
    static QSet<QString> withoutSource(WCml::Language language)
    {
        switch (language) {
        case WCml::Spanish:
            return {"Dim", "Aum", "Acc", "Dat", "Pluperf", "CONN"};
        case WCml::Italian:
            return {"Dim", "Aug", "123P", "PREPARTSG", "PREPARTPL", "Dat", "QuantPron"};
        case WCml::Portuguese:
            return {"Dim", "Aug", "Int", "Abbr"};
        default:
            return {};
        }
    }

    // The tagger tags and features the table can give a reading.
    static QSet<QString> producible(const QString& stem)
    {
        QSet<QString> out;
        QFile f(QStringLiteral(PARLANCE_SOURCE_DIR "/platform/linguistickit/data/") + stem
                + QStringLiteral(".tags"));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return out;
        QTextStream in(&f);
        in.setEncoding(QStringConverter::Utf8);
        out << QStringLiteral("PUNCT") << QStringLiteral("Punct");
        while (!in.atEnd()) {
            const QStringList fields = in.readLine().split(QLatin1Char('\t'));
            const QString kind = fields.value(0).trimmed();
            if (kind == QLatin1String("pos")) {
                out << fields.value(1).trimmed();
                for (const QString& e : fields.value(4).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    out << e;
            } else if (kind == QLatin1String("feat")) {
                out << fields.value(2).trimmed();
            } else if (kind == QLatin1String("punct")) {
                out << fields.value(1).trimmed();
                for (const QString& e : fields.value(2).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    out << e;
            }
        }
        return out;
    }

    static QStringList missing(const QStringList& named, const QSet<QString>& kit)
    {
        QStringList out;
        for (const QString& tag : named) {
            if (tag.endsWith(QLatin1Char('*'))) {
                const QString begin = tag.chopped(1);
                bool any = false;
                for (const QString& k : kit)
                    any = any || k.startsWith(begin);
                if (!any)
                    out << tag;
            } else if (!kit.contains(tag) && !ruleMarks().contains(tag)) {
                out << tag;
            }
        }
        out.removeDuplicates();
        out.sort();
        return out;
    }

    class Symboliser : public WInternalSymboliser
    {
    public:
        using WInternalSymboliser::activeTagsForLanguage;
        using WInternalSymboliser::romanceRuleTags;

    protected:
        WConceptList conceptsFromWord(const QString&, WCml::Language) override
        {
            return WConceptList();
        }
        WCmlSymbol cmlCCToSymbol(WCml::Language, const WCmlCC&, WConcept::Symset,
                                 const WSymboliserQualifierOptions&) override
        {
            return WCmlSymbol();
        }
    };

private slots:
    void everyNamedTagIsProduced_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("stem");
        QTest::addColumn<QString>("source");
        const QList<QPair<WCml::Language, QString>> languages{
            {WCml::French, "fra"},     {WCml::Spanish, "spa"},  {WCml::Italian, "ita"},
            {WCml::Portuguese, "por"}, {WCml::Romanian, "ron"}};
        for (const auto& l : languages) {
            const QString name = WCml::languageString(l.first);
            for (const char* source : {"concept filter", "tokenizer lists", "active tags", "rules"})
                QTest::newRow(qPrintable(name + ", " + source)) << int(l.first) << l.second
                                                                << QString(source);
        }
    }
    void everyNamedTagIsProduced()
    {
        QFETCH(int, language);
        QFETCH(QString, stem);
        QFETCH(QString, source);
        const auto lang = WCml::Language(language);
        const QSet<QString> kit = producible(stem);
        QVERIFY2(kit.size() > 10, qPrintable(stem + ".tags could not be read"));
        QStringList named;
        if (source == QLatin1String("concept filter")) {
            named = WConceptListImpl::namedTags(lang).values();
            // Romanian concepts pass unfiltered.
            QCOMPARE(named.isEmpty(), lang == WCml::Romanian);
        } else if (source == QLatin1String("tokenizer lists")) {
            named << WTokenizer::verbTags(lang) << WTokenizer::nounTags(lang)
                  << WTokenizer::nounPhraseTags(lang) << WTokenizer::adjectiveTags(lang)
                  << WTokenizer::nounOnlyTags(lang) << WTokenizer::pluralTags(lang);
        } else if (source == QLatin1String("active tags")) {
            Symboliser symboliser;
            for (const QString& tag : symboliser.activeTagsForLanguage(lang))
                if (!withoutSource(lang).contains(tag))
                    named << tag;
        } else {
            // The Romanian post-filter reads the concept code; its sentence
            // pass tests the classes of the readings it settles.
            for (const QString& tag : Symboliser::romanceRuleTags(lang))
                if (!withoutSource(lang).contains(tag))
                    named << tag;
        }
        const QStringList gone = missing(named, kit);
        QVERIFY2(gone.isEmpty(), qPrintable(QStringLiteral("named but never produced by %1.tags: %2")
                                                .arg(stem, gone.join(QLatin1Char(' ')))));
    }

    // The sets are filled on first use while one symboliser serves many
    // threads: every thread sees the whole set, the same one.
    void activeTagSetsFilledOnce_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("size");
        QTest::newRow("French") << int(WCml::French) << 24;
        QTest::newRow("Spanish") << int(WCml::Spanish) << 38;
        QTest::newRow("Italian") << int(WCml::Italian) << 17;
        QTest::newRow("Portuguese") << int(WCml::Portuguese) << 29;
    }
    void activeTagSetsFilledOnce()
    {
        QFETCH(int, language);
        QFETCH(int, size);
        for (int round = 0; round < 20; ++round) {
            Symboliser symboliser;
            std::vector<int> sizes(8, -1);
            std::vector<const QSet<QString>*> sets(8, nullptr);
            std::vector<std::thread> threads;
            for (int t = 0; t < 8; ++t)
                threads.emplace_back([&, t] {
                    const QSet<QString>& set = symboliser.activeTagsForLanguage(WCml::Language(language));
                    sets[t] = &set;
                    sizes[t] = int(set.size());
                });
            for (std::thread& t : threads)
                t.join();
            for (int t = 0; t < 8; ++t) {
                QCOMPARE(sizes[t], size);
                QCOMPARE(sets[t], sets[0]);
            }
        }
    }

    // The Portuguese pluperfect is kept under the kit's and the rules'
    // spelling.
    void portuguesePluperfect()
    {
        Symboliser symboliser;
        const QSet<QString>& set = symboliser.activeTagsForLanguage(WCml::Portuguese);
        QVERIFY(set.contains("Pluperf"));
        QVERIFY(!set.contains("PluPerf"));
    }
};

PARLANCE_TEST(tst_RomanceKitTags)
#include "tst_RomanceKitTags.moc"
