#include "WTestRegistry.h"

#include <QTest>

#include "WCml.h"
#include "WShippedSymbolisation.h"
#include "WSymboliserQualifierOptions.h"

// The Romance rule sets on real text: the linguistic kit analyses it, the
// language's shipped symbol database answers, and each row shows one rule
// family's effect on the CML (or on a symbol's qualifier pictures). A
// language whose database is not generated in this build is skipped.
class tst_RomanceRealText : public QObject
{
    Q_OBJECT

private:
    WShippedSymbolisation m_shipped;

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_shipped.open(&error), qPrintable(error));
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
        // Sentence pass: a word read as a noun and as a verb right after an
        // article keeps only its noun readings, so a noun the database lacks
        // gets no verb concept (it once became "partir", "garer",
        // "donner"); after the object clitic "le" it stays a verb.
        // ("parti" has the noun's picture of a party now: the noun's)
        QTest::newRow("fr: noun after le") << fr << QString::fromUtf8("Le parti a gagné les élections.")
                                           << "parti" << "class" << "30";
        // (the station has a picture of its own: the noun's)
        QTest::newRow("fr: noun after la") << fr << QString::fromUtf8("Il arrive à la gare.")
                                           << "gare" << "class" << "30";
        // ("données" has the noun's picture of data now)
        QTest::newRow("fr: noun after les") << fr << QString::fromUtf8("Les données sont fausses.")
                                            << QString::fromUtf8("données") << "class" << "30";
        QTest::newRow("fr: noun after the article in du") << fr << "Le chef du parti parle."
                                                          << "parti" << "class" << "30";
        QTest::newRow("fr: verb after clitic le") << fr << QString::fromUtf8("Je le donne à Paul.")
                                                  << "donne" << "class" << "2";
        // The same rule in the other Romance languages, where the kit's
        // tagger often takes an article for the object pronoun it also
        // spells ("Il" read as "lo"): any article reading counts, unless a
        // pronoun or the negation comes first, which makes the word the
        // object pronoun and keeps the verb. A function word the tagger
        // chose ("anche", "como") no longer falls back to a noun or verb
        // of another lemma spelt the same ("anca", "comer").
        const int itSettled = WCml::Italian;
        const int esSettled = WCml::Spanish;
        const int ptSettled = WCml::Portuguese;
        const int roSettled = WCml::Romanian;
        QTest::newRow("it: noun after il") << itSettled << QString::fromUtf8("Il passato è lontano.")
                                           << "passato" << "class" << "3";
        QTest::newRow("it: verb after non la") << itSettled << "Non la porto." << "porto" << "class"
                                               << "2";
        QTest::newRow("it: anche is the adverb") << itSettled << "Mangio anche la mela." << "anche"
                                                 << "base" << "anche";
        // ("cuenta" names a noun picture through the link of "calculation":
        // the noun's class, never the verb's)
        QTest::newRow("es: noun after la") << esSettled << "La cuenta es alta." << "cuenta" << "class"
                                           << "30";
        QTest::newRow("es: verb after yo la") << esSettled << "Yo la estudio." << "estudio" << "class"
                                              << "2";
        QTest::newRow("es: la after yo is the pronoun") << esSettled << "Yo la estudio." << "la"
                                                        << "class" << "50";
        QTest::newRow("pt: noun after o") << ptSettled << QString::fromUtf8("O uso da água é livre.")
                                          << "uso" << "codes" << "0";
        QTest::newRow("pt: verb after eu o") << ptSettled << "Eu o uso." << "uso" << "class" << "2";
        QTest::newRow("pt: como is no verb") << ptSettled << "Ele trabalha como professor." << "como"
                                             << "codes" << "0";
        QTest::newRow("ro: noun after un") << roSettled << "Este un refuz clar." << "refuz" << "codes"
                                           << "0";
        // After a preposition a word read also as a noun loses its finite
        // verb and participle readings ("de estudio" was estudiar), while
        // an infinitive stays a verb.
        QTest::newRow("es: noun after de") << esSettled << "Es un tema de estudio." << "estudio"
                                           << "codes" << "0";
        QTest::newRow("it: noun after in") << itSettled << "In passato era diverso." << "passato"
                                           << "class" << "3";
        QTest::newRow("pt: noun after em") << ptSettled << "Pensa em estudo." << "estudo" << "codes"
                                           << "0";
        QTest::newRow("es: infinitive after para") << esSettled << "Vino para poder hablar."
                                                   << "poder" << "class" << "2";
        QTest::newRow("pt: infinitive after para") << ptSettled << "Veio para poder falar." << "poder"
                                                   << "class" << "2";
        QTest::newRow("fr: infinitive after pour") << fr << "Il vient pour pouvoir parler."
                                                   << "pouvoir" << "class" << "2";
        QTest::newRow("fr: noun after de") << fr << "Un produit de marque." << "marque" << "codes"
                                           << "0";
        // A verb with an attached pronoun whose verb the database lacks
        // gets no concept, rather than the pronoun's alone ("quedarse" and
        // "trata-se" once showed only "se"); a known verb keeps its own,
        // ahead of the pronoun's ("quedarse" now names the staying picture).
        QTest::newRow("es: known verb with se") << esSettled << QString::fromUtf8("Quiere quedarse aquí.") << "quedarse"
                                                << "class" << "20";
        QTest::newRow("pt: unknown verb with -se") << ptSettled << "Queixa-se do frio." << "Queixa-se"
                                                   << "codes" << "0";
        QTest::newRow("es: known verb with lo") << esSettled << "Quiero comerlo." << "comerlo"
                                                << "class" << "2";
        // Sentence pass: an elided article whose noun the database lacks is
        // emptied, so the word shows nothing rather than "the" alone; with
        // a known noun it shows both.
        QTest::newRow("fr: l' before an unknown noun") << fr << "Il regarde l'ornithorynque."
                                                       << "l'ornithorynque" << "codes" << "0";
        QTest::newRow("fr: l' before a known noun") << fr << "Il regarde l'avion." << "l'avion"
                                                    << "codes" << "2";
        // Plural determiners reach the same concepts as the singular ones
        // (they once got none: the article, "these" and "my" were filtered
        // out as no plural determiner's concepts).
        QTest::newRow("fr: plural article") << fr << "Les chats sont noirs." << "Les" << "code"
                                            << "10900100010000000";
        QTest::newRow("fr: ces is these") << fr << "Ces pommes sont rouges." << "Ces" << "code"
                                          << "10900100070000000";
        QTest::newRow("fr: mes is my") << fr << "Mes amis viennent." << "Mes" << "code" << "10010020040000000";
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
        QTest::newRow(QString::fromUtf8("fr: à before a question word").toUtf8()) << fr
            << QString::fromUtf8("À qui parles-tu ?") << QString::fromUtf8("À") << "code" << "";
        QTest::newRow("fr: en before a participle") << fr << "En mangeant, il parle." << "En"
                                                    << "codes" << "0";
        QTest::newRow("fr: se after il") << fr << "Il se lave." << "se" << "code" << "";
        // Post-filter, the inverted subject pronoun of a question ("viens-tu",
        // "a-t-il") is marked as a question on the word's last concept.
        QTest::newRow("fr: inverted tu marks the question") << fr << "Viens-tu avec nous ?"
                                                           << "Viens-tu" << "lasttag" << "Quest";
        QTest::newRow("fr: inverted il marks the question") << fr << QString::fromUtf8("A-t-il mangé ?")
                                                           << "A-t-il" << "lasttag" << "Quest";
        // Post-filter, a pronoun repeating its subject's person loses its
        // concept ("je me lave", "le chat se lave"); after a subject of
        // another person it keeps it ("tu me vois").
        QTest::newRow("fr: me after je") << fr << "Je me lave." << "me" << "code" << "";
        QTest::newRow("fr: se after a noun") << fr << "Le chat se lave." << "se" << "code" << "";
        QTest::newRow("fr: me after tu keeps its concept") << fr << "Tu me vois." << "me" << "code"
                                                           << "50010020000000000";
        // Post-filter, être and avoir before a participle (also negated, and
        // inverted with its pronoun): the past auxiliary that stays carries
        // no tense or person of its own (which code stays is shown in
        // tst_RomanceFixedCodes).
        QTest::newRow("fr: the auxiliary loses its tags") << fr
            << QString::fromUtf8("Il a mangé la pomme.") << "a" << "notag" << "Pres";
        QTest::newRow("fr: negated auxiliary loses its tags") << fr
            << QString::fromUtf8("Elle n'a pas mangé.") << "n'a" << "notag" << "Pres";
        QTest::newRow("fr: inverted auxiliary loses its tags") << fr
            << QString::fromUtf8("A-t-il mangé ?") << "A-t-il" << "notag" << "Pres";
        QTest::newRow("fr: être before a participle is the auxiliary") << fr
            << "Nous sommes partis." << "sommes" << "notag" << "Pres";
        // Post-filter: "ce" before "sont" drops the demonstrative "this";
        // before another word it keeps it.
        QTest::newRow("fr: ce before sont") << fr << "Ce sont mes amis." << "Ce" << "codes" << "0";
        QTest::newRow("fr: ce before a noun") << fr << "Ce livre est rouge." << "Ce" << "code"
                                              << "10900100080000000";
        // Post-filter, appeler: after a subject with a concept it is calling
        // ("il appelle son frère"); with a pronoun that repeats its subject
        // ("je m'appelle", "le chien s'appelle") the pronoun goes and the
        // name reading stays.
        const QString nameCode = QStringLiteral("20800100740000000");
        QTest::newRow("fr: appeler after il is calling") << fr << QString::fromUtf8("Il appelle son frère.")
                                                        << "appelle" << "noaltcode" << nameCode;
        QTest::newRow("fr: appeler after il is a verb") << fr << QString::fromUtf8("Il appelle son frère.")
                                                       << "appelle" << "class" << "2";
        QTest::newRow("fr: je m'appelle is the name") << fr << "Je m'appelle Paul." << "m'appelle"
                                                      << "code" << nameCode;
        QTest::newRow("fr: je m'appelle, the pronoun goes") << fr << "Je m'appelle Paul." << "m'appelle"
                                                            << "codes" << "1";
        QTest::newRow("fr: le chien s'appelle is the name") << fr << "Le chien s'appelle Rex."
                                                            << "s'appelle" << "code" << nameCode;
        // Qualifiers: plural, past, conditional and future pictures.
        QTest::newRow("fr: plural") << fr << "Elles mangeaient des pommes." << "pommes"
                                    << "topright" << plural;
        QTest::newRow("fr: past") << fr << "Elles mangeaient des pommes." << "mangeaient" << "top"
                                  << past;
        QTest::newRow("fr: conditional") << fr << "Nous mangerions du pain." << "mangerions"
                                         << "top" << cond;
        QTest::newRow("fr: future") << fr << "Il mangera du pain." << "mangera" << "top"
                                    << future;

        // "est-ce que" is one word, the question's mark: after a question
        // word ("comment", "lequel") it adds nothing and loses its concept;
        // alone it keeps it. A pronoun after the emptied "est-ce que" keeps
        // its own concept (it repeats no subject).
        QTest::newRow("fr: est-ce que is one word") << fr << "Est-ce que tu viens ?" << "Est-ce que"
                                                    << "base" << "est-ce que";
        QTest::newRow("fr: est-ce que alone keeps its concept") << fr << "Est-ce que tu viens ?"
                                                                << "Est-ce que" << "codes" << "1";
        QTest::newRow("fr: est-ce que after comment") << fr << "Comment est-ce que tu vas ?" << "est-ce que"
                                                      << "codes" << "0";
        QTest::newRow("fr: est-ce que after lequel") << fr << "Lequel est-ce que tu veux ?" << "est-ce que"
                                                     << "codes" << "0";
        QTest::newRow("fr: est-ce que after pourquoi") << fr << "Pourquoi est-ce que tu ris ?"
                                                       << "est-ce que" << "codes" << "0";
        QTest::newRow("fr: tu after an emptied est-ce que") << fr << "Comment est-ce que tu vas ?" << "tu"
                                                            << "code" << "50010020060000000";
        QTest::newRow("fr: qu'est-ce que is what") << fr << "Qu'est-ce que tu veux ?" << "Qu'est-ce que"
                                                   << "code" << "53900400780000000";
        QTest::newRow("fr: qui est-ce qui is who") << fr << "Qui est-ce qui vient ?" << "Qui est-ce qui"
                                                   << "base" << "qui est-ce qui";
        // Post-filter, question words after a preposition: "qui" after "pour"
        // asks whom or, inside the sentence, is the relative whom; after "à"
        // it is "qui est-ce que"; "quoi" after "de" inside the sentence is
        // the determiner; "qui" after a noun stays who.
        QTest::newRow("fr: qui after pour asks whom") << fr << "Pour qui travailles-tu ?" << "qui" << "code"
                                                      << "53800100620000000";
        QTest::newRow("fr: qui after pour, relative") << fr << "Je sais pour qui tu travailles." << "qui"
                                                      << "code" << "50010050090000000";
        QTest::newRow(QString::fromUtf8("fr: qui after à asks whom").toUtf8()) << fr
            << QString::fromUtf8("À qui parles-tu ?") << "qui" << "code" << "53800100640000000";
        QTest::newRow(QString::fromUtf8("fr: qui after à is qui est-ce que").toUtf8()) << fr
            << QString::fromUtf8("À qui parles-tu ?") << "qui" << "base" << "qui est-ce que";
        QTest::newRow(QString::fromUtf8("fr: qui after à, relative").toUtf8()) << fr
            << QString::fromUtf8("L'homme à qui je parle est grand.") << "qui" << "code"
            << "52800100640000000";
        QTest::newRow("fr: quoi after de, no question") << fr << "Je ne sais pas de quoi il parle." << "quoi"
                                                        << "code" << "11900400780000000";
        QTest::newRow("fr: qui after a noun stays who") << fr << "Je connais l'homme qui parle." << "qui"
                                                        << "code" << "53800100620032000";
        // The analyser knows "pourquoi" only as a noun: it is the question word.
        QTest::newRow("fr: pourquoi is a question word") << fr << "Pourquoi pars-tu ?" << "Pourquoi"
                                                         << "class" << "53";
        // Noun phrases the analyser does not join ("maillot de bain") reach
        // the database's phrase as one word, in the plural too.
        QTest::newRow("fr: noun phrase") << fr << "Il porte un maillot de bain." << "maillot de bain"
                                         << "base" << "maillot de bain";
        QTest::newRow("fr: noun phrase is a noun") << fr << "Il porte un maillot de bain."
                                                   << "maillot de bain" << "class" << "30";
        QTest::newRow("fr: plural noun phrase") << fr << "Les maillots de bain sont secs."
                                                << "maillots de bain" << "base" << "maillot de bain";
        QTest::newRow("fr: plural noun phrase picture") << fr << "Les maillots de bain sont secs."
                                                        << "maillots de bain" << "topright" << plural;

        const int es = WCml::Spanish;
        // Sentence pass: the opening "¿" the kit leaves on a word that is no
        // question adverb is marked on that word, which shows the mark.
        QTest::newRow("es: other word after ¿ shows the mark") << es << QString::fromUtf8("¿Comes manzanas?")
            << QString::fromUtf8("¿Comes") << "topleft"
            << QString::fromUtf8("graphics\\espana\\esp ppavix\\inverted question.emf");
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
        // Word rules: "vamos" read as the imperative shows no pronoun; "a"
        // before an infinitive carries no concept; "al" keeps the
        // preposition only; a pronoun repeating its subject is reflexive and
        // shows nothing of its own.
        QTest::newRow("es: vamos as an imperative has no pronoun") << es << "Vamos a la playa." << "Vamos"
                                                                   << "alttag" << "nopronounq";
        QTest::newRow("es: a before an infinitive") << es << "Voy a comer." << "a" << "codes" << "0";
        QTest::newRow("es: al is the preposition") << es << "Voy al parque." << "al" << "codes" << "1";
        // The indefinite article: the kit's lemma "uno" is the number.
        QTest::newRow("es: un is the article") << es << "Tengo un perro." << "un" << "class" << "1";
        QTest::newRow("es: una is the article") << es << "Veo una casa grande." << "una" << "class" << "1";
        QTest::newRow("es: unos is some") << es << "Hay unos gatos." << "unos" << "base" << "unos";
        QTest::newRow("es: me after yo is reflexive") << es << "Yo me lavo." << "me" << "tag"
                                                      << "reflexive";
        QTest::newRow("es: me after yo shows nothing") << es << "Yo me lavo." << "me" << "code" << "";
        // Auxiliary rules: "haber" before a participle and the participle
        // after it show no tense of their own; "haber" alone in the past,
        // and "estar" in the past with its past-auxiliary reading, neither.
        QTest::newRow("es: haber before a participle") << es << "He comido pan." << "He" << "tag"
                                                       << "notenseq";
        QTest::newRow("es: participle after haber") << es << "He comido pan." << "comido" << "tag"
                                                    << "notenseq";
        QTest::newRow(QString::fromUtf8("es: había alone").toUtf8()) << es << QString::fromUtf8("Había una casa.")
            << QString::fromUtf8("Había") << "tag" << "notenseq";
        QTest::newRow("es: hubo alone") << es << "Hubo una fiesta." << "Hubo" << "tag" << "notenseq";
        QTest::newRow("es: estar past before a participle") << es << "Estaba cansado." << "Estaba"
                                                            << "tag" << "notenseq";
        QTest::newRow("es: estar past alone, past-auxiliary reading") << es << "Estaba en casa."
                                                                      << "Estaba" << "alttag" << "notenseq";
        QTest::newRow("es: haber after a name has no person") << es << "Juan ha comido." << "ha"
                                                              << "notag" << "3P";
        // "¿" before a question adverb: the database holds no form joined
        // with the mark, so the adverb carries the mark and shows it.
        QTest::newRow(QString::fromUtf8("es: ¿ before a question adverb").toUtf8()) << es
            << QString::fromUtf8("¿Dónde está el gato?") << QString::fromUtf8("¿Dónde") << "tag"
            << "invquestion";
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
        // Word rules, pronouns: an object clitic the look-up took for the
        // article spelt the same ("la", "gli") does not show "the".
        // Sentence pass: the subject "loro" is they (the kit gave it the
        // lemma of the singular, he or she).
        QTest::newRow("it: loro is they") << it << "Loro mangiano." << "Loro" << "code"
                                          << "50010030130000000";
        QTest::newRow("it: clitic la is no article") << it << "Non la porto." << "la" << "codes" << "0";
        QTest::newRow("it: clitic gli is no article") << it << "Gli parlo." << "Gli" << "codes" << "0";
        // An attached third-person pronoun: the kit's lemma ("lo") finds only
        // the article; the pronoun shows nothing and the verb stays.
        QTest::newRow("it: attached lo is no article") << it << "Voglio mangiarlo subito." << "mangiarlo"
                                                       << "codes" << "1";
        QTest::newRow("it: attached lo keeps the verb") << it << "Voglio mangiarlo subito." << "mangiarlo"
                                                        << "base" << "mangiare";
        QTest::newRow("it: attached la keeps the verb") << it << "Posso mangiarla domani." << "mangiarla"
                                                        << "base" << "mangiare";
        QTest::newRow("it: attached li keeps the verb") << it << "Vuoi mangiarli ora?" << "mangiarli"
                                                        << "codes" << "1";
        // Auxiliaries: "avere" before a participle carries no tense of its
        // own (the participle shows the past); alone it keeps its tense.
        QTest::newRow("it: auxiliary avere loses its tense") << it << "Avevo mangiato la mela."
                                                             << "Avevo" << "notag" << "ImpInd";
        QTest::newRow("it: auxiliary avere shows no past") << it << "Avevo mangiato la mela."
                                                           << "Avevo" << "top" << "";
        // The past of "avere" alone is the past auxiliary's concept, which
        // shows the past itself: the tense tag goes.
        QTest::newRow("it: avere alone is the past auxiliary") << it << "Avevo fame." << "Avevo" << "code"
                                                               << "20310010290100000";
        QTest::newRow("it: avere alone drops its tense") << it << "Avevo fame." << "Avevo" << "notag"
                                                         << "ImpInd";

        const int pt = WCml::Portuguese;
        // Noun phrases: a noun and its adjective reach the database's phrase
        // as one word (the phrase's concepts were once all filtered out, its
        // part of speech being none the concept filter knew).
        QTest::newRow("pt: noun phrase") << pt << "O futebol americano é duro." << "futebol americano"
                                         << "base" << "futebol americano";
        QTest::newRow("pt: noun phrase is a noun") << pt << "O futebol americano é duro."
                                                   << "futebol americano" << "class" << "3";
        // Sentence pass: the third-person pronoun reaches the form typed
        // (the kit gives all its forms the lemma "ele", so "ela" was he).
        QTest::newRow("pt: ela is she") << pt << "Ela come." << "Ela" << "code" << "50010020110000000";
        QTest::newRow("pt: eles is they") << pt << "Eles comem." << "Eles" << "code" << "50010030130000000";
        // Auxiliaries: "ter" before a participle and the participle show no
        // tense of their own.
        QTest::newRow("pt: ter before a participle") << pt << "Eu tenho comido peixe." << "tenho" << "tag"
                                                     << "notenseq";
        QTest::newRow("pt: participle after ter") << pt << "Eu tenho comido peixe." << "comido" << "tag"
                                                  << "notenseq";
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

        // The feminine concept: the analyser reads "niña", "bambina", "menina"
        // as the masculine noun, feminine; the post-filter moves the reading
        // to the feminine twin (the girl), in the plural too; the masculine
        // noun keeps the child.
        const QString child = QStringLiteral("30010700000000010");
        const QString girl = QStringLiteral("30010720000000010");
        QTest::newRow("es: feminine concept") << es << QString::fromUtf8("La niña come.")
                                              << QString::fromUtf8("niña") << "code" << girl;
        QTest::newRow("es: feminine concept has a symbol") << es << QString::fromUtf8("La niña come.")
                                                           << QString::fromUtf8("niña") << "known" << "";
        QTest::newRow("es: feminine concept, plural") << es << QString::fromUtf8("Las niñas comen.")
                                                      << QString::fromUtf8("niñas") << "code" << girl;
        QTest::newRow("es: masculine keeps its concept") << es << QString::fromUtf8("El niño come.")
                                                         << QString::fromUtf8("niño") << "code" << child;
        QTest::newRow("it: feminine concept") << it << "La bambina mangia." << "bambina" << "code" << girl;
        QTest::newRow("it: masculine keeps its concept") << it << "Il bambino mangia." << "bambino" << "code"
                                                         << child;
        QTest::newRow("pt: feminine concept") << pt << "A menina come." << "menina" << "code" << girl;
        QTest::newRow("pt: masculine keeps its concept") << pt << "O menino come." << "menino" << "code"
                                                         << child;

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
        // A verb never shows the interjection spelt like its lemma ("dau", I
        // give, once showed "da", yes).
        QTest::newRow("ro: dau is a verb") << ro << QString::fromUtf8("Eu îi dau o carte.") << "dau"
                                           << "class" << "2";
        QTest::newRow("ro: da alone stays yes") << ro << "Da, vin." << "Da" << "class" << "8";
        QTest::newRow("ro: question marked") << ro << QString::fromUtf8("Ea citește o carte?")
                                             << "carte" << "tag" << "Quest";
        QTest::newRow("ro: question picture") << ro << QString::fromUtf8("Ea citește o carte?")
                                              << "carte" << "bottomright"
                                              << "graphics\\pellix pavix\\q\\question.emf";
        // A plural determiner reaches the same concept as the singular one
        // ("todos", "all"): our numbering has no plural class, so it once
        // showed nothing while the singular showed its picture.
        QTest::newRow("es: todos is all") << es << QString::fromUtf8("Todos los niños comen.") << "Todos"
                                          << "class" << "11";
        QTest::newRow("es: todas is all") << es << "Todas las casas son blancas." << "Todas" << "class"
                                          << "11";
        QTest::newRow("pt: todos is all") << pt << "Todos os meninos comem." << "Todos" << "class"
                                          << "11";
        // A question word right before "est-ce que" is the interrogative
        // (the tagger preferred the relative "où", "quand"), so
        // "est-ce que" loses its concept there too.
        QTest::newRow(QString::fromUtf8("fr: est-ce que after où").toUtf8())
            << fr << QString::fromUtf8("Où est-ce que tu vas ?") << "est-ce que" << "codes" << "0";
        QTest::newRow("fr: est-ce que after quand") << fr << "Quand est-ce que tu viens ?" << "est-ce que"
                                                    << "codes" << "0";
        QTest::newRow(QString::fromUtf8("fr: où before est-ce que is the question").toUtf8())
            << fr << QString::fromUtf8("Où est-ce que tu vas ?") << QString::fromUtf8("Où") << "tag"
            << "AdvInt";

        // Italian word rule 1: "molto" before an adjective is the degree
        // (very), before a noun the quantity (much); the other reading goes
        // (the degree is the word's first reading anyway).
        QTest::newRow("it: molto before an adjective is very") << it << QString::fromUtf8("Il libro è molto bello.")
                                                               << "molto" << "code" << "41320100410100000";
        QTest::newRow("it: molto before an adjective is no quantity") << it
            << QString::fromUtf8("Il libro è molto bello.") << "molto" << "noaltcode" << "40320100000000000";
        QTest::newRow("it: molto before a noun is much") << it << "Mangio molto pane." << "molto" << "code"
                                                         << "40320100000000000";
        QTest::newRow("it: molto before a noun is no degree") << it << "Mangio molto pane." << "molto"
                                                              << "noaltcode" << "41320100410100000";
        // Italian verb rules: "essere" in the present is never the past
        // auxiliary; "venire" before a participle is the passive's
        // auxiliary: in the past it is no coming, and it shows no tense.
        QTest::newRow("it: essere in the present is no past auxiliary") << it
            << QString::fromUtf8("Il gatto è felice.") << QString::fromUtf8("è") << "noaltcode"
            << "20310010290100000";
        QTest::newRow("it: venire past before a participle is no coming") << it
            << "La torta veniva mangiata." << "veniva" << "codes" << "0";
        QTest::newRow("it: venire future before a participle shows no future") << it
            << QString::fromUtf8("La torta verrà mangiata.") << QString::fromUtf8("verrà") << "notag" << "FutInd";
        QTest::newRow("it: venire alone keeps its tense") << it << QString::fromUtf8("Domani verrà.")
                                                          << QString::fromUtf8("verrà") << "tag" << "FutInd";
        // Italian word rule 2: an attached "ci" keeps only the reading "we"
        // (the object class's own code of we, behind it in the look-up,
        // goes).
        QTest::newRow("it: attached ci is we") << it << "Puoi aiutarci?" << "aiutarci" << "noaltcode"
                                               << "52200069593664622";
        // Italian word rule 5: a preposition fused with its article ("nel")
        // shows the preposition alone, not "in" and "the".
        QTest::newRow("it: nel shows the preposition alone") << it << "Vado nel parco." << "nel" << "codes"
                                                             << "1";
        QTest::newRow("it: nel is in") << it << "Vado nel parco." << "nel" << "code" << "70300100030000000";
        // Spanish word rule 7: "gustar" agrees with what is liked, so it
        // shows no person (the subject "me" is no subject of it).
        QTest::newRow("es: gusta is a verb") << es << "Me gusta el chocolate." << "gusta" << "class" << "2";
        QTest::newRow("es: gusta shows no person") << es << "Me gusta el chocolate." << "gusta" << "notag"
                                                   << "3P";
        // The object pronoun "los" shows nothing rather than "the" (the
        // concept filter keeps the article's concept from a pronoun reading
        // already, before word rule 5 could drop it); the article stays.
        QTest::newRow("es: object los is no article") << es << "Yo los veo." << "los" << "codes" << "0";
        QTest::newRow("es: article los stays") << es << "Los perros comen." << "Los" << "code"
                                               << "10900100010000000";
        // Portuguese word rule 8: "ter que", "ter de" is the obligation;
        // before an article "ter" is possession, never "be".
        QTest::newRow("pt: ter before que is having to") << pt << "Tenho que sair." << "Tenho" << "code"
                                                         << "20800040290100000";
        QTest::newRow("pt: que after ter carries no concept") << pt << "Tenho que sair." << "que" << "code"
                                                              << "";
        QTest::newRow("pt: ter before a noun is no obligation") << pt << QString::fromUtf8("Tenho um cão.")
                                                                << "Tenho" << "code" << "20310010290100000";
        QTest::newRow("pt: ter before an article is never be") << pt << QString::fromUtf8("Tenho um cão.")
                                                               << "Tenho" << "noaltcode" << "20230011120000000";
        // "tenho de" is one unit of the analyser; the unit is known by its
        // whole form "ter de", not by the bare verb (which once put "have"
        // first and the obligation behind it), so rule 8 meets "ter" and "de".
        QTest::newRow("pt: ter before de is having to") << pt << "Tenho de ir." << "Tenho" << "code"
                                                        << "20800040290100000";
        QTest::newRow("pt: ter before de, past, is having to") << pt << "Tinha de sair." << "Tinha" << "code"
                                                               << "20800040290100000";
        QTest::newRow("pt: de after ter carries no concept") << pt << "Tenho de ir." << "de" << "code" << "";
        // Romanian: a clitic pronoun from the rule words shows the person,
        // the verb after it none; "ea" is she (the analyser's lemma is he).
        QTest::newRow("ro: no person after a clitic") << ro << QString::fromUtf8("Mă duc acasă.") << "duc"
                                                      << "notag" << "1P";
        // The pluperfect ("mersese", had gone) is a past: the verb shows the
        // past picture (the kit once gave it no tense at all).
        QTest::newRow("ro: pluperfect is a past") << ro << QString::fromUtf8("El mersese acasă.") << "mersese"
                                                  << "tag" << "Past";
        QTest::newRow("ro: pluperfect picture") << ro << QString::fromUtf8("El mersese acasă.") << "mersese"
                                                << "top" << "qualifiers\\ppavix\\p\\past tense.emf";
        QTest::newRow("ro: ea is she") << ro << QString::fromUtf8("Ea citește o carte.") << "Ea" << "code"
                                       << "50010020110000000";
        // Italian plural articles and determiners reach the singular's
        // concepts (the article, "this"), as in the other languages.
        QTest::newRow("it: plural article i") << it << "I bambini mangiano le mele." << "I" << "code"
                                              << "10900100010000000";
        QTest::newRow("it: plural article le") << it << "I bambini mangiano le mele." << "le"
                                               << "code" << "10900100010000000";
        QTest::newRow("it: plural article gli") << it << "Gli amici leggono." << "Gli" << "code"
                                                << "10900100010000000";
        QTest::newRow("it: questi is a determiner") << it << "Questi libri sono belli." << "Questi"
                                                    << "class" << "10";
        // An article form right before a finite verb is the object pronoun
        // and shows no article; before a noun it stays the article.
        QTest::newRow("it: clitic le before a verb is no article") << it << "Le vedo." << "Le" << "codes"
                                                                    << "0";
        QTest::newRow("it: clitic lo before a verb is no article") << it << "Lo vedo." << "Lo" << "codes"
                                                                    << "0";
        QTest::newRow("it: clitic gli before a verb keeps the verb") << it << "Gli parlo." << "parlo"
                                                                      << "class" << "2";
        QTest::newRow("it: gli before a noun is the article") << it << "Gli amici parlano." << "Gli"
                                                               << "code" << "10900100010000000";
        QTest::newRow("it: le before a noun is the article") << it << "Le case sono belle." << "Le"
                                                              << "code" << "10900100010000000";
    }
    void ruleEffects()
    {
        QFETCH(int, language);
        QFETCH(QString, text);
        QFETCH(QString, word);
        QFETCH(QString, check);
        QFETCH(QString, value);
        const auto lang = WCml::Language(language);
        if (!WShippedSymbolisation::hasDatabase(lang))
            QSKIP("The language's symbol database is not generated in this build.");
        // The qualifier options: all on, or the plurals option off.
        WSymboliserQualifierOptions options;
        if (check.endsWith(QLatin1String("-pluralsoff"))) {
            options.setShowPlurals(false);
            check.chop(int(QStringLiteral("-pluralsoff").size()));
        }
        const QString failure = m_shipped.check(lang, text, word, check, value, options);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
};

PARLANCE_TEST(tst_RomanceRealText)
#include "tst_RomanceRealText.moc"
