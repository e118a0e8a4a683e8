#include "WTestRegistry.h"

#include <QDomDocument>
#include <QTest>

#include "WCml.h"
#include "WSdbSymboliser.h"
#include "WSymbolDatabase.h"
#include "WSymbolDatabaseManager.h"
#include "WSymboliserCredentials.h"
#include "WSymboliserParseOptions.h"
#include "WSymboliserWordlistOptions.h"

#include <memory>

// Each language's generated database, used the way a writer meets it: an
// ordinary sentence goes through the linguistic kit and the symboliser, and
// its content words must come back with concepts of their own word class.
class tst_LanguageSymbolDatabases : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void contentWordsGetSymbolsOfTheirClass_data();
    void contentWordsGetSymbolsOfTheirClass();
    void databaseHoldsTranslatedNames_data();
    void databaseHoldsTranslatedNames();
    void coreWordsShareEnglishConcepts_data();
    void coreWordsShareEnglishConcepts();
    void symboliserOffersFurtherSets_data();
    void symboliserOffersFurtherSets();
    void sentencesShowTheWiderSets_data();
    void sentencesShowTheWiderSets();
    void pronounsShowPictures_data();
    void pronounsShowPictures();
    void frequentWordsAndPlacesShowPictures_data();
    void frequentWordsAndPlacesShowPictures();
    void digitsShowNumberPictures_data();
    void digitsShowNumberPictures();
    void wordsTakeTheirPictureInAnotherClass_data();
    void wordsTakeTheirPictureInAnotherClass();
    void unrelatedMeaningsLendNoPicture_data();
    void unrelatedMeaningsLendNoPicture();
    void neighboursSettleTheClass_data();
    void neighboursSettleTheClass();
    void compoundsShowTheirMembers_data();
    void compoundsShowTheirMembers();
    void inflectedAndEverydayWordsShowPictures_data();
    void inflectedAndEverydayWordsShowPictures();
    void namesLendNoPictureToCommonWords_data();
    void namesLendNoPictureToCommonWords();
    void affixesLendNoPictureToWords_data();
    void affixesLendNoPictureToWords();
    void adverbsShowTheirAdjectivesPicture_data();
    void adverbsShowTheirAdjectivesPicture();
    void broaderWordsOfAnotherClassLendNoPicture_data();
    void broaderWordsOfAnotherClassLendNoPicture();
    void wordsOfEveryDictionaryLayoutShowPictures_data();
    void wordsOfEveryDictionaryLayoutShowPictures();
    void commonAdverbsShowPictures_data();
    void commonAdverbsShowPictures();
    void everydayWordsOfTheSmallerDictionariesShowPictures_data();
    void everydayWordsOfTheSmallerDictionariesShowPictures();

private:
    // Symbolises the sentence and checks the word's first concept: of the
    // class, stored with a picture path that ends in picture.
    void checkWordPicture(const QString &language, const QString &sentence, const QString &word,
                          const QString &wordClass, const QString &picture);
    // Checks that none of the word's own concepts shows a picture whose
    // stored path ends in picture.
    void checkWordLacksPicture(const QString &language, const QString &word, const QString &picture);
    // ... nor the word's map in the symbolised sentence.
    void checkSentenceWordLacksPicture(const QString &language, const QString &sentence, const QString &word,
                                       const QString &picture);
    QString sdbDir() const { return QStringLiteral(PARLANCE_BINARY_DIR "/bin/sdb"); }
    std::unique_ptr<WSdbSymboliser> m_symboliser;
};

namespace {

// The concept-code prefixes of each word class, as the symboliser's
// part-of-speech filters read them.
QStringList prefixesOf(const QString &wordClass)
{
    if (wordClass == QLatin1String("noun"))
        return {QStringLiteral("30"), QStringLiteral("31")};
    if (wordClass == QLatin1String("verb"))
        return {QStringLiteral("20"), QStringLiteral("21"), QStringLiteral("22"), QStringLiteral("23")};
    if (wordClass == QLatin1String("adjective") || wordClass == QLatin1String("adverb"))
        return {QStringLiteral("40"), QStringLiteral("41"), QStringLiteral("42"), QStringLiteral("43")};
    if (wordClass == QLatin1String("pronoun"))
        return {QStringLiteral("50"), QStringLiteral("51"), QStringLiteral("52"), QStringLiteral("53")};
    if (wordClass == QLatin1String("number"))
        return {QStringLiteral("35")};
    if (wordClass == QLatin1String("preposition"))
        return {QStringLiteral("70")};
    return {};
}

// The alternative a reader sees first: the one marked preferred, else the
// first of the lowest priority.
QDomElement chosenAlternative(const QDomElement &altlist)
{
    QDomElement best;
    int threshold = 65536;
    for (QDomElement calt = altlist.firstChildElement(QStringLiteral("calt")); !calt.isNull();
         calt = calt.nextSiblingElement(QStringLiteral("calt"))) {
        const QString preferred = calt.attribute(QStringLiteral("preferred")).toLower();
        if (preferred == QLatin1String("true") || preferred == QLatin1String("1"))
            return calt;
        const int priority = calt.attribute(QStringLiteral("priority")).toInt();
        if (priority < threshold) {
            threshold = priority;
            best = calt;
        }
    }
    return best;
}

// Word maps in reading order: (text without trailing punctuation, first code).
void collectMaps(const QDomElement &element, QList<QPair<QString, QString>> &maps)
{
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("cmap")) {
            QString text = child.firstChildElement(QStringLiteral("text")).text();
            while (!text.isEmpty() && text.back().isPunct())
                text.chop(1);
            maps.append({text.toLower(), child.firstChildElement(QStringLiteral("cc")).attribute(QStringLiteral("code"))});
        } else if (child.tagName() == QLatin1String("altlist")) {
            const QDomElement chosen = chosenAlternative(child);
            if (!chosen.isNull())
                collectMaps(chosen, maps);
        } else {
            collectMaps(child, maps);
        }
    }
}

} // namespace

void tst_LanguageSymbolDatabases::initTestCase()
{
#ifndef PARLANCE_HAVE_SYMBOL_DATABASES
    QSKIP("this build does not generate the symbol databases");
#endif
    m_symboliser = std::make_unique<WSdbSymboliser>();
    m_symboliser->databaseManager()->setDatabaseFolder(sdbDir());
    // The kit ships with the build: failing to open it is a fault.
    QVERIFY2(m_symboliser->initialize(), "The linguistic kit could not be opened.");
}

void tst_LanguageSymbolDatabases::cleanupTestCase()
{
    if (m_symboliser)
        m_symboliser->uninitialize();
    m_symboliser.reset();
}

void tst_LanguageSymbolDatabases::contentWordsGetSymbolsOfTheirClass_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("sentence");
    // word:class, the word as written in the sentence
    QTest::addColumn<QStringList>("expected");

    // words the pictures' own names do not hold, linked to them
    QTest::newRow("English") << "English_UK" << "We know that the infant needs milk."
                             << QStringList{"know:verb", "infant:noun", "needs:verb", "milk:noun"};
    QTest::newRow("English nouns of actions") << "English_UK" << "The attack was a surprise, so they changed the vote."
                                              << QStringList{"attack:noun", "changed:verb", "vote:noun"};
    // words only the second picture set pictures
    QTest::newRow("English, second set") << "English_UK" << "The child reads a book with a friend."
                                         << QStringList{"child:noun", "reads:verb", "book:noun", "friend:noun"};
    QTest::newRow("French") << "French" << "Le chien mange une pomme dans la maison."
                            << QStringList{"chien:noun", "pomme:noun", "maison:noun"};
    QTest::newRow("Spanish") << "Spanish" << "El perro come una manzana en la casa."
                             << QStringList{"perro:noun", "come:verb", "manzana:noun", "casa:noun"};
    QTest::newRow("Spanish, second set") << "Spanish" << "El niño lee un libro con un amigo."
                                         << QStringList{"niño:noun", "libro:noun", "amigo:noun"};
    QTest::newRow("Italian") << "Italian" << "Il gatto beve l'acqua nella cucina."
                             << QStringList{"gatto:noun", "beve:verb", "cucina:noun"};
    QTest::newRow("Portuguese") << "Portuguese" << "O gato bebe água na escola."
                                << QStringList{"gato:noun", "bebe:verb", "escola:noun"};
    QTest::newRow("Dutch") << "Dutch" << "De kinderen lezen een krant in het huis."
                           << QStringList{"lezen:verb", "krant:noun", "huis:noun"};
    QTest::newRow("Swedish") << "Swedish" << "Katten äter fisk i huset."
                             << QStringList{"katten:noun", "äter:verb", "fisk:noun", "huset:noun"};
    QTest::newRow("Danish") << "Danish" << "Hunden spiser et æble i huset."
                            << QStringList{"hunden:noun", "spiser:verb", "æble:noun", "huset:noun"};
    QTest::newRow("Norwegian") << "Norwegian" << "Katten drikker vann i huset."
                               << QStringList{"katten:noun", "drikker:verb", "vann:noun", "huset:noun"};
    QTest::newRow("Polish") << "Polish" << "Woda jest w domu."
                            << QStringList{"woda:noun", "domu:noun"};
    QTest::newRow("Finnish") << "Finnish" << "Koira syö omenan talossa."
                             << QStringList{"koira:noun", "syö:verb", "omenan:noun", "talossa:noun"};
}

void tst_LanguageSymbolDatabases::contentWordsGetSymbolsOfTheirClass()
{
    QFETCH(QString, language);
    QFETCH(QString, sentence);
    QFETCH(QStringList, expected);

    const WCml::Language lang = WCml::stringToLanguage(language);
    QVERIFY(lang != WCml::UNKNOWN);
    QVERIFY2(m_symboliser->databaseManager()->masterDatabase(lang)->conceptCount() > 0,
             qPrintable(m_symboliser->databaseManager()->lastError()));
    WSymboliserParseOptions parse;
    parse.setLanguage(lang);
    WCml cml;
    QString error;
    QVERIFY2(m_symboliser->textToCML(WSymboliserCredentials(), parse, WSymboliserWordlistOptions(), sentence, cml, error),
             qPrintable(error));
    QDomDocument document;
    QVERIFY(cml.toXml(document));
    QList<QPair<QString, QString>> maps;
    collectMaps(document.documentElement(), maps);

    for (const QString &item : std::as_const(expected)) {
        const QString word = item.section(QLatin1Char(':'), 0, 0).toLower();
        const QString wordClass = item.section(QLatin1Char(':'), 1);
        QString code;
        bool found = false;
        for (const auto &m : std::as_const(maps)) {
            if (m.first == word) {
                code = m.second;
                found = true;
                break;
            }
        }
        QVERIFY2(found, qPrintable(word + QStringLiteral(": no word map in ") + document.toString(1)));
        QVERIFY2(!code.isEmpty(), qPrintable(word + QStringLiteral(" got no symbol")));
        QVERIFY2(prefixesOf(wordClass).contains(code.left(2)),
                 qPrintable(QStringLiteral("%1: %2 is not a %3").arg(word, code, wordClass)));
    }
}

void tst_LanguageSymbolDatabases::databaseHoldsTranslatedNames_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("wordClass");
    QTest::addColumn<QString>("picture"); // in the first set's folder unless it names its own

    // Languages whose words reach the database without an analyser's
    // lemma, and every language's own words for the same pictures.
    QTest::newRow("German") << "German" << "hund" << "noun" << "dog.svg";
    QTest::newRow("German verb") << "German" << "essen" << "verb" << "eat_,_to.svg";
    QTest::newRow("Czech") << "Czech" << "pes" << "noun" << "dog.svg";
    QTest::newRow("Greek") << "Greek" << QString::fromUtf8("σπίτι") << "noun" << "house.svg";
    QTest::newRow("Hungarian") << "Hungarian" << "kutya" << "noun" << "dog.svg";
    QTest::newRow("Romanian") << "Romanian" << QString::fromUtf8("câine") << "noun" << "dog.svg";
    QTest::newRow("Spanish verb") << "Spanish" << "comer" << "verb" << "eat_,_to.svg";
    QTest::newRow("French verb") << "French" << "manger" << "verb" << "eat_,_to.svg";
    QTest::newRow("Polish verb") << "Polish" << QString::fromUtf8("czytać") << "verb" << "read_";
    QTest::newRow("Norwegian, Nynorsk file") << "Norwegian_NN" << "hund" << "noun" << "dog.svg";
    // a name of the head word only stands behind the word's own picture
    QTest::newRow("Spanish head word") << "Spanish" << "lavar" << "verb" << "wash_";
    // the second set's pictures, under their own folder, in English and
    // through the same translations
    QTest::newRow("English, second set") << "English_UK" << "person" << "noun" << "twemoji/person.svg";
    QTest::newRow("English verb, second set") << "English_UK" << "bow" << "verb" << "twemoji/bow_,_to.svg";
    QTest::newRow("Spanish, second set") << "Spanish" << "persona" << "noun" << "twemoji/person.svg";
    QTest::newRow("German, second set") << "German" << "buch" << "noun" << "twemoji/book.svg";
    QTest::newRow("Swedish, second set") << "Swedish" << QString::fromUtf8("vän") << "noun" << "twemoji/friend.svg";
}

void tst_LanguageSymbolDatabases::databaseHoldsTranslatedNames()
{
    QFETCH(QString, language);
    QFETCH(QString, word);
    QFETCH(QString, wordClass);
    QFETCH(QString, picture);

    WSymbolDatabase db;
    QVERIFY2(db.load(sdbDir() + QLatin1Char('/') + language + QStringLiteral(".sdb"), WSymbolDatabase::SDB),
             qPrintable(db.lastError()));
    QCOMPARE(WCml::languageString(db.language()), language);
    const WConceptList concepts = db.conceptsFromWord(word);
    QVERIFY2(!concepts.isEmpty(), qPrintable(word));
    // the word's first concept of its class shows the picture of its meaning
    const WConcept *match = nullptr;
    for (const WConcept &c : concepts) {
        if (prefixesOf(wordClass).contains(c.conceptCode().left(2))) {
            match = &c;
            break;
        }
    }
    QVERIFY2(match, qPrintable(word + QStringLiteral(": no ") + wordClass));
    QCOMPARE(match->conceptCode().size(), 17);
    // picture: the file name, or the start of the names of several pictures
    const QString stored = match->symbol(WConcept::Pelpavix, WConcept::Main);
    const QString folder = picture.contains(QLatin1Char('/')) ? QString() : QStringLiteral("mulberry/");
    QVERIFY2(stored.startsWith(QStringLiteral("$(PelPics)/") + folder + picture), qPrintable(stored));
}

void tst_LanguageSymbolDatabases::coreWordsShareEnglishConcepts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("english");

    // The core lexicons key their words by the English ones, so that a
    // pronoun or a conjunction is the same concept in every language; a
    // mistyped key or a class that differs from English's breaks that.
    QTest::newRow("Danish conjunction") << "Danish" << "og" << "and";
    QTest::newRow("Danish pronoun") << "Danish" << "han" << "he";
    QTest::newRow("Norwegian question word") << "Norwegian" << "hvorfor" << "why";
    QTest::newRow("Nynorsk pronoun in the shared file") << "Norwegian_NN" << "kva" << "what";
    QTest::newRow("Romanian preposition") << "Romanian" << "cu" << "with";
    QTest::newRow("Romanian cedilla spelling") << "Romanian" << QString::fromUtf8("\u015fi") << "and";
    QTest::newRow("Polish pronoun lemma") << "Polish" << "ona" << "she";
    QTest::newRow("Polish pronoun form") << "Polish" << "go" << "him";
    QTest::newRow("Czech preposition") << "Czech" << "bez" << "without";
    QTest::newRow("Czech modal") << "Czech" << "muset" << "must";
    QTest::newRow("Greek conjunction") << "Greek" << QString::fromUtf8("\u03ba\u03b1\u03b9") << "and";
    QTest::newRow("Greek adverb") << "Greek" << QString::fromUtf8("\u03c3\u03ae\u03bc\u03b5\u03c1\u03b1") << "today";
    QTest::newRow("Hungarian postposition") << "Hungarian" << QString::fromUtf8("n\u00e9lk\u00fcl") << "without";
    QTest::newRow("Hungarian question word") << "Hungarian" << "mikor" << "when";
    // a picture of the second set is one concept in every language too
    QTest::newRow("Spanish, second set's picture") << "Spanish" << "libro" << "book";
    QTest::newRow("Dutch, second set's picture") << "Dutch" << "kind" << "child";
}

void tst_LanguageSymbolDatabases::coreWordsShareEnglishConcepts()
{
    QFETCH(QString, language);
    QFETCH(QString, word);
    QFETCH(QString, english);

    WSymbolDatabase local;
    QVERIFY2(local.load(sdbDir() + QLatin1Char('/') + language + QStringLiteral(".sdb"), WSymbolDatabase::SDB),
             qPrintable(local.lastError()));
    WSymbolDatabase en;
    QVERIFY2(en.load(sdbDir() + QStringLiteral("/English_UK.sdb"), WSymbolDatabase::SDB), qPrintable(en.lastError()));
    QStringList englishCodes;
    for (const WConcept &c : en.conceptsFromWord(english))
        englishCodes << c.conceptCode();
    QVERIFY2(!englishCodes.isEmpty(), qPrintable(english));
    QStringList localCodes;
    for (const WConcept &c : local.conceptsFromWord(word))
        localCodes << c.conceptCode();
    QVERIFY2(!localCodes.isEmpty(), qPrintable(word));
    bool shared = false;
    for (const QString &code : std::as_const(localCodes))
        shared = shared || englishCodes.contains(code);
    QVERIFY2(shared, qPrintable(word + QStringLiteral(" ") + localCodes.join(QLatin1Char(',')) + QStringLiteral(" / ")
                                + english + QStringLiteral(" ") + englishCodes.join(QLatin1Char(','))));
}


// The further picture sets reached through the symboliser: a word of an
// ordinary sentence that only the project's own pictures (or Twemoji's)
// show gets that picture, under its own folder, in its own word class.
void tst_LanguageSymbolDatabases::symboliserOffersFurtherSets_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("word");      // as written in the sentence
    QTest::addColumn<QString>("wordClass");
    QTest::addColumn<QString>("picture");   // the stored path's end

    const QString useSentence = QStringLiteral("They use a new way to solve the problem.");
    QTest::newRow("verb") << "English_UK" << useSentence << "use" << "verb" << "/parlance/use_,_to.svg";
    QTest::newRow("noun") << "English_UK" << useSentence << "way" << "noun" << "/parlance/way.svg";
    QTest::newRow("noun at the end") << "English_UK" << useSentence << "problem" << "noun" << "/parlance/problem.svg";
    QTest::newRow("inflected verb") << "English_UK" << "She seems tired and feels cold."
                                    << "seems" << "verb" << "/parlance/seem_,_to.svg";
    QTest::newRow("plural noun") << "English_UK" << "The new laws change nothing."
                                 << "laws" << "noun" << "/parlance/law.svg";
    QTest::newRow("adjective") << "English_UK" << "This is an important day."
                               << "important" << "adjective" << "/parlance/important.svg";
    // Finnish names the further sets through its own generated table
    QTest::newRow("Finnish, second set") << "Finnish" << "Lapsi lukee kirjaa."
                                         << "kirjaa" << "noun" << "/twemoji/book.svg";
    QTest::newRow("Finnish, own pictures") << "Finnish" << "Hallitus myy talon."
                                           << "myy" << "verb" << "/parlance/sell_,_to.svg";
}

void tst_LanguageSymbolDatabases::symboliserOffersFurtherSets()
{
    QFETCH(QString, language);
    QFETCH(QString, sentence);
    QFETCH(QString, word);
    QFETCH(QString, wordClass);
    QFETCH(QString, picture);
    checkWordPicture(language, sentence, word, wordClass, picture);
}

// Ordinary sentences in every language reach the pictures the wider sets
// and links brought: Twemoji's pictures beyond the common words (a lift,
// a cinema, peace, a film), OpenMoji's own symbols (an earthquake, to
// save), a noun that shows the verb it derives from,
// and the words each language reaches through its translations of the
// English words linked to a picture (a group shows people, a year the
// calendar, following shows going).
void tst_LanguageSymbolDatabases::sentencesShowTheWiderSets_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("word");      // as written in the sentence
    QTest::addColumn<QString>("wordClass");
    QTest::addColumn<QString>("picture");   // the stored path's end

    QTest::newRow("English, a thing of Twemoji") << "English_UK" << "We took the elevator to the cinema."
                                                 << "elevator" << "noun" << "/twemoji/elevator.svg";
    QTest::newRow("English, a sign of Twemoji") << "English_UK" << "Peace came after the war."
                                                << "peace" << "noun" << "/twemoji/peace.svg";
    QTest::newRow("English, OpenMoji's own symbol") << "English_UK" << "The earthquake destroyed the old town."
                                                    << "earthquake" << "noun" << "/openmoji/earthquake.svg";
    QTest::newRow("English, an action of OpenMoji") << "English_UK" << "Please save the file now."
                                                    << "save" << "verb" << "/openmoji/save_,_to.svg";
    QTest::newRow("English, a noun of an action") << "English_UK" << "The development of the town was slow."
                                                  << "development" << "noun" << "/parlance/develop_,_to.svg";
    QTest::newRow("Spanish") << "Spanish" << QString::fromUtf8("La paz llegó después de la guerra.") << "paz" << "noun"
                             << "/twemoji/peace.svg";
    QTest::newRow("Spanish, a place") << "Spanish" << "Tomamos el ascensor hasta el cine." << "cine" << "noun"
                                      << "/twemoji/cinema.svg";
    QTest::newRow("French, a linked noun") << "French" << "Un groupe de jeunes a suivi le guide." << "groupe"
                                           << "noun" << "/twemoji/people.svg";
    QTest::newRow("French, a linked verb") << "French" << QString::fromUtf8("Un groupe de jeunes a acheté du pain.")
                                           << QString::fromUtf8("acheté") << "verb" << "/mulberry/get_,_to.svg";
    QTest::newRow("Italian") << "Italian" << QString::fromUtf8("La pace arrivò dopo la guerra.") << "pace" << "noun"
                             << "/twemoji/peace.svg";
    QTest::newRow("Italian, a film") << "Italian" << "Un gruppo di ragazzi ha visto un film al cinema." << "film"
                                     << "noun" << "/twemoji/movie.svg";
    QTest::newRow("Portuguese") << "Portuguese" << "Vimos um filme no cinema." << "filme" << "noun"
                                << "/twemoji/movie.svg";
    QTest::newRow("Romanian, a linked noun") << "Romanian" << "Un grup de tineri a urmat ghidul anul acesta."
                                             << "anul" << "noun" << "/mulberry/calendar.svg";
    QTest::newRow("Romanian, a linked verb") << "Romanian" << QString::fromUtf8("Un grup de tineri a cumpărat pâine.")
                                             << QString::fromUtf8("cumpărat") << "verb" << "/mulberry/get_,_to.svg";
    QTest::newRow("German") << "German" << "Der Frieden kam nach dem Krieg." << "frieden" << "noun"
                            << "/twemoji/peace.svg";
    QTest::newRow("Dutch") << "Dutch" << "We namen de lift naar de bioscoop." << "lift" << "noun"
                           << "/twemoji/elevator.svg";
    QTest::newRow("Dutch, a linked verb") << "Dutch" << "Een groep kinderen vergeleek de prijzen." << "vergeleek"
                                          << "verb" << "/mulberry/study_,_to.svg";
    QTest::newRow("Swedish") << "Swedish" << QString::fromUtf8("En grupp barn följde läraren.") << "grupp" << "noun"
                             << "/twemoji/people.svg";
    QTest::newRow("Danish") << "Danish" << "Vi tog elevatoren til biografen." << "elevatoren" << "noun"
                            << "/twemoji/elevator.svg";
    QTest::newRow("Norwegian") << "Norwegian" << "Vi tok heisen til kinoen." << "heisen" << "noun"
                               << "/twemoji/elevator.svg";
    // (the lift itself now shows the Mulberry lift: its Polish name was lost
    // with the first translation of every English-Polish entry)
    QTest::newRow("Polish") << "Polish" << QString::fromUtf8("Pojechaliśmy windą do kina.") << QString::fromUtf8("kina") << "noun"
                            << "/twemoji/cinema.svg";
    QTest::newRow("Finnish, a linked noun") << "Finnish" << QString::fromUtf8("Ryhmä lapsia seurasi opettajaa.")
                                            << QString::fromUtf8("ryhmä") << "noun" << "/twemoji/people.svg";
    QTest::newRow("Finnish, a linked verb") << "Finnish" << QString::fromUtf8("Ryhmä lapsia osti leipää.")
                                            << "osti" << "verb" << "/mulberry/get_,_to.svg";
    QTest::newRow("Finnish, a further name of a named picture")
        << "Finnish" << QString::fromUtf8("Hän tietää vastauksen.") << QString::fromUtf8("tietää") << "verb"
        << "/mulberry/think_,_to.svg";
    QTest::newRow("Czech, a linked verb") << "Czech" << QString::fromUtf8("Myslím, že vím, kde bydlí.")
                                          << QString::fromUtf8("vím") << "verb" << "/mulberry/think_,_to.svg";
    QTest::newRow("Czech, another") << "Czech" << QString::fromUtf8("Firma poskytuje pomoc.") << "poskytuje"
                                    << "verb" << "/mulberry/give_,_to.svg";
    QTest::newRow("Greek") << "Greek" << QString::fromUtf8("Η ειρήνη ήρθε μετά τον πόλεμο.")
                           << QString::fromUtf8("ειρήνη") << "noun" << "/twemoji/peace.svg";
    // common words whose names the German-to-X dictionaries back: the
    // dictionaries of these languages list a word's translations in no
    // order of use, and gave the pictures rarer names
    QTest::newRow("Swedish, a common verb") << "Swedish" << "Hon fick en present." << "fick" << "verb"
                                            << "/mulberry/get_,_to.svg";
    QTest::newRow("Swedish, its cognate") << "Swedish" << "Laget vann matchen." << "vann" << "verb"
                                          << "/parlance/win_,_to.svg";
    QTest::newRow("Danish, a common noun") << "Danish" << "Grisen sover i sengen." << "grisen" << "noun"
                                           << "/twemoji/pig.svg";
    QTest::newRow("Danish, another") << "Danish" << "Grisen sover i sengen." << "sengen" << "noun"
                                     << "/twemoji/bed.svg";
    QTest::newRow("Polish, a common noun") << "Polish" << QString::fromUtf8("Jego głos jest cichy.")
                                           << QString::fromUtf8("głos") << "noun" << "/twemoji/voice.svg";
    QTest::newRow("Polish, another") << "Polish" << QString::fromUtf8("Klucz leży na stole.") << "klucz" << "noun"
                                     << "/mulberry/key_1.svg";
    // the project's own pictures of common words, named in each language
    QTest::newRow("English, an own noun") << "English_UK" << "The staff helped every customer." << "customer"
                                          << "noun" << "/parlance/customer.svg";
    QTest::newRow("English, an own verb") << "English_UK" << "They will publish the data." << "publish" << "verb"
                                          << "/parlance/publish_,_to.svg";
    QTest::newRow("English, an own adjective") << "English_UK" << "The article was cheap." << "cheap"
                                               << "adjective" << "/parlance/cheap.svg";
    QTest::newRow("Spanish, an own noun") << "Spanish" << QString::fromUtf8("El equipo ganó el partido.") << "equipo"
                                          << "noun" << "/parlance/team.svg";
    QTest::newRow("Spanish, an own verb") << "Spanish" << QString::fromUtf8("El equipo ganó el partido.")
                                          << QString::fromUtf8("ganó") << "verb" << "/parlance/win_,_to.svg";
    QTest::newRow("French, an own noun") << "French" << "Le sang est rouge." << "sang" << "noun"
                                         << "/parlance/blood.svg";
    QTest::newRow("Italian, an own noun") << "Italian" << "Il cliente parla." << "cliente" << "noun"
                                          << "/parlance/customer.svg";
    QTest::newRow("Portuguese, an own noun") << "Portuguese" << QString::fromUtf8("O sangue é vermelho.") << "sangue"
                                             << "noun" << "/parlance/blood.svg";
    QTest::newRow("Romanian, an own noun") << "Romanian" << QString::fromUtf8("Clientul vorbește.") << "clientul"
                                           << "noun" << "/parlance/customer.svg";
    QTest::newRow("German, an own noun") << "German" << "Der Kunde spricht mit dem Personal." << "personal"
                                         << "noun" << "/parlance/staff.svg";
    QTest::newRow("Dutch, an own noun") << "Dutch" << "Het bloed is rood." << "bloed" << "noun"
                                        << "/parlance/blood.svg";
    QTest::newRow("Swedish, an own noun") << "Swedish" << "Kunden talar med personalen." << "personalen" << "noun"
                                          << "/parlance/staff.svg";
    QTest::newRow("Danish, an own noun") << "Danish" << QString::fromUtf8("Blodet er rødt.") << "blodet" << "noun"
                                         << "/parlance/blood.svg";
    QTest::newRow("Norwegian, an own noun") << "Norwegian" << "Kunden snakker med personalet." << "kunden" << "noun"
                                            << "/parlance/customer.svg";
    QTest::newRow("Polish, an own noun") << "Polish" << "Klient rozmawia z personelem." << "klient" << "noun"
                                         << "/parlance/customer.svg";
    QTest::newRow("Finnish, an own noun") << "Finnish" << "Joukkue voitti pelin." << "joukkue" << "noun"
                                          << "/parlance/team.svg";
    QTest::newRow("Czech, an own noun") << "Czech" << QString::fromUtf8("Krev je červená.") << "krev" << "noun"
                                        << "/parlance/blood.svg";
    QTest::newRow("Greek, an own noun") << "Greek" << QString::fromUtf8("Το αίμα είναι κόκκινο.")
                                        << QString::fromUtf8("αίμα") << "noun" << "/parlance/blood.svg";
}

void tst_LanguageSymbolDatabases::sentencesShowTheWiderSets()
{
    QFETCH(QString, language);
    QFETCH(QString, sentence);
    QFETCH(QString, word);
    QFETCH(QString, wordClass);
    QFETCH(QString, picture);
    checkWordPicture(language, sentence, word, wordClass, picture);
}

// Every language shows the project's pictures of frequent nouns (a river,
// the sky, a machine), qualities and manners (warm, immediately), and an
// adjective of a country shows its flag.
void tst_LanguageSymbolDatabases::frequentWordsAndPlacesShowPictures_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("word");      // as written in the sentence
    QTest::addColumn<QString>("wordClass");
    QTest::addColumn<QString>("picture");   // the stored path's end

    const auto row = [](const char *name, const char *language, const char *sentence, const char *word,
                        const char *wordClass, const char *picture) {
        QTest::newRow(name) << QString::fromLatin1(language) << QString::fromUtf8(sentence) << QString::fromUtf8(word)
                            << QString::fromLatin1(wordClass) << QString::fromLatin1(picture);
    };
    row("English, a river", "English_UK", "We walked along the river under a grey sky.", "river", "noun",
        "/parlance/river.svg");
    row("English, the sky", "English_UK", "We walked along the river under a grey sky.", "sky", "noun",
        "/parlance/sky.svg");
    row("English, a kind of a drawn noun", "English_UK", "The apparatus was heavy.", "apparatus", "noun",
        "/parlance/equipment.svg");
    row("English, a country's adjective", "English_UK", "The Swedish team won the game.", "Swedish", "adjective",
        "/mulberry/flag_Sweden.svg");
    row("English, the adjective of a country named otherwise", "English_UK", "The Chinese team won.", "Chinese",
        "adjective", "/mulberry/flag_China.svg");
    // the other languages' adjectives of places show the flag too
    row("Norwegian, a country's adjective", "Norwegian", "Det norske flagget er rødt.", "norske", "adjective",
        "/mulberry/flag_Norway.svg");
    row("German, a country's adjective", "German", "Der spanische Wein ist gut.", "spanische", "adjective",
        "/mulberry/flag_Spain.svg");
    row("Spanish, a country's adjective", "Spanish", "La comida española es buena.", "española", "adjective",
        "/mulberry/flag_Spain.svg");
    // Dutch writes them with a capital, as its dictionary does
    row("Dutch, a country's adjective", "Dutch", "De Noorse vlag is rood.", "Noorse", "adjective",
        "/mulberry/flag_Norway.svg");
    row("Polish, a country's adjective", "Polish", "To jest polski samochód.", "polski", "adjective",
        "/mulberry/flag_Poland.svg");
    row("Spanish", "Spanish", "El río pasa cerca de la granja.", "río", "noun", "/parlance/river.svg");
    row("French", "French", "La rivière traverse la ville.", "rivière", "noun", "/parlance/river.svg");
    row("Italian", "Italian", "Il fiume è lungo.", "fiume", "noun", "/parlance/river.svg");
    row("Portuguese", "Portuguese", "O rio é largo.", "rio", "noun", "/parlance/river.svg");
    row("Romanian", "Romanian", "Râul este lung.", "Râul", "noun", "/parlance/river.svg");
    row("German", "German", "Die Theorie ist neu.", "Theorie", "noun", "/parlance/theory.svg");
    row("Dutch", "Dutch", "De rivier is breed.", "rivier", "noun", "/parlance/river.svg");
    row("Swedish", "Swedish", "Himlen är blå.", "Himlen", "noun", "/parlance/sky.svg");
    row("Danish", "Danish", "Himlen er blå.", "Himlen", "noun", "/parlance/sky.svg");
    row("Norwegian", "Norwegian", "Himmelen er blå.", "Himmelen", "noun", "/parlance/sky.svg");
    row("Polish", "Polish", "Rzeka jest szeroka.", "Rzeka", "noun", "/parlance/river.svg");
    row("Czech", "Czech", "Řeka je široká.", "Řeka", "noun", "/parlance/river.svg");
    row("Finnish", "Finnish", "Teoria on uusi.", "Teoria", "noun", "/parlance/theory.svg");
    row("Greek", "Greek", "Ο ουρανός είναι γαλάζιος.", "ουρανός", "noun", "/parlance/sky.svg");
    row("Hungarian", "Hungarian", "A vallás fontos.", "vallás", "noun", "/parlance/religion.svg");
    row("English, a quality", "English_UK", "The water was warm.", "warm", "adjective", "/parlance/warm.svg");
    row("English, a manner", "English_UK", "He answered immediately.", "immediately", "adverb",
        "/parlance/immediately.svg");
    row("English, the manner of a drawn quality", "English_UK", "She spoke seriously.", "seriously", "adverb",
        "/parlance/serious.svg");
    row("Spanish, speed", "Spanish", "La velocidad es alta.", "velocidad", "noun", "/parlance/speed.svg");
    row("French, speed", "French", "La vitesse est grande.", "vitesse", "noun", "/parlance/speed.svg");
    row("Italian, a marriage", "Italian", "Il matrimonio è domani.", "matrimonio", "noun", "/parlance/marriage.svg");
    row("Portuguese, speed", "Portuguese", "A velocidade é alta.", "velocidade", "noun", "/parlance/speed.svg");
    row("Romanian, speed", "Romanian", "Viteza este mare.", "Viteza", "noun", "/parlance/speed.svg");
    row("German, a weight", "German", "Das Gewicht ist groß.", "Gewicht", "noun", "/parlance/weight.svg");
    row("Dutch, a quality", "Dutch", "Het water is warm.", "warm", "adjective", "/parlance/warm.svg");
    row("Swedish, a quality", "Swedish", "Vattnet är varmt.", "varmt", "adjective", "/parlance/warm.svg");
    row("Danish, a machine", "Danish", "Maskinen er ny.", "Maskinen", "noun", "/parlance/machine.svg");
    row("Norwegian, a machine", "Norwegian", "Maskinen er ny.", "Maskinen", "noun", "/parlance/machine.svg");
    row("Polish, a machine", "Polish", "Maszyna jest nowa.", "Maszyna", "noun", "/parlance/machine.svg");
    row("Czech, a marriage", "Czech", "Manželství je šťastné.", "Manželství", "noun", "/parlance/marriage.svg");
    row("Finnish, a machine", "Finnish", "Kone on uusi.", "Kone", "noun", "/parlance/machine.svg");
    row("Greek, a weight", "Greek", "Το βάρος είναι μεγάλο.", "βάρος", "noun", "/parlance/weight.svg");
    row("Hungarian, a machine", "Hungarian", "A gép új.", "gép", "noun", "/parlance/machine.svg");
    // a Finnish synonym from the name's own sense of the dictionary
    row("Finnish, a synonym", "Finnish", "Ihminen lukee kirjaa.", "Ihminen", "noun", "/twemoji/person.svg");
    row("Finnish, the common word", "Finnish", "Joki virtaa hitaasti.", "Joki", "noun", "/parlance/river.svg");
    row("Finnish, a friend", "Finnish", "Ystävä tuli kylään.", "Ystävä", "noun", "/twemoji/friend.svg");
    // ordinals show the English ordinals' pictures; the Spanish analyser
    // reads "primera" and "último" as determiners
    row("Spanish, an ordinal read as a determiner", "Spanish", "Es la primera vez que vengo.", "primera",
        "adjective", "/mulberry/first.svg");
    row("Spanish, the last", "Spanish", "El último tren sale a las diez.", "último", "adjective",
        "/mulberry/last.svg");
    row("Spanish, great before its noun", "Spanish", "Un gran edificio está al lado.", "gran", "adjective",
        "/mulberry/great.svg");
    row("French, the second", "French", "La deuxième maison est rouge.", "deuxième", "adjective",
        "/mulberry/second_3.svg");
    row("Italian, the first", "Italian", "Il primo giorno di scuola è lungo.", "primo", "adjective",
        "/mulberry/first.svg");
    row("Italian, the next", "Italian", "Scendiamo alla prossima fermata.", "prossima", "adjective",
        "/mulberry/next.svg");
    row("Portuguese, the first", "Portuguese", "O primeiro dia de aula foi longo.", "primeiro", "adjective",
        "/mulberry/first.svg");
    row("Romanian, the first", "Romanian", "Primul tren pleacă devreme.", "Primul", "adjective",
        "/mulberry/first.svg");
}

void tst_LanguageSymbolDatabases::frequentWordsAndPlacesShowPictures()
{
    QFETCH(QString, language);
    QFETCH(QString, sentence);
    QFETCH(QString, word);
    QFETCH(QString, wordClass);
    QFETCH(QString, picture);
    checkWordPicture(language, sentence, word, wordClass, picture);
}

// Every language shows the drawn pictures of the personal pronouns.
void tst_LanguageSymbolDatabases::pronounsShowPictures_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("pronoun");   // as written in the sentence
    QTest::addColumn<QString>("picture");   // the stored path's end

    const auto row = [](const char *language, const char *sentence, const char *pronoun, const char *picture) {
        QTest::newRow(language) << QString::fromLatin1(language) << QString::fromUtf8(sentence)
                                << QString::fromUtf8(pronoun) << QString::fromLatin1(picture);
    };
    row("English_UK", "I saw 3 dogs.", "I", "/parlance/me.svg");
    row("French", "Je vois 12 chats.", "Je", "/parlance/me.svg");
    row("Finnish", "Minä näin 3 koiraa.", "Minä", "/parlance/me.svg");
    row("Spanish", "Ellos tienen 2 perros.", "Ellos", "/parlance/they.svg");
    row("Italian", "Io ho 5 gatti.", "Io", "/parlance/me.svg");
    row("Portuguese", "Eu tenho 4 cães.", "Eu", "/parlance/me.svg");
    row("Romanian", "Eu am 10 cărți.", "Eu", "/parlance/me.svg");
    row("German", "Ich habe 3 Hunde.", "Ich", "/parlance/me.svg");
    row("Dutch", "Ik heb 20 boeken.", "Ik", "/parlance/me.svg");
    row("Swedish", "Jag har 3 hundar.", "Jag", "/parlance/me.svg");
    row("Danish", "Jeg har 100 bøger.", "Jeg", "/parlance/me.svg");
    row("Norwegian", "Jeg har 7 bøker.", "Jeg", "/parlance/me.svg");
    row("Polish", "Ja mam 3 psy.", "Ja", "/parlance/me.svg");
    row("Czech", "Já mám 2 psy.", "Já", "/parlance/me.svg");
    row("Greek", "Εγώ έχω 3 σκύλους.", "Εγώ", "/parlance/me.svg");
    row("Hungarian", "Én 5 kutyát látok.", "Én", "/parlance/me.svg");
}

void tst_LanguageSymbolDatabases::pronounsShowPictures()
{
    QFETCH(QString, language);
    QFETCH(QString, sentence);
    QFETCH(QString, pronoun);
    QFETCH(QString, picture);
    checkWordPicture(language, sentence, pronoun, QStringLiteral("pronoun"), picture);
}

// A number written as digits takes the picture of the number word, in the
// languages whose analysers read digits.
void tst_LanguageSymbolDatabases::digitsShowNumberPictures_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("number");    // as written in the sentence
    QTest::addColumn<QString>("picture");   // the stored path's end

    const auto row = [](const char *language, const char *sentence, const char *number, const char *picture) {
        QTest::newRow(language) << QString::fromLatin1(language) << QString::fromUtf8(sentence)
                                << QString::fromLatin1(number) << QString::fromLatin1(picture);
    };
    row("English_UK", "I saw 3 dogs.", "3", "/mulberry/three.svg");
    row("French", "Je vois 12 chats.", "12", "/mulberry/twelve.svg");
    row("Finnish", "Minä näin 3 koiraa.", "3", "/mulberry/three.svg");
    row("Spanish", "Ellos tienen 2 perros.", "2", "/mulberry/two.svg");
    row("Portuguese", "Eu tenho 4 cães.", "4", "/mulberry/four.svg");
    row("Romanian", "Eu am 10 cărți.", "10", "/mulberry/ten.svg");
    row("German", "Ich habe 3 Hunde.", "3", "/mulberry/three.svg");
    row("Dutch", "Ik heb 20 boeken.", "20", "/mulberry/twenty.svg");
    row("Polish", "Ja mam 3 psy.", "3", "/mulberry/three.svg");
    row("Czech", "Já mám 2 psy.", "2", "/mulberry/two.svg");
    row("Greek", "Εγώ έχω 3 σκύλους.", "3", "/mulberry/three.svg");
    row("Hungarian", "Én 5 kutyát látok.", "5", "/mulberry/five.svg");
}

void tst_LanguageSymbolDatabases::digitsShowNumberPictures()
{
    QFETCH(QString, language);
    QFETCH(QString, sentence);
    QFETCH(QString, number);
    QFETCH(QString, picture);
    checkWordPicture(language, sentence, number, QStringLiteral("number"), picture);
}

void tst_LanguageSymbolDatabases::checkWordPicture(const QString &language, const QString &sentence,
                                                   const QString &word, const QString &wordClass,
                                                   const QString &picture)
{
    const WCml::Language lang = WCml::stringToLanguage(language);
    const QSharedPointer<const WSymbolDatabase> db = m_symboliser->databaseManager()->masterDatabase(lang);
    QVERIFY2(db && db->conceptCount() > 0, qPrintable(m_symboliser->databaseManager()->lastError()));
    WSymboliserParseOptions parse;
    parse.setLanguage(lang);
    WCml cml;
    QString error;
    QVERIFY2(m_symboliser->textToCML(WSymboliserCredentials(), parse, WSymboliserWordlistOptions(), sentence, cml, error),
             qPrintable(error));
    QDomDocument document;
    QVERIFY(cml.toXml(document));
    QList<QPair<QString, QString>> maps;
    collectMaps(document.documentElement(), maps);
    QString code;
    for (const auto &m : std::as_const(maps)) {
        if (m.first == word.toLower()) {
            code = m.second;
            break;
        }
    }
    QVERIFY2(!code.isEmpty(), qPrintable(word + QStringLiteral(" got no symbol in ") + document.toString(1)));
    QVERIFY2(prefixesOf(wordClass).contains(code.left(2)),
             qPrintable(QStringLiteral("%1: %2 is not a %3").arg(word, code, wordClass)));
    const QList<int> indexes = db->codeIndexValues(code);
    QVERIFY2(!indexes.isEmpty(), qPrintable(code));
    const QString stored = db->concepts().at(indexes.first()).symbol(WConcept::Pelpavix, WConcept::Main);
    QVERIFY2(picture.isEmpty() || stored.endsWith(picture), qPrintable(word + QStringLiteral(": ") + stored));
}

// A word the tagger reads in a class its pictures lack (the noun "meeting"
// beside the verb "meet", the adjective "top" beside the noun) finds a
// concept of that class on the picture of its related meaning, instead of
// falling through to a concept of its other reading's class.
void tst_LanguageSymbolDatabases::wordsTakeTheirPictureInAnotherClass_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("word");      // as written in the sentence
    QTest::addColumn<QString>("wordClass");
    QTest::addColumn<QString>("picture");   // the stored path's end

    QTest::newRow("noun in -ing, verb picture") << "The meeting ended early." << "meeting" << "noun"
                                               << "/mulberry/meet_,_to.svg";
    QTest::newRow("noun in -ing after a possessive") << "Her writing is very clear." << "writing" << "noun"
                                                    << "/mulberry/write_,_to.svg";
    QTest::newRow("noun in -ing, own set's verb") << "I had a strange feeling." << "feeling" << "noun"
                                                 << "/parlance/feel_,_to.svg";
    QTest::newRow("verb, noun picture") << "We fear the storm." << "fear" << "verb" << "/parlance/fear.svg";
    // (a Muslim was shown as any person: too broad a picture to lend)
    QTest::newRow("adjective derived from a noun") << "She drew a circular line." << "circular" << "adjective"
                                                  << "/mulberry/circle.svg";
    QTest::newRow("adjective of a people") << "She bought a British car." << "british" << "adjective"
                                          << "/parlance/nation.svg";
    QTest::newRow("adjective sharing the noun's definition") << "She put the book on the top shelf." << "top"
                                                            << "adjective" << "/mulberry/top.svg";
    QTest::newRow("adjective of a direction") << "Turn at the left door." << "left" << "adjective"
                                             << "/mulberry/left.svg";
    QTest::newRow("adjective of a material") << "He wore a plastic hat." << "plastic" << "adjective"
                                            << "/mulberry/plastic.svg";
    // a noun used far less than its verb, whose first sense is the verb's
    // own act (it showed as the verb)
    QTest::newRow("noun of the verb's act") << "Thanks for all your help." << "help" << "noun"
                                           << "/mulberry/help_,_to.svg";
    QTest::newRow("noun of the verb's act, after an adjective") << "We took a long walk by the river." << "walk"
                                                               << "noun" << "/mulberry/walk_,_to.svg";
    QTest::newRow("noun of the verb's act, own set's verb") << "The use of phones is not allowed." << "use"
                                                           << "noun" << "/parlance/use_,_to.svg";
}

void tst_LanguageSymbolDatabases::wordsTakeTheirPictureInAnotherClass()
{
    QFETCH(QString, sentence);
    QFETCH(QString, word);
    QFETCH(QString, wordClass);
    QFETCH(QString, picture);
    checkWordPicture(QStringLiteral("English_UK"), sentence, word, wordClass, picture);
}

// The other side of those links: a picture is not lent to a class whose
// meaning it does not show ("close" the adjective means near, not shutting),
// nor to a class the word is hardly used in ("make" the noun).
void tst_LanguageSymbolDatabases::unrelatedMeaningsLendNoPicture_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("wordClass");
    QTest::addColumn<QString>("picture");   // the other class's picture

    QTest::newRow("near is not shutting") << "close" << "adjective" << "close_,_to";
    QTest::newRow("solid is not a company") << "firm" << "adjective" << "business";
    QTest::newRow("kind is no sort") << "kind" << "adjective" << "kind";
    QTest::newRow("rare noun of a common verb") << "make" << "noun" << "make_,_to";
    QTest::newRow("rare verb of a common noun") << "time" << "verb" << "clock";
}

void tst_LanguageSymbolDatabases::unrelatedMeaningsLendNoPicture()
{
    QFETCH(QString, word);
    QFETCH(QString, wordClass);
    QFETCH(QString, picture);

    WSymbolDatabase db;
    QVERIFY2(db.load(sdbDir() + QStringLiteral("/English_UK.sdb"), WSymbolDatabase::SDB), qPrintable(db.lastError()));
    const WConceptList concepts = db.conceptsFromWord(word);
    // the picture is the word's in the other class, so the row checks a link
    // that could have been made
    bool pictured = false;
    for (const WConcept &c : concepts) {
        const QString stored = c.symbol(WConcept::Pelpavix, WConcept::Main);
        const bool showsIt = stored.endsWith(QLatin1Char('/') + picture + QStringLiteral(".svg"));
        pictured = pictured || showsIt;
        QVERIFY2(!(showsIt && prefixesOf(wordClass).contains(c.conceptCode().left(2))),
                 qPrintable(QStringLiteral("%1 (%2) shows %3 as %4").arg(word, wordClass, stored, c.conceptCode())));
    }
    QVERIFY2(pictured, qPrintable(word + QStringLiteral(" has no concept showing ") + picture));
}

// Words whose class the neighbouring words settle, through the kit's
// English context corrections and the shipped database: each finds a
// concept of its own class (before, the time of day took the verb "be", and
// the others a concept of the verb of the same spelling).
void tst_LanguageSymbolDatabases::neighboursSettleTheClass_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("word");      // as written in the sentence
    QTest::addColumn<QString>("wordClass");
    QTest::addColumn<QString>("picture");   // the stored path's end

    QTest::newRow("morning after a number") << "The bakery opens at 8 am on weekdays." << "am" << "noun"
                                            << "/mulberry/morning.svg";
    QTest::newRow("afternoon after a number") << "The film starts at 6 pm tonight." << "pm" << "noun"
                                              << "/mulberry/afternoon.svg";
    QTest::newRow("adjective after 'be'") << "Our school is close to the river." << "close" << "adjective"
                                          << "/mulberry/near.svg";
    QTest::newRow("adjective after 'very'") << "The new shop is very close." << "close" << "adjective"
                                            << "/mulberry/near.svg";
    QTest::newRow("adverb before a number") << "We arrived around 9 pm." << "around" << "adverb"
                                            << "/mulberry/around.svg";
    QTest::newRow("verb with its subject left out") << "Hope you like the cake." << "hope" << "verb"
                                                    << "/parlance/hope_,_to.svg";
    // A preposition with no noun of its own is the adverb, with the
    // preposition's picture; with its noun it stays the preposition.
    QTest::newRow("particle ending the sentence") << "After the storm we moved on." << "on" << "adverb"
                                                  << "/mulberry/on.svg";
    QTest::newRow("particle before a conjunction") << "Please come over and help us." << "over" << "adverb"
                                                   << "/mulberry/over.svg";
    QTest::newRow("particle before a preposition") << "The children ran out into the garden." << "out"
                                                   << "adverb" << "/mulberry/out.svg";
    QTest::newRow("alone at the end") << "I have seen this film before." << "before" << "adverb"
                                      << "/mulberry/before.svg";
    QTest::newRow("thanks said alone") << "Thanks, see you on Friday." << "thanks" << "noun"
                                       << "/parlance/thank_,_to.svg";
    // A base form after a singular noun is the noun of a compound; the
    // verb after "please", and in a relative clause.
    QTest::newRow("noun of a compound") << "It is the best dog park in town." << "park" << "noun"
                                        << "/twemoji/park.svg";
    QTest::newRow("verb after 'please'") << "Please help, the car will not start." << "help" << "verb"
                                         << "/mulberry/help_,_to.svg";
    QTest::newRow("verb of a relative clause") << "Send me a photo that shows the garden." << "shows" << "verb"
                                               << "/mulberry/show_me_,_to.svg";
    QTest::newRow("preposition with its noun") << "The cup is on the table." << "on" << "preposition"
                                               << "/mulberry/on.svg";
    QTest::newRow("preposition before a day") << "The shop opened on Tuesday." << "on" << "preposition"
                                              << "/mulberry/on.svg";
}

void tst_LanguageSymbolDatabases::neighboursSettleTheClass()
{
    QFETCH(QString, sentence);
    QFETCH(QString, word);
    QFETCH(QString, wordClass);
    QFETCH(QString, picture);
    checkWordPicture(QStringLiteral("English_UK"), sentence, word, wordClass, picture);
}

// A compound noun with no picture of its own shows its members' pictures,
// in order, each one of those its member shows written alone: a compound
// the dictionary lacks, one it holds whole, one with a linking letter, one
// that ends the sentence. Before, each showed nothing.
void tst_LanguageSymbolDatabases::compoundsShowTheirMembers_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("word");         // as written in the sentence
    QTest::addColumn<QStringList>("members");  // their own words, in order

    const auto row = [](const char *language, const char *name, const char *sentence, const char *word,
                        const char *first, const char *second) {
        QTest::newRow(name) << QString::fromLatin1(language) << QString::fromUtf8(sentence) << QString::fromUtf8(word)
                            << QStringList{QString::fromUtf8(first), QString::fromUtf8(second)};
    };
    row("Norwegian", "Norwegian, dictionary compound", "Hun drikker av en kaffekopp hver morgen.", "kaffekopp", "kaffe",
        "kopp");
    row("Norwegian", "Norwegian, unknown compound", "Gutten har en ny skolesekk.", "skolesekk", "skole", "sekk");
    row("Danish", "Danish, dictionary compound", "Vi spiser ved køkkenbordet hver dag.", "køkkenbordet", "køkken",
        "bord");
    row("Danish", "Danish, at the sentence's end", "Hun drikker af en kaffekop.", "kaffekop", "kaffe", "kop");
    row("Swedish", "Swedish, linking letter", "Vi äter vid köksbordet i dag.", "köksbordet", "kök", "bord");
    row("Swedish", "Swedish, at the sentence's end", "Jag har en ny skolväska.", "skolväska", "skola", "väska");
    row("Dutch", "Dutch, unknown compound", "Hij heeft een nieuwe schooltas.", "schooltas", "school", "tas");
    row("Dutch", "Dutch, at the sentence's end", "De vogel zit in de appelboom.", "appelboom", "appel", "boom");
}

void tst_LanguageSymbolDatabases::compoundsShowTheirMembers()
{
    QFETCH(QString, language);
    QFETCH(QString, sentence);
    QFETCH(QString, word);
    QFETCH(QStringList, members);
    const WCml::Language lang = WCml::stringToLanguage(language);
    const QSharedPointer<const WSymbolDatabase> db = m_symboliser->databaseManager()->masterDatabase(lang);
    QVERIFY2(db && db->conceptCount() > 0, qPrintable(m_symboliser->databaseManager()->lastError()));
    QVERIFY2(db->conceptsFromWord(word).isEmpty(), qPrintable(word + QStringLiteral(" has a picture of its own")));
    WSymboliserParseOptions parse;
    parse.setLanguage(lang);
    WCml cml;
    QString error;
    QVERIFY2(m_symboliser->textToCML(WSymboliserCredentials(), parse, WSymboliserWordlistOptions(), sentence, cml, error),
             qPrintable(error));
    QDomDocument document;
    QVERIFY(cml.toXml(document));
    // the word's map in the alternative a reader sees first
    QDomElement map;
    const QDomNodeList maps = document.elementsByTagName(QStringLiteral("cmap"));
    for (int i = 0; i < maps.size() && map.isNull(); ++i) {
        const QDomElement m = maps.at(i).toElement();
        QString text = m.firstChildElement(QStringLiteral("text")).text();
        while (!text.isEmpty() && text.back().isPunct())
            text.chop(1);
        const QDomElement parent = m.parentNode().toElement();
        const bool seen = parent.tagName() != QLatin1String("calt")
            || chosenAlternative(parent.parentNode().toElement()) == parent;
        if (seen && text == word)
            map = m;
    }
    QVERIFY2(!map.isNull(), qPrintable(word + QStringLiteral(" not found in ") + document.toString(1)));
    QStringList shown;
    for (QDomElement cc = map.firstChildElement(QStringLiteral("cc")); !cc.isNull();
         cc = cc.nextSiblingElement(QStringLiteral("cc"))) {
        const QList<int> indexes = db->codeIndexValues(cc.attribute(QStringLiteral("code")));
        QVERIFY2(!indexes.isEmpty(), qPrintable(cc.attribute(QStringLiteral("code"))));
        shown << db->concepts().at(indexes.first()).symbol(WConcept::Pelpavix, WConcept::Main);
    }
    QVERIFY2(shown.size() == members.size(), qPrintable(word + QStringLiteral(" shows: ") + shown.join(QLatin1Char(' '))));
    for (int i = 0; i < members.size(); ++i) {
        QStringList own;
        for (const WConcept &c : db->conceptsFromWord(members.at(i)))
            own << c.symbol(WConcept::Pelpavix, WConcept::Main);
        QVERIFY2(own.contains(shown.at(i)), qPrintable(QStringLiteral("%1 shows %2 for %3, which shows %4")
                                                            .arg(word, shown.at(i), members.at(i), own.join(' '))));
    }
}

// Words of the languages whose analysers or dictionaries gave them no
// picture: a Czech case form the tagger model never saw, whose lemma the
// spelling dictionary gives; Hungarian names written with "ő" and "ű" (the
// English-Hungarian dictionary spells them "ô" and "û"); Czech, German and
// Greek words in everyday use named beside a rarer dictionary first.
void tst_LanguageSymbolDatabases::inflectedAndEverydayWordsShowPictures_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("word");      // as written in the sentence
    QTest::addColumn<QString>("wordClass");
    QTest::addColumn<QString>("picture");   // the stored path's end

    const auto row = [](const char *name, const char *language, const char *sentence, const char *word,
                        const char *wordClass, const char *picture) {
        QTest::newRow(name) << QString::fromLatin1(language) << QString::fromUtf8(sentence) << QString::fromUtf8(word)
                            << QString::fromLatin1(wordClass) << QString::fromLatin1(picture);
    };
    row("Czech, unseen case form", "Czech", "Po koupání mám suchou kůži.", "kůži", "noun", "/mulberry/skin.svg");
    row("Czech, unseen locative", "Czech", "Semínka leží v mokré půdě.", "půdě", "noun", "/parlance/soil.svg");
    row("Czech, word in use", "Czech", "Babička peče dobrý koláč.", "dobrý", "adjective", "/mulberry/good.svg");
    row("Hungarian, long vowel", "Hungarian", "A repülőgép lassan leszállt.", "repülőgép", "noun", "/mulberry/aeroplane.svg");
    row("Hungarian, checked second name", "Hungarian", "A kutya a kertben alszik.", "kertben", "noun", "/mulberry/back_garden.svg");
    // Hungarian verbs, which the English-Hungarian dictionary hardly has:
    // through its verbal nouns ("evés", eating) and the Hungarian-English
    // entries; an irregular verb's dictionary form is its base form
    row("Hungarian, irregular verb", "Hungarian", "Tegnap ettem egy almát.", "ettem", "verb", "/mulberry/eat_,_to.svg");
    row("Hungarian verb", "Hungarian", "A lány egy könyvet olvas.", "olvas", "verb", "/mulberry/read_,_to.svg");
    row("Hungarian verb with a preverb", "Hungarian", "Holnap elmegyünk a boltba.", "elmegyünk", "verb",
        "/mulberry/go_,_to.svg");
    row("Hungarian verb, past", "Hungarian", "Levelet írtam anyának.", "írtam", "verb", "/mulberry/write_,_to.svg");
    // the Polish-English entries read the other way: a verb's "to open"
    // and an entry running on into the next sense's number ("angel 2.")
    row("Polish verb", "Polish", "Często myślę o domu.", "myślę", "verb", "/mulberry/think_,_to.svg");
    row("Polish noun", "Polish", "Anioł stoi przy drzwiach.", "Anioł", "noun", "/mulberry/angel.svg");
    // quantity and order words of the Scandinavian core lexicons
    row("Swedish, many", "Swedish", "Många barn läser boken.", "Många", "adjective", "/parlance/many.svg");
    row("Danish, first", "Danish", "Det var første gang.", "første", "adjective", "/mulberry/first.svg");
    row("Norwegian, many", "Norwegian", "Mange barn leser boka.", "Mange", "adjective", "/parlance/many.svg");
    row("Norwegian, first", "Norwegian", "Det var første gang.", "første", "adjective", "/mulberry/first.svg");
    // a verb in use that the dictionaries list late among a verb's uses
    row("German, verb in use", "German", "Er gibt mir das Buch.", "gibt", "verb", "/mulberry/give_,_to.svg");
    row("German, word in use", "German", "Die Batterie im Handy ist leer.", "Batterie", "noun", "/mulberry/battery_1.svg");
    row("Greek, word in use", "Greek", "Το φαγητό είναι στο τραπέζι.", "φαγητό", "noun", "/mulberry/food.svg");
    // the dictionary's entry of one sense numbers none
    row("Finnish, entry of one sense", "Finnish", "Kaupunki on iso.", "Kaupunki", "noun", "/twemoji/city.svg");
}

void tst_LanguageSymbolDatabases::inflectedAndEverydayWordsShowPictures()
{
    QFETCH(QString, language);
    QFETCH(QString, sentence);
    QFETCH(QString, word);
    QFETCH(QString, wordClass);
    QFETCH(QString, picture);
    checkWordPicture(language, sentence, word, wordClass, picture);
}

// English words linked to a picture through a name (Frankfurt and Tyre are
// cities, the Lord is God) lend it to no other language: their translations
// are the common words ("nakki", a frankfurter; "pan", Mr).
void tst_LanguageSymbolDatabases::namesLendNoPictureToCommonWords_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("picture");   // the name's picture, a path's end

    const auto row = [](const char *name, const char *language, const char *word, const char *picture) {
        QTest::newRow(name) << QString::fromLatin1(language) << QString::fromUtf8(word) << QString::fromLatin1(picture);
    };
    row("Finnish frankfurter", "Finnish", "nakki", "/twemoji/city.svg");
    row("Finnish car tyre", "Finnish", "autonrengas", "/twemoji/city.svg");
    row("Polish Mr", "Polish", "pan", "/parlance/god.svg");
}

void tst_LanguageSymbolDatabases::namesLendNoPictureToCommonWords()
{
    QFETCH(QString, language);
    QFETCH(QString, word);
    QFETCH(QString, picture);
    checkWordLacksPicture(language, word, picture);
}

// The dictionaries file a prefix under the word it is written with ("auto-"
// under "auto") and list combining forms among a word's translations
// ("itse-", self-; "-re", onto): neither is a translation of the word, so
// neither names its picture.
void tst_LanguageSymbolDatabases::affixesLendNoPictureToWords_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("word");      // as written in the sentence, its own lemma
    QTest::addColumn<QString>("picture");   // the wrong picture, a path's end

    const auto row = [](const char *name, const char *language, const char *sentence, const char *word,
                        const char *picture) {
        QTest::newRow(name) << QString::fromLatin1(language) << QString::fromUtf8(sentence) << QString::fromUtf8(word)
                            << QString::fromLatin1(picture);
    };
    // the English prefix auto- read as the word for a car
    row("Finnish self", "Finnish", "Korjasin pyörän itse.", "itse", "/mulberry/car.svg");
    row("Norwegian prefix", "Norwegian", "Han leste om auto i boka.", "auto", "/mulberry/car.svg");
    row("Danish prefix", "Danish", "Hun skrev auto på tavlen.", "auto", "/mulberry/car.svg");
    // a combining form among a word's translations taken as the word
    row("Finnish belongs", "Finnish", "Kirja ei kuulu minulle.", "kuulu", "/parlance/famous.svg");
    row("Hungarian suffix", "Hungarian", "Ez a re szótag.", "re", "/mulberry/beside_next_to.svg");
    row("Hungarian field of study", "Hungarian", "A szak nehéz.", "szak", "/twemoji/person.svg");
}

void tst_LanguageSymbolDatabases::affixesLendNoPictureToWords()
{
    QFETCH(QString, language);
    QFETCH(QString, sentence);
    QFETCH(QString, word);
    QFETCH(QString, picture);
    checkSentenceWordLacksPicture(language, sentence, word, picture);
}

// A picture named through a broader word ("European" for a Swede) takes no
// name that the analyser also reads as a word of another class: the
// adjective "european" showed the Swede, the verb "drikke" (to drink) a
// milkshake.
void tst_LanguageSymbolDatabases::broaderWordsOfAnotherClassLendNoPicture_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("word");      // as written in the sentence, its own lemma
    QTest::addColumn<QString>("picture");   // the wrong picture, a path's end

    const auto row = [](const char *name, const char *language, const char *sentence, const char *word,
                        const char *picture) {
        QTest::newRow(name) << QString::fromLatin1(language) << QString::fromUtf8(sentence) << QString::fromUtf8(word)
                            << QString::fromLatin1(picture);
    };
    row("Romanian adjective", "Romanian", "Este un proiect european.", "european", "/mulberry/swede.svg");
    row("Danish verb", "Danish", "Børnene vil drikke mælk.", "drikke", "/mulberry/milkshake.svg");
}

void tst_LanguageSymbolDatabases::broaderWordsOfAnotherClassLendNoPicture()
{
    QFETCH(QString, language);
    QFETCH(QString, sentence);
    QFETCH(QString, word);
    QFETCH(QString, picture);
    checkSentenceWordLacksPicture(language, sentence, word, picture);
}

// Words the dictionaries write in a layout of their own still name their
// pictures: a German verb filed with its object ("buy sth.": "etw. kaufen"),
// a name followed by its abbreviation ("Zimmer <neut> Zi"), the
// English-Polish dictionary's groups of one class each ("I. <N> 1. twarz"),
// a Greek word only the Greek-English dictionary has.
void tst_LanguageSymbolDatabases::wordsOfEveryDictionaryLayoutShowPictures_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("word");      // as written in the sentence
    QTest::addColumn<QString>("wordClass");
    QTest::addColumn<QString>("picture");   // the end of its stored path

    const auto row = [](const char *name, const char *language, const char *sentence, const char *word,
                        const char *wordClass, const char *picture) {
        QTest::newRow(name) << QString::fromLatin1(language) << QString::fromUtf8(sentence) << QString::fromUtf8(word)
                            << QString::fromLatin1(wordClass) << QString::fromLatin1(picture);
    };
    row("German verb with its object", "German", "Er erklärt uns alles.", "erklärt", "verb", "/mulberry/talk_1_,_to.svg");
    row("German verb with an object and a person", "German", "Ich empfehle dir das Buch.", "empfehle", "verb",
        "/parlance/recommend_,_to.svg");
        row("German abbreviation", "German", "Die Minute ist vorbei.", "Minute", "noun", "/mulberry/minute.svg");
    row("Polish noun group", "Polish", "Ona ma piękną twarz.", "twarz", "noun", "/twemoji/face.svg");
    row("Polish verb group", "Polish", "Widzę psa.", "Widzę", "verb", "/mulberry/look_,_to.svg");
        row("Greek reversed", "Greek", "Άνοιξε το παράθυρο.", "παράθυρο", "noun", "/mulberry/window.svg");
    }

void tst_LanguageSymbolDatabases::wordsOfEveryDictionaryLayoutShowPictures()
{
    QFETCH(QString, language);
    QFETCH(QString, sentence);
    QFETCH(QString, word);
    QFETCH(QString, wordClass);
    QFETCH(QString, picture);
    checkWordPicture(language, sentence, word, wordClass, picture);
}

// The core lexicons list the common adverbs the English one lists, under
// English's concepts and pictures.
void tst_LanguageSymbolDatabases::commonAdverbsShowPictures_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("picture");

    const auto row = [](const char *name, const char *language, const char *sentence, const char *word,
                        const char *picture) {
        QTest::newRow(name) << QString::fromLatin1(language) << QString::fromUtf8(sentence) << QString::fromUtf8(word)
                            << QString::fromLatin1(picture);
    };
    row("German already", "German", "Ich bin schon fertig.", "schon", "/parlance/already.svg");
    row("German then", "German", "Dann gehen wir nach Hause.", "Dann", "/parlance/then.svg");
    row("Dutch already", "Dutch", "Het is al laat.", "al", "/parlance/already.svg");
    row("Dutch still", "Dutch", "Hij slaapt nog.", "nog", "/parlance/still.svg");
    row("Polish then", "Polish", "Potem poszliśmy do domu.", "Potem", "/parlance/then.svg");
    row("Greek then", "Greek", "Τότε έφυγε.", "Τότε", "/parlance/then.svg");
    row("Greek just", "Greek", "Έφυγε μόλις τώρα.", "μόλις", "/parlance/just.svg");
}

void tst_LanguageSymbolDatabases::commonAdverbsShowPictures()
{
    QFETCH(QString, language);
    QFETCH(QString, sentence);
    QFETCH(QString, word);
    QFETCH(QString, picture);
    checkWordPicture(language, sentence, word, QStringLiteral("adverb"), picture);
}

void tst_LanguageSymbolDatabases::checkSentenceWordLacksPicture(const QString &language, const QString &sentence,
                                                               const QString &word, const QString &picture)
{
    checkWordLacksPicture(language, word, picture);
    if (QTest::currentTestFailed())
        return;
    // nor does the word show it in a sentence
    const WCml::Language lang = WCml::stringToLanguage(language);
    const QSharedPointer<const WSymbolDatabase> db = m_symboliser->databaseManager()->masterDatabase(lang);
    WSymboliserParseOptions parse;
    parse.setLanguage(lang);
    WCml cml;
    QString error;
    QVERIFY2(m_symboliser->textToCML(WSymboliserCredentials(), parse, WSymboliserWordlistOptions(), sentence, cml, error),
             qPrintable(error));
    QDomDocument document;
    QVERIFY(cml.toXml(document));
    QList<QPair<QString, QString>> maps;
    collectMaps(document.documentElement(), maps);
    bool found = false;
    for (const auto &m : std::as_const(maps)) {
        if (m.first != word.toLower())
            continue;
        found = true;
        const QList<int> indexes = m.second.isEmpty() ? QList<int>() : db->codeIndexValues(m.second);
        if (!indexes.isEmpty()) {
            const QString shown = db->concepts().at(indexes.first()).symbol(WConcept::Pelpavix, WConcept::Main);
            QVERIFY2(!shown.endsWith(picture), qPrintable(word + QStringLiteral(" shows ") + shown));
        }
    }
    QVERIFY2(found, qPrintable(word + QStringLiteral(" not found in ") + document.toString(1)));
}

// An adverb made from an adjective ("quickly", fast) shows the adjective's
// picture in every language, as in English: the languages translate the
// English adverbs linked to it.
void tst_LanguageSymbolDatabases::adverbsShowTheirAdjectivesPicture_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("word");      // as written in the sentence
    QTest::addColumn<QString>("picture");   // the stored path's end

    const auto row = [](const char *name, const char *language, const char *sentence, const char *word,
                        const char *picture) {
        QTest::newRow(name) << QString::fromLatin1(language) << QString::fromUtf8(sentence) << QString::fromUtf8(word)
                            << QString::fromLatin1(picture);
    };
    row("Czech", "Czech", "Auto jelo velmi rychle.", "rychle", "/mulberry/fast_2.svg");
    row("Polish", "Polish", "To jest całkowicie nowy dom.", "całkowicie", "/parlance/complete.svg");
    row("Spanish", "Spanish", "El perro corre rápidamente.", "rápidamente", "/mulberry/fast_2.svg");
    row("Portuguese", "Portuguese", "Ele explicou tudo claramente.", "claramente", "/parlance/clear.svg");
    row("French", "French", "Il a trouvé la maison facilement.", "facilement", "/parlance/easy.svg");
    row("Greek", "Greek", "Ο γιατρός μίλησε σοβαρά.", "σοβαρά", "/parlance/serious.svg");
    row("German", "German", "Das Haus ist völlig neu.", "völlig", "/parlance/complete.svg");
    row("Romanian", "Romanian", "Câinele aleargă repede.", "repede", "/mulberry/fast_2.svg");
}

void tst_LanguageSymbolDatabases::adverbsShowTheirAdjectivesPicture()
{
    QFETCH(QString, language);
    QFETCH(QString, sentence);
    QFETCH(QString, word);
    QFETCH(QString, picture);
    checkWordPicture(language, sentence, word, QStringLiteral("adverb"), picture);
}

// Everyday words the Dutch, Polish and Greek dictionaries leave out or
// name in another class, shown on real sentences: a Polish verb by its
// partner of the other aspect's picture, a word by the picture of a word of
// another class it derives from (as English "answer" the verb shows the
// answer), words of a dictionary sense's lettered part, and the quantity
// and order words and "mieć" of the core lexicons. An empty picture checks
// the class alone (the concept has none).
void tst_LanguageSymbolDatabases::everydayWordsOfTheSmallerDictionariesShowPictures_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("word");      // as written in the sentence
    QTest::addColumn<QString>("wordClass");
    QTest::addColumn<QString>("picture");   // the stored path's end

    const auto row = [](const char *name, const char *language, const char *sentence, const char *word,
                        const char *wordClass, const char *picture) {
        QTest::newRow(name) << QString::fromLatin1(language) << QString::fromUtf8(sentence) << QString::fromUtf8(word)
                            << QString::fromLatin1(wordClass) << QString::fromLatin1(picture);
    };
    // the dictionaries give "pisać", "znajdować", "czytać"; a story tells
    // what happened with their perfectives
    row("Polish perfective, past", "Polish", "Ona napisała długi list.", "napisała", "verb",
        "/mulberry/write_,_to.svg");
    row("Polish perfective, a man's past", "Polish", "Tomek znalazł klucz.", "znalazł", "verb",
        "/mulberry/find_,_to.svg");
    row("Polish perfective, future", "Polish", "Jutro przeczytam tę książkę.", "przeczytam", "verb",
        "/mulberry/read_,_to.svg");
    // verbs whose English word shows a noun's picture
    row("Dutch verb, noun picture", "Dutch", "Het gevaar bestaat niet.", "bestaat", "verb", "/parlance/existence.svg");
    row("Polish verb, noun picture", "Polish", "On nie odpowiada.", "odpowiada", "verb", "/mulberry/answer.svg");
    row("Greek verb, noun picture", "Greek", "Ο κίνδυνος υπάρχει.", "υπάρχει", "verb", "/parlance/existence.svg");
    // written "κουβαλάω" in one dictionary and "κουβαλώ" in the other
    row("Greek verb of two spellings", "Greek", "Ο πατέρας κουβαλάει τα βιβλία.", "κουβαλάει", "verb",
        "/mulberry/carry_,_to.svg");
    // "1. [uprzejmie] a. pan" under sir: the letter was read as the word's
    row("Polish word of a lettered sense", "Polish", "Ten pan czyta gazetę.", "pan", "noun", "/parlance/man.svg");
    // core lexicons
    row("Dutch ordinal", "Dutch", "Hij was de eerste man op de maan.", "eerste", "adjective", "/mulberry/first.svg");
    row("Greek ordinal", "Greek", "Ήταν η πρώτη μέρα.", "πρώτη", "adjective", "/mulberry/first.svg");
    row("Polish other", "Polish", "To jest inny dom.", "inny", "adjective", "");
    row("Polish to have", "Polish", "Ona ma kota.", "ma", "verb", "");
}

void tst_LanguageSymbolDatabases::everydayWordsOfTheSmallerDictionariesShowPictures()
{
    QFETCH(QString, language);
    QFETCH(QString, sentence);
    QFETCH(QString, word);
    QFETCH(QString, wordClass);
    QFETCH(QString, picture);
    checkWordPicture(language, sentence, word, wordClass, picture);
}

void tst_LanguageSymbolDatabases::checkWordLacksPicture(const QString &language, const QString &word,
                                                       const QString &picture)
{
    const QSharedPointer<const WSymbolDatabase> db =
        m_symboliser->databaseManager()->masterDatabase(WCml::stringToLanguage(language));
    QVERIFY2(db && db->conceptCount() > 0, qPrintable(m_symboliser->databaseManager()->lastError()));
    for (const WConcept &c : db->conceptsFromWord(word)) {
        const QString shown = c.symbol(WConcept::Pelpavix, WConcept::Main);
        QVERIFY2(!shown.endsWith(picture), qPrintable(word + QStringLiteral(" shows ") + shown));
    }
}

PARLANCE_TEST(tst_LanguageSymbolDatabases)
#include "tst_LanguageSymbolDatabases.moc"
