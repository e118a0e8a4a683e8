#include "WTestRegistry.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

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
#include "WSdbSymboliser.h"
#include "WSymbolDatabaseManager.h"

// The Romance rule sets on real text: the linguistic kit analyses it, the
// language's generated symbol database answers, and each row shows one rule
// family's effect on the CML (or on a symbol's qualifier pictures). A
// language whose database is not generated in this build is skipped.
class tst_RomanceRealText : public QObject
{
    Q_OBJECT

private:
    WSdbSymboliser* m_symboliser = nullptr;

    // The preferred reading of every word of the result.
    static QList<const WCmlCMap*> words(const WCml& cml)
    {
        QList<const WCmlCMap*> out;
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
                        e = pref && pref->elements().size() ? pref->elements().at(0) : nullptr;
                    }
                    if (auto* map = dynamic_cast<const WCmlCMap*>(e))
                        out << map;
                }
            }
        }
        return out;
    }

    // Every reading of every word, the other alternatives included.
    static QList<const WCmlCMap*> allReadings(const WCml& cml)
    {
        QList<const WCmlCMap*> out;
        for (int p = 0; p < cml.body().elements().size(); ++p) {
            auto* cp = dynamic_cast<const WCmlCP*>(cml.body().elements().at(p));
            if (!cp)
                continue;
            for (int s = 0; s < cp->sentences().size(); ++s) {
                const WCmlContentElementList& els = cp->sentences().at(s).elements();
                for (int i = 0; i < els.size(); ++i) {
                    if (auto* al = dynamic_cast<const WCmlAltList*>(els.at(i))) {
                        for (int a = 0; a < al->alternatives().size(); ++a)
                            for (int k = 0; k < al->alternatives().at(a).elements().size(); ++k)
                                if (auto* m = dynamic_cast<const WCmlCMap*>(
                                        al->alternatives().at(a).elements().at(k)))
                                    out << m;
                    } else if (auto* m = dynamic_cast<const WCmlCMap*>(els.at(i))) {
                        out << m;
                    }
                }
            }
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        m_symboliser = new WSdbSymboliser;
        m_symboliser->databaseManager()->setDatabaseFolder(QStringLiteral(PARLANCE_BINARY_DIR)
                                                           + QStringLiteral("/bin/sdb"));
        QVERIFY2(m_symboliser->initialize(), "The linguistic kit could not be opened.");
    }
    void cleanupTestCase()
    {
        delete m_symboliser;
    }

    void ruleEffects_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("word");    // the word's text without its punctuation
        QTest::addColumn<QString>("check");   // what is looked at
        QTest::addColumn<QString>("value");

        const int fr = WCml::French;
        const QString past = "qualifiers\\ppavix\\p\\past tense.emf";
        const QString cond = "qualifiers\\ppavix\\c\\condtional qualifier.emf";
        const QString future = "qualifiers\\ppavix\\f\\future.emf";
        const QString plural = "qualifiers\\ppavix\\p\\plural.emf";
        // The verbs reach verb concepts (once none did: "est" became East,
        // "été" summer).
        QTest::newRow("fr: est is a verb") << fr << "Il est allé à Paris." << "est" << "class"
                                           << "2";
        QTest::newRow(QString::fromUtf8("fr: été is a verb").toUtf8()) << fr
            << QString::fromUtf8("Il a été malade.") << QString::fromUtf8("été") << "class" << "2";
        QTest::newRow("fr: a finite verb") << fr << "Elles mangeaient des pommes." << "mangeaient"
                                           << "class" << "2";
        // Sentence pass: the demonstrative keeps the form typed.
        QTest::newRow("fr: Cette keeps its form") << fr << "Cette pomme est rouge." << "Cette"
                                                  << "base" << "cette";
        // Candidate rule: "quoi" is marked as a possible question word.
        QTest::newRow("fr: quoi marked") << fr << "De quoi parles-tu ?" << "quoi" << "tag"
                                         << "apossq";
        // Post-filter: "de" before "quoi" gives its meaning to "quoi",
        // "en" before a present participle is dropped, "se" after its
        // subject loses its concept.
        QTest::newRow("fr: de before quoi") << fr << "De quoi parles-tu ?" << "De" << "code"
                                            << "";
        QTest::newRow("fr: en before a participle") << fr << "En mangeant, il parle." << "En"
                                                    << "codes" << "0";
        QTest::newRow("fr: se after il") << fr << "Il se lave." << "se" << "code" << "";
        // Qualifiers: plural, past, conditional and future pictures.
        QTest::newRow("fr: plural") << fr << "Elles mangeaient des pommes." << "pommes"
                                    << "topright" << plural;
        QTest::newRow("fr: past") << fr << "Elles mangeaient des pommes." << "mangeaient" << "top"
                                  << past;
        QTest::newRow("fr: conditional") << fr << "Nous mangerions du pain." << "mangerions"
                                         << "top" << cond;
        QTest::newRow("fr: future") << fr << "Il mangera du pain." << "mangera" << "top"
                                    << future;

        const int es = WCml::Spanish;
        // Sentence pass: the weather verbs are impersonal; the candidate rule
        // keeps a verb first.
        QTest::newRow("es: hace impersonal") << es << QString::fromUtf8("Hace frío.") << "Hace"
                                             << "tag" << "impersonal";
        QTest::newRow("es: hace is a verb") << es << QString::fromUtf8("Hace frío.") << "Hace"
                                            << "class" << "2";
        QTest::newRow("es: llueve impersonal") << es << "Llueve mucho." << "Llueve" << "tag"
                                               << "impersonal";
        QTest::newRow("es: llueve has no person") << es << "Llueve mucho." << "Llueve"
                                                  << "notag" << "3P";
        // Qualifiers: plural, past, future, person.
        QTest::newRow("es: plural") << es << QString::fromUtf8("Los niños comían manzanas.")
                                    << "manzanas" << "topright" << plural;
        QTest::newRow("es: past") << es << QString::fromUtf8("Los niños comían manzanas.")
                                  << QString::fromUtf8("comían") << "top" << past;
        // Post-filter: after a noun subject the verb shows no person of its
        // own; a verb opening the sentence keeps its person.
        QTest::newRow("es: no person after a noun") << es
            << QString::fromUtf8("Los niños comían manzanas.") << QString::fromUtf8("comían")
            << "notag" << "3P";
        QTest::newRow("es: person picture without subject") << es
            << QString::fromUtf8("Comía manzanas.") << QString::fromUtf8("Comía") << "fullleft"
            << "qualifiers\\ppavix\\p\\person.emf";
        QTest::newRow("es: future") << es << QString::fromUtf8("Comeremos mañana.") << "Comeremos"
                                    << "top" << future;


        const int it = WCml::Italian;
        // Italian qualifiers: plural (with the plurals option on), past and
        // future; the verbs reach verb concepts.
        QTest::newRow("it: verb") << it << "I gatti mangiavano." << "mangiavano" << "class" << "2";
        QTest::newRow("it: plural") << it << "I gatti mangiavano." << "gatti" << "topright" << plural;
        QTest::newRow("it: plural, plurals off") << it << "I gatti mangiavano." << "gatti"
                                                 << "topright-pluralsoff" << "";
        QTest::newRow("it: past, plurals off") << it << "I gatti mangiavano." << "mangiavano"
                                               << "top-pluralsoff" << past;
        QTest::newRow("fr: plural, plurals off") << int(WCml::French) << "Elles mangeaient des pommes."
                                                 << "pommes" << "topright-pluralsoff" << plural;
        QTest::newRow("it: past") << it << "I gatti mangiavano." << "mangiavano" << "top" << past;
        QTest::newRow("it: future") << it << QString::fromUtf8("Domani mangerò.")
                                    << QString::fromUtf8("mangerò") << "top" << future;

        // Noun phrases: a noun and its adjective reach the database's
        // phrase as one word, singular or plural, with the phrase's number.
        const QString spine = QString::fromUtf8("La spina dorsale fa male.");
        const QString spines = QString::fromUtf8("Le spine dorsali fanno male.");
        QTest::newRow("it: noun phrase") << it << spine << "spina dorsale" << "base" << "spina dorsale";
        QTest::newRow("it: noun phrase is a noun") << it << spine << "spina dorsale" << "class" << "3";
        QTest::newRow("it: noun phrase's part of speech") << it << spine << "spina dorsale" << "pos"
                                                          << "NSG";
        QTest::newRow("it: plural noun phrase") << it << spines << "spine dorsali" << "base"
                                                << "spina dorsale";
        QTest::newRow("it: plural noun phrase keeps no singular") << it << spines << "spine dorsali"
                                                                  << "notag" << "Sg";
        QTest::newRow("it: plural noun phrase picture") << it << spines << "spine dorsali"
                                                        << "topright" << plural;
        // Auxiliaries: "avere" before a participle carries no tense of its
        // own (the participle shows the past); alone it keeps its tense.
        QTest::newRow("it: auxiliary avere loses its tense") << it << "Avevo mangiato la mela."
                                                             << "Avevo" << "notag" << "ImpInd";
        QTest::newRow("it: auxiliary avere shows no past") << it << "Avevo mangiato la mela."
                                                           << "Avevo" << "top" << "";
        QTest::newRow("it: avere alone keeps its tense") << it << "Avevo fame." << "Avevo" << "tag"
                                                         << "ImpInd";
        QTest::newRow("it: avere alone shows the past") << it << "Avevo fame." << "Avevo" << "top"
                                                        << past;

        const int pt = WCml::Portuguese;
        QTest::newRow("pt: verb") << pt << "Os gatos comiam peixe." << "comiam" << "class" << "2";
        QTest::newRow("pt: plural") << pt << "Os gatos comiam peixe." << "gatos" << "topright"
                                    << plural;
        QTest::newRow("pt: past") << pt << "Os gatos comiam peixe." << "comiam" << "top" << past;
        // Sentence pass: the contraction "pelo" outside a verb reading is
        // looked up as its preposition "por".
        QTest::newRow("pt: pelo is por") << pt << "Passei pelo parque." << "pelo" << "base" << "por";
        QTest::newRow("pt: pelo is a preposition") << pt << "Passei pelo parque." << "pelo" << "class"
                                                   << "70";
        // Candidate rule: a verb's imperative readings come after its others.
        QTest::newRow("pt: imperative reading last") << pt << "Come a sopa." << "Come" << "notag"
                                                     << "Impv";
        QTest::newRow("pt: imperative reading kept") << pt << "Come a sopa." << "Come" << "alttag"
                                                     << "Impv";

        // The post-filters' person checks: after a noun subject the verb
        // shows no person; a verb opening the sentence keeps its third
        // person and gets the "it" reading as a further alternative.
        QTest::newRow("it: no person after a noun") << it << "Il gatto dorme." << "dorme" << "notag"
                                                    << "3P";
        QTest::newRow("it: verb opening keeps its person") << it << "Mangia la mela." << "Mangia"
                                                           << "tag" << "3P";
        QTest::newRow("it: third-person duplicate") << it << "Mangia la mela." << "Mangia"
                                                    << "alttag" << "3PN";
        QTest::newRow("pt: no person after a noun") << pt << "O gato come." << "come" << "notag"
                                                    << "3P";
        QTest::newRow("pt: verb opening keeps its person") << pt << "Come peixe." << "Come" << "tag"
                                                           << "3P";
        QTest::newRow("pt: third-person duplicate") << pt << "Come peixe." << "Come" << "alttag"
                                                    << "3PN";
        QTest::newRow("pt: plural verb after a plural noun") << pt << "Estes gatos comem." << "comem"
                                                             << "notag" << "3P";
        // Found on real text: the kit splits a verb from its hyphenated
        // clitic, and the verb kept no concept when the clitic had none.
        QTest::newRow("pt: verb with a hyphenated clitic") << pt << "Deu-me um livro." << "Deu-me"
                                                           << "class" << "2";
        // Sentence pass: a word the Italian analyser does not know ("giraffa")
        // is read as a noun instead of being blanked as a guess.
        QTest::newRow("it: unknown word read as a noun") << it << "La giraffa mangia." << "giraffa"
                                                         << "pos" << "NSG";
        QTest::newRow("it: unknown word reaches its concept") << it << "La giraffa mangia."
                                                              << "giraffa" << "class" << "3";
        QTest::newRow("it: no person after that noun") << it << "La giraffa mangia." << "mangia"
                                                       << "notag" << "3P";
        QTest::newRow("es: third-person duplicate") << es << "Come manzanas." << "Come" << "alttag"
                                                    << "3PN";

        // Romanian goes through its own analyser to its own database: the
        // words reach their Romanian lemmas (tokenized as English they
        // reached neither), and the post-filter marks a question.
        const int ro = WCml::Romanian;
        const QString dog = QString::fromUtf8("Câinele bea apă.");
        QTest::newRow("ro: noun reaches its lemma") << ro << dog << QString::fromUtf8("Câinele")
                                                    << "base" << QString::fromUtf8("câine");
        QTest::newRow("ro: noun class") << ro << dog << QString::fromUtf8("Câinele") << "class"
                                        << "3";
        QTest::newRow("ro: verb class") << ro << dog << "bea" << "class" << "2";
        QTest::newRow("ro: inflected noun reaches its lemma") << ro
            << QString::fromUtf8("Copiii mănâncă mere.") << "mere" << "base"
            << QString::fromUtf8("măr");
        // The post-filter's part of speech, tense, person and number come
        // from the kit's reading of the word (the generated codes' digits
        // once gave them, and meant nothing); the qualifier draws them.
        const QString ate = QString::fromUtf8("Copiii mâncau mere.");
        const QString eat = QString::fromUtf8("mâncau");
        QTest::newRow("ro: noun part of speech") << ro << dog << QString::fromUtf8("Câinele") << "pos"
                                                 << "N";
        QTest::newRow("ro: verb part of speech") << ro << ate << eat << "pos" << "V";
        QTest::newRow("ro: imperfect from the reading") << ro << ate << eat << "tag" << "Imp";
        QTest::newRow("ro: third person from the reading") << ro << ate << eat << "tag" << "31P";
        QTest::newRow("ro: plural from the reading") << ro << ate << eat << "tag" << "Pl";
        QTest::newRow("ro: imperfect picture") << ro << ate << eat << "topleft"
                                               << "qualifiers\\ppavix\\e\\er.emf";
        QTest::newRow("ro: they picture") << ro << ate << eat << "fullleft"
                                          << "qualifiers\\ppavix\\p\\people qual.emf";
        QTest::newRow("ro: no person after a pronoun") << ro << QString::fromUtf8("Ei mâncau mere.")
                                                       << eat << "notag" << "31P";
        QTest::newRow("ro: no person picture after a pronoun") << ro << QString::fromUtf8("Ei mâncau mere.")
                                                               << eat << "fullleft" << "";
        QTest::newRow("ro: present, we") << ro << QString::fromUtf8("Mergem acasă.") << "Mergem"
                                         << "fullleft" << "qualifiers\\ppavix\\w\\we.emf";
        QTest::newRow("ro: present has no tense picture") << ro << QString::fromUtf8("Mergem acasă.")
                                                          << "Mergem" << "top" << "";
        QTest::newRow("ro: question marked") << ro << QString::fromUtf8("Ea citește o carte?")
                                             << "carte" << "tag" << "Quest";
        QTest::newRow("ro: question picture") << ro << QString::fromUtf8("Ea citește o carte?")
                                              << "carte" << "bottomright"
                                              << "graphics\\pellix pavix\\q\\question.emf";
    }
    void ruleEffects()
    {
        QFETCH(int, language);
        QFETCH(QString, text);
        QFETCH(QString, word);
        QFETCH(QString, check);
        QFETCH(QString, value);
        const auto lang = WCml::Language(language);
        const QString sdb = QStringLiteral(PARLANCE_BINARY_DIR "/bin/sdb/")
            + WCml::languageString(lang) + QStringLiteral(".sdb");
        if (!QFileInfo::exists(sdb))
            QSKIP("The language's symbol database is not generated in this build.");

        WSymboliserParseOptions options;
        options.setLanguage(lang);
        WCml cml;
        QString error;
        QVERIFY2(m_symboliser->textToCML(WSymboliserCredentials(), options,
                                         WSymboliserWordlistOptions(), text, cml, error),
                 qPrintable(error));
        const WCmlCMap* map = nullptr;
        QStringList seen;
        for (const WCmlCMap* m : words(cml)) {
            QString t = m->text();
            t.remove(QRegularExpression(QStringLiteral("[.,!?;:]+$")));
            seen << t;
            if (t == word && !map)
                map = m;
        }
        QVERIFY2(map, qPrintable(word + " not among: " + seen.join('|')));
        if (check == QLatin1String("alttag")) {
            // Some reading of the word, not the preferred one, has the tag.
            QStringList readings;
            bool found = false;
            for (const WCmlCMap* m : allReadings(cml)) {
                QString t = m->text();
                t.remove(QRegularExpression(QStringLiteral("[.,!?;:]+$")));
                if (t != word || m == map || m->concepts().isEmpty())
                    continue;
                readings << m->concepts().at(0).tags().join('+');
                found = found || m->concepts().at(0).tags().contains(value);
            }
            QVERIFY2(found, qPrintable(readings.join('|')));
            return;
        }
        if (check == QLatin1String("codes")) {
            QCOMPARE(QString::number(map->concepts().size()), value);
            return;
        }
        QVERIFY2(!map->concepts().isEmpty(), qPrintable(word + " has no concept code"));
        const WCmlCC cc = map->concepts().at(0);
        if (check == QLatin1String("class")) {
            QVERIFY2(cc.conceptCode().startsWith(value),
                     qPrintable(word + ": " + cc.conceptCode() + " " + cc.pos()));
        } else if (check == QLatin1String("pos")) {
            QCOMPARE(cc.pos(), value);
        } else if (check == QLatin1String("base")) {
            QCOMPARE(cc.baseWord(), value);
        } else if (check == QLatin1String("notag")) {
            QVERIFY2(!cc.tags().contains(value), qPrintable(cc.tags().join('+')));
        } else if (check == QLatin1String("tag")) {
            QVERIFY2(cc.tags().contains(value), qPrintable(cc.tags().join('+')));
        } else if (check == QLatin1String("code")) {
            QCOMPARE(cc.conceptCode(), value);
        } else {
            WCmlChildObjectList<WCmlCC> codes;
            codes.append(cc);
            QList<WCmlChildObjectList<WCmlSymbol>> symbols;
            // The qualifier options travel with the render options; only
            // the Italian plural follows the plurals option.
            WSymboliserRenderOptions render;
            if (check.endsWith(QLatin1String("-pluralsoff"))) {
                WSymboliserQualifierOptions off;
                off.setShowPlurals(false);
                render.setQualifierOptions(off);
                check.chop(int(QStringLiteral("-pluralsoff").size()));
            }
            QVERIFY(m_symboliser->conceptToSymbol(WSymboliserCredentials(),
                                                  render,
                                                  WAbstractSymboliser::LocalPath,
                                                  WSymboliserWordlistOptions(), codes, symbols,
                                                  error));
            QCOMPARE(symbols.size(), 1);
            QVERIFY(!symbols.at(0).isEmpty());
            const WCmlSymbol& symbol = symbols.at(0).at(0);
            const QString part = check == QLatin1String("top")        ? symbol.top()
                : check == QLatin1String("topleft")                    ? symbol.topleft()
                : check == QLatin1String("fullleft")                   ? symbol.fullleft()
                : check == QLatin1String("bottomright")                ? symbol.bottomright()
                                                                       : symbol.topright();
            QCOMPARE(part, value);
        }
    }
};

PARLANCE_TEST(tst_RomanceRealText)
#include "tst_RomanceRealText.moc"
