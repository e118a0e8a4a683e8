/*
 * Checks lexicon loading and lookup in three ways: a small well-formed file, files that must be
 * refused, and the shipped German data. The three test slots take their rows from the _data slot
 * of the same name. The first two write their text into a shared temporary folder anew for each
 * row, while the third loads the German file once and keeps it. The ending lookup is checked only
 * for forms that have no classes of their own.
 */
#include "WKitWordClassLexicon.h"
#include "WTestRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
const QString kGermanLexicon = QStringLiteral(PARLANCE_SOURCE_DIR "/platform/linguistickit/data/deu.lexicon");
}

// Word classes from a dictionary for forms a tagger's training never saw:
// the in-place search of the file, compound endings, bad files, and the
// classes the shipped German lexicon gives words of each kind.
class tst_WordClassLexicon : public QObject
{
    Q_OBJECT

private:
    // Holds the files of both write() users and is removed together with the test object.
    QTemporaryDir m_dir;

    // The local QFile closes on return, which flushes the text, so a caller can load the path at
    // once. Rows reuse one name, and each write replaces the text of the row before.
    QString write(const QString& name, const QByteArray& text)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(text);
        return path;
    }

private slots:
    // A failure here makes QTest skip the other slots, which would have nowhere to write.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void findsFormsAndEndings_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("classes");
        QTest::addColumn<QString>("ending");
        QTest::newRow("first line") << "Apfel" << "N" << "";
        QTest::newRow("last line") << "zwölf" << "fM" << "";
        QTest::newRow("case matters") << "haus" << "" << "";
        QTest::newRow("capital noun") << "Haus" << "N/fN" << "";
        QTest::newRow("letters beyond ASCII") << "Übung" << "N" << "";
        // Endings match across case: "haus" at the end of "Gartenhaus" finds the entry "Haus", so
        // the result is "N/fN".
        QTest::newRow("compound takes its last noun") << "Gartenhaus" << "" << "N/fN";
        QTest::newRow("longest ending first") << "Gartenhause" << "" << "N";
        QTest::newRow("lower-case compound") << "hochmodern" << "" << "A";
        // A capital form needs a capital entry. The file has "teil" only in lower case, so
        // "Vorteil" gets nothing from it.
        QTest::newRow("capital form, capital ending") << "Vorteil" << "" << "";
        // "Tür" is in the file but has three letters, one too few to count as an ending.
        QTest::newRow("ending needs four letters") << "Haustür" << "" << "";
        // "haus" would be long enough, but only "A" is left in front of it.
        QTest::newRow("two letters stay in front") << "Ahaus" << "" << "";
        QTest::newRow("prefix of a form is not the form") << "Hau" << "" << "";
        QTest::newRow("empty") << "" << "" << "";
    }
    void findsFormsAndEndings()
    {
        QFETCH(QString, form);
        QFETCH(QString, classes);
        QFETCH(QString, ending);
        WKitWordClassLexicon lexicon;
        QString error;
        // Entries stand in byte order of their UTF-8: capitals before small letters, and "Übung"
        // last because its first byte, 0xC3, is above all of ASCII. A new entry must keep this
        // order or the load fails.
        QVERIFY2(lexicon.load(write("small.lexicon", "parlance-lexicon\t1\nApfel\tN\nHaus\tN/fN\nHause\tN\n"
                                                     "Tür\tN\nmodern\tA\nteil\tO\nzwölf\tfM\nÜbung\tN\n"),
                              &error),
                 qPrintable(error));
        // The header line is not counted as an entry.
        QCOMPARE(lexicon.size(), 8);
        QCOMPARE(lexicon.classes(form), classes);
        if (classes.isEmpty() && !form.isEmpty())
            QCOMPARE(lexicon.endingClasses(form), ending);
    }

    void badFiles_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("no header") << QByteArray("Haus\tN\n");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("out of order") << QByteArray("parlance-lexicon\t1\nHaus\tN\nApfel\tN\n");
        // Order must rise strictly, so an equal neighbour is refused just like a smaller one.
        QTest::newRow("twice the same form") << QByteArray("parlance-lexicon\t1\nHaus\tN\nHaus\tfN\n");
        QTest::newRow("no classes") << QByteArray("parlance-lexicon\t1\nHaus\t\n");
        QTest::newRow("no tab") << QByteArray("parlance-lexicon\t1\nHaus N\n");
    }
    void badFiles()
    {
        QFETCH(QByteArray, text);
        WKitWordClassLexicon lexicon;
        QString error;
        QVERIFY(!lexicon.load(write("bad.lexicon", text), &error));
        QVERIFY(!error.isEmpty());
        // A refused file leaves no entries behind, not even the good lines before the bad one, and
        // lookups then answer with an empty string.
        QVERIFY(lexicon.isEmpty());
        QCOMPARE(lexicon.classes("Haus"), QString());
        QVERIFY(!lexicon.load(m_dir.filePath("missing.lexicon"), &error));
        QVERIFY(error.contains("missing.lexicon"));
    }

    // The shipped German lexicon, made from the Hunspell dictionary's affix
    // flags and FreeDict's parts of speech: each class label must be among
    // a word's classes.
    void germanClasses_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("noun with a plural") << "Kirche" << QStringList{"N", "fN"} << QStringList{"V", "A"};
        QTest::newRow("plural form") << "Kirchen" << QStringList{"N"} << QStringList{"V"};
        QTest::newRow("infinitive") << "bauen" << QStringList{"Vi", "fV"} << QStringList{"N"};
        QTest::newRow("conjugated verb") << "baute" << QStringList{"V"} << QStringList{"N", "Vi"};
        QTest::newRow("declined adjective") << "grünen" << QStringList{"A"} << QStringList{"N"};
        QTest::newRow("comparative") << "kleineren" << QStringList{"A"} << QStringList{"N", "V"};
        QTest::newRow("adverb") << "gestern" << QStringList{"O", "fD"} << QStringList{"A", "V"};
        QTest::newRow("preposition") << "zwischen" << QStringList{"fP"} << QStringList{"N", "V"};
        QTest::newRow("conjunction") << "obwohl" << QStringList{"fC"} << QStringList{"N", "V"};
        QTest::newRow("name without plural") << "Frankreich" << QStringList{"Nx"} << QStringList{"N", "V"};
        QTest::newRow("capital noun, not the infinitive") << "Essen" << QStringList{"Nx", "fN"} << QStringList{"Vi"};
        QTest::newRow("infinitive, not the noun") << "essen" << QStringList{"Vi"} << QStringList{"N", "Nx"};
    }
    void germanClasses()
    {
        QFETCH(QString, form);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, absent);
        // Static, so the rows share one load; a failed load leaves it empty and the next row tries
        // again.
        static WKitWordClassLexicon lexicon;
        QString error;
        if (lexicon.isEmpty())
            QVERIFY2(lexicon.load(kGermanLexicon, &error), qPrintable(error));
        // Splitting gives whole labels to compare: "Frankreich" must have "Nx" and lack "N", which
        // a plain substring search could not tell apart. Labels in neither list are allowed.
        const QStringList got = lexicon.classes(form).split('/', Qt::SkipEmptyParts);
        for (const QString& c : expected)
            QVERIFY2(got.contains(c), qPrintable(form + ": " + got.join('/')));
        for (const QString& c : absent)
            QVERIFY2(!got.contains(c), qPrintable(form + ": " + got.join('/')));
    }
};

PARLANCE_TEST(tst_WordClassLexicon)
#include "tst_WordClassLexicon.moc"
