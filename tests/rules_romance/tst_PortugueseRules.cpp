#include "WTestRegistry.h"

#include <QTest>

#include "WRomanceSymboliser.h"

// The Portuguese sentence pass and its fix of a sense, on hand-made readings.
namespace {

WTokenizedSense ptSense(const QString& root, const QString& pos, const QStringList& tags = {})
{
    WTokenizedSense s;
    s.rootForm = root;
    s.partOfSpeech = pos;
    s.morphoTags = tags;
    return s;
}

} // namespace

class tst_PortugueseRules : public QObject
{
    Q_OBJECT

private:
    WRomanceSymboliser m_symboliser;

private slots:
    void initTestCase()
    {
        m_symboliser.useOwnRuleWords(true);
        m_symboliser.setRuleWord("ISYM_PT_USUARIOS", QString::fromUtf8("usuários"));
        m_symboliser.setRuleWord("ISYM_PT_ATRAS", QString::fromUtf8("atrás"));
    }

    void fixSense_data()
    {
        QTest::addColumn<QString>("surface");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("pos");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QString>("newRoot");
        QTest::addColumn<QString>("newPos");
        QTest::addColumn<QStringList>("newTags");
        const QStringList none;
        QTest::newRow("joined lemma") << "Nova York" << "Nova_York" << "NPROP" << none << "nova york"
                                      << "NPROP" << none;
        QTest::newRow("mar.") << "nos" << "mar." << "NSG" << QStringList{"Abbr", "Sg"} << "mar" << "NSG"
                              << QStringList{"Sg"};
        QTest::newRow("vezes") << "Vezes" << "vez" << "NPL" << QStringList{"Fem", "Pl"} << "vez" << "NPL"
                               << QStringList{"Fem"};
        QTest::newRow(QString::fromUtf8("usuários").toUtf8()) << QString::fromUtf8("usuários")
            << QString::fromUtf8("usuário") << "NPL" << QStringList{"Pl"} << QString::fromUtf8("usuário")
            << "NPL" << QStringList{};
        QTest::newRow("estes") << "estes" << "este" << "DEMPL" << QStringList{"Pl"} << "estes" << "DEMPL"
                               << QStringList{"Pl"};
        QTest::newRow("este singular") << "este" << "este" << "DEMSG" << QStringList{"Sg"} << "este"
                                       << "DEMSG" << QStringList{"Sg"};
        QTest::newRow("do que") << "do que" << "do que" << "CONJ" << QStringList{"Comp"} << "do que"
                                << "DETSG" << QStringList{};
        QTest::newRow("do que clitic") << "do que" << "do que" << "CLIT" << QStringList{"Comp"} << ""
                                       << "CLIT" << QStringList{};
        QTest::newRow("nos of em") << "nos" << "em" << "PREP" << none << "no" << "PREP" << none;
        QTest::newRow("nos clitic") << "nos" << "nos" << "CLIT" << none << "" << "CLIT" << none;
        QTest::newRow("nos pronoun") << "nos" << "nos" << "PRON" << none << "nos" << "PRON" << none;
        QTest::newRow("pela preposition") << "pela" << "por" << "PREP" << none << "por" << "PREP" << none;
        QTest::newRow("pela verb") << "pela" << "pelar" << "VERBF" << none << "pelar" << "VERBF" << none;
        QTest::newRow("pela clitic") << "pela" << "ela" << "CLIT" << none << "" << "CLIT" << none;
        QTest::newRow("sede") << "sede" << "sede" << "NSG" << QStringList{"Sg"} << "sede" << "ADJ"
                              << QStringList{"Adj"};
        QTest::newRow("debaixo") << "debaixo" << "debaixo" << "ADV" << none << "debaixo" << "PREP" << none;
        QTest::newRow("depois") << "depois" << "depois" << "ADV" << none << "depois" << "ADV"
                                << QStringList{"Prep"};
        QTest::newRow(QString::fromUtf8("atrás").toUtf8()) << QString::fromUtf8("atrás")
            << QString::fromUtf8("atrás") << "ADV" << none << QString::fromUtf8("atrás") << "ADV"
            << QStringList{"Prep"};
        QTest::newRow("clitic -lo kept") << "comê-lo" << "ele" << "CLIT" << none << "ele" << "CLIT" << none;
        QTest::newRow("clitic o emptied") << "o" << "ele" << "CLIT" << none << "" << "CLIT" << none;
        QTest::newRow("mim") << "mim" << "eu" << "PRON" << none << "me" << "PRON" << none;
        QTest::newRow("dela of de") << "dela" << "de" << "PREP" << none << "dela" << "PREP" << none;
        QTest::newRow("dela of ela") << "dela" << "ela" << "PRON" << none << "" << "PRON" << none;
    }
    void fixSense()
    {
        QFETCH(QString, surface);
        QFETCH(QString, root);
        QFETCH(QString, pos);
        QFETCH(QStringList, tags);
        QFETCH(QString, newRoot);
        QFETCH(QString, newPos);
        QFETCH(QStringList, newTags);
        WTokenizedSense s = ptSense(root, pos, tags);
        QVERIFY(!m_symboliser.fixTokenizedSensePortuguese(s, surface, "", "", false));
        QCOMPARE(s.rootForm, newRoot);
        QCOMPARE(s.partOfSpeech, newPos);
        QCOMPARE(s.morphoTags, newTags);
    }

    // A missing rule word matches nothing, not even an empty text.
    void missingRuleWords()
    {
        WRomanceSymboliser bare;
        bare.useOwnRuleWords(true);
        WTokenizedSense s = ptSense("x", "NPL", {"Pl"});
        bare.fixTokenizedSensePortuguese(s, "", "", "", false);
        QCOMPARE(s.morphoTags, QStringList{"Pl"});
    }

    void durante_data()
    {
        QTest::addColumn<int>("morphemes");
        QTest::addColumn<int>("senses");
        QTest::addColumn<int>("after");
        QTest::newRow("one reading") << 1 << 1 << 2;
        QTest::newRow("two readings") << 1 << 2 << 2;
        QTest::newRow("two morphemes") << 2 << 1 << 1;
    }
    void durante()
    {
        QFETCH(int, morphemes);
        QFETCH(int, senses);
        QFETCH(int, after);
        QList<WTokenizedSentence> sentences(1);
        WTokenizedWord word;
        for (int m = 0; m < morphemes; ++m) {
            WTokenizedMorpheme morpheme;
            morpheme.text = "durante";
            for (int s = 0; s < senses; ++s)
                morpheme.senses << ptSense("durante", "PREP", {"x"});
            word.morphemes << morpheme;
        }
        sentences[0].words << word;
        m_symboliser.dealSentenceIteratorPortuguese(sentences.begin(), "");
        const WTokenizedMorpheme& first = sentences.at(0).words.at(0).morphemes.at(0);
        QCOMPARE(first.senses.size(), after);
        QCOMPARE(first.senses.at(0).partOfSpeech, QString("PREP"));
        if (after > senses) {
            QCOMPARE(first.senses.last().partOfSpeech, QString("ADJ"));
            QCOMPARE(first.senses.last().rootForm, QString("durante"));
            QCOMPARE(first.senses.last().morphoTags, QStringList{"Adj"});
        }
    }
};

PARLANCE_TEST(tst_PortugueseRules)
#include "tst_PortugueseRules.moc"
