/*
 * Checks how WKitHunspellAnalyser turns Hunspell's Hungarian analyses into readings such as
 * "ház<noun><NOM>", ranks them, reorders them by their neighbours in a sentence and answers them
 * from a saved table of forms. The tests of readingOf() and preferInContext() call static
 * functions on text written out here, so they need no dictionary. The later tests load hu_HU from
 * /usr/share/hunspell and skip themselves when it is absent. There load() comes before
 * writeForms() or loadForms(), and a table's answers are compared with those of a second analyser
 * that has loaded no table. The slots share no fields: each builds the analysers and files it
 * uses.
 */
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
    // Qt Test calls this before readingOf() because of the _data suffix, then runs readingOf()
    // once per row. Renaming one of the two slots without the other breaks the pairing.
    void readingOf_data()
    {
        QTest::addColumn<QString>("analysis");
        QTest::addColumn<QString>("reading");
        // The stem comes from st:, the class from po:, and the ts: value follows as a tag.
        QTest::newRow("plain noun") << " st:ház po:noun ts:NOM" << "ház<noun><NOM>";
        // Tags keep the order of the analysis: PLUR from ts: comes before INE from is:.
        QTest::newRow("inflected noun") << " st:ház po:noun ts:PLUR is:INE" << "ház<noun><PLUR><INE>";
        // "napi" (daily): the -i suffix makes an adjective of the noun, and
        // the adjective is the word's class (once the noun's was kept).
        QTest::newRow("inflection makes an adjective")
            << " st:nap po:noun ts:NOM is:i_PLACE/TIME_adj ts:NOM" << "nap<adj><NOM><PLACE/TIME>";
        // The last piece of An_MODE_adv replaces adj as the class and is not repeated as a tag. An
        // itself stays as a tag here, while the lower-case i of the row above is dropped.
        QTest::newRow("inflection makes an adverb") << " st:lényeges po:adj ts:NOM is:An_MODE_adv"
                                                    << "lényeges<adv><NOM><An><MODE>";
        // The hy: field leaves no trace in the reading. NOM occurs twice in the analysis but is
        // written once, at its first place, hence before ATTRIBUTE.
        QTest::newRow("derivation makes an adjective") << " st:hónap po:noun ts:NOM hy:2 ds:s_ATTRIBUTE_adj ts:NOM"
                                                       << "hónap<adj><NOM><ATTRIBUTE>";
        // PRES_INDIC_INDEF_SG_3 splits at the underscores into five tags. The derivation then adds
        // PASTPART, its tt is dropped and its adj takes the place of vrb. NOM comes last because
        // it first occurs after the derivation.
        QTest::newRow("participle") << " st:ismer po:vrb ts:PRES_INDIC_INDEF_SG_3 ds:tt_PASTPART_adj ts:NOM"
                                    << "ismer<adj><PRES><INDIC><INDEF><SG><3><PASTPART><NOM>";
        // The class stands in brackets with a second word and an underscore inside:
        // (adj,present_part). It must still give adj, and no piece of the bracket may turn up as a
        // tag.
        QTest::newRow("ability derivation makes an adjective")
            << " st:olvas po:vrb ts:PRES_INDIC_INDEF_SG_3 ds:hAtÓ_ABLE_(adj,present_part) ts:NOM"
            << "olvas<adj><PRES><INDIC><INDEF><SG><3><ABLE><NOM>";
        // A compound is its whole word, in its last member's class and
        // inflection: "államtitkár" (secretary of state) is no "állam" (state),
        // "képviselőházzal" no "kép" (picture). A verb keeps its preverb:
        // "eladta" (sold) is no "ad" (gave), "megmentette" (saved) no "ment".
        QTest::newRow("compound of two nouns")
            << " pa:állam st:állam po:noun ts:NOM pa:titkár st:titkár po:noun ts:NOM" << "államtitkár<noun><NOM>";
        // The earlier members give their pa: text and the last one its st: stem: kép + viselő +
        // ház. Taking st: throughout would give "képviselház", and taking pa: throughout would
        // leave the ending in "képviselőházzal". The verb tags of the middle member are dropped,
        // and so is the al: field.
        QTest::newRow("compound of three members, the last inflected")
            << " pa:kép st:kép po:noun ts:NOM pa:viselő st:visel po:vrb ts:PRES_INDIC_INDEF_SG_3 ds:Ó_PRESPART_adj"
               " ts:NOM pa:házzal  st:ház po:noun ts:NOM al:házak is:INSTR"
            << "képviselőház<noun><NOM><INSTR>";
        // The preverb comes from sp: and is put before the stem: el + ad gives "elad". Of
        // PAST_INDIC_DEF_SG_3 only PAST and DEF are new; INDIC, SG and 3 are already there from
        // the ts: field and are not written again.
        QTest::newRow("verb with its preverb")
            << " ip:PREF sp:el  st:ad po:vrb ts:PRES_INDIC_INDEF_SG_3 al:adat is:PAST_INDIC_DEF_SG_3"
            << "elad<vrb><PRES><INDIC><INDEF><SG><3><PAST><DEF>";
        // The inflection ends in 3, not in a class name, so vrb stands. PRES from the ts: field
        // remains beside the added PAST, so a past form carries both tags and PRES alone does not
        // prove the present tense.
        QTest::newRow("verb tense stays a verb") << " st:ismer po:vrb ts:PRES_INDIC_INDEF_SG_3 is:PAST_INDIC_INDEF_SG_3"
                                                 << "ismer<vrb><PRES><INDIC><INDEF><SG><3><PAST>";
        // One dictionary class holds every conjunction; those that open a
        // subordinate clause are told apart, the others stay "con".
        QTest::newRow("subordinating conjunction") << " st:hogy po:con" << "hogy<con_sub>";
        QTest::newRow("subordinating conjunction, because") << " st:mert po:con" << "mert<con_sub>";
        // The analysis has the same po:con as "hogy" and "mert", so the stem is what decides
        // between con and con_sub.
        QTest::newRow("coordinating conjunction") << " st:és po:con" << "és<con>";
        QTest::newRow("adversative conjunction") << " st:de po:con" << "de<con>";
        // Particles and sentence adverbs the dictionary files as
        // conjunctions modify rather than join.
        QTest::newRow("copulative pair, also") << " st:is po:con" << "is<con>";
        // A third outcome for po:con, again chosen by the stem: the class becomes con_adv, where
        // "is" in the row above stays con.
        QTest::newRow("particle, only") << " st:csak po:con" << "csak<con_adv>";
        QTest::newRow("time adverb, already") << " st:már po:con" << "már<con_adv>";
        // The stem alone is not enough: the finer conjunction classes apply when the dictionary's
        // class is con, so "hogy" filed as adv keeps adv.
        QTest::newRow("an adverb of the same spelling is not a conjunction") << " st:hogy po:adv" << "hogy<adv>";
        // A reading needs both a stem and a class. When either is lacking the result is an empty
        // string, not a partial reading.
        QTest::newRow("no class") << " st:ház ts:NOM" << "";
        QTest::newRow("no stem") << " po:noun" << "";
    }
    void readingOf()
    {
        // The names fetched here must match those given to addColumn(), as Qt Test finds the
        // columns by name at run time.
        QFETCH(QString, analysis);
        QFETCH(QString, reading);
        // Starting below zero shows that readingOf() sets the rank itself. The check below holds
        // for the rows with an empty reading too.
        int rank = -1;
        QCOMPARE(WKitHunspellAnalyser::readingOf(analysis, &rank), reading);
        QVERIFY(rank >= 0);
    }

    // Closed classes before open ones, then the fewest inflections.
    void rank()
    {
        // A lower rank is preferred. All four start at 0, so a call that left its rank untouched
        // could not pass unnoticed: the strict comparisons below would meet two equal numbers.
        int article = 0, noun = 0, inflected = 0, derived = 0;
        WKitHunspellAnalyser::readingOf(" st:a po:det_def", &article);
        WKitHunspellAnalyser::readingOf(" st:nap po:noun ts:NOM", &noun);
        WKitHunspellAnalyser::readingOf(" st:nap po:noun ts:NOM is:INE", &inflected);
        // The same stem as the plain noun, but with a derived class and one tag more (NOM and
        // PLACE/TIME against NOM). It must rank behind the plain noun; how it compares with the
        // INE form is not fixed here.
        WKitHunspellAnalyser::readingOf(" st:nap po:noun ts:NOM is:i_PLACE/TIME_adj ts:NOM", &derived);
        QVERIFY(article < noun);
        QVERIFY(noun < inflected);
        QVERIFY(noun < derived);
    }

    // The preference corrected by the neighbours, on readings written out
    // here: each row gives a sentence as "word=reading|reading" items and
    // the first reading expected of each word.
    void preferInContext_data()
    {
        // Items are separated by spaces, so neither a word nor a reading may contain one. The
        // expected list has one entry per item, and an empty string stands for an item with no
        // readings.
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QStringList>("expected");
        // The reading is rewritten here, not just picked: noun becomes noun_prs, the stem gets a
        // capital and the other tags stay. "Bankot" therefore gives "Bank<noun_prs><ACC>", with
        // the stem and not the inflected form. "Tegnap" is capitalised too, but opens the sentence
        // and is left alone.
        QTest::newRow("capital inside a sentence is a name")
            << QString::fromUtf8("Tegnap=tegnap<adv> a=a<det_def> Magyar=magyar<noun><NOM>|magyar<adj><NOM> "
                                 "Bankot=bank<noun><ACC> láttam=lát<vrb><PAST>")
            << QStringList{"tegnap<adv>", "a<det_def>", "Magyar<noun_prs><NOM>", "Bank<noun_prs><ACC>",
                           "lát<vrb><PAST>"};
        // Each of the three capitals has a reason other than being a name: "Ház" opens the
        // sentence, "Kert" follows a full stop and "Fa" an opening quote.
        QTest::newRow("capital at the start, after a full stop or a quote is no name")
            << QString::fromUtf8("Ház=ház<noun><NOM> .=. Kert=kert<noun><NOM> „=„ Fa=fa<noun><NOM>")
            << QStringList{"ház<noun><NOM>", "", "kert<noun><NOM>", "", "fa<noun><NOM>"};
        // The name rule needs a noun or an adjective to work on. "Ment" and "Ide" stand inside the
        // sentence with capitals, yet keep their readings.
        QTest::newRow("capital verb or adverb stays")
            << QString::fromUtf8("ő=ő<noun_pron> Ment=megy<vrb><PAST> Ide=ide<adv>")
            << QStringList{"ő<noun_pron>", "megy<vrb><PAST>", "ide<adv>"};
        // The input lists the article first, so the pronoun can come out first only if the
        // following verb moves it there.
        QTest::newRow("az before a verb is the pronoun")
            << QString::fromUtf8("az=az<det_def>|az<noun_pron><NOM> volt=van<vrb><PAST><INDIC>")
            << QStringList{"az<noun_pron><NOM>", "van<vrb><PAST><INDIC>"};
        // An article always has a word of its phrase after it.
        QTest::newRow("az before a mark is the pronoun")
            << QString::fromUtf8("tudom=tud<vrb><INDIC> az=az<det_def>|az<noun_pron><NOM> .=.")
            << QStringList{"tud<vrb><INDIC>", "az<noun_pron><NOM>", ""};
        // There is no following word to look at here, so the end of the list has to be handled as
        // a case of its own.
        QTest::newRow("az at the end is the pronoun")
            << QString::fromUtf8("tudom=tud<vrb><INDIC> az=az<det_def>|az<noun_pron><NOM>")
            << QStringList{"tud<vrb><INDIC>", "az<noun_pron><NOM>"};
        QTest::newRow("az before a conjunction is the pronoun")
            << QString::fromUtf8("az=az<det_def>|az<noun_pron><NOM> hogy=hogy<con_sub>")
            << QStringList{"az<noun_pron><NOM>", "hogy<con_sub>"};
        // An unknown word has an empty list of readings, just as a mark has, yet the outcome is
        // the opposite: article here, pronoun before the full stop. The text of the word must
        // therefore be looked at, not only its readings.
        QTest::newRow("az before a word without analysis stays the article")
            << QString::fromUtf8("az=az<det_def>|az<noun_pron><NOM> zorglub")
            << QStringList{"az<det_def>", ""};
        QTest::newRow("az before a noun stays the article")
            << QString::fromUtf8("az=az<det_def>|az<noun_pron><NOM> ember=ember<noun><NOM>")
            << QStringList{"az<det_def>", "ember<noun><NOM>"};
        // The adjective reading is second in the input and is moved forward because a noun follows
        // "magyar". The next row has the same two readings with nothing after them and keeps the
        // noun.
        QTest::newRow("noun and adjective before a noun is the adjective")
            << QString::fromUtf8("a=a<det_def> magyar=magyar<noun><NOM>|magyar<adj><NOM> nyelv=nyelv<noun><NOM>")
            << QStringList{"a<det_def>", "magyar<adj><NOM>", "nyelv<noun><NOM>"};
        QTest::newRow("noun and adjective at the end stays the noun")
            << QString::fromUtf8("a=a<det_def> magyar=magyar<noun><NOM>|magyar<adj><NOM>")
            << QStringList{"a<det_def>", "magyar<noun><NOM>"};
        // A noun follows here as well, but both readings carry ACC. The adjective is preferred
        // before a noun only for an uninflected form.
        QTest::newRow("inflected noun before a noun keeps its reading")
            << QString::fromUtf8("magyart=magyar<noun><ACC>|magyar<adj><ACC> ember=ember<noun><NOM>")
            << QStringList{"magyar<noun><ACC>", "ember<noun><NOM>"};
        // The verb "van" replaces the noun "volt" when nothing marks a noun phrase: no article or
        // adjective before it, no noun after it, and no other finite verb in the clause.
        QTest::newRow("noun that is a finite verb is the verb outside a phrase")
            << QString::fromUtf8("ő=ő<noun_pron> volt=volt<noun><NOM>|van<vrb><PAST><INDIC><INDEF><SG><3> "
                                 "ott=ott<adv>")
            << QStringList{"ő<noun_pron>", "van<vrb><PAST><INDIC><INDEF><SG><3>", "ott<adv>"};
        // "látta" already fills the clause's one place for a finite verb, so "volt" stays a noun
        // although its neighbours would allow the verb.
        QTest::newRow("a clause with a finite verb keeps the noun")
            << QString::fromUtf8("látta=lát<vrb><PAST><INDIC> volt=volt<noun><NOM>|van<vrb><PAST><INDIC> "
                                 "ott=ott<adv>")
            << QStringList{"lát<vrb><PAST><INDIC>", "volt<noun><NOM>", "ott<adv>"};
        // The comma ends the stretch in which a finite verb is looked for, so "látta" no longer
        // counts against "volt".
        QTest::newRow("after a comma a new clause may take the verb")
            << QString::fromUtf8("látta=lát<vrb><PAST><INDIC> ,=, ő=ő<noun_pron> "
                                 "volt=volt<noun><NOM>|van<vrb><PAST><INDIC> ott=ott<adv>")
            << QStringList{"lát<vrb><PAST><INDIC>", "", "ő<noun_pron>", "van<vrb><PAST><INDIC>", "ott<adv>"};
        // A choice made earlier in the sentence counts for the later words. Once "volt" has become
        // the verb, "vár" finds the clause's verb taken and stays a noun.
        QTest::newRow("of two such nouns in a clause only the first becomes the verb")
            << QString::fromUtf8("volt=volt<noun><NOM>|van<vrb><PAST><INDIC> ott=ott<adv> "
                                 "vár=vár<noun><NOM>|vár<vrb><PRES><INDIC>")
            << QStringList{"van<vrb><PAST><INDIC>", "ott<adv>", "vár<noun><NOM>"};
        // The article directly before "vár" settles it, though the clause has no finite verb and
        // the following adjective is not a noun.
        QTest::newRow("after an article it stays the noun")
            << QString::fromUtf8("a=a<det_def> vár=vár<noun><NOM>|vár<vrb><PRES><INDIC><INDEF><SG><3> "
                                 "magas=magas<adj><NOM>")
            << QStringList{"a<det_def>", "vár<noun><NOM>", "magas<adj><NOM>"};
        // Here the following noun settles it: "volt elnök" is read as an adjective with its noun,
        // with no article needed before it.
        QTest::newRow("before a noun it stays the adjective")
            << QString::fromUtf8("volt=volt<adj><NOM>|van<vrb><PAST><INDIC><INDEF><SG><3> "
                                 "elnök=elnök<noun><NOM>")
            << QStringList{"volt<adj><NOM>", "elnök<noun><NOM>"};
        // The verb is first in the input, so this tests the other direction, from verb to
        // participle. It takes an article or an adjective before the word and a noun after it; the
        // rows below drop one condition at a time.
        QTest::newRow("participle between an article and its noun is the adjective")
            << QString::fromUtf8("a=a<det_def> kialakított=alakít<vrb><PAST><INDIC>|alakít<adj><PASTPART><NOM> "
                                 "rend=rend<noun><NOM>")
            << QStringList{"a<det_def>", "alakít<adj><PASTPART><NOM>", "rend<noun><NOM>"};
        // The noun after the participle may be inflected: "házban" is INE and still counts as the
        // noun of the phrase.
        QTest::newRow("participle between an adjective and a noun is the adjective")
            << QString::fromUtf8("új=új<adj><NOM> készített=készít<vrb><PAST><INDIC>|készít<adj><PASTPART><NOM> "
                                 "házban=ház<noun><INE>")
            << QStringList{"új<adj><NOM>", "készít<adj><PASTPART><NOM>", "ház<noun><INE>"};
        // a clause has one finite verb: a participle phrase's participle
        // before its noun, beside the clause's verb, is the adjective
        QTest::newRow("participle beside the clause's verb is the adjective")
            << QString::fromUtf8("tőle=ő<noun_pron><ABL> kapott=kap<vrb><PAST><INDIC>|kap<adj><PASTPART><NOM> "
                                 "levelet=levél<noun><ACC> olvasta=olvas<vrb><PAST><INDIC>")
            << QStringList{"ő<noun_pron><ABL>", "kap<adj><PASTPART><NOM>", "levél<noun><ACC>",
                           "olvas<vrb><PAST><INDIC>"};
        // The same words as above up to "levelet", but the comma puts "olvasta" in another clause.
        // "kapott" is then the sole finite verb of its own clause and keeps the verb reading.
        QTest::newRow("the clause's verb after a comma is another clause's")
            << QString::fromUtf8("tőle=ő<noun_pron><ABL> kapott=kap<vrb><PAST><INDIC>|kap<adj><PASTPART><NOM> "
                                 "levelet=levél<noun><ACC> ,=, és=és<con> olvasta=olvas<vrb><PAST><INDIC>")
            << QStringList{"ő<noun_pron><ABL>", "kap<vrb><PAST><INDIC>", "levél<noun><ACC>", "", "és<con>",
                           "olvas<vrb><PAST><INDIC>"};
        // A noun follows, but "Péter" is neither an article nor an adjective and the clause has no
        // other finite verb. Making "készített" a participle here would leave the clause without
        // its verb.
        QTest::newRow("finite verb before its object stays the verb")
            << QString::fromUtf8("Péter=Péter<noun_prs><NOM> készített=készít<vrb><PAST><INDIC>|"
                                 "készít<adj><PASTPART><NOM> képet=kép<noun><ACC>")
            << QStringList{"Péter<noun_prs><NOM>", "készít<vrb><PAST><INDIC>", "kép<noun><ACC>"};
        QTest::newRow("finite verb after an article but before no noun stays the verb")
            << QString::fromUtf8("a=a<det_def> készített=készít<vrb><PAST><INDIC>|készít<adj><PASTPART><NOM> .=.")
            << QStringList{"a<det_def>", "készít<vrb><PAST><INDIC>", ""};
        // The word has a single reading, so there is nothing to reorder: the class adj_wh is
        // rewritten to noun_pron, while the stem and both tags, NOM and INE, are kept.
        QTest::newRow("relative word without a noun after it is a pronoun")
            << QString::fromUtf8("ház=ház<noun><NOM> ,=, amelyben=amely<adj_wh><NOM><INE> lakom=lak<vrb><INDIC>")
            << QStringList{"ház<noun><NOM>", "", "amely<noun_pron><NOM><INE>", "lak<vrb><INDIC>"};
        QTest::newRow("question word before a noun stays the adjective")
            << QString::fromUtf8("melyik=melyik<adj_wh><NOM> ház=ház<noun><NOM>")
            << QStringList{"melyik<adj_wh><NOM>", "ház<noun><NOM>"};
        // The second reading is a participle, not a finite verb, so the rule that turns a noun
        // into the clause's verb must not pick it up.
        QTest::newRow("participle with no finite reading stays")
            << QString::fromUtf8("ő=ő<noun_pron> jövő=jövő<noun><NOM>|jön<adj><PRESPART><NOM>")
            << QStringList{"ő<noun_pron>", "jövő<noun><NOM>"};
        // Both lists are empty here. The call must cope with that, and the loop over the results
        // then has no turns.
        QTest::newRow("empty sentence") << QString() << QStringList{};
    }
    void preferInContext()
    {
        QFETCH(QString, sentence);
        QFETCH(QStringList, expected);
        QStringList words;
        QList<QStringList> readings;
        for (const QString& item : sentence.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // An item without an equals sign, such as "zorglub", gives -1. left(-1) then returns
            // the whole item as the word, and mid(0) returns it again as text with no angle
            // bracket, so the word gets no readings.
            const qsizetype eq = item.indexOf(QLatin1Char('='));
            words.append(item.left(eq));
            const QString r = item.mid(eq + 1);
            // A mark has no readings.
            readings.append(r.contains(QLatin1Char('<')) ? r.split(QLatin1Char('|')) : QStringList());
        }
        // The readings are changed in place, and the two lists must run parallel, one list of
        // readings per word, even for marks.
        WKitHunspellAnalyser::preferInContext(words, readings);
        // A failed QCOMPARE leaves the slot, so this check also keeps expected.at(i) within range
        // in the loop.
        QCOMPARE(readings.size(), expected.size());
        // value(0) gives an empty string for a word without readings, which matches the empty
        // entries in the rows; at(0) would be out of range there.
        for (qsizetype i = 0; i < readings.size(); ++i)
            QCOMPARE(readings.at(i).value(0), expected.at(i));
    }

    // The installed dictionary: a derived adjective's first reading is an
    // adjective, and a second call answers from the cache alike.
    void installedDictionary()
    {
        const QString dic = QStringLiteral("/usr/share/hunspell/hu_HU");
        // A machine without the Hungarian dictionary reports a skip instead of a failure, so these
        // tests can run anywhere.
        if (!QFileInfo::exists(dic + ".dic"))
            QSKIP("hunspell-hu is not installed");
        WKitHunspellAnalyser analyser;
        QString error;
        QVERIFY2(analyser.load(dic + ".aff", dic + ".dic", &error), qPrintable(error));
        const QStringList readings = analyser.readings(QString::fromUtf8("parlamenti"));
        QVERIFY(!readings.isEmpty());
        // Stricter than a look at the first reading: each reading returned for "parlamenti" has to
        // contain the adjective class.
        for (const QString& r : readings)
            QVERIFY2(r.contains(QLatin1String("<adj>")), qPrintable(r));
        QCOMPARE(analyser.readings(QString::fromUtf8("parlamenti")), readings);
        // A form Hunspell does not know gives an empty list, not a list with an empty reading.
        QVERIFY(analyser.readings(QString::fromUtf8("qqqxzz")).isEmpty());
        // A compound is first its whole word, then its last member; a verb
        // first with its preverb, then without.
        QCOMPARE(analyser.readings(QString::fromUtf8("államtitkár")),
                 QStringList({QString::fromUtf8("államtitkár<noun><NOM>"), QString::fromUtf8("titkár<noun><NOM>")}));
        // Only the first two readings are compared, so others may follow. For "államtitkár" above
        // the list must consist of exactly two. The tags are the same with and without the
        // preverb; only the stem differs.
        QCOMPARE(analyser.readings(QString::fromUtf8("eladta")).mid(0, 2),
                 QStringList({QString::fromUtf8("elad<vrb><PRES><INDIC><INDEF><SG><3><PAST><DEF>"),
                              QString::fromUtf8("ad<vrb><PRES><INDIC><INDEF><SG><3><PAST><DEF>")}));
        // "hogy" (that) is first the subordinator, "és" (and) the conjunction.
        QVERIFY2(analyser.readings(QStringLiteral("hogy")).value(0).startsWith(QLatin1String("hogy<con_sub>")),
                 qPrintable(analyser.readings(QStringLiteral("hogy")).join(' ')));
        QVERIFY2(analyser.readings(QString::fromUtf8("és")).value(0).startsWith(QString::fromUtf8("és<con>")),
                 qPrintable(analyser.readings(QString::fromUtf8("és")).join(' ')));
        // "már" (already) is an adverb, though the dictionary files it
        // among the conjunctions.
        QVERIFY2(analyser.readings(QString::fromUtf8("már")).value(0).startsWith(QString::fromUtf8("már<con_adv>")),
                 qPrintable(analyser.readings(QString::fromUtf8("már")).join(' ')));
        // In a sentence: a name inside it, and "volt" as the verb.
        const QList<QStringList> sentence = analyser.sentenceReadings(
            {QString::fromUtf8("Tegnap"), QString::fromUtf8("Budán"), QString::fromUtf8("Péter"),
             QString::fromUtf8("beteg"), QString::fromUtf8("volt"), "."});
        // The result has one list for each word given, the full stop included, so the positions
        // below are those of the input: 2 is "Péter", 4 is "volt" and 5 is the full stop.
        QCOMPARE(sentence.size(), 6);
        QVERIFY2(sentence.at(2).value(0).contains(QLatin1String("<noun_prs>")), qPrintable(sentence.at(2).join(' ')));
        QVERIFY2(sentence.at(4).value(0).startsWith(QLatin1String("van<vrb>")), qPrintable(sentence.at(4).join(' ')));
        QVERIFY(sentence.at(5).isEmpty());
        // An analyser that has loaded nothing may be asked for readings and answers with an empty
        // list. A failed load returns false and puts its reason in error.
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
        // The directory and the files written into it are removed when this object goes out of
        // scope, so it has to outlive the analysers' use of the table.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString table = dir.filePath("hun.forms");
        QString error;
        // This analyser writes the table but never loads one, so its answers serve below as the
        // reference for Hunspell's own.
        WKitHunspellAnalyser maker;
        QVERIFY(maker.load(dic + ".aff", dic + ".dic", &error));
        // The unknown form "qqqxzz" is included on purpose: written to the table and read back, it
        // must still have no readings.
        const QStringList forms{QString::fromUtf8("ház"), QString::fromUtf8("parlamenti"), "a", "Budapest",
                                QString::fromUtf8("házakban"), "qqqxzz"};
        QVERIFY2(maker.writeForms(forms, table, &error), qPrintable(error));

        WKitHunspellAnalyser reader;
        // The dictionary is loaded before the table, because the table is checked against it and
        // because forms outside the table are answered from it.
        QVERIFY(reader.load(dic + ".aff", dic + ".dic", &error));
        QVERIFY2(reader.loadForms(table, &error), qPrintable(error));
        QVERIFY(reader.hasForms());
        for (const QString& form : forms)
            QCOMPARE(reader.readings(form), maker.readings(form));
        // A form the table lacks still reaches Hunspell.
        QCOMPARE(reader.readings(QString::fromUtf8("házaink")), maker.readings(QString::fromUtf8("házaink")));
        // Without this check the comparison above would also pass if both analysers returned
        // nothing.
        QVERIFY(!reader.readings(QString::fromUtf8("házaink")).isEmpty());

        // The headwords of a dictionary file: its first line is the count.
        QFile small(dir.filePath("small.dic"));
        QVERIFY(small.open(QIODevice::WriteOnly));
        // Three entries make two headwords. The count line is skipped, the flags after the slash
        // and the field after the tab are cut off, and the second "ház" is dropped, leaving "ház"
        // and "kutya" in the order of the file.
        small.write(QString::fromUtf8("3\nház/1\tpo:noun\nkutya\nház/2\n").toUtf8());
        // Closing writes out what QFile has buffered; headwords() opens the file by name and could
        // otherwise find it empty.
        small.close();
        QCOMPARE(WKitHunspellAnalyser::headwords(small.fileName(), &error),
                 (QStringList{QString::fromUtf8("ház"), "kutya"}));
        // An unreadable file also gives an empty list, so the message in error is what tells a
        // failure from a dictionary without words.
        QVERIFY(WKitHunspellAnalyser::headwords(dir.filePath("none.dic"), &error).isEmpty());
        QVERIFY(error.contains(QLatin1String("Cannot read")));

        // A table made from another dictionary is left unused.
        QFile f(table);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray text = f.readAll();
        f.close();
        // Only the first line is replaced: mid() starts at the first line break and keeps it with
        // all the rows after it. The refusal below can therefore come from nothing but that line.
        const QByteArray other = "hunspell-forms 1 2" + text.mid(text.indexOf('\n'));
        QFile g(dir.filePath("other.forms"));
        QVERIFY(g.open(QIODevice::WriteOnly));
        g.write(other);
        g.close();
        WKitHunspellAnalyser stale;
        QVERIFY(stale.load(dic + ".aff", dic + ".dic", &error));
        // Emptied so that the message checked below must have been set by loadForms().
        error.clear();
        // A table for another dictionary is not a failure: the call returns true, yet sets error
        // and leaves hasForms() false. Callers who need to know whether the table is in use must
        // ask hasForms(), not rely on the return value.
        QVERIFY(stale.loadForms(g.fileName(), &error));
        QVERIFY(!stale.hasForms());
        QVERIFY(error.contains(QLatin1String("another dictionary")));
        // With the table refused, the analyser goes on answering from the dictionary it loaded.
        QCOMPARE(stale.readings(QString::fromUtf8("parlamenti")), maker.readings(QString::fromUtf8("parlamenti")));

        // No table at all, or a file of another kind: an error, nothing lost.
        QVERIFY(!stale.loadForms(dir.filePath("missing.forms"), &error));
        // The small word list from above serves as the file of another kind: it exists and can be
        // read, but does not begin as a table does.
        QVERIFY(!stale.loadForms(small.fileName(), &error));
        QVERIFY(error.contains(QLatin1String("no table")));
        // After two failed calls the analyser must still answer from its dictionary, so a failed
        // loadForms() does not disturb what load() set up.
        QCOMPARE(stale.readings(QString::fromUtf8("ház")), maker.readings(QString::fromUtf8("ház")));
    }

    // The kit's shipped table is made from the installed dictionary and
    // agrees with Hunspell on its forms.
    void shippedTable()
    {
        const QString dic = QStringLiteral("/usr/share/hunspell/hu_HU");
        // PARLANCE_SOURCE_DIR has to be a string literal, since the compiler joins it to the path
        // beside it.
        const QString table = QStringLiteral(PARLANCE_SOURCE_DIR "/platform/linguistickit/data/hun.forms");
        if (!QFileInfo::exists(dic + ".dic") || !QFileInfo::exists(table))
            QSKIP("hunspell-hu or the table of forms is missing");
        QString error;
        WKitHunspellAnalyser shipped, plain;
        QVERIFY(shipped.load(dic + ".aff", dic + ".dic", &error));
        QVERIFY(plain.load(dic + ".aff", dic + ".dic", &error));
        QVERIFY2(shipped.loadForms(table, &error), qPrintable(error));
        // A refused table would leave both analysers answering from Hunspell, and the comparison
        // below would pass without testing the table. Hence a skip, not a pass.
        if (!shipped.hasForms())
            QSKIP("the installed hunspell-hu differs from the one the table was made from");
        // The sample mixes nouns, function words and a name, among them "hogy", "mert", "már" and
        // "és", whose conjunction class depends on the stem. A table made before a change to that
        // spelling of classes would differ from the live answers here.
        for (const char* form : {"ház", "kutya", "a", "nem", "magyar", "Budapest", "is", "vezető", "hogy", "mert", "már", "és"})
            QCOMPARE(shipped.readings(QString::fromUtf8(form)), plain.readings(QString::fromUtf8(form)));
    }
};

// The .moc file is included below because the class with Q_OBJECT is defined in a .cpp file;
// without it the meta-object code would be missing and the program would not link.
PARLANCE_TEST(tst_HunspellReadings)
#include "tst_HunspellReadings.moc"
