#include "WTestRegistry.h"
#include "WDir.h"
#include "WDirectoryProvider.h"
#include "WStringTable.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

// The string table "ustrings" that ships beside the programs: it loads
// through WStringTable as the application loads it, and it holds a word for
// every key the language rules read, except the keys knowingly left out.

namespace {

// Where the build installs the string tables (the folder the application's
// string table reads: "str" below the program folder), and their source.
const QString kInstalledDir = QStringLiteral(PARLANCE_BINARY_DIR "/bin/str");
const QString kSourceFile = QStringLiteral(PARLANCE_SOURCE_DIR "/data/strings/ustrings.txt");

// Keys the rules read that the table leaves out on purpose. A missing key
// gives the empty word, and a rule never applies to an empty word, so
// leaving a key out only keeps its rule from firing. Each is left out
// because its word cannot be told with confidence from the rule alone.
const QSet<QString> kLeftOut = {
    // Norwegian: two forms whose text only empties the root form; which
    // words they stand for is not evident ("ørs"/"ørt"? "års"?).
    "ISYM_NOR_ORS", "ISYM_NOR_ORT",
    // Polish: the word the linguistic kit wrongly gives as the lemma of the
    // yolk is a property of the kit's dictionary.
    "ISYM_POL_BADYOLK",
    // Polish: the one-word future forms and the participles of the compound
    // future of the verb "pachnieć". The verb is imperfective (no one-word
    // future), and the masculine and feminine participles equal past forms
    // that the rule tries earlier, so these rows cannot be filled soundly.
    "ISYM_POL_SMELL1PSF_1", "ISYM_POL_SMELL2PSF_1", "ISYM_POL_SMELL3PSF_1",
    "ISYM_POL_SMELL1PPF_1", "ISYM_POL_SMELL2PPF_1", "ISYM_POL_SMELL3PPF_1",
    "ISYM_POL_SMELLFUTPART_2", "ISYM_POL_SMELLFUTPART_3", "ISYM_POL_SMELLFUTPART_4",
    "ISYM_POL_SMELLFUTPART_5",
    // Greek: the numbered forms of the personal, possessive and relative
    // pronouns whose numbering does not say which form each one is, the
    // kit's own temporary lemma, and the numbered verb forms of "drink" and
    // "find" whose person the rules assign partly by number.
    "ISYM_GRE_COLOUR4", "ISYM_GRE_FIND_1", "ISYM_GRE_FIND_2", "ISYM_GRE_FIND_3",
    "ISYM_GRE_FIND_4", "ISYM_GRE_IDRINK_1", "ISYM_GRE_IDRINK_2", "ISYM_GRE_IDRINK_3",
    "ISYM_GRE_IDRINK_4", "ISYM_GRE_IDRINK_5", "ISYM_GRE_PERS2P_1", "ISYM_GRE_PERS3P", "ISYM_GRE_PERS3P_1", "ISYM_GRE_PERS3P_1_1", "ISYM_GRE_PERS3P_1_2",
    "ISYM_GRE_PERS3P_2", "ISYM_GRE_PERS3P_2_1", "ISYM_GRE_PERS3P_2_2", "ISYM_GRE_PERS3P_3",
    "ISYM_GRE_PERS3P_3_1", "ISYM_GRE_PERS3P_3_1A", "ISYM_GRE_PERS3P_4", "ISYM_GRE_PERS3P_4_1",
    "ISYM_GRE_PERS3P_4_2", "ISYM_GRE_PERS3P_5", "ISYM_GRE_PERS3P_6", "ISYM_GRE_PERS3P_7",
    "ISYM_GRE_PERS3S_3_3", "ISYM_GRE_PERS3S_3_3A", "ISYM_GRE_PERS3S_3_6_1",
    "ISYM_GRE_PERS3S_3_6_2", "ISYM_GRE_PERS3S_3_6_2A", "ISYM_GRE_PERS3S_3_6_3",
    "ISYM_GRE_PERS3S_3_6_21_1", "ISYM_GRE_PERS3S_3_6_21_2", "ISYM_GRE_PERS3S_3_6_21_2A",
    "ISYM_GRE_PERS3S_3_6_21_3", "ISYM_GRE_PERS3S_3_6_22", "ISYM_GRE_PERSITS_1",
    "ISYM_GRE_PERSITS_2", "ISYM_GRE_PERSITS_3", "ISYM_GRE_PERSITS_4", "ISYM_GRE_PERSITS_5",
    "ISYM_GRE_PERSPOSS3P_2_1", "ISYM_GRE_PERSPOSS3P_2_2", "ISYM_GRE_PERSPOSS3P_2_3",
    "ISYM_GRE_PERSPOSS3P_2_4", "ISYM_GRE_PERSPOSSBASE2", "ISYM_GRE_PERSPOSSROOT",
    "ISYM_GRE_POSSPREFIX", "ISYM_GRE_TELL_TEMP_ROOT", "ISYM_GRE_THE1",
};

// Literals in capitals that the rule sources which build their keys from a
// prefix also use, but as tags or parts of speech, never as word names.
const QSet<QString> kNotWordNames = {
    // Finnish
    "1PL", "1SG", "2PL", "2SG", "3N", "3PL", "3SG", "ABBR", "ABE", "ABL", "ADE", "ADV", "ALL",
    "CMP", "CMT", "COND", "ELA", "ILL", "IMPV", "INE", "NUM", "PAST", "PCP2", "PERS", "PL",
    "PL1", "PL2", "PL3", "PRON", "PROP", "PUNCT", "SENT", "SG", "SG1", "SG2", "SG3", "SUB", "SUP",
    // Czech
    "1P", "2P", "3P", "3PN", "ADJ", "CLIT", "CONJ", "MFN", "NOUN", "NUM_ACC", "NUM_DAT",
    "NUM_DIG", "NUM_GEN", "NUM_INS", "NUM_LOC", "NUM_ROM", "NUM_VOC", "PRON_ACC", "PRON_NOM",
    "SP", "VERB_INF", "VERB_PAP", "VERB_PRI",
    // Greek
    "ANY", "CARD", "CURR", "DIG", "FM", "ITEM", "ORD", "P1", "P2", "P3", "PN3", "SUBORD", "SYMB",
    "VIMP", "VIND",
    // Polish
    "M3", "PRTCL", "TIME", "VFIN", "VINF",
};

const QStringList kRuleFolders = {"parlancore/rules_germanic", "parlancore/rules_romance",
                                  "parlancore/rules_other", "parlancore/symboliser"};

// The keys the rule sources read: whole keys written out ("ISYM_SWE_NVAR"),
// numbered families ("ISYM_CZE_POSS1P_Pl%1" for 1 to the loop's bound), and
// in a source that builds its keys from a prefix ("ISYM_FIN_" + name), every
// literal in capitals that is not a tag.
QSet<QString> keysReadByTheRules(QStringList* sources)
{
    static const QRegularExpression wholeKey(QStringLiteral("\"(ISYM_[A-Z]+_[A-Za-z0-9_]+)\""));
    static const QRegularExpression family(
        QStringLiteral("\"(ISYM_[A-Z]+_[A-Za-z0-9_]*)%1\"[^\\n]*"));
    static const QRegularExpression bound(QStringLiteral("i <= (\\d+)"));
    static const QRegularExpression prefix(QStringLiteral("\"(ISYM_[A-Z]+_)\""));
    static const QRegularExpression capitals(
        QStringLiteral("\"([A-Z0-9]+(?:_[A-Za-z0-9]+)*)\""));
    static const QRegularExpression hasLetter(QStringLiteral("[A-Z]"));
    static const QRegularExpression digitsOnly(QStringLiteral("^[0-9]+$"));

    QSet<QString> keys;
    for (const QString& folder : kRuleFolders) {
        QDirIterator it(QStringLiteral(PARLANCE_SOURCE_DIR "/") + folder,
                        {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(f.readAll());
            if (!text.contains(QLatin1String("ISYM_")))
                continue;
            sources->append(path);
            for (auto m = wholeKey.globalMatch(text); m.hasNext();)
                keys.insert(m.next().captured(1));
            // A numbered family is read in a loop "for (int i = 1; i <= N ...)"
            // just above the key.
            for (auto m = family.globalMatch(text); m.hasNext();) {
                const auto match = m.next();
                const QString before = text.left(match.capturedStart());
                int n = 0;
                for (auto b = bound.globalMatch(before); b.hasNext();)
                    n = b.next().captured(1).toInt();
                for (int i = 1; i <= n; ++i)
                    keys.insert(match.captured(1) + QString::number(i));
            }
            const auto p = prefix.match(text);
            if (!p.hasMatch())
                continue;
            for (auto m = capitals.globalMatch(text); m.hasNext();) {
                const QString name = m.next().captured(1);
                if (name.size() < 2 || !name.contains(hasLetter) || name.contains(digitsOnly)
                    || kNotWordNames.contains(name) || name.startsWith(QLatin1String("ISYM_")))
                    continue;
                keys.insert(p.captured(1) + name);
            }
        }
    }
    return keys;
}

} // namespace

class tst_ShippedRuleWords : public QObject
{
    Q_OBJECT

    QHash<QString, QString> m_words;

private slots:
    void initTestCase()
    {
        QVERIFY2(QFile::exists(kInstalledDir + "/ustrings.txt"),
                 "the build does not install the string table beside the programs");
        WStringTable table(kInstalledDir);
        QVERIFY(table.tableNames().contains(QStringLiteral("ustrings")));
        m_words = table["ustrings"];
    }

    // The programs find the table where the build puts it: the directory
    // provider of a program in the build's program folder (with the shipped
    // manifest there) names that folder for the string tables.
    void theProgramsFindTheTable()
    {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const QString r = root.path();
        qputenv("PARLANCE_SHARED_ROOT", QFile::encodeName(r + "/shared"));
        qputenv("PARLANCE_PROGRAM_FILES", QFile::encodeName(r + "/programfiles"));
        qputenv("PARLANCE_SYSTEM_CONFIG_DIR", QFile::encodeName(r + "/etc"));
        qputenv("PARLANCE_USER_CONFIG_DIR", QFile::encodeName(r + "/usercfg"));
        QDir().mkpath(r + "/tmp");
        qputenv("TMPDIR", QFile::encodeName(r + "/tmp"));
        WDirectoryProvider provider(QStringLiteral("Quillpage"), false,
                                    QStringLiteral(PARLANCE_BINARY_DIR "/bin"));
        const QString folder = provider.path(WDir::ProgramStrings);
        QCOMPARE(QDir(folder).canonicalPath(), QDir(kInstalledDir).canonicalPath());
        WStringTable table(folder);
        QCOMPARE(table["ustrings"], m_words);
    }

    // The installed file is the source file, byte for byte (a stale copy
    // would hide a change to the words).
    void installedCopyIsCurrent()
    {
        QFile installed(kInstalledDir + "/ustrings.txt");
        QFile source(kSourceFile);
        QVERIFY(installed.open(QIODevice::ReadOnly));
        QVERIFY(source.open(QIODevice::ReadOnly));
        QCOMPARE(installed.readAll(), source.readAll());
    }

    // The file starts with a byte-order mark so that it reads as UTF-8 under
    // any locale; the mark must not end up in the first key.
    void byteOrderMarkIsNotPartOfAKey()
    {
        QFile source(kSourceFile);
        QVERIFY(source.open(QIODevice::ReadOnly));
        QVERIFY(source.readAll().startsWith("\xef\xbb\xbf"));
        static const QRegularExpression keyShape(QStringLiteral("^ISYM_[A-Z]+_[A-Za-z0-9_]+$"));
        for (auto it = m_words.cbegin(); it != m_words.cend(); ++it)
            QVERIFY2(keyShape.match(it.key()).hasMatch(), qPrintable(it.key()));
    }

    // Every line is an entry; no key twice (a later line would silently
    // replace the earlier word); no word empty or with blanks at its ends
    // (nothing is trimmed when the table is read); no word mis-decoded.
    void everyLineIsOneCleanEntry()
    {
        QFile source(kSourceFile);
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(source.readAll()).remove(QChar(0xfeff));
        QVERIFY(!text.contains(QChar::ReplacementCharacter));
        QVERIFY(!text.contains(QLatin1Char('\r')));
        QSet<QString> seen;
        int lines = 0;
        for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            ++lines;
            const int eq = line.indexOf(QLatin1Char('='));
            QVERIFY2(eq > 0, qPrintable(line));
            const QString key = line.left(eq);
            const QString word = line.mid(eq + 1);
            QVERIFY2(!seen.contains(key), qPrintable("twice: " + key));
            seen.insert(key);
            QVERIFY2(!word.isEmpty(), qPrintable("empty: " + key));
            QVERIFY2(word == word.trimmed(), qPrintable("blanks: " + key));
            QCOMPARE(m_words.value(key), word);
        }
        QCOMPARE(m_words.size(), lines);
    }

    // Words as the rules compare them: accented letters intact after the
    // file has gone through the string table.
    void wordsReadAsWritten_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("word");
        QTest::newRow("French être") << "ISYM_FR_ETRE" << QString::fromUtf8("être");
        QTest::newRow("Norwegian tørre") << "ISYM_NOR_TORRE" << QString::fromUtf8("tørre");
        QTest::newRow("Swedish mannen") << "ISYM_SWE_NMANNEN" << QStringLiteral("mannen");
        QTest::newRow("Dutch, lower case") << "ISYM_DU_INSTANTCOFFEE" << QStringLiteral("oploskoffie");
        QTest::newRow("Romanian comma below") << "ISYM_ROM_ISI" << QString::fromUtf8("își");
        QTest::newRow("Polish") << "ISYM_POL_SOL" << QString::fromUtf8("sól");
        QTest::newRow("Greek") << "ISYM_GRE_HAVE" << QString::fromUtf8("έχω");
        QTest::newRow("Czech") << "ISYM_CZE_POSS2P_Sg1" << QString::fromUtf8("tvůj");
        QTest::newRow("Finnish") << "ISYM_FIN_PITAA" << QString::fromUtf8("pitää");
    }
    void wordsReadAsWritten()
    {
        QFETCH(QString, key);
        QFETCH(QString, word);
        QCOMPARE(m_words.value(key), word);
    }

    // Every key a rule reads has a word, or is on the list of keys left out.
    void everyKeyTheRulesReadIsCovered()
    {
        QStringList sources;
        const QSet<QString> keys = keysReadByTheRules(&sources);
        QVERIFY2(sources.size() >= 7, "the rule sources were not found");
        // The scan itself must see the keys built from a prefix and the
        // numbered families, or the check below would pass vacuously.
        for (const char* k : {"ISYM_FIN_TASSA", "ISYM_GRE_TELL_2P_S", "ISYM_POL_ELEROOT",
                              "ISYM_CZE_POSS1P_Pl11", "ISYM_CZE_POSS2P_Pl11", "ISYM_SWE_NVAR",
                              "ISYM_NOR_TORRE", "ISYM_DU_INSTANTCOFFEE"})
            QVERIFY2(keys.contains(QString::fromLatin1(k)), k);
        QStringList missing;
        for (const QString& k : keys) {
            if (!m_words.contains(k) && !kLeftOut.contains(k))
                missing << k;
        }
        missing.sort();
        QVERIFY2(missing.isEmpty(), qPrintable("no word and not left out: " + missing.join(", ")));
    }

    // A key both given a word and listed as left out is a stale list.
    void leftOutKeysHaveNoWord()
    {
        for (const QString& k : kLeftOut)
            QVERIFY2(!m_words.contains(k), qPrintable(k));
    }
};

PARLANCE_TEST(tst_ShippedRuleWords)
#include "tst_ShippedRuleWords.moc"
