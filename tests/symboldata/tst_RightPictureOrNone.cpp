#include "WTestRegistry.h"

#include <QTest>

#include "WCml.h"
#include "WShippedSymbolisation.h"

// Sentences through the shipped databases, each with one word whose picture
// a reader would see: the right picture, or none rather than a wrong one.
// Each row is one kind of fault a reader found: a word shown with another
// reading's picture, a picture of a phrase lent to the phrase's head word, a
// concept too broad to say anything of the word, a grammar word or a fixed
// expression taken word by word. The sentences are written for the test.
//
// What a row expects of the word's picture (the main picture of its
// preferred reading's first concept):
//   "none"       no picture at all
//   "-name"      any picture but this one, or none ("-a -b": neither)
//   "name|other" exactly one of these pictures
// A name is a picture's file name without ".svg" ("mulberry/clock").

class tst_RightPictureOrNone : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
#ifndef PARLANCE_HAVE_SYMBOL_DATABASES
        QSKIP("this build does not generate the symbol databases");
#endif
        QString error;
        QVERIFY2(m_shipped.open(&error), qPrintable(error));
    }

    void wordsShowTheRightPictureOrNone_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("expected");

        const auto row = [](const char* name, WCml::Language language, const char* sentence, const char* word,
                            const char* expected) {
            QTest::newRow(name) << int(language) << QString::fromUtf8(sentence) << QString::fromUtf8(word)
                                << QString::fromUtf8(expected);
        };
        const WCml::Language en = WCml::English_UK, fr = WCml::French, es = WCml::Spanish, hu = WCml::Hungarian,
                             pt = WCml::Portuguese, it = WCml::Italian, de = WCml::German, nl = WCml::Dutch,
                             sv = WCml::Swedish, no = WCml::Norwegian, da = WCml::Danish, pl = WCml::Polish,
                             cs = WCml::Czech, ro = WCml::Romanian, el = WCml::Greek, fi = WCml::Finnish;

        // A word whose own reading finds no concept takes none from a
        // reading of another class across the verbs: a minus sign is no
        // signing, "montre" the verb (shows) no watch.
        row("en: a noun takes no verb's picture", en, "Put a minus sign before the number.", "sign",
            "-mulberry/sign_,_to");
        row("fr: a verb takes no noun's picture", fr, "Il montre la photo à sa mère.", "montre",
            "-mulberry/watch -mulberry/clock");
        // ... while a word that has a concept of its own class keeps it
        row("en: a noun keeps its own picture", en, "The dog sleeps.", "dog", "mulberry/dog");
        row("fr: a verb keeps its own picture", fr, "Il mange une pomme.", "mange", "mulberry/eat_,_to");
        // ... and the English tagger's commonest slips keep the word's
        // picture: a verb's third person read as a plural noun, a
        // sentence's first word, an imperative, read as a noun
        row("en: a verb's third person", en, "The dog runs home.", "runs", "mulberry/run_,_to");
        row("en: an imperative first word", en, "Look at the dog!", "Look", "mulberry/look_,_to");

        // A phrase's picture does not name the phrase's head word where the
        // word means something else: "por fin" is no bookend, "tiempo" no
        // bedtime, a union no flag of one, a garden no wonder of the world.
        row("es: the end is no bookend", es, "Por fin llegó el tren.", "fin", "-mulberry/book_end");
        row("es: time is no bedtime", es, "Llegaron al mismo tiempo.", "tiempo",
            "-mulberry/bed_time -mulberry/breakfast_time -mulberry/lunch_time");
        row("es: a union is no flag", es, "La unión de los pueblos fue larga.", "unión",
            "-mulberry/flag_African_Union -mulberry/flag_European_Union");
        row("hu: a garden is no wonder of the world", hu, "A kutya a kertben alszik.", "kertben",
            "-openmoji/hanging_gardens_of_babylon");

        // A concept two steps broader, of a great many kinds, says nothing of
        // the word or the wrong thing: wealth as a health condition.
        row("en: wealth is no health condition", en, "Their wealth grew every year.", "wealth",
            "-parlance/condition");
        row("en: a jurist is not any person", en, "The jurist wrote a long opinion.", "jurist",
            "-twemoji/person");
        // ... while a concept's own kind keeps the broader picture
        row("en: a leader is a person", en, "The leader spoke to the crowd.", "leader", "twemoji/person");

        // A verb one step under a verb of a great many kinds, or two steps
        // under any, shows none of theirs: following the news is no going,
        // forgiving no agreeing.
        row("en: following is no going", en, "She follows the news every day.", "follows",
            "-mulberry/go_,_to");
        row("en: forgiving is no agreeing", en, "Please forgive me.", "forgive", "-parlance/agree_,_to");
        // A thing, a place or a person is not its verb's action: a place is
        // no putting, an author no writing.
        row("en: a place is no putting", en, "We found a quiet place to sit.", "place", "-mulberry/put_,_to");
        row("en: an author is no writing", en, "The author signed my book.", "author", "-mulberry/write_,_to");
        row("en: shares are no sharing", en, "He sold his shares in the company.", "shares", "-mulberry/share_,_to");
        // ... while an act keeps its verb's picture
        row("en: a battle is fighting", en, "The battle lasted two days.", "battle", "mulberry/fight_,_to");
        // A word whose commonest sense in the lexicon is a rare one in
        // text: a female is a woman, not an animal.
        row("en: a female is a woman", en, "The team has a female captain.", "female", "-parlance/animal");
        // An adverb of degree says how much, not how high.
        row("en: highly is no height", en, "The book is highly recommended.", "highly", "-mulberry/high");
        row("en: extremely is no height", en, "It was extremely cold.", "extremely", "-mulberry/high");

        row("el: a production is no event", el, "Η παραγωγή αυξήθηκε.", "παραγωγή", "-parlance/event");

        // A translation through one English homonym names no picture: a
        // president is no (computer's) speaker.
        row("pt: a president is no speaker", pt, "O presidente falou.", "presidente",
            "-mulberry/computer_speaker -mulberry/loudspeaker");
        row("fr: a president is no loudspeaker", fr, "Le président a parlé.", "président",
            "-mulberry/computer_speaker -mulberry/loudspeaker");
        // A feast day's picture names no weekday: its head word is part of
        // a name.
        row("es: Tuesday is no Shrove Tuesday", es, "Vino el martes.", "martes", "-mulberry/Shrove_Tuesday_1");
        row("it: Sunday is no Palm Sunday", it, "Vengo domenica.", "domenica", "-mulberry/Palm_Sunday");
        // A picture drawn in one sense only shows no other: two thumbs up
        // are no size, the fraction 1/4 no neighbourhood, an eye's pupil no
        // school pupil, sign language no signature, heaps of matter no affair.
        row("de: big is no thumbs up", de, "Das Haus ist groß.", "groß", "-mulberry/great");
        row("fr: big is no thumbs up", fr, "La maison est grande.", "grande", "-mulberry/great");
        row("nl: a neighbourhood is no quarter", nl, "Wij wonen in een rustige buurt.", "buurt", "-mulberry/quarter");
        row("de: a pupil is no eye", de, "Der Schüler liest ein Buch.", "Schüler", "-mulberry/pupil");
        row("en: a student is no eye", en, "The student reads a book.", "student", "-mulberry/pupil");
        row("es: signing is no sign language", es, "Firmó el contrato ayer.", "Firmó", "-mulberry/sign_,_to");
        row("hu: an affair is no matter", hu, "Ez egy fontos ügy.", "ügy", "-parlance/matter");
        row("en: an affair is no matter", en, "The affair ended badly.", "affair", "-parlance/matter");

        // A Finnish adverb is that adverb, not an inflected form of another
        // word spelt like it: "juuri" (just) is no rooting out, "silloin"
        // (then) no bridges.
        row("fi: juuri is just", fi, "Hän tuli juuri kotiin.", "juuri", "-mulberry/kill_,_to");
        row("fi: silloin is then", fi, "Silloin hän lähti.", "Silloin", "-twemoji/bridge");

        // A picture the database holds is found: an inflected form the
        // analyser does not know, the adjective of a country, and an adverb
        // the core lexicon lists without one.
        row("en: a past form the analyser lacks", en, "She sprayed the plants.", "sprayed", "mulberry/spray_,_to");
        row("en: a country's adjective", en, "He is Pakistani.", "Pakistani", "mulberry/flag_Pakistan");
        row("en: a core adverb shows its picture", en, "We are here.", "here", "parlance/here");
        row("es: a core adverb shows its picture", es, "Nunca como carne.", "Nunca", "parlance/never");
        // ... and the words linked to such a picture show it too
        row("en: a synonym of a core adverb", en, "Afterwards we went home.", "Afterwards", "parlance/later");
        row("es: a translation of such a synonym", es, "Luego comimos en casa.", "Luego", "parlance/later");

        // Grammar words and fixed expressions are not pictured word by
        // word: the future is no walking, "a couple of" no couple, a car
        // that breaks down does not break.
        row("en: the future with going to", en, "I am going to eat an apple.", "going", "none");
        row("en: going somewhere still goes", en, "She is going to school.", "going", "mulberry/go_,_to");
        row("en: a couple of", en, "A couple of friends came.", "couple", "none");
        row("en: a couple without of", en, "We waited a couple hours.", "couple", "none");
        row("en: it takes time", en, "It only takes a minute.", "takes", "none");
        row("en: a well runs dry", en, "The river ran dry in summer.", "ran", "none");
        row("en: a phrasal verb", en, "The car broke down on the road.", "broke", "none");
        row("en: having to", en, "He has to work today.", "has", "none");
        row("en: the adverb even is not equal", en, "It was even better than before.", "even", "none");
        row("en: keep in touch", en, "Let us keep in touch.", "keep", "none");
        // A verb unit of the analyser that means what its noun or adjective
        // says shows that word, not the verb: paying attention is no money,
        // being ready shows ready.
        row("en: pay attention is no money", en, "Please pay attention to the teacher.", "pay", "none");
        row("en: the adjective of a be unit keeps its picture", en, "We are ready now.", "ready", "mulberry/ready");
        row("en: attention keeps its picture", en, "Please pay attention to the teacher.", "attention",
            "parlance/attention");
        row("en: right now is no right hand", en, "Come here right now.", "right", "none");
        row("en: hard to do is difficult, not solid", en, "It is hard to say.", "hard", "none");
        row("en: a hard stone is hard", en, "The stone is hard.", "hard", "mulberry/hard");
        row("en: playing live is no house", en, "The band played live last night.", "live", "-mulberry/house");
        row("en: a live event is no house", en, "You can watch the live event online.", "live", "-mulberry/house");
        // An adjective, or a verb, reaches no picture of a sibling or of a
        // word far from it: one colour is no other, "best" no effort, to
        // release no product, to control no power.
        row("en: amber is no blue", en, "The light turned amber.", "amber", "-mulberry/blue");
        row("en: the best is no effort", en, "Best of all, it is free.", "Best", "-parlance/effort");
        row("en: releasing is no product", en, "They will release the new version soon.", "release",
            "-parlance/product");
        row("en: controlling is no power", en, "Nobody can control the weather.", "control", "-parlance/power");
        row("en: automatic is no pistol", en, "The door is automatic.", "automatic", "-twemoji/pistol");
        // ... while near synonyms under one head still lend theirs
        row("en: super is excellent", en, "The show was super.", "super", "parlance/excellent");
        row("en: a blue coat is blue", en, "She wore a blue coat.", "blue", "mulberry/blue");
        // Idioms and light verbs: the verb means what the whole says.
        row("en: taking a toll", en, "The long winter took a toll on the farmers.", "took", "none");
        row("en: taking on workers", en, "The firm is taking on new workers.", "taking", "none");
        row("en: taking a look", en, "Please take a look at the plan.", "take", "none");
        row("en: making a decision", en, "We will make a decision tomorrow.", "make", "none");
        row("en: giving it a try", en, "Give it a try!", "Give", "none");
        row("en: digging into a question", en, "We dug into the question all week.", "dug", "none");
        row("en: things going smoothly", en, "The move went smoothly.", "went", "none");
        row("en: going downhill", en, "The shop has gone downhill.", "gone", "none");
        row("en: getting better", en, "Her cough is getting better.", "getting", "none");
        row("en: getting married", en, "They got married in May.", "got", "none");
        row("en: keeping on asking", en, "They keep asking the same question.", "keep", "none");
        row("en: looking like", en, "It looks like rain.", "looks", "none");
        row("en: leaving someone alone", en, "Please leave me alone.", "leave", "none");
        row("en: on top of that", en, "On top of that, the bus was late.", "top", "none");
        row("en: a whole lot", en, "We ate a whole lot of bread.", "whole", "none");
        row("en: right as correct is no arrow", en, "That is the right answer.", "right", "none");
        row("en: a right to vote is no arrow", en, "Everyone has the right to vote.", "right", "none");
        // ... while the plain uses keep their pictures
        row("en: taking a book", en, "Take the book from the shelf.", "Take", "mulberry/take_,_to");
        row("en: getting a letter", en, "I got a letter from my aunt.", "got", "mulberry/get_,_to");
        row("en: the whole cake", en, "She ate the whole cake.", "whole", "mulberry/whole");
        row("en: looking at the sea", en, "Look at the sea!", "Look", "mulberry/look_,_to");
        row("en: calling a friend", en, "I called my friend yesterday.", "called", "mulberry/telephone_2_,_to");
        row("en: what we call a name", en, "This is what we call a deal.", "call", "none");
        row("en: given that is no giving", en, "Given that it rains, we stay home.", "Given", "none");
        row("en: let's is no allowing", en, "Let's meet at noon.", "Let's", "none");
        row("en: it sounds good", en, "That sounds good to me.", "sounds", "none");
        row("en: not giving a damn", en, "They don't give a damn.", "give", "none");
        row("en: going ahead", en, "Go ahead and send it.", "Go", "none");
        row("en: how is it going", en, "How is it going?", "going", "none");
        row("en: a bird sings a sound", en, "The birds make a lovely sound.", "sound", "parlance/sound");
        // "time" of an occasion is no clock; the hour still is
        row("en: the first time is no clock", en, "It was the first time I saw the sea.", "time", "none");
        row("en: many times is no clock", en, "We have met many times.", "times", "none");
        row("en: what time is a clock", en, "What time is it?", "time", "mulberry/clock");
        row("en: gone down hill", en, "The shop has gone down hill.", "gone", "none");
        row("en: he's got is having", en, "He's got a new car.", "got", "none");
        row("en: kind regards are no sort", en, "Kind regards, Ann.", "Kind", "none");
        row("en: hit and miss", en, "The service is hit and miss.", "hit", "none");
        row("en: pockets of resistance", en, "They met pockets of resistance.", "pockets", "none");
        row("en: facing floods is no face", en, "Many towns still face floods.", "face", "none");
        row("en: a washed face is a face", en, "I washed my face.", "face", "twemoji/face");
        // A compound or a name whose word means something else alone: a
        // search engine has no motor, a hard drive is not hard, the United
        // States did not join, a vice president is no vice.
        row("en: a search engine has no motor", en, "Type the words into a search engine.", "engine", "none");
        row("en: a car's engine", en, "The engine of the car is hot.", "engine", "mulberry/engine");
        row("en: a hard drive is not hard", en, "The photos are on the hard drive.", "hard", "none");
        row("en: a vice president", en, "She is the vice president of the club.", "vice", "none");
        row("en: fine art", en, "He studies fine art in London.", "fine", "none");
        row("en: the United States", en, "He lives in the United States.", "United", "none");
        row("en: a bottling plant", en, "The bottling plant closed.", "plant", "none");
        row("en: armed forces", en, "The rebel forces left the town.", "forces", "none");
        // A word whose one picture shows a sense text rarely means: a
        // computer's file is a document, stock is no soup, "cool" no cold,
        // "fantastic" no fancy, a place no putting but a place.
        row("en: a file is a document", en, "I attached the file to my mail.", "file", "mulberry/new_document");
        row("en: stock is no soup", en, "The shop has no stock left.", "stock", "none");
        row("en: a charge is no battery", en, "There is a charge for the room.", "charge", "none");
        row("en: cool is no change", en, "The museum was really cool.", "cool", "none");
        row("en: fantastic is excellent", en, "We had a fantastic time.", "fantastic", "parlance/excellent");
        row("en: the present day is no gift", en, "The present situation is bad.", "present", "none");
        row("en: a place shows a place", en, "This is a nice place to eat.", "place", "parlance/location");
        row("en: an error is a mistake", en, "There is an error in the list.", "error", "mulberry/mistake_no_wrong");
        row("en: a document is a page", en, "Please sign the document.", "document", "mulberry/new_document");
        row("en: cleaning is no changing", en, "We clean the kitchen every day.", "clean", "parlance/clean");
        row("en: access is no arrow", en, "We have no access to the files.", "access", "none");
        row("en: signing a form is no sign language", en, "She signed the form.", "signed", "none");
        row("en: a thing left is no left arrow", en, "The cake was left on the table.", "left", "none");
        row("en: the left side is left", en, "On the left side.", "left", "mulberry/left");
        row("en: a foreigner is no alien", en, "A foreigner asked me the way.", "foreigner", "twemoji/person");
        row("en: a chihuahua is a dog", en, "My chihuahua barks.", "chihuahua", "mulberry/dog");
        row("en: a band plays music", en, "The band played well.", "band", "mulberry/music");
        row("en: executing a contract kills nobody", en, "We will execute the contract.", "execute", "none");
        row("fr: the near future", fr, "Il va manger une pomme.", "va", "none");
        row("fr: il s'agit de", fr, "Il s'agit de ton frère.", "s'agit", "none");
        row("fr: il ne faut pas", fr, "Il ne faut pas courir.", "faut", "none");
        // a reflexive pronoun written onto its verb is the verb's, not a
        // picture of its own
        row("fr: a reflexive onto its verb", fr, "Il peut s'agir d'une erreur.", "s'agir", "-mulberry/mirror");
        row("fr: se trouve is is", fr, "La gare se trouve au centre.", "trouve", "none");
        row("fr: plein de", fr, "Il y a plein de fleurs.", "plein", "none");
        row("fr: même si", fr, "Même si tu pleures, je pars.", "même", "none");
        row("es: the near future", es, "Voy a comer una manzana.", "voy", "none");
        row("es: tener que", es, "Tengo que trabajar mañana.", "tengo", "none");
        row("es: se encuentra is is", es, "El pueblo se encuentra en el norte.", "encuentra", "none");
        row("es: por fin", es, "Por fin llegó el tren.", "fin", "none");
        row("pt: trata-se de", pt, "Trata-se de um estudo novo.", "Trata-se", "none");
        row("pt: ainda não is not yet", pt, "Ele ainda não chegou.", "ainda", "none");
        row("es: se trata de", es, "Se trata de un error.", "trata", "none");
        row("it: non is no alone", it, "Non mangio la carne.", "Non", "none");
        row("no: a form of gjøre", no, "Han gjør det mulig.", "gjør", "none");
        row("pt: ter que", pt, "Tenho que trabalhar amanhã.", "tenho", "none");
        row("pt: por fim", pt, "Por fim chegou o comboio.", "fim", "none");
        row("it: stare per", it, "Sto per uscire.", "sto", "none");
        row("it: si trova is is", it, "La stazione si trova in centro.", "trova", "none");
        row("it: avere luogo", it, "La festa ha luogo domani.", "luogo", "none");
        row("de: noch ein is another", de, "Er kauft noch ein Auto.", "noch", "none");
        row("de: noch keeps still where it means it", de, "Er schläft noch.", "noch", "parlance/still");
        row("de: noch nicht is not yet", de, "Er ist noch nicht da.", "noch", "none");
        row("de: es gibt", de, "Es gibt viele Bäume.", "gibt", "none");
        row("de: in Frage stellen", de, "Er stellt alles in Frage.", "Frage", "none");
        row("nl: the near future", nl, "Hij gaat slapen.", "gaat", "none");
        row("sv: the future", sv, "Jag kommer att resa.", "kommer", "none");
        row("sv: the copula is no stretching", sv, "Hon är glad.", "är", "none");
        row("sv: let us is no song", sv, "Låt oss gå hem.", "Låt", "none");
        row("no: gjøre is no bathing", no, "Hva skal vi gjøre i dag?", "gjøre", "none");
        row("sv: tycka om", sv, "Jag tycker om glass.", "tycker", "none");
        row("no: the future", no, "Jeg kommer til å reise.", "kommer", "none");
        row("da: the future", da, "Jeg kommer til at rejse.", "kommer", "none");
        row("pl: mieć miejsce", pl, "Spotkanie miało miejsce wczoraj.", "miejsce", "none");
        row("cs: mít rád", cs, "Mám rád psy.", "Mám", "none");
        row("ro: a avea loc", ro, "Întâlnirea a avut loc ieri.", "loc", "none");
        row("de: es geht um", de, "Es geht um viel Geld.", "geht", "none");
        row("de: sich herausstellen", de, "Es stellte sich heraus, dass er recht hatte.", "stellte", "none");
        row("es: hace buen tiempo", es, "Hoy hace buen tiempo.", "tiempo", "none");
        row("no: dreie seg om", no, "Det dreier seg om penger.", "dreier", "none");
        row("it: si tratta di", it, "Si tratta di un errore.", "tratta", "none");

        // A common word shows its everyday sense, not another sense of a
        // translated picture name: a government is no steering wheel, a man
        // no husband, a person no animal, a woman no wife; a word of two
        // classes shows each class's own ("nő" grows as a verb, "vár" the
        // castle waits as a verb), and a word no picture shows has none.
        row("hu: a government is no steering wheel", hu, "A kormány új törvényt hozott.", "kormány",
            "parlance/government");
        row("hu: a woman is no wool", hu, "A nő a boltba ment.", "nő", "mulberry/lady_-_face");
        row("hu: the verb nő grows", hu, "A fa gyorsan nő.", "nő", "mulberry/grow_,_to");
        row("hu: a castle is a castle", hu, "A vár a hegyen van.", "vár", "mulberry/castle");
        row("hu: waiting is no castle", hu, "Péter a buszra vár.", "vár", "mulberry/wait_,_to");
        row("hu: a hand is no girl", hu, "A kéz meleg.", "kéz", "twemoji/hand");
        row("nl: a man is no husband", nl, "De man leest een boek.", "man", "parlance/man");
        row("nl: goed is good", nl, "Het is een goed boek.", "goed", "mulberry/good");
        row("nl: a word is no part", nl, "Dat woord ken ik niet.", "woord", "none");
        row("nl: a bus is no tin", nl, "De bus komt te laat.", "bus", "mulberry/bus");
        row("nl: an arm stays an arm", nl, "Hij brak zijn arm.", "arm", "mulberry/arm");
        row("nl: food stays food", nl, "Het eten is koud.", "eten", "mulberry/food");
        row("cs: using is no exercise", cs, "Používáme nový program.", "Používáme", "parlance/use_,_to");
        row("hu: yellow is no blue", hu, "A sárga virág szép.", "sárga", "mulberry/yellow");
        row("ro: a ship is no cow shed", ro, "Nava a plecat din port.", "Nava", "twemoji/ship");
        row("cs: a person is no animal", cs, "Ten člověk čte knihu.", "člověk", "twemoji/person");
        row("cs: a task is no business", cs, "Mám nový úkol.", "úkol", "none");
        row("ro: a woman is no wife", ro, "Femeia citește o carte.", "Femeia", "mulberry/lady_-_face");
        row("ro: a group is no square", ro, "Grupul a plecat acasă.", "Grupul", "twemoji/people");
        row("de: a woman is no wife", de, "Die Frau liest ein Buch.", "Frau", "mulberry/lady_-_face");
        row("de: the sea is no horse", de, "Das Meer ist heute ruhig.", "Meer", "mulberry/water");
        row("it: a question is no prayer", it, "La domanda è difficile.", "domanda", "none");
        row("it: often is not thick", it, "Vado spesso al mare.", "spesso", "parlance/often");
        row("es: an average is no hose", es, "La media de edad es alta.", "media", "none");
        row("fr: a word is no part", fr, "Ce mot est long.", "mot", "none");
        row("pt: an eye is no bud", pt, "O olho dela é azul.", "olho", "mulberry/eye");
        row("sv: a girl is no mending", sv, "Flickan sjunger.", "Flickan", "twemoji/girl");
        row("da: a place is no putting", da, "Det er et godt sted.", "sted", "none");
        row("no: a party is no leg", no, "Partiet vant valget.", "Partiet", "parlance/party");
        row("pl: time is no class", pl, "Nie mam czasu.", "czasu", "mulberry/clock");
        row("el: a hand is no arm", el, "Το χέρι μου πονάει.", "χέρι", "twemoji/hand");
        row("el: near is no closing", el, "Το σπίτι είναι κοντά.", "κοντά", "mulberry/near");
        row("fi: once is no present", fi, "Tulin vain kerran.", "kerran", "none");
        row("sv: a rule is no bolt", sv, "Regeln gäller alla.", "Regeln", "none");
        row("no: rich is not flat", no, "Han er en rik mann.", "rik", "parlance/rich");
        row("es: a source is no bowl", es, "La fuente del río está lejos.", "fuente", "parlance/source");
        row("de: separating is no killing", de, "Wir trennen den Müll.", "trennen", "none");
        row("pl: a rule is no base", pl, "Ta zasada jest prosta.", "zasada", "none");
        row("es: writing is no typing", es, "Ella escribe una carta.", "escribe", "mulberry/write_,_to");
        row("fr: going up is no linking", fr, "Il monte dans le train.", "monte", "none");
        row("de: lasting is no taking", de, "Der Film dauert zwei Stunden.", "dauert", "none");
        row("pt: passing is no ironing", pt, "O tempo passa depressa.", "passa", "none");
        // ... and a core adjective or adverb of a sense no picture shows
        // borrows none from its word: "also" is not similar, "cold" not
        // scary, "unfortunately" not poor
        row("it: also is not similar", it, "Anche io vengo.", "Anche", "none");
        row("hu: cold is not scary", hu, "A víz hideg.", "hideg", "none");
        row("de: unfortunately is not poor", de, "Leider kommt er nicht.", "Leider", "none");
        row("de: also is not similar", de, "Er kommt auch.", "auch", "none");
        row("es: also is not similar", es, "Ella también canta.", "también", "none");
        row("pt: also is not similar", pt, "Ele também canta.", "também", "none");
        row("fr: also is not similar", fr, "Il chante aussi.", "aussi", "none");
        row("sv: also is not similar", sv, "Hon sjunger också.", "också", "none");
        row("nl: wel is not probably", nl, "Het lijkt wel een droom.", "wel", "none");
        row("nl: American is no badger", nl, "De Amerikaanse president kwam.", "Amerikaanse",
            "mulberry/flag_United_States_of_America");
        // ... a month is no planet, a stage of a race no stadium, "there is"
        // no finding, a Hungarian preverb after its verb no question word
        row("fr: March is no planet", fr, "Il est venu en mars.", "mars", "mulberry/calendar_month");
        row("pt: March is no planet", pt, "Ele chegou em março.", "março", "mulberry/calendar_month");
        row("es: March is no planet", es, "Llegó en marzo.", "marzo", "mulberry/calendar_month");
        row("it: March is no planet", it, "È arrivato a marzo.", "marzo", "mulberry/calendar_month");
        row("fr: a stage is no stadium", fr, "La troisième étape est longue.", "étape", "none");
        row("pt: a stage is no stadium", pt, "A segunda etapa foi difícil.", "etapa", "none");
        row("no: there is is no finding", no, "Det finnes mange bøker.", "finnes", "none");
        row("sv: there is is no finding", sv, "Det finns många böcker.", "finns", "none");
        row("da: there is is no finding", da, "Der findes mange bøger.", "findes", "none");

        // German, Dutch and the Scandinavian languages: a common word shows
        // its everyday sense or none. A verb of lying says where a thing
        // is, "gibt es" and "ein paar" are no giving and no couple, particles
        // and relative words have no picture, and a word spelt like another
        // ("hjem", "boer") shows its own.
        row("de: lying says where a thing is", de, "Das Hotel liegt am Meer.", "liegt", "none");
        row("de: a solution is no lotion", de, "Wir suchen eine Lösung.", "Lösung", "none");
        row("de: a body is no vine", de, "Der Körper braucht Wasser.", "Körper", "parlance/body");
        row("de: gibt es is there is", de, "Heute gibt es Suppe.", "gibt", "none");
        row("de: immer noch is still", de, "Er wartet immer noch.", "immer", "none");
        row("de: noch before a comparative is even", de, "Das ist noch besser.", "noch", "none");
        row("de: ein paar is a few", de, "Ich habe ein paar Fragen.", "paar", "none");
        row("de: ganz is quite, no whole", de, "Das ist ganz einfach.", "ganz", "none");
        row("de: tasty is no hole", de, "Das Essen war lecker.", "lecker", "-twemoji/hole");
        row("nl: nog een is another", nl, "Wil je nog een kopje thee?", "nog", "none");
        row("nl: niet meer is no longer", nl, "Hij woont hier niet meer.", "meer", "none");
        row("nl: alleen is only", nl, "Alleen Jan kwam naar het feest.", "Alleen", "parlance/only");
        row("nl: a farmer is no page", nl, "De boer melkt de koe.", "boer", "mulberry/farmer_1a");
        row("nl: a title is no level", nl, "De titel van het boek is kort.", "titel", "none");
        row("sv: där is no there", sv, "Huset där jag bor är gammalt.", "där", "none");
        row("sv: bara is only", sv, "Jag har bara en bror.", "bara", "parlance/only");
        row("sv: göra is no making", sv, "Vad gör du i kväll?", "gör", "none");
        row("sv: a task is no project", sv, "Uppgiften var svår.", "Uppgiften", "none");
        row("sv: den här is this", sv, "Den här boken är bra.", "här", "none");
        row("da: der is no there", da, "Manden, der bor ved siden af, er gammel.", "der", "none");
        row("da: kroner are no crown", da, "Det koster tyve kroner.", "kroner", "-mulberry/crown");
        row("da: vise sig is turn out", da, "Det viste sig at være sandt.", "viste", "none");
        row("da: legs are no bone", da, "Hun har lange ben.", "ben", "mulberry/leg");
        row("da: football is no feet", da, "Vi spiller fodbold.", "fodbold", "mulberry/football");
        row("no: så is no indeed", no, "Så gikk vi hjem.", "Så", "none");
        row("no: home is no notepad", no, "Jeg går hjem nå.", "hjem", "mulberry/house");
        row("no: glad is happy", no, "Hun er glad i dag.", "glad", "mulberry/happy_lady");
        row("no: breaking is no wrestling", no, "Han bryter en kvist.", "bryter", "mulberry/break_,_to");
        row("no: i morgen is tomorrow", no, "Vi reiser i morgen.", "morgen", "none");
        row("no: a number is no phone number", no, "Antallet elever øker.", "Antallet", "none");
        // ... a weekday is no feast day, travelling no skiing, hoping no
        // jumping, "pas" (only) no passport; a verb phrase ("ta vara på",
        // "om het leven komen", "stort sett") shows none of its words
        row("da: Tuesday is no Shrove Tuesday", da, "Vi ses på tirsdag.", "tirsdag", "-mulberry/Shrove_Tuesday_1");
        row("sv: Wednesday is no Ash Wednesday", sv, "Vi ses på onsdag.", "onsdag", "-mulberry/Ash_Wednesday");
        row("de: travelling is no skiing", de, "Er reiste nach Rom.", "reiste", "mulberry/travel");
        row("sv: hoping is no jumping", sv, "Jag hoppas att du kommer.", "hoppas", "-mulberry/jump_,_to");
        row("nl: pas is no passport", nl, "Hij kwam pas om tien uur.", "pas", "none");
        row("nl: legs are no arms", nl, "Hij heeft lange benen.", "benen", "mulberry/leg");
        row("da: kissing is no touching", da, "De kysser hinanden.", "kysser", "twemoji/kiss");
        row("de: erste Wahl is first choice", de, "Das war meine erste Wahl.", "Wahl", "none");
        row("sv: ta vara på", sv, "Vi måste ta vara på tiden.", "ta", "none");
        row("nl: om het leven komen", nl, "Hij kwam om het leven bij een ongeluk.", "leven", "none");
        row("no: stort sett is mostly", no, "Det gikk stort sett bra.", "stort", "none");
        row("sv: rent av is even", sv, "Det var rent av fel.", "rent", "none");
        // ... a foreigner is no alien, a hall no saddle, deciding no thinking,
        // "kön" (sex) no queue, "mest" (most) not very
        row("de: a foreigner is no alien", de, "Der Ausländer wohnt hier.", "Ausländer", "-twemoji/alien");
        row("no: a hall is no saddle", no, "Salen var full av folk.", "Salen", "-mulberry/saddle");
        row("no: leading is no artist", no, "Hun skal lede møtet.", "lede", "parlance/lead_,_to");
        row("nl: a book lies on the table, no one lies down", nl, "Het boek ligt op tafel.", "ligt", "none");
        row("sv: sex is no queue", sv, "Lönen ska inte bero på kön.", "kön", "-parlance/line");
        row("da: deciding is no thinking", da, "Vi besluttede at rejse.", "besluttede", "-mulberry/think_,_to");
        row("da: most is not very", da, "Det er den mest populære bog.", "mest", "-parlance/very");
        // ... a moment is no instant coffee, a season no Lent, a change no
        // ring, living no liver, a girl no partner
        row("nl: a moment is no instant coffee", nl, "Op dat moment ging de bel.", "moment", "-mulberry/coffee_instant");
        row("sv: a season is no Lent", sv, "Säsongen börjar i maj.", "Säsongen", "-mulberry/Lent");
        row("sv: a change is no ring", sv, "En ändring behövs.", "ändring", "-mulberry/ring");
        row("da: living is no liver", da, "Vi lever i et frit land.", "lever", "-openmoji/liver");
        row("nl: a girl is no partner", nl, "Het meisje speelt buiten.", "meisje", "twemoji/girl");
        row("no: the clock is no bell", no, "Klokka var tre om morgenen.", "Klokka", "mulberry/clock");
        row("de: a landscape is no neighbourhood", de, "Die Landschaft ist schön.", "Landschaft", "-parlance/neighborhood");
        row("de: a point is no saucer", de, "Das ist ein wichtiger Punkt.", "Punkt", "-mulberry/saucer");
        row("de: nur noch is only", de, "Es gibt nur noch Brot.", "noch", "none");
        row("no: heller is no pouring", no, "Heller ikke han kom.", "Heller", "-mulberry/pour_,_to");
        row("da: praising is no rose", da, "Læreren roser eleven.", "roser", "-mulberry/rose");
        row("nl: a hit is no horse", nl, "Het liedje werd een grote hit.", "hit", "-mulberry/horse");
        row("no: March is no planet", no, "Vi kom hjem i mars.", "mars", "mulberry/calendar_month");
        row("da: control is no kite", da, "Han mistede kontrollen over bilen.", "kontrollen", "-mulberry/kite");
        row("nl: dying is no going", nl, "Twee mensen zijn omgekomen.", "omgekomen", "-mulberry/go_,_to");
        row("de: paying is no counting", de, "Wir zahlen mit Karte.", "zahlen", "-mulberry/count_,_to");
        row("de: a judge is no bench", de, "Der Richter spricht das Urteil.", "Richter", "-mulberry/bench");
        row("de: brutal is no animal", de, "Der Angriff war brutal.", "brutal", "-parlance/animal");
        row("de: calling is no fighting", de, "Er rief seinen Bruder an.", "rief", "-mulberry/fight_,_to");
        row("no: contact is no mains socket", no, "Vi har god kontakt med dem.", "kontakt", "-mulberry/mains_socket");
        row("nl: hope is no heap", nl, "Er is nog hoop.", "hoop", "-parlance/mass");
        row("sv: a struggle is no trying", sv, "Kampen för frihet fortsätter.", "Kampen", "-parlance/try_,_to");
        row("no: Danish is no pastry", no, "Han er dansk.", "dansk", "mulberry/flag_Denmark");
        row("nl: a series is no prayer beads", nl, "Er volgde een reeks ongelukken.", "reeks", "-twemoji/prayer_beads");
        row("sv: being is no stretching", sv, "Det ska vara roligt.", "vara", "-mulberry/stretch_,_to");
        row("de: a player is no video player", de, "Der Spieler schoss ein Tor.", "Spieler", "-mulberry/video_player");
        row("no: gets is no sheep", no, "Hun får en gave.", "får", "-mulberry/sheep");
        row("no: a sport is no archery", no, "Fotball er en populær idrett.", "idrett", "-mulberry/archery");
        row("da: a guy is no kick", da, "Han er en flink fyr.", "fyr", "parlance/man");
        row("nl: willing is no change", nl, "Ik ben bereid te helpen.", "bereid", "-mulberry/change_,_to");
        row("hu: a preverb is no who", hu, "A miniszter jelentette ki a döntést.", "ki", "none");
        row("hu: sor kerül is taking place", hu, "A találkozóra holnap kerül sor.", "sor", "none");
        row("de: an offer is no music", de, "Das Angebot ist gut.", "Angebot", "none");
        row("it: a birth is no Nativity", it, "La nascita del bambino fu facile.", "nascita", "none");
        row("el: Mr is not important", el, "Κύριε Νίκο, ελάτε εδώ.", "Κύριε", "none");
        row("cs: mushrooms are no sponge", cs, "V lese rostou houby.", "houby", "mulberry/mushroom");
        row("ro: a solution is no mouthwash", ro, "Am găsit o soluție bună.", "soluție", "none");
        row("pt: a strike is no bowling strike", pt, "A greve continua hoje.", "greve", "none");
        row("fr: touching is no driving", fr, "Il touche le mur.", "touche", "mulberry/touch_,_to");

        // Romance languages. A common verb shows the picture of the sense it
        // has in running text, or none where its picture is another sense's:
        // a released record is not thrown, a meeting no sinking, a road that
        // leads somewhere no driving, the weather's "fait" no making.
        row("es: releasing is no throwing", es, "El grupo lanzó su primer disco.", "lanzó",
            "-parlance/throw_,_to");
        row("pt: launching is no vomiting", pt, "O governo lançou um plano novo.", "lançou",
            "-mulberry/vomit_,_to -parlance/throw_,_to");
        row("es: having is no counting", es, "La ciudad cuenta con dos hospitales.", "cuenta", "none");
        row("es: returning is no turning", es, "Volvió a casa por la noche.", "Volvió", "mulberry/return_,_to");
        row("es: being called is no telephoning", es, "Su hermano se llama Pedro.", "llama",
            "-mulberry/telephone_2_,_to");
        row("fr: meeting is no sinking", fr, "Elle a rencontré son voisin au marché.", "rencontré",
            "mulberry/meet_,_to");
        row("fr: the weather is not made", fr, "Il fait froid ce matin.", "fait", "-mulberry/make_,_to");
        row("fr: winning is no reaching", fr, "Notre équipe a remporté le match.", "remporté",
            "parlance/win_,_to");
        row("it: leading is no driving", it, "La strada conduce al paese.", "conduce", "-mulberry/drive_,_to");
        row("it: trying is no looking", it, "Cerco di dormire.", "Cerco", "none");
        row("es: travelling is no going", es, "Viajamos a Francia en verano.", "Viajamos", "mulberry/travel");
        row("it: foreign is no alien", it, "Parla una lingua straniera.", "straniera", "none");
        row("it: ending is no change", it, "Il film finisce bene.", "finisce", "-mulberry/change_,_to");
        row("pt: thinking is no finding", pt, "Acho que vai chover.", "Acho", "mulberry/think_,_to");
        row("ro: mentioning is no touching", ro, "Profesorul a menționat cartea.", "menționat",
            "-mulberry/touch_,_to");
        row("ro: launching is no throwing", ro, "Firma a lansat un telefon nou.", "lansat",
            "-parlance/throw_,_to");
        // ... a noun shows its everyday sense, not another sense of a
        // translated picture name: a situation is no site, a son no daughter
        // (a child, which his sister, read as his feminine, is too),
        // a capital city no head teacher, a king no three wise kings
        row("es: a situation is no site", es, "La situación es difícil.", "situación", "parlance/situation");
        row("fr: a situation is no site", fr, "La situation est difficile.", "situation", "parlance/situation");
        row("it: a situation is no site", it, "La situazione è difficile.", "situazione", "parlance/situation");
        row("pt: a situation is no site", pt, "A situação é difícil.", "situação", "parlance/situation");
        row("ro: a situation is no site", ro, "Situația este grea.", "Situația", "parlance/situation");
        row("es: a son is no daughter", es, "Mi hijo tiene diez años.", "hijo", "twemoji/child");
        row("fr: a son is no thread", fr, "Son fils a dix ans.", "fils", "none");
        // ... and the analysis reads a daughter as the son's feminine: she
        // shows no son
        row("es: a daughter is no son", es, "Mi hija tiene diez años.", "hija", "-mulberry/son");
        row("pt: a daughter is no son", pt, "A minha filha tem dez anos.", "filha", "-mulberry/son");
        row("fr: a daughter is no son", fr, "Sa fille a dix ans.", "fille", "-mulberry/son");
        row("it: a son is no daughter", it, "Mio figlio ha dieci anni.", "figlio", "twemoji/child");
        row("pt: a son is no daughter", pt, "O meu filho tem dez anos.", "filho", "twemoji/child");
        row("ro: a son is no daughter", ro, "Fiul meu are zece ani.", "Fiul", "twemoji/child");
        row("pt: a capital is no head teacher", pt, "Lisboa é a capital do país.", "capital", "none");
        row("es: a capital is not important", es, "Madrid es la capital del país.", "capital", "none");
        row("es: a king is no three kings", es, "El rey visitó la ciudad.", "rey", "mulberry/crown");
        row("fr: a constitution is no mascara", fr, "La constitution du pays est ancienne.", "constitution",
            "none");
        row("it: a society is no company", it, "La società moderna cambia in fretta.", "società",
            "parlance/society");
        row("ro: a language is no tongue", ro, "Limba română este frumoasă.", "Limba", "parlance/language");
        row("ro: a gentleman is no lady", ro, "Domnul Popescu a sosit.", "Domnul", "-mulberry/lady_-_face");
        row("ro: a lady is no gentleman", ro, "Doamna Popescu a sosit.", "Doamna", "-mulberry/man_-_face");
        row("ro: a boy is no daughter", ro, "Băiatul citește o carte.", "Băiatul", "twemoji/boy");
        row("ro: a hero is no heron", ro, "Eroul a salvat copilul.", "Eroul", "none");
        row("ro: March is no planet", ro, "A venit în martie.", "martie", "mulberry/calendar_month");
        row("es: a metre is no underground", es, "La torre mide veinte metros.", "metros", "none");
        row("es: an access is no game console", es, "El acceso al parque es libre.", "acceso", "none");
        row("ro: a box is no money", ro, "Cutia este goală.", "Cutia", "none");
        row("ro: lei are no lions", ro, "Cartea costă zece lei.", "lei", "none");
        row("ro: remembering is no bringing", ro, "Îmi aduc aminte de el.", "aduc", "none");
        row("fr: unfortunately is not poor", fr, "Malheureusement, il pleut.", "Malheureusement", "none");
        row("fr: a virtue is no vice", fr, "La patience est une vertu.", "vertu", "none");
        row("es: a police station is no food", es, "Fueron a la comisaría.", "comisaría", "none");
        row("pt: an interpreter is no peeler", pt, "O intérprete traduziu a conversa.", "intérprete", "none");
        row("it: now is no clock", it, "Ora andiamo a casa.", "Ora", "-mulberry/clock");
        row("pt: a cheque is no check mark", pt, "Ele pagou com um cheque.", "cheque", "none");
        row("ro: a majority is no Advent", ro, "Majoritatea oamenilor lucrează.", "Majoritatea", "none");
        row("es: a bike is no motorcycle", es, "Compró una bici nueva.", "bici", "mulberry/bicycle");
        row("it: roots are no parsnip", it, "Le radici dell'albero sono profonde.", "radici", "none");
        row("it: an individual is no guy", it, "Ogni individuo è libero.", "individuo", "twemoji/person");
        row("fr: a newspaper is no log", fr, "Il lit le journal.", "journal", "none");
        row("fr: a champion is no sample", fr, "Le champion a gagné.", "champion", "none");
        row("pt: helping is no serving", pt, "Ele quer ajudar a mãe.", "ajudar", "mulberry/help_,_to");
        // ... a grammar word shows nothing its picture would say of another
        // word: only is not alone, still no again, "fa" (ago) no making
        row("es: only is not alone", es, "Sólo quiero agua.", "Sólo", "none");
        row("pt: only is not alone", pt, "Só quero água.", "Só", "none");
        row("ro: only is not alone", ro, "Vreau doar apă.", "doar", "none");
        row("fr: only is not alone", fr, "Je veux seulement de l'eau.", "seulement", "none");
        row("it: still is no again", it, "Non è ancora arrivato.", "ancora", "none");
        row("pt: still is no once", pt, "Ele ainda está aqui.", "ainda", "none");
        row("it: ago is no making", it, "Tre anni fa sono partito.", "fa", "none");
        row("ro: no longer is not more", ro, "El nu mai vine.", "mai", "none");
        row("ro: alongside is no raking", ro, "Stătea alături de mine.", "alături", "none");
        // ... and a fixed expression is no word taken alone: in exchange for,
        // over the years, for example, regarding, because of
        row("es: a cambio de", es, "Lo hizo a cambio de dinero.", "cambio", "none");
        row("es: desde hace", es, "Vivo aquí desde hace dos años.", "hace", "none");
        row("fr: au fil de", fr, "Au fil des années, il a changé.", "fil", "none");
        row("fr: de plus", fr, "De plus, il pleut.", "plus", "none");
        row("fr: ne ... que is only", fr, "Il ne mange que du pain.", "que", "none");
        row("fr: ne ... plus is no longer", fr, "Il ne pleut plus.", "plus", "none");
        row("fr: n'est qu' is only", fr, "Ce n'est qu'un jeu.", "qu'un", "none");
        row("fr: d'abord is first", fr, "Il faut d'abord manger.", "d'abord", "none");
        row("fr: an end is no felt tip", fr, "Il attend au bout de la rue.", "bout", "none");
        row("fr: ne sera ... que is only", fr, "Le livre ne sera vendu que demain.", "que", "none");
        row("pt: the prime minister is no first", pt, "O primeiro-ministro falou ontem.", "primeiro-ministro", "none");
        row("it: ad esempio", it, "Ad esempio, il pane è buono.", "esempio", "none");
        row("pt: em relação a", pt, "Em relação ao projeto, está tudo bem.", "relação", "none");
        row("ro: din cauza", ro, "Din cauza ploii am rămas acasă.", "cauza", "none");
        row("ro: în ceea ce privește", ro, "În ceea ce privește banii, nu știu.", "privește", "none");
        // ... and a clock time is no number: "19h" is seven in the evening,
        // not nineteen
        row("pt: a clock time is no number", pt, "O comboio parte às 19h.", "19h", "none");
        row("pt: hours and minutes are no number", pt, "A aula começa às 9h30.", "9h30", "none");
        row("pt: a number stays a number", pt, "Ele tem 19 anos.", "19", "mulberry/nineteen");

        // The Greek word for more is the comparative before an adjective and,
        // after the article, the superlative: the rules keep the reading
        // that fits, so the word keeps a picture.
        row("el: more before an adjective", el, "Ο Νίκος είναι πιο ψηλός.", "πιο", "mulberry/more");
        row("el: the most after the article", el, "Είναι ο πιο ψηλός μαθητής.", "πιο", "mulberry/most");

        // Czech, Polish, Hungarian, Finnish and Greek. A common word of
        // written text shows its everyday sense or none: a content is no
        // table, an amendment no way, an hour no sunset, a country no planet
        // Earth, an entrance no right ...
        row("cs: a content is no table", cs, "Obsah knihy je zajímavý.", "Obsah", "none");
        row("cs: a procedure is no operation", cs, "Ten postup je jednoduchý.", "postup", "none");
        row("hu: an amendment is no way", hu, "A módosítás holnap jön.", "módosítás", "none");
        row("hu: a teacher is no artist", hu, "A pedagógus az iskolában dolgozik.", "pedagógus",
            "mulberry/teacher_1a");
        row("pl: an hour is no sunset", pl, "Czekałem dwie godziny.", "godziny", "mulberry/clock");
        row("pl: a half is no fishing", pl, "Zjadł połowę chleba.", "połowę", "mulberry/half");
        row("fi: a country is no planet", fi, "Suomi on kaunis maa.", "maa", "mulberry/country_blank");
        row("fi: a language is no tongue", fi, "Suomen kieli on vaikea.", "kieli", "parlance/language");
        row("pl: years are no summer", pl, "Mieszkam tu od pięciu lat.", "lat", "mulberry/calendar");
        // ... a Hungarian compound is no picture of its first member, and a
        // verb with its preverb is no plain verb: a secretary of state is no
        // state, a world market a market, saving no going, selling no giving
        row("hu: a secretary of state is no state", hu, "Az államtitkár ma érkezett.", "államtitkár",
            "-parlance/state");
        row("hu: a world market is a market", hu, "A világpiac gyorsan változik.", "világpiac", "parlance/market");
        row("hu: saving is no going", hu, "A tűzoltó megmentette a kutyát.", "megmentette", "none");
        row("hu: selling is no giving", hu, "Péter eladta a házát.", "eladta", "parlance/sell_,_to");
        row("el: an entrance is no right", el, "Η είσοδος είναι κλειστή.", "είσοδος", "none");
        row("hu: a group is no bank", hu, "A csoport holnap indul.", "csoport", "twemoji/people");
        row("hu: a ring is no Olympic rings", hu, "A gyűrű arany.", "gyűrű", "mulberry/ring");
        row("hu: difficult is not warm", hu, "A helyzet nehéz.", "nehéz", "none");
        row("cs: a station is no series", cs, "Čekám na stanici.", "stanici", "twemoji/station");
        row("cs: more is no very", cs, "Přišlo více lidí.", "více", "mulberry/more");
        row("pl: slowly is not free", pl, "Wolno szedł do domu.", "Wolno", "none");
        row("hu: a task is no giving", hu, "Az új feladatok nehezek.", "feladatok", "none");
        row("hu: following is no going", hu, "A kutya követte a gazdáját.", "követte", "-mulberry/go_,_to");
        row("el: an era is no winter", el, "Η εποχή μας είναι δύσκολη.", "εποχή", "none");
        row("pl: the second half is no fishing", pl, "W drugiej połowie gra była lepsza.", "połowie", "mulberry/half");
        row("pl: o co chodzi", pl, "O co chodzi?", "chodzi", "none");
        row("cs: as soon as possible", cs, "Přijďte co nejdříve.", "co", "none");
        row("fi: belonging is no moon", fi, "Kirja kuuluu minulle.", "kuuluu", "none");
        row("hu: végre hajt", hu, "A tervet végre hajtották.", "hajtották", "none");
        row("hu: a fight is no trying", hu, "A harc sokáig tartott.", "harc", "mulberry/fight_,_to");
        row("cs: a dinner is no Last Supper", cs, "Večeře byla výborná.", "Večeře", "mulberry/dinner");
        row("cs: meeting is no happening", cs, "Potkali jsme souseda.", "Potkali", "mulberry/meet_,_to");
        row("pl: meaning is no marking", pl, "To oznacza koniec.", "oznacza", "parlance/mean_,_to");
        row("fi: living is not fast", fi, "Elävä kala ui vedessä.", "Elävä", "none");
        row("fi: asking is no communicating", fi, "Pyydän apua.", "Pyydän", "mulberry/ask_,_to");
        row("el: a waist is no middle", el, "Η μέση μου πονάει.", "μέση", "none");
        row("cs: sending is no posting", cs, "Poslali jsme dopis.", "Poslali", "parlance/send_,_to");
        row("pl: a television set is no cable television", pl, "Telewizor stoi w pokoju.", "Telewizor",
            "twemoji/television");
        row("pl: stać się", pl, "Stał się bogaty.", "Stał", "none");
        row("hu: escaping is no swimming", hu, "A miniszter megúszta a balesetet.", "megúszta", "none");
        row("fi: gossip is no herb", fi, "Juoru levisi nopeasti.", "Juoru", "none");
        row("pl: a film is no picture", pl, "Ten film jest nudny.", "film", "twemoji/movie");
        row("pl: a language is no tongue", pl, "Język polski jest trudny.", "Język", "parlance/language");
        row("cs: jde o", cs, "Jde o peníze.", "Jde", "none");
        row("fi: a year is no bed", fi, "Hän asui siellä vuoteen 1990 asti.", "vuoteen", "mulberry/calendar");
        row("fi: over a number is no across", fi, "Paikalla oli yli sata ihmistä.", "yli", "none");
        row("fi: quite is no time", fi, "Meillä on aika kylmää.", "aika", "none");
        row("pl: a strike is no bowling strike", pl, "Strajk trwał tydzień.", "Strajk", "none");
        row("cs: a society is no company", cs, "Žijeme v moderní společnosti.", "společnosti", "none");
        row("fi: therefore is no it", fi, "Siksi hän lähti.", "Siksi", "none");
        row("fi: suiting is no inserting", fi, "Se ei sovi minulle.", "sovi", "none");
        row("el: insurance is no safety", el, "Η ασφάλεια του αυτοκινήτου λήγει.", "ασφάλεια", "none");
        // ... a verb used mostly in a sense no picture shows has none, and a
        // verb's everyday sense is no narrower one (putting is no inserting)
        row("cs: containing is no holding", cs, "Kniha obsahuje mnoho obrázků.", "obsahuje", "none");
        row("hu: tesz is no putting", hu, "Péter sokat tesz a családjáért.", "tesz", "none");
        row("pl: becoming is no staying", pl, "Został lekarzem.", "Został", "none");
        row("fi: visiting is no working", fi, "Kävin eilen Helsingissä.", "Kävin", "none");
        row("el: putting is no inserting", el, "Βάζω το βιβλίο στο τραπέζι.", "Βάζω", "mulberry/put_,_to");
        // ... an adjective or adverb of a sense no picture shows borrows none
        row("cs: main is not necessary", cs, "To je hlavní problém.", "hlavní", "none");
        row("cs: especially is not important", cs, "Zejména děti rády čtou.", "Zejména", "none");
        row("hu: main is not high", hu, "A fő kérdés az ár.", "fő", "none");
        row("pl: middle is not important", pl, "Środkowy palec boli.", "Środkowy", "none");
        row("fi: then is no ago", fi, "Tulen sitten huomenna.", "sitten", "none");
        // ... and a fixed expression is no word by word: finally is no end,
        // surely nothing on, ending up no finding, a university no height,
        // "for years now" no here
        row("pl: w końcu", pl, "W końcu przyszedł.", "końcu", "none");
        row("pl: na pewno", pl, "Na pewno przyjdzie.", "Na", "none");
        row("pl: znaleźć się", pl, "Znalazł się w szpitalu.", "Znalazł", "none");
        row("pl: chodzi o", pl, "Chodzi o pieniądze.", "Chodzi", "none");
        row("cs: vysoká škola", cs, "Studuje na vysoké škole.", "vysoké", "none");
        row("el: εδώ και", el, "Εδώ και χρόνια μένει στην Αθήνα.", "Εδώ", "none");
    }
    void wordsShowTheRightPictureOrNone()
    {
        QFETCH(int, language);
        QFETCH(QString, sentence);
        QFETCH(QString, word);
        QFETCH(QString, expected);
        const auto lang = WCml::Language(language);
        if (!WShippedSymbolisation::hasDatabase(lang))
            QSKIP("The language's symbol database is not generated in this build.");
        QList<WShippedSymbolisation::Word> words;
        QString error;
        QVERIFY2(m_shipped.symbolise(lang, sentence, &words, &error), qPrintable(error));
        const WShippedSymbolisation::Word* found = nullptr;
        QStringList texts;
        for (const WShippedSymbolisation::Word& w : std::as_const(words)) {
            texts << w.text;
            if (w.text.compare(word, Qt::CaseInsensitive) == 0 && !found)
                found = &w;
        }
        // the analysis may read the word with its neighbours as one unit
        // ("keep in touch"): the unit's picture is the one a reader sees
        for (const WShippedSymbolisation::Word& w : std::as_const(words)) {
            if (!found && w.text.split(QLatin1Char(' ')).contains(word, Qt::CaseInsensitive))
                found = &w;
        }
        QVERIFY2(found, qPrintable(QStringLiteral("no word \"%1\" in: %2").arg(word, texts.join(QLatin1Char('|')))));
        QString shown = found->codes.isEmpty() ? QString() : m_shipped.pictureOf(lang, found->codes.first());
        shown.remove(QStringLiteral("$(PelPics)/"));
        if (shown.endsWith(QLatin1String(".svg")))
            shown.chop(4);
        const QString why = QStringLiteral("%1 shows \"%2\" (%3)")
                                .arg(word, shown, found->codes.isEmpty() ? QStringLiteral("no concept")
                                                                         : found->codes.first().conceptCode());
        if (expected == QLatin1String("none")) {
            QVERIFY2(shown.isEmpty(), qPrintable(why));
        } else if (expected.startsWith(QLatin1Char('-'))) {
            for (QString unwanted : expected.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                QVERIFY2(shown != unwanted.mid(1), qPrintable(why));
        } else {
            QVERIFY2(expected.split(QLatin1Char('|')).contains(shown), qPrintable(why));
        }
    }

private:
    WShippedSymbolisation m_shipped;
};

PARLANCE_TEST(tst_RightPictureOrNone)
#include "tst_RightPictureOrNone.moc"
