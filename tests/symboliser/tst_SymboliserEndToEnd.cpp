/*
 * Runs plain English text through the real analyser and a generated symbol database, and checks
 * the concepts and symbols that come out. One symboliser is loaded in initTestCase() and shared by
 * the tests, so its database and kit must be open before the first of them. Each test passes text
 * to textToCML() and reads the result through words(), which reduces the CML tree to a list of the
 * preferred readings. Where the database has not been generated, the whole class is skipped.
 */
#include "WTestRegistry.h"

#include <QFileInfo>
#include <QTest>
#include <QtConcurrent>

#include "WCml.h"
#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCAlt.h"
#include "WCmlCC.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlSymbol.h"
#include "WInternalSymboliser.h"
#include "WSymbolDatabase.h"

// Text to CML over the real linguistic kit and the project's English
// symbol database, as the in-process symboliser runs it.
class tst_SymboliserEndToEnd : public QObject
{
    Q_OBJECT

private:
    // The pipeline over one database file loaded by the test.
    class FileSymboliser : public WInternalSymboliser
    {
    public:
        // Public so that initTestCase() can load the file into it directly. Both overrides below
        // answer from this one object, so it has to be loaded before text is processed.
        WSymbolDatabase database;

    protected:
        // The language is left unnamed and unused because only one database is loaded. Callers
        // therefore get its English concepts whatever language they pass.
        WConceptList conceptsFromWord(const QString& word, WCml::Language) override
        {
            return database.conceptsFromWord(word);
        }
        // Drops the language for the same reason, and hands the symboliser itself to the database
        // along with the qualifier options.
        WCmlSymbol cmlCCToSymbol(WCml::Language, const WCmlCC& cc, WConcept::Symset symset,
                                 const WSymboliserQualifierOptions& options) override
        {
            return database.cmlCCToSymbol(cc, symset, this, options);
        }
    };

    // Created in initTestCase() and deleted in cleanupTestCase(). It stays null when the database
    // is missing, and deleting a null pointer does nothing.
    FileSymboliser* m_symboliser = nullptr;

    // The words of the result, each as (text, its first concept code or
    // empty, pos, base word, tags) of the preferred reading.
    struct Word
    {
        QString text;
        WCmlCC cc;
        // When false, cc is a default object and its code says nothing about the word, so tests
        // check this flag first.
        bool hasConcept = false;
    };
    // Walks paragraphs, sentences and elements in order and adds at most one Word per element.
    // Body elements that are not paragraphs are passed over, as are maps with no visible text.
    static QList<Word> words(const WCml& cml)
    {
        QList<Word> out;
        for (int p = 0; p < cml.body().elements().size(); ++p) {
            auto* cp = dynamic_cast<const WCmlCP*>(cml.body().elements().at(p));
            if (!cp)
                continue;
            for (int s = 0; s < cp->sentences().size(); ++s) {
                const WCmlContentElementList& els = cp->sentences().at(s).elements();
                for (int i = 0; i < els.size(); ++i) {
                    const WCmlContentElement* e = els.at(i);
                    if (auto* al = dynamic_cast<const WCmlAltList*>(e)) {
                        const WCmlCAlt* pref = al->preferredAlternative();
                        // Only the first element of the preferred alternative is read. Without a
                        // preferred alternative, or with an empty one, e becomes null; the cast
                        // below then gives null too, and the element is skipped.
                        e = pref && pref->elements().size() ? pref->elements().at(0) : nullptr;
                    }
                    auto* map = dynamic_cast<const WCmlCMap*>(e);
                    if (!map || map->text().trimmed().isEmpty())
                        continue;
                    Word w;
                    w.text = map->text();
                    w.hasConcept = !map->concepts().isEmpty();
                    if (w.hasConcept)
                        w.cc = map->concepts().at(0);
                    out << w;
                }
            }
        }
        return out;
    }
    static WSymboliserParseOptions english()
    {
        WSymboliserParseOptions options;
        options.setLanguage(WCml::English_UK);
        return options;
    }

private slots:
    void initTestCase()
    {
        const QString path =
            QStringLiteral(PARLANCE_BINARY_DIR) + QStringLiteral("/bin/sdb/English_UK.sdb");
        // A database that was not generated is a matter of the build setup, so the tests are
        // skipped, while a file that exists but does not load fails them.
        if (!QFileInfo::exists(path))
            QSKIP("The English symbol database has not been generated in this build.");
        m_symboliser = new FileSymboliser;
        QVERIFY(m_symboliser->database.load(path, WSymbolDatabase::SDB));
        // The kit ships with the build: failing to open it is a fault.
        QVERIFY2(m_symboliser->initialize(), "The linguistic kit could not be opened.");
    }
    void cleanupTestCase()
    {
        delete m_symboliser;
    }

    void catsSatOnTheMat()
    {
        WCml cml;
        QString error;
        QVERIFY2(m_symboliser->textToCML(WSymboliserCredentials(), english(),
                                         WSymboliserWordlistOptions(),
                                         "The cats sat on the mat.", cml, error),
                 qPrintable(error));
        const QList<Word> got = words(cml);
        QHash<QString, Word> byText;
        // Keys are in lower case and without the full stop, so "mat." is found as "mat". "The" and
        // "the" share one key, and the later insert replaces the earlier one.
        for (const Word& w : got)
            byText.insert(w.text.toLower().remove('.'), w);
        QVERIFY(byText.contains("cats"));
        const Word cats = byText.value("cats");
        QVERIFY(cats.hasConcept);
        // The first digit of the code shows the class chosen: 3 here for the noun, 2 below for the
        // verb. A wrong tag for either word would change it.
        QVERIFY2(cats.cc.conceptCode().startsWith('3'), qPrintable(cats.cc.conceptCode()));
        QCOMPARE(cats.cc.baseWord(), QString("cat"));
        QVERIFY(cats.cc.tags().contains("Pl"));

        const Word sat = byText.value("sat");
        QVERIFY(sat.hasConcept);
        QVERIFY(sat.cc.conceptCode().startsWith('2'));
        // value() returns a default Word for a missing key, with hasConcept false, so a word that
        // is absent from the result fails here as well.
        for (const char* function : {"the", "on"})
            QVERIFY2(byText.value(function).hasConcept, function);

        // Symbols: the plural and the past tense carry their qualifiers.
        WCmlChildObjectList<WCmlCC> codes;
        // The results come back in the order of these codes: index 0 is "cats" and index 1 is
        // "sat".
        codes.append(cats.cc);
        codes.append(sat.cc);
        QList<WCmlChildObjectList<WCmlSymbol>> symbols;
        WSymboliserRenderOptions render;
        QVERIFY(m_symboliser->conceptToSymbol(WSymboliserCredentials(), render,
                                              WAbstractSymboliser::LocalPath,
                                              WSymboliserWordlistOptions(), codes, symbols, error));
        QCOMPARE(symbols.size(), 2);
        QCOMPARE(symbols.at(0).size(), 1);
        QVERIFY(!symbols.at(0).at(0).main().isEmpty());
        // The two qualifiers take different places on the symbol: the plural goes to the top
        // right, the past tense to the top.
        QCOMPARE(symbols.at(0).at(0).topright(), WInternalSymboliser::pluralQualifierPath());
        QCOMPARE(symbols.at(1).at(0).top(), QString("qualifiers\\ppavix\\p\\past tense.emf"));
    }

    // An unknown word is no error: textToCML() still succeeds. The full stop does not become a
    // word of its own, so exactly one entry is expected.
    void wordFoundNowhereIsAPlainWord()
    {
        WCml cml;
        QString error;
        QVERIFY(m_symboliser->textToCML(WSymboliserCredentials(), english(),
                                        WSymboliserWordlistOptions(), "Zqxjv.", cml, error));
        const QList<Word> got = words(cml);
        QCOMPARE(got.size(), 1);
        QVERIFY(!got.first().hasConcept);
    }

    // Words the analyser abstracts or capitalises still reach their
    // concepts: the preferred reading of each word has the class given.
    void pronounsReachTheirConcepts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("classPrefix");
        QTest::newRow("I, the subject") << "I am happy." << "I" << "50";
        QTest::newRow("me, the object") << "You like me." << "me" << "52";
        QTest::newRow("her, the object") << "He likes her." << "her" << "52";
    }
    void pronounsReachTheirConcepts()
    {
        QFETCH(QString, text);
        QFETCH(QString, word);
        QFETCH(QString, classPrefix);
        WCml cml;
        QString error;
        QVERIFY2(m_symboliser->textToCML(WSymboliserCredentials(), english(),
                                         WSymboliserWordlistOptions(), text, cml, error),
                 qPrintable(error));
        bool found = false;
        for (const Word& w : words(cml)) {
            // The comparison is case-sensitive, so "I" has to keep its capital. remove() changes
            // the string it is called on, so it works on a copy of the text; "me." then matches
            // "me".
            if (QString(w.text).remove('.') != word)
                continue;
            found = true;
            QVERIFY2(w.hasConcept, qPrintable(word));
            QVERIFY2(w.cc.conceptCode().startsWith(classPrefix),
                     qPrintable(word + ": " + w.cc.conceptCode()));
        }
        // Without this check the test would pass when the word never appeared, because the checks
        // inside the loop would not have run.
        QVERIFY2(found, qPrintable(text));
    }

    // One symboliser, many threads: every result is the one a single
    // thread gets for the same text.
    void manyThreadsAtOnce()
    {
        const QStringList texts{"The cats sat on the mat.", "A dog runs in the park.",
                                "She gave him three red apples.", "We will go home tomorrow."};
        QStringList expected;
        for (const QString& text : texts) {
            WCml cml;
            QString error;
            QVERIFY(m_symboliser->textToCML(WSymboliserCredentials(), english(),
                                            WSymboliserWordlistOptions(), text, cml, error));
            QStringList codes;
            for (const Word& w : words(cml))
                codes << w.text + "=" + w.cc.conceptCode();
            // One line per text, made of entries such as text=code; a word without a concept has
            // nothing useful after the sign but still counts by its text and place.
            expected << codes.join(' ');
        }
        QThreadPool pool;
        pool.setMaxThreadCount(8);
        // Parentheses give 320 elements, where braces would give a single element of value 320.
        // With four texts, i % 4 gives each text 80 runs, mixed across the threads.
        QList<int> jobs(320);
        for (int i = 0; i < jobs.size(); ++i)
            jobs[i] = i;
        // The jobs only count their failures, and the check is made afterwards in the test's own
        // thread. A QCOMPARE inside the lambda would return from that one job and not from the
        // test.
        QAtomicInt wrong;
        // The call returns only when the last job is done, so the locals captured by reference
        // outlive their use. Each job has its own cml and error; the symboliser is what the
        // threads share.
        QtConcurrent::blockingMap(&pool, jobs, [&](int& i) {
            WCml cml;
            QString error;
            const int k = i % texts.size();
            if (!m_symboliser->textToCML(WSymboliserCredentials(), english(),
                                         WSymboliserWordlistOptions(), texts.at(k), cml, error)) {
                wrong.ref();
                return;
            }
            QStringList codes;
            for (const Word& w : words(cml))
                codes << w.text + "=" + w.cc.conceptCode();
            if (codes.join(' ') != expected.at(k))
                wrong.ref();
        });
        QCOMPARE(wrong.loadRelaxed(), 0);
        // Eight pool threads and the test's own thread make nine that can be at work at once. A
        // higher count would mean that tokenizers are made per call and not reused.
        QVERIFY(m_symboliser->tokenizerCount() <= 9);
    }
};

PARLANCE_TEST(tst_SymboliserEndToEnd)
#include "tst_SymboliserEndToEnd.moc"
