#include "WTestRegistry.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "WKitHunspellAnalyser.h"

// Hungarian readings spelt from Hunspell's analyses: the class a word ends in
// (a derivation's or a class-changing inflection's, not its root's), its
// tags, and the preference that puts closed classes and plain forms first.
class tst_HunspellReadings : public QObject
{
    Q_OBJECT

private slots:
    void readingOf_data()
    {
        QTest::addColumn<QString>("analysis");
        QTest::addColumn<QString>("reading");
        QTest::newRow("plain noun") << " st:ház po:noun ts:NOM" << "ház<noun><NOM>";
        QTest::newRow("inflected noun") << " st:ház po:noun ts:PLUR is:INE" << "ház<noun><PLUR><INE>";
        // "napi" (daily): the -i suffix makes an adjective of the noun, and
        // the adjective is the word's class (once the noun's was kept).
        QTest::newRow("inflection makes an adjective")
            << " st:nap po:noun ts:NOM is:i_PLACE/TIME_adj ts:NOM" << "nap<adj><NOM><PLACE/TIME>";
        QTest::newRow("inflection makes an adverb") << " st:lényeges po:adj ts:NOM is:An_MODE_adv"
                                                    << "lényeges<adv><NOM><An><MODE>";
        QTest::newRow("derivation makes an adjective") << " st:hónap po:noun ts:NOM hy:2 ds:s_ATTRIBUTE_adj ts:NOM"
                                                       << "hónap<adj><NOM><ATTRIBUTE>";
        QTest::newRow("participle") << " st:ismer po:vrb ts:PRES_INDIC_INDEF_SG_3 ds:tt_PASTPART_adj ts:NOM"
                                    << "ismer<adj><PRES><INDIC><INDEF><SG><3><PASTPART><NOM>";
        QTest::newRow("verb tense stays a verb") << " st:ismer po:vrb ts:PRES_INDIC_INDEF_SG_3 is:PAST_INDIC_INDEF_SG_3"
                                                 << "ismer<vrb><PRES><INDIC><INDEF><SG><3><PAST>";
        // One dictionary class holds every conjunction; those that open a
        // subordinate clause are told apart, the others stay "con".
        QTest::newRow("subordinating conjunction") << " st:hogy po:con" << "hogy<con_sub>";
        QTest::newRow("subordinating conjunction, because") << " st:mert po:con" << "mert<con_sub>";
        QTest::newRow("coordinating conjunction") << " st:és po:con" << "és<con>";
        QTest::newRow("an adverb of the same spelling is not a conjunction") << " st:hogy po:adv" << "hogy<adv>";
        QTest::newRow("no class") << " st:ház ts:NOM" << "";
        QTest::newRow("no stem") << " po:noun" << "";
    }
    void readingOf()
    {
        QFETCH(QString, analysis);
        QFETCH(QString, reading);
        int rank = -1;
        QCOMPARE(WKitHunspellAnalyser::readingOf(analysis, &rank), reading);
        QVERIFY(rank >= 0);
    }

    // Closed classes before open ones, then the fewest inflections.
    void rank()
    {
        int article = 0, noun = 0, inflected = 0, derived = 0;
        WKitHunspellAnalyser::readingOf(" st:a po:det_def", &article);
        WKitHunspellAnalyser::readingOf(" st:nap po:noun ts:NOM", &noun);
        WKitHunspellAnalyser::readingOf(" st:nap po:noun ts:NOM is:INE", &inflected);
        WKitHunspellAnalyser::readingOf(" st:nap po:noun ts:NOM is:i_PLACE/TIME_adj ts:NOM", &derived);
        QVERIFY(article < noun);
        QVERIFY(noun < inflected);
        QVERIFY(noun < derived);
    }

    // The installed dictionary: a derived adjective's first reading is an
    // adjective, and a second call answers from the cache alike.
    void installedDictionary()
    {
        const QString dic = QStringLiteral("/usr/share/hunspell/hu_HU");
        if (!QFileInfo::exists(dic + ".dic"))
            QSKIP("hunspell-hu is not installed");
        WKitHunspellAnalyser analyser;
        QString error;
        QVERIFY2(analyser.load(dic + ".aff", dic + ".dic", &error), qPrintable(error));
        const QStringList readings = analyser.readings(QString::fromUtf8("parlamenti"));
        QVERIFY(!readings.isEmpty());
        for (const QString& r : readings)
            QVERIFY2(r.contains(QLatin1String("<adj>")), qPrintable(r));
        QCOMPARE(analyser.readings(QString::fromUtf8("parlamenti")), readings);
        QVERIFY(analyser.readings(QString::fromUtf8("qqqxzz")).isEmpty());
        // "hogy" (that) is first the subordinator, "és" (and) the conjunction.
        QVERIFY2(analyser.readings(QStringLiteral("hogy")).value(0).startsWith(QLatin1String("hogy<con_sub>")),
                 qPrintable(analyser.readings(QStringLiteral("hogy")).join(' ')));
        QVERIFY2(analyser.readings(QString::fromUtf8("és")).value(0).startsWith(QString::fromUtf8("és<con>")),
                 qPrintable(analyser.readings(QString::fromUtf8("és")).join(' ')));
        WKitHunspellAnalyser unloaded;
        QVERIFY(unloaded.readings(QStringLiteral("ház")).isEmpty());
        QVERIFY(!unloaded.load(QStringLiteral("/nonexistent.aff"), QStringLiteral("/nonexistent.dic"), &error));
        QVERIFY(error.contains(QLatin1String("not installed")));
    }

    // The table of forms answers as Hunspell would, and only for the
    // dictionary it was made from.
    void formsTable()
    {
        const QString dic = QStringLiteral("/usr/share/hunspell/hu_HU");
        if (!QFileInfo::exists(dic + ".dic"))
            QSKIP("hunspell-hu is not installed");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString table = dir.filePath("hun.forms");
        QString error;
        WKitHunspellAnalyser maker;
        QVERIFY(maker.load(dic + ".aff", dic + ".dic", &error));
        const QStringList forms{QString::fromUtf8("ház"), QString::fromUtf8("parlamenti"), "a", "Budapest",
                                QString::fromUtf8("házakban"), "qqqxzz"};
        QVERIFY2(maker.writeForms(forms, table, &error), qPrintable(error));

        WKitHunspellAnalyser reader;
        QVERIFY(reader.load(dic + ".aff", dic + ".dic", &error));
        QVERIFY2(reader.loadForms(table, &error), qPrintable(error));
        QVERIFY(reader.hasForms());
        for (const QString& form : forms)
            QCOMPARE(reader.readings(form), maker.readings(form));
        // A form the table lacks still reaches Hunspell.
        QCOMPARE(reader.readings(QString::fromUtf8("házaink")), maker.readings(QString::fromUtf8("házaink")));
        QVERIFY(!reader.readings(QString::fromUtf8("házaink")).isEmpty());

        // The headwords of a dictionary file: its first line is the count.
        QFile small(dir.filePath("small.dic"));
        QVERIFY(small.open(QIODevice::WriteOnly));
        small.write(QString::fromUtf8("3\nház/1\tpo:noun\nkutya\nház/2\n").toUtf8());
        small.close();
        QCOMPARE(WKitHunspellAnalyser::headwords(small.fileName(), &error),
                 (QStringList{QString::fromUtf8("ház"), "kutya"}));
        QVERIFY(WKitHunspellAnalyser::headwords(dir.filePath("none.dic"), &error).isEmpty());
        QVERIFY(error.contains(QLatin1String("Cannot read")));

        // A table made from another dictionary is left unused.
        QFile f(table);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray text = f.readAll();
        f.close();
        const QByteArray other = "hunspell-forms 1 2" + text.mid(text.indexOf('\n'));
        QFile g(dir.filePath("other.forms"));
        QVERIFY(g.open(QIODevice::WriteOnly));
        g.write(other);
        g.close();
        WKitHunspellAnalyser stale;
        QVERIFY(stale.load(dic + ".aff", dic + ".dic", &error));
        error.clear();
        QVERIFY(stale.loadForms(g.fileName(), &error));
        QVERIFY(!stale.hasForms());
        QVERIFY(error.contains(QLatin1String("another dictionary")));
        QCOMPARE(stale.readings(QString::fromUtf8("parlamenti")), maker.readings(QString::fromUtf8("parlamenti")));

        // No table at all, or a file of another kind: an error, nothing lost.
        QVERIFY(!stale.loadForms(dir.filePath("missing.forms"), &error));
        QVERIFY(!stale.loadForms(small.fileName(), &error));
        QVERIFY(error.contains(QLatin1String("no table")));
        QCOMPARE(stale.readings(QString::fromUtf8("ház")), maker.readings(QString::fromUtf8("ház")));
    }

    // The kit's shipped table is made from the installed dictionary and
    // agrees with Hunspell on its forms.
    void shippedTable()
    {
        const QString dic = QStringLiteral("/usr/share/hunspell/hu_HU");
        const QString table = QStringLiteral(PARLANCE_SOURCE_DIR "/platform/linguistickit/data/hun.forms");
        if (!QFileInfo::exists(dic + ".dic") || !QFileInfo::exists(table))
            QSKIP("hunspell-hu or the table of forms is missing");
        QString error;
        WKitHunspellAnalyser shipped, plain;
        QVERIFY(shipped.load(dic + ".aff", dic + ".dic", &error));
        QVERIFY(plain.load(dic + ".aff", dic + ".dic", &error));
        QVERIFY2(shipped.loadForms(table, &error), qPrintable(error));
        if (!shipped.hasForms())
            QSKIP("the installed hunspell-hu differs from the one the table was made from");
        for (const char* form : {"ház", "kutya", "a", "nem", "magyar", "Budapest", "is", "vezető", "hogy", "mert"})
            QCOMPARE(shipped.readings(QString::fromUtf8(form)), plain.readings(QString::fromUtf8(form)));
    }
};

PARLANCE_TEST(tst_HunspellReadings)
#include "tst_HunspellReadings.moc"
