#include "WTestRegistry.h"

#include <QTest>
#include <memory>

#include "WCmlCS.h"
#include "WGermanicFixture.h"
#include "WServiceRegistry.h"
#include "WStringTable.h"

// The Germanic rules that compare texts with localised words fire with the
// string table the build installs beside the programs, read the way the
// application reads it. (The same rules with no table never fire: see
// tst_GermanicFaults.)
class tst_ShippedGermanicWords : public QObject
{
    Q_OBJECT

    using F = WTokenFixture;
    using G = WGermanicFixture;

    std::unique_ptr<WStringTable> m_table;

private slots:
    void initTestCase()
    {
        m_table = std::make_unique<WStringTable>(QStringLiteral(PARLANCE_BINARY_DIR "/bin/str"));
        QVERIFY2(!m_table->value("ustrings", "ISYM_SWE_NNAGRA").isEmpty(),
                 "the installed string table has no Swedish words");
        WServiceRegistry::provide<WStringTable>(m_table.get());
    }
    void cleanupTestCase()
    {
        WServiceRegistry::withdraw<WStringTable>(m_table.get());
    }

    // Post-filter rules keyed on words with letters outside ASCII: these
    // only fire when the file was decoded as UTF-8.
    void postFilter_data()
    {
        using L = QList<WCmlCC>;
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<L>("codes");
        QTest::addColumn<QString>("expected");
        const QString dry = QStringLiteral("23900200070100000");
        QTest::newRow("Norwegian tørr read as the verb tørre")
            << int(WCml::Norwegian) << QString::fromUtf8("tørr") << L{G::cc(dry, "V", {}, QString::fromUtf8("tørre"))}
            << QString::fromUtf8("tørr:-");
        QTest::newRow("Norwegian tørrer read as the verb tørre")
            << int(WCml::Norwegian) << QString::fromUtf8("tørrer") << L{G::cc(dry, "V", {}, QString::fromUtf8("tørre"))}
            << QString::fromUtf8("tørrer:-");
        QTest::newRow("Norwegian tørr of another base keeps its code")
            << int(WCml::Norwegian) << QString::fromUtf8("tørr") << L{G::cc(dry, "V", {}, QStringLiteral("tore"))}
            << QString::fromUtf8("tørr:") + dry + QStringLiteral("[]");
        QTest::newRow("Swedish tänger takes the code of tång")
            << int(WCml::Swedish) << QString::fromUtf8("tänger")
            << L{G::cc("30000000000000001", "N", {}, QString::fromUtf8("tång"))}
            << QString::fromUtf8("tänger:30570300130000000[]");
    }
    void postFilter()
    {
        QFETCH(int, language);
        QFETCH(QString, text);
        QFETCH(QList<WCmlCC>, codes);
        QFETCH(QString, expected);
        WGermanicSymboliser s;
        WCmlCS sentence;
        sentence.elements().append(G::word(text, codes));
        s.postFilterSentence(WCml::Language(language), sentence);
        QCOMPARE(G::summary(sentence.elements()), expected);
    }

    void senseFixes()
    {
        WGermanicSymboliser s;
        // Swedish: "Några" read as a form of "någon" gets its own root.
        WTokenizedSense swedish = F::sense(QString::fromUtf8("någon"), "PRON");
        s.fixTokenizedSenseSwedish(swedish, QString::fromUtf8("Några"), QString(), QString(), false);
        QCOMPARE(swedish.rootForm, QString::fromUtf8("några"));

        // Dutch: the lower-case compound read as an adverb is a noun.
        WTokenizedSense dutch = F::sense("oploskoffie", "ADV");
        s.fixTokenizedSenseDutchAdvance(dutch, "oploskoffie", QString(), QString(), false);
        QCOMPARE(dutch.partOfSpeech, QStringLiteral("NOUN"));

        // Norwegian: the verb "tørke" alone in a sentence may also be the
        // noun (masculine and feminine readings are added).
        QList<WTokenizedSentence> list{
            G::sentence({F::word(QString::fromUtf8("tørke"), QString::fromUtf8("tørke"), "V")})};
        s.dealSentence(WCml::Norwegian, list.begin(), QString());
        QCOMPARE(list.first().words.at(0).morphemes.at(0).senses.size(), 3);
    }
};

PARLANCE_TEST(tst_ShippedGermanicWords)
#include "tst_ShippedGermanicWords.moc"
