/*
 * Checks the generated symbol databases, their pictures and directories.xml where the build puts
 * them, in its bin folder. Most tests load a database, look up the concepts of a word and follow a
 * stored picture name through picturePath() to a file on disk. Each test loads a database of its
 * own, so none relies on another having run. The data functions are compiled in every build, while
 * the bodies that need the database classes depend on PARLANCE_HAVE_SYMBOL_DATABASES.
 */
#include "WTestRegistry.h"
#include <QDomDocument>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

#ifdef PARLANCE_HAVE_SYMBOL_DATABASES
#include "WCmlCC.h"
#include "WCmlSymbol.h"
#include "WSymbolDatabase.h"
#include "WSymboliserQualifierOptions.h"
#if __has_include("WDirectoryProvider.h") && __has_include("WDir.h")
#include "WDir.h"
#include "WDirectoryProvider.h"
// Set only when both headers can be found; the manifest test then also asks the program's own
// provider where the folders are, besides reading the XML.
#define PARLANCE_HAVE_DIRECTORY_PROVIDER 1
#endif
#endif

// The databases, pictures and manifest that the build places beside the
// programs, as a fresh checkout produces them.
class tst_ShippedSymbolDatabases : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void manifestPointsAtTheShippedFiles();
    void englishWordsHaveConceptsOfTheirClass_data();
    void englishWordsHaveConceptsOfTheirClass();
    void everyDatabaseLoads_data();
    void everyDatabaseLoads();
    void everyPictureExists();
    void theBackButtonsWordHasAPicture();
    void qualifiedNamesGiveAlternatives();

private:
    // The trailing slash matters: callers append relative names directly.
    QString binDir() const { return QStringLiteral(PARLANCE_BINARY_DIR "/bin/"); }
    QString sdbPath(const QString &language) const { return binDir() + QStringLiteral("sdb/") + language + QStringLiteral(".sdb"); }
    QString picturePath(const QString &stored) const;
};

// Turns a stored picture name into a file path: "$(PelPics)/mulberry/ball_pool.svg" becomes
// "pictures/mulberry/ball_pool.svg" under the bin folder. A name without the marker gives an empty
// path, for which QFileInfo::exists() is false, so the callers' existence checks fail on it.
QString tst_ShippedSymbolDatabases::picturePath(const QString &stored) const
{
    const QString marker = QStringLiteral("$(PelPics)/");
    if (!stored.startsWith(marker))
        return QString();
    return binDir() + QStringLiteral("pictures/") + stored.mid(marker.size());
}

void tst_ShippedSymbolDatabases::initTestCase()
{
#ifndef PARLANCE_HAVE_SYMBOL_DATABASES
    // A skip in initTestCase() skips every test of the class, so the manifest test does not run in
    // such a build either, although its body is compiled.
    QSKIP("this build does not generate the symbol databases");
#endif
}

void tst_ShippedSymbolDatabases::manifestPointsAtTheShippedFiles()
{
    QFile file(binDir() + QStringLiteral("directories.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QDomDocument doc;
    QVERIFY(doc.setContent(&file));
    // The entries sit in a "directories" element below the root. A missing element comes back as a
    // null one with empty text, so the comparisons below fail instead of crashing.
    const QDomElement directories = doc.documentElement().firstChildElement(QStringLiteral("directories"));
    QCOMPARE(directories.firstChildElement(QStringLiteral("ProgramSDB")).text(), QStringLiteral("sdb"));
    QCOMPARE(directories.firstChildElement(QStringLiteral("PellixPictures")).text(), QStringLiteral("pictures"));
    QVERIFY(QFileInfo::exists(binDir() + QStringLiteral("pictures/mulberry/LICENSE.txt")));
#ifdef PARLANCE_HAVE_DIRECTORY_PROVIDER
    WDirectoryProvider provider(QStringLiteral("sdbgen-test"), false, binDir());
    // Canonical paths, so that a symbolic link, a trailing slash or a relative part in the
    // provider's answer makes no difference.
    QCOMPARE(QDir(provider.path(WDir::ProgramSDB)).canonicalPath(), QDir(binDir() + QStringLiteral("sdb")).canonicalPath());
    QCOMPARE(QDir(provider.path(WDir::PellixPictures)).canonicalPath(),
             QDir(binDir() + QStringLiteral("pictures")).canonicalPath());
#endif
}

// The word processor writes "back" on a grid's back button with a concept
// code of its own (environments saved before carry it too): the database
// knows that code, with a picture, and it is the adverb the word "back" has.
void tst_ShippedSymbolDatabases::theBackButtonsWordHasAPicture()
{
#ifdef PARLANCE_HAVE_SYMBOL_DATABASES
    WSymbolDatabase db;
    QVERIFY2(db.load(sdbPath(QStringLiteral("English_UK")), WSymbolDatabase::SDB), qPrintable(db.lastError()));
    WCmlCC code;
    // Only the code and the language are set, no word, so the picture has to be found through the
    // code alone.
    code.setConceptCode(QStringLiteral("40300010580000000"));
    code.setLanguage(WCml::English_UK);
    const QString stored = db.cmlCCToSymbol(code, WConcept::Pelpavix, nullptr, WSymboliserQualifierOptions()).main();
    QVERIFY2(QFileInfo::exists(picturePath(stored)), qPrintable(stored));
    // One concept of "back" with the same code is enough; its place in the list does not matter.
    bool ofTheWord = false;
    for (const WConcept &c : db.conceptsFromWord(QStringLiteral("back")))
        ofTheWord = ofTheWord || c.conceptCode() == code.conceptCode();
    QVERIFY(ofTheWord);
#endif
}

void tst_ShippedSymbolDatabases::englishWordsHaveConceptsOfTheirClass_data()
{
    QTest::addColumn<QString>("word");
    // The prefix is the leading digits of the concept code, which tell the word's class;
    // hasPicture says whether the first concept with that prefix has a main picture.
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<bool>("hasPicture");

    QTest::newRow("dog") << "dog" << "30" << true;
    QTest::newRow("run") << "run" << "20" << true;
    QTest::newRow("happy") << "happy" << "40" << true;
    QTest::newRow("the") << "the" << "10" << false;
    QTest::newRow("she") << "she" << "50" << true;
    QTest::newRow("in") << "in" << "70" << true;
    QTest::newRow("where") << "where" << "53" << true;
    QTest::newRow("red") << "red" << "40" << true;
    // "can" takes the fixed code of the modal the rules know, a verb code
    QTest::newRow("can") << "can" << "20" << false;
    // Capitalised spellings are stored in lower case, as they are looked up.
    QTest::newRow("i, the pronoun") << "i" << "50" << true;
    // The same word as the row above with another prefix: one word can have concepts of several
    // classes, which is why the test searches by prefix instead of taking the first concept.
    QTest::newRow("i, the letter") << "i" << "39" << true;
}

void tst_ShippedSymbolDatabases::englishWordsHaveConceptsOfTheirClass()
{
#ifdef PARLANCE_HAVE_SYMBOL_DATABASES
    QFETCH(QString, word);
    QFETCH(QString, prefix);
    QFETCH(bool, hasPicture);

    WSymbolDatabase db;
    QVERIFY2(db.load(sdbPath(QStringLiteral("English_UK")), WSymbolDatabase::SDB), qPrintable(db.lastError()));
    QCOMPARE(db.language(), WCml::English_UK);
    // Kept in a local list because match points into it until the end of the test.
    const WConceptList concepts = db.conceptsFromWord(word);
    QVERIFY2(!concepts.isEmpty(), qPrintable(word));
    // the first concept of the word's class is the one offered first
    const WConcept *match = nullptr;
    for (const WConcept &c : concepts) {
        if (c.conceptCode().startsWith(prefix)) {
            match = &c;
            break;
        }
    }
    QVERIFY2(match, qPrintable(word + QStringLiteral(": no concept with prefix ") + prefix));
    QCOMPARE(match->conceptCode().size(), 17);
    QCOMPARE(match->word(), word);
    QCOMPARE(match->language(), WCml::English_UK);

    const QString stored = match->symbol(WConcept::Pelpavix, WConcept::Main);
    // A word expected to have no picture must store an empty name; a name that leads to no file
    // would fail here too.
    if (!hasPicture) {
        QVERIFY(stored.isEmpty());
        return;
    }
    const QString file = picturePath(stored);
    QVERIFY2(QFileInfo::exists(file), qPrintable(stored));
    // A valid file with a size can still draw nothing visible, so the picture is also rendered and
    // its pixels counted.
    QSvgRenderer renderer(file);
    QVERIFY2(renderer.isValid(), qPrintable(file));
    QVERIFY(!renderer.defaultSize().isEmpty());
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels; without the fill, leftover alpha values could be
    // counted as painted.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    // Ends the painting before the pixels are read.
    painter.end();
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                ++painted;
    // The image has 64 × 64 = 4096 pixels, so at least 65 of them, about 1.6 percent, must be
    // touched.
    QVERIFY2(painted > 64, qPrintable(file + QStringLiteral(" renders almost nothing")));
#endif
}

void tst_ShippedSymbolDatabases::everyDatabaseLoads_data()
{
    QTest::addColumn<QString>("file");
    // A plain number instead of the WCml enum, since this table is also compiled in builds that do
    // not include the database headers.
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("prefix");

    QTest::newRow("English_UK") << "English_UK" << 2 /* English_UK */ << "dog" << "30";
    QTest::newRow("English_US") << "English_US" << 3 /* English_US */ << "dog" << "30";
    QTest::newRow("English_AU") << "English_AU" << 1 /* English_AU */ << "she" << "50";
    QTest::newRow("English_NZ") << "English_NZ" << 19 /* English_NZ */ << "the" << "10";
    QTest::newRow("English_CA") << "English_CA" << 22 /* English_CA */ << "run" << "20";
    QTest::newRow("French") << "French" << 6 /* French */ << "chien" << "30";
    QTest::newRow("French core") << "French" << 6 /* French */ << "elle" << "50";
    QTest::newRow("Finnish") << "Finnish" << 5 /* Finnish */ << "koira" << "30";
    QTest::newRow("Finnish core") << "Finnish" << 5 /* Finnish */ << QString::fromUtf8("hän") << "50";
    QTest::newRow("Finnish one-word translation of a qualified name")
        << "Finnish" << 5 /* Finnish */ << "iloinen" << "40";
}

void tst_ShippedSymbolDatabases::everyDatabaseLoads()
{
#ifdef PARLANCE_HAVE_SYMBOL_DATABASES
    QFETCH(QString, file);
    QFETCH(int, language);
    QFETCH(QString, word);
    QFETCH(QString, prefix);

    WSymbolDatabase db;
    QVERIFY2(db.load(sdbPath(file), WSymbolDatabase::SDB), qPrintable(db.lastError()));
    // The language comes from the loaded database, so a file generated under the wrong name is
    // caught here.
    QCOMPARE(int(db.language()), language);
    QVERIFY(db.conceptCount() > 500);
    const WConceptList concepts = db.conceptsFromWord(word);
    QVERIFY2(!concepts.isEmpty(), qPrintable(word));
    // Stricter than the English word test: the very first concept must have the prefix, not just
    // one further down the list.
    QVERIFY2(concepts.first().conceptCode().startsWith(prefix), qPrintable(concepts.first().conceptCode()));
    QCOMPARE(int(concepts.first().language()), language);
#endif
}

void tst_ShippedSymbolDatabases::everyPictureExists()
{
#ifdef PARLANCE_HAVE_SYMBOL_DATABASES
    for (const QString &file : {QStringLiteral("English_UK"), QStringLiteral("French"), QStringLiteral("Finnish")}) {
        WSymbolDatabase db;
        QVERIFY(db.load(sdbPath(file), WSymbolDatabase::SDB));
        // Concepts can share a code, so the codes are gathered first and each is checked once per
        // database.
        QSet<QString> codes;
        for (const WConcept &c : db.concepts()) {
            codes.insert(c.conceptCode());
            const QString stored = c.symbol(WConcept::Pelpavix, WConcept::Main);
            // A concept may have no picture; only a stored name has to lead to a file.
            if (stored.isEmpty())
                continue;
            QVERIFY2(QFileInfo::exists(picturePath(stored)), qPrintable(file + QStringLiteral(": ") + stored));
        }
        // every code is 17 digits with a class prefix
        for (const QString &code : std::as_const(codes)) {
            QCOMPARE(code.size(), 17);
            bool ok = false;
            // Seventeen digits exceed 32 bits but fit in 64, so ok turns false for a code that is
            // not a number, not for one that is too large.
            code.toULongLong(&ok);
            QVERIFY2(ok, qPrintable(code));
        }
    }
#endif
}

void tst_ShippedSymbolDatabases::qualifiedNamesGiveAlternatives()
{
#ifdef PARLANCE_HAVE_SYMBOL_DATABASES
    WSymbolDatabase db;
    QVERIFY(db.load(sdbPath(QStringLiteral("English_UK")), WSymbolDatabase::SDB));
    // "aunt_maternal" is a picture of "aunt" and of the whole phrase
    const WConceptList aunt = db.conceptsFromWord(QStringLiteral("aunt"));
    // Holds an entry for each concept of "aunt", empty where there is no picture, and doubles as
    // the failure message.
    QStringList auntPictures;
    for (const WConcept &c : aunt)
        auntPictures << c.symbol(WConcept::Pelpavix, WConcept::Main);
    QVERIFY2(auntPictures.contains(QStringLiteral("$(PelPics)/mulberry/aunt_maternal.svg")), qPrintable(auntPictures.join(',')));
    QVERIFY(aunt.size() >= 2);
    // The underscore of the picture name is a space in the word looked up, and the phrase has
    // exactly one concept.
    QCOMPARE(db.conceptsFromWord(QStringLiteral("aunt maternal")).size(), 1);
    // "ball_pool" is a phrase, not a picture of "ball"
    QCOMPARE(db.conceptsFromWord(QStringLiteral("ball pool")).size(), 1);
    for (const WConcept &c : db.conceptsFromWord(QStringLiteral("ball")))
        QVERIFY(c.symbol(WConcept::Pelpavix, WConcept::Main) != QStringLiteral("$(PelPics)/mulberry/ball_pool.svg"));
    // the concepts of a word come in weight order, own pictures first
    const WConceptList back = db.conceptsFromWord(QStringLiteral("back"));
    QVERIFY(back.size() >= 2);
    // Lower weights come first and must rise strictly: weights 1, 2, 3 pass, while 1, 1, 2 fail at
    // the first pair.
    for (int i = 1; i < back.size(); ++i)
        QVERIFY(back.at(i - 1).weight() < back.at(i).weight());
#endif
}

PARLANCE_TEST(tst_ShippedSymbolDatabases)
#include "tst_ShippedSymbolDatabases.moc"
