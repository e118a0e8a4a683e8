/*
 * Checks when sentence assembly reports a word to the statistics logger and what text it produces
 * meanwhile. A hand-made token sentence, "the (zqx) dog", goes through tokenizedTextToCML() with a
 * concept known only for "dog". The Symboliser here can withhold all alternatives for chosen
 * words, and the Logger makes itself the global instance for as long as it lives and collects the
 * misses. A Logger therefore has to exist before the call it is to watch.
 */
#include "WTestRegistry.h"

#include <QTest>

#include "WAbstractWebServiceStatLogger.h"
#include "WCml.h"
#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WFixtureSymboliser.h"
#include "WTokenFixture.h"

// The symbol-miss statistic of sentence assembly: a word for which no
// alternative at all is built is written to the installed statistics
// logger. On the ordinary road every word has at least its blank reading,
// so nothing is logged there.
class tst_SymbolMissStatistic : public QObject
{
    Q_OBJECT

private:
    using F = WTokenFixture;

    // Installed for its lifetime; records the misses.
    class Logger : public WAbstractWebServiceStatLogger
    {
    public:
        // The instance pointer is shared by the whole process, so a Logger created later takes the
        // place of an earlier one.
        Logger() { s_instance = this; }
        ~Logger() override
        {
            // Only the logger still installed clears the pointer. Without the test, destroying an
            // older logger would uninstall a newer one; without the clearing, the pointer would
            // outlive its object.
            if (s_instance == this)
                s_instance = nullptr;
        }
        bool logRequest(const QString&, const QString&, const QString&, bool, const QString&, int,
                        int) override
        {
            return true;
        }
        bool logSymbolMiss(const QString& word, const QString& language, int count) override
        {
            // A miss reads like "zqx|English_UK|0".
            misses << word + "|" + language + "|" + QString::number(count);
            return true;
        }
        QStringList misses;
    };

    // Builds no alternative for the words named.
    class Symboliser : public WFixtureSymboliser
    {
    public:
        // Compared with the bare text of the token, so "zqx" is entered without the brackets that
        // stand around it in the sentence.
        QStringList withoutReadings;

    protected:
        QList<WCmlCAlt> alternativesForWord(const WTokenizedWord& word, const QStringList& pos,
                                            const QList<QStringList>& tags, int index,
                                            WCml::Language language,
                                            const WSymboliserCredentials& credentials,
                                            const WSymboliserWordlistOptions& options,
                                            bool blanks) override
        {
            // The empty list is what turns the word into a miss. Other words take the ordinary
            // road with their arguments unchanged.
            if (withoutReadings.contains(word.text))
                return {};
            return WFixtureSymboliser::alternativesForWord(word, pos, tags, index, language,
                                                           credentials, options, blanks);
        }
    };

    // Gives one string per element of the first sentence: a star after the text marks a word that
    // has concepts, as in "dog*", and "#" stands for an element that is not a WCmlCMap.
    static QStringList texts(const WCml& cml)
    {
        auto* cp = dynamic_cast<const WCmlCP*>(cml.body().elements().at(0));
        const WCmlContentElementList& els = cp->sentences().at(0).elements();
        QStringList out;
        for (int i = 0; i < els.size(); ++i) {
            auto* map = dynamic_cast<const WCmlCMap*>(els.at(i));
            out << (map ? map->text() + (map->concepts().isEmpty() ? "" : "*") : QString("#"));
        }
        return out;
    }
    static WTokenizationResult sentence()
    {
        QList<WTokenizedWord> words{F::word("the", "the", "DET"), F::word("zqx", "zqx", "NOUN"),
                                    F::word("dog", "dog", "NOUN")};
        // Punctuation is kept beside the word and not in its text. That is why the statistic shows
        // "zqx" while the finished sentence shows "(zqx)".
        words[1].leadingPunctuation = "(";
        words[1].trailingPunctuation = ")";
        return F::result(words);
    }

private slots:
    void ordinaryWordsAreNoMiss_data()
    {
        QTest::addColumn<bool>("blanks");
        QTest::newRow("without blank readings") << false;
        QTest::newRow("with blank readings") << true;
    }
    // Words found nowhere still have their blank reading: no miss.
    void ordinaryWordsAreNoMiss()
    {
        QFETCH(bool, blanks);
        Logger logger;
        Symboliser s;
        // "the" and "zqx" are left without a concept on purpose: having no concept is not enough
        // to be a miss.
        s.addConcept("dog", "30100000000000001");
        WTokenizationResult r = sentence();
        WCml cml;
        QVERIFY(s.tokenizedTextToCML(cml, r, WSymboliserCredentials(),
                                     WSymboliserWordlistOptions(), blanks, false));
        QVERIFY2(logger.misses.isEmpty(), qPrintable(logger.misses.join(", ")));
    }

    void wordWithoutAlternativesIsLogged()
    {
        Symboliser s;
        s.addConcept("dog", "30100000000000001");
        s.withoutReadings << "zqx";
        WTokenizationResult r = sentence();
        WCml cml;
        {
            // Lives only in this block, so its destructor has removed it before the test goes on
            // to the run without a logger.
            Logger logger;
            QVERIFY(s.tokenizedTextToCML(cml, r, WSymboliserCredentials(),
                                         WSymboliserWordlistOptions(), false, false));
            // The whole list is compared, so "the", which has no concept either but keeps its
            // blank reading, must not appear in it.
            QCOMPARE(logger.misses,
                     QStringList{"zqx|" + WCml::languageString(WCml::English_UK) + "|0"});
        }
        // The word stays in the text, with its punctuation.
        QCOMPARE(texts(cml), (QStringList{"the", "(zqx)", "dog*"}));

        // With no logger installed the same sentence comes out the same.
        QVERIFY(!WAbstractWebServiceStatLogger::instance());
        WCml again;
        // A new token result is built for the second run, so nothing the first run may have done
        // to its input can affect the comparison.
        WTokenizationResult r2 = sentence();
        QVERIFY(s.tokenizedTextToCML(again, r2, WSymboliserCredentials(),
                                     WSymboliserWordlistOptions(), false, false));
        QCOMPARE(texts(again), texts(cml));
    }
};

PARLANCE_TEST(tst_SymbolMissStatistic)
#include "tst_SymbolMissStatistic.moc"
