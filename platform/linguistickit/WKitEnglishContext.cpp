#include "WKitEnglishContext.h"

#include "WKitSentenceChoices.h"

#include <QStringView>

namespace {

// The last of a joined reading's parts ("prpers<prn><subj>+would<vaux>"):
// the part that stands next to the following word.
QStringView lastPart(QStringView reading)
{
    const qsizetype plus = reading.lastIndexOf(QLatin1Char('+'));
    return plus < 0 ? reading : reading.mid(plus + 1);
}

QStringView lemmaOf(QStringView part)
{
    const qsizetype lt = part.indexOf(QLatin1Char('<'));
    return lt < 0 ? part : part.left(lt);
}

// Readings are short: a plain loop finds a character in them sooner than
// the general search, which is made for long texts.
qsizetype charAt(QStringView text, char16_t c, qsizetype from = 0)
{
    const char16_t* s = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = from; i < n; ++i) {
        if (s[i] == c)
            return i;
    }
    return -1;
}

bool joined(QStringView reading)
{
    return charAt(reading, u'+') >= 0;
}

// The n-th tag of a part, without its brackets ("vblex" for n = 0).
QStringView tagOf(QStringView part, int n)
{
    qsizetype at = charAt(part, u'<');
    for (; at >= 0 && n > 0; --n)
        at = charAt(part, u'<', at + 1);
    if (at < 0)
        return {};
    const qsizetype end = charAt(part, u'>', at);
    return end < 0 ? QStringView() : part.mid(at + 1, end - at - 1);
}

bool isNoun(QStringView reading)
{
    return !joined(reading) && tagOf(reading, 0) == QLatin1String("n");
}

// A base or present form of a lexical verb: "help<vblex><inf>",
// "help<vblex><pres>", "plan<vblex><pri><p3><sg>".
bool isPlainVerb(QStringView reading)
{
    if (joined(reading) || tagOf(reading, 0) != QLatin1String("vblex"))
        return false;
    const QStringView form = tagOf(reading, 1);
    return form == QLatin1String("inf") || form == QLatin1String("pres") || form == QLatin1String("pri");
}

// A base or present form of a verb, or an adjective, alone.
bool isAdjective(QStringView reading)
{
    return !joined(reading) && tagOf(reading, 0) == QLatin1String("adj")
        && tagOf(reading, 1) != QLatin1String("pos");
}

bool isProperNoun(QStringView reading)
{
    return !joined(reading) && tagOf(reading, 0) == QLatin1String("np");
}

bool isHomograph(const QStringList& readings)
{
    bool noun = false;
    bool verb = false;
    for (const QString& r : readings) {
        noun = noun || isNoun(r);
        verb = verb || isPlainVerb(r);
    }
    return noun && verb;
}

bool hasTagAt(const QStringList& readings, int n, QLatin1String tag)
{
    for (const QString& r : readings) {
        if (tagOf(lastPart(r), n) == tag)
            return true;
    }
    return false;
}

bool isModalOrDo(QStringView part)
{
    const QStringView t = tagOf(part, 0);
    return t == QLatin1String("vaux") || t == QLatin1String("vbdo");
}

bool isNegation(QStringView part)
{
    return tagOf(part, 0) == QLatin1String("adv")
        && (lemmaOf(part).compare(QLatin1String("not"), Qt::CaseInsensitive) == 0
            || lemmaOf(part).compare(QLatin1String("never"), Qt::CaseInsensitive) == 0);
}

// Marks, sentence ends and conjunctions close a clause.
bool closesClause(QStringView part)
{
    const QStringView t = tagOf(part, 0);
    return t == QLatin1String("sent") || t == QLatin1String("cm") || t == QLatin1String("lpar")
        || t == QLatin1String("cnjcoo") || t == QLatin1String("cnjsub") || t == QLatin1String("rpar")
        || t == QLatin1String("guio");
}

bool anyReading(const QStringList& readings, bool (*test)(QStringView))
{
    for (const QString& r : readings) {
        if (test(r))
            return true;
    }
    return false;
}

bool isAdverb(QStringView reading)
{
    return !joined(reading) && tagOf(reading, 0) == QLatin1String("adv") && tagOf(reading, 1).isEmpty();
}

bool lemmaIs(QStringView part, const char* lemma)
{
    return lemmaOf(part).compare(QLatin1String(lemma), Qt::CaseInsensitive) == 0;
}

// A relative pronoun opening a clause after its noun: "which" and "who",
// and "that" after a noun ("the link that shows"; after a verb "that"
// opens a clause of its own: "I know that help came").
bool isRelative(QStringView part, QStringView before)
{
    const QStringView tag = tagOf(part, 0);
    if (tag == QLatin1String("prn") && (tagOf(part, 1) == QLatin1String("rel") || tagOf(part, 1) == QLatin1String("itg")))
        return lemmaIs(part, "which") || lemmaIs(part, "who");
    if (!lemmaIs(part, "that") || tag == QLatin1String("det"))
        return false;
    const QStringView beforeTag = tagOf(before, 0);
    return beforeTag == QLatin1String("n") || beforeTag == QLatin1String("np");
}

// A verb or adjective that a "to" infinitive follows ("need to", "want to",
// "ready to"); verbs of going and giving take "to" with a noun ("go to
// work", "give it to charity") and are not among them.
bool takesInfinitive(QStringView part)
{
    static const char* const words[] = {"need", "want", "try", "like", "love", "hope", "plan", "decide",
                                        "forget", "remember", "seem", "start", "begin", "continue", "learn",
                                        "agree", "refuse", "expect", "wish", "able", "unable", "ready", "free",
                                        "afraid", "happy", "glad"};
    const QStringView tag = tagOf(part, 0);
    if (!tag.startsWith(QLatin1String("vb")) && tag != QLatin1String("adj"))
        return false;
    for (const char* w : words) {
        if (lemmaIs(part, w))
            return true;
    }
    return false;
}

// Any verb form: lexical, "be", "have", "do" or a modal.
bool isAnyVerb(QStringView reading)
{
    const QStringView t = tagOf(lastPart(reading), 0);
    return t.startsWith(QLatin1String("vb")) || t == QLatin1String("vaux");
}

const QString* firstReading(const QStringList& readings, bool (*test)(QStringView))
{
    for (const QString& r : readings) {
        if (test(r))
            return &r;
    }
    return nullptr;
}

// The verb reading in the wanted form (the infinitive after a modal or
// "to", a present form after a subject), else any base or present one.
const QString* verbReading(const QStringList& readings, bool infinitive)
{
    for (const QString& r : readings) {
        if (!isPlainVerb(r))
            continue;
        const bool inf = tagOf(r, 1) == QLatin1String("inf");
        if (inf == infinitive)
            return &r;
    }
    return firstReading(readings, [](QStringView r) { return isPlainVerb(r); });
}

} // namespace

QList<const QString*> WKitEnglishContext::corrections(const QList<Unit>& units, const QList<const Unit*>& picks,
                                                      QList<bool>* settled)
{
    // Readings the analyser does not give: a time of day after a number
    // ("10 am" is not the verb "be") and the pronoun "i" of informal text.
    static const QString morning = QStringLiteral("am<n><sg>");
    static const QString afternoon = QStringLiteral("pm<n><sg>");
    static const QString firstPerson = QStringLiteral("prpers<prn><subj><p1><mf><sg>");

    WKitSentenceChoices choices(units, picks);
    if (!choices.aligned())
        return {};
    const auto& words = choices.words();
    const qsizetype n = choices.size();
    auto set = [&](qsizetype i, const QString* reading) { choices.set(i, reading); };
    auto pickOf = [&](qsizetype i) { return choices.pickOf(i); };
    auto surfaceIs = [&](qsizetype i, QLatin1String text) {
        return words.at(i)->surface.compare(text, Qt::CaseInsensitive) == 0;
    };
    auto opensClause = [&](qsizetype i) { return i == 0 || closesClause(lastPart(pickOf(i - 1))); };
    // Followed by an object: a determiner or an object pronoun.
    auto objectFollows = [&](qsizetype i) {
        const QStringView next = lastPart(pickOf(i + 1));
        const QStringView tag = tagOf(next, 0);
        return tag == QLatin1String("det") || (tag == QLatin1String("prn") && tagOf(next, 1) == QLatin1String("obj"));
    };
    auto governsNothing = [&](qsizetype next) {
        if (next >= n)
            return true;
        const QStringView part = lastPart(pickOf(next));
        const QStringView tag = tagOf(part, 0);
        if (closesClause(part) || tag == QLatin1String("pr") || tag == QLatin1String("cnjadv"))
            return true;
        if (tag == QLatin1String("adv"))
            return tagOf(part, 1).isEmpty() && lemmaOf(part).compare(QLatin1String("not"), Qt::CaseInsensitive) != 0;
        if (tag == QLatin1String("prn"))
            return tagOf(part, 1) == QLatin1String("subj") && !hasTagAt(words.at(next)->readings, 1, QLatin1String("obj"));
        if (tag.startsWith(QLatin1String("vb")) || tag == QLatin1String("vaux")) {
            const QStringView form = tagOf(part, 1);
            return form != QLatin1String("ger") && form != QLatin1String("pprs") && form != QLatin1String("subs");
        }
        return false;
    };
    // An auxiliary, "do" (however the tagger read it), a modal or a verb
    // that takes a bare infinitive ("let", "make", "help") earlier in the
    // clause of word i: the base form of a verb may follow its subject there.
    auto auxiliaryEarlier = [&](qsizetype i) {
        for (qsizetype k = i - 1; k >= 0; --k) {
            const QStringView part = lastPart(pickOf(k));
            const QStringView tag = tagOf(part, 0);
            if (closesClause(part))
                return false;
            if (tag == QLatin1String("vaux") || tag == QLatin1String("vbdo") || tag == QLatin1String("vbmod")
                || (tag.startsWith(QLatin1String("vb"))
                    && (lemmaIs(part, "do") || lemmaIs(part, "let") || lemmaIs(part, "make") || lemmaIs(part, "help") || lemmaIs(part, "have")
                        || lemmaIs(part, "see") || lemmaIs(part, "watch") || lemmaIs(part, "hear"))))
                return true;
        }
        return false;
    };
    // A noun-or-verb base form after a singular common noun, with no
    // auxiliary or "let" before them in the clause: "the pizza place", "a
    // domain name" (a verb would take its "-s" form: "the shop opens").
    auto compoundNoun = [&](qsizetype i) {
        if (i == 0)
            return false;
        const QStringView before = pickOf(i - 1);
        if (joined(before) || tagOf(before, 0) != QLatin1String("n") || tagOf(before, 1) != QLatin1String("sg"))
            return false;
        if (!anyReading(words.at(i)->readings, isNoun) || isProperNoun(pickOf(i)))
            return false;
        // the word's own verb readings are base forms, not "-s" ones
        for (const QString& r : words.at(i)->readings) {
            if (isPlainVerb(r) && tagOf(r, 1) == QLatin1String("pri"))
                return false;
        }
        return !auxiliaryEarlier(i - 1);
    };
    // Word i is followed by a finite form of "be", "have" or "do" or by a
    // modal ("are", "has", "weren't", "will"), and stands after a common
    // noun with no "what" or "whatever" earlier in its clause: it closes the
    // subject, so it is the noun of a compound ("the job place is",
    // "Coalition forces are"); no clause has two finite verbs side by side.
    // "What the customer wants is ..." opens with its object and is left.
    auto subjectBeforeFiniteVerb = [&](qsizetype i) {
        if (i == 0 || i + 1 >= n)
            return false;
        const QStringView before = pickOf(i - 1);
        if (joined(before) || tagOf(before, 0) != QLatin1String("n"))
            return false;
        const QStringView next = lastPart(pickOf(i + 1));
        const QStringView nextTag = tagOf(next, 0);
        const QStringView form = tagOf(next, 1);
        // a modal is always finite ("will<vaux><inf>" names no infinitive)
        const bool finite = nextTag == QLatin1String("vaux") || nextTag == QLatin1String("vbmod")
            || ((nextTag == QLatin1String("vbser") || nextTag == QLatin1String("vbhaver")
                 || nextTag == QLatin1String("vbdo"))
                && form != QLatin1String("inf") && form != QLatin1String("ger") && form != QLatin1String("pp")
                && form != QLatin1String("pprs") && form != QLatin1String("subs"));
        if (!finite)
            return false;
        for (qsizetype k = i - 2; k >= 0; --k) {
            const QStringView part = lastPart(pickOf(k));
            if (closesClause(part))
                break;
            if (lemmaIs(part, "what") || lemmaIs(part, "whatever"))
                return false;
        }
        return true;
    };
    auto settle = [&](qsizetype i) {
        if (settled->isEmpty())
            settled->resize(n, false);
        (*settled)[i] = true;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QStringList& readings = words.at(i)->readings;
        const QStringView pick = pickOf(i);
        const QStringView before = i > 0 ? lastPart(pickOf(i - 1)) : QStringView();
        const QStringView tag = tagOf(before, 0);
        const QStringView sub = tagOf(before, 1);

        // "10 am", "7 p.m.": the time of day, a noun.
        if (tag == QLatin1String("num")) {
            if (surfaceIs(i, QLatin1String("am")) || surfaceIs(i, QLatin1String("a.m.")))
                set(i, &morning);
            else if (surfaceIs(i, QLatin1String("pm")) || surfaceIs(i, QLatin1String("p.m.")))
                set(i, &afternoon);
            if (choices.corrected(i))
                continue;
        }
        // "I" read as the numeral one, or an unknown "i", before a verb is
        // the pronoun ("I need", "i hope"); the numeral follows a name or a
        // capitalised noun ("World War I ended"), and is never lower case.
        const bool pronounReadAsNumeral = tagOf(pick, 0) == QLatin1String("num") && words.at(i)->surface == QLatin1String("I")
            && tag != QLatin1String("np")
            && !(tag == QLatin1String("n") && words.at(i - 1)->surface.at(0).isUpper());
        if (surfaceIs(i, QLatin1String("i")) && (pronounReadAsNumeral || pick.startsWith(QLatin1Char('*'))) && i + 1 < n
            && anyReading(words.at(i + 1)->readings, isAnyVerb)) {
            const QString* pronoun = firstReading(readings, [](QStringView r) {
                return tagOf(r, 0) == QLatin1String("prn") && tagOf(r, 1) == QLatin1String("subj");
            });
            set(i, pronoun ? pronoun : &firstPerson);
            continue;
        }

        // "about" and "around" are the adverb (nearly) before a number ("about
        // 20 people", "around 5 pm", "about $20") and the preposition before
        // a noun phrase or a pronoun, an "-ing" form or a question word
        // ("about the trip", "around them", "about leaving", "about how it
        // works").
        if ((tagOf(pick, 0) == QLatin1String("pr") || tagOf(pick, 0) == QLatin1String("adv")) && i + 1 < n
            && (lemmaOf(pick).compare(QLatin1String("about"), Qt::CaseInsensitive) == 0
                || lemmaOf(pick).compare(QLatin1String("around"), Qt::CaseInsensitive) == 0)) {
            const QStringView next = lastPart(pickOf(i + 1));
            const QStringView nextTag = tagOf(next, 0);
            const QString& nextSurface = words.at(i + 1)->surface;
            const bool adverb = nextTag == QLatin1String("num")
                || (!nextSurface.isEmpty() && QChar::category(nextSurface.at(0).unicode()) == QChar::Symbol_Currency);
            const bool preposition = nextTag == QLatin1String("det") || nextTag == QLatin1String("n")
                || nextTag == QLatin1String("np") || nextTag == QLatin1String("prn") || nextTag == QLatin1String("adj")
                || (nextTag.startsWith(QLatin1String("vb"))
                    && (tagOf(next, 1) == QLatin1String("ger") || tagOf(next, 1) == QLatin1String("pprs")
                        || tagOf(next, 1) == QLatin1String("subs")))
                || (nextTag == QLatin1String("adv") && tagOf(next, 1) == QLatin1String("itg"))
                || nextTag == QLatin1String("cnjsub");
            const QLatin1String wanted(adverb ? "adv" : "pr");
            if ((adverb || preposition) && tagOf(pick, 0) != wanted) {
                for (const QString& r : readings) {
                    if (tagOf(r, 0) == wanted) {
                        set(i, &r);
                        break;
                    }
                }
            }
            continue;
        }

        // The adverb reading of a preposition ("on", "near") before a noun
        // phrase, an object pronoun or a number is the preposition: "on
        // Tuesday", "near the river", "on him", "on 2 May"; "over" and
        // "under" before a number are "more" and "less" than it.
        if (isAdverb(pick) && i + 1 < n) {
            const QString* preposition = firstReading(readings, [](QStringView r) {
                return !joined(r) && tagOf(r, 0) == QLatin1String("pr");
            });
            const QStringView next = lastPart(pickOf(i + 1));
            const QStringView nextTag = tagOf(next, 0);
            const bool ofNumber = lemmaOf(pick).compare(QLatin1String("over"), Qt::CaseInsensitive) == 0
                || lemmaOf(pick).compare(QLatin1String("under"), Qt::CaseInsensitive) == 0;
            const bool object = nextTag == QLatin1String("det") || nextTag == QLatin1String("n")
                || nextTag == QLatin1String("np") || (nextTag == QLatin1String("num") && !ofNumber)
                || (nextTag == QLatin1String("prn") && hasTagAt(words.at(i + 1)->readings, 1, QLatin1String("obj")));
            if (preposition && object) {
                set(i, preposition);
                continue;
            }
        }
        // A preposition with nothing to govern is the adverb: a verb's
        // particle or a place word of its own ("we moved on", "come over
        // and eat", "it is better over there", "I said so before."). The
        // clause ends after it, or a preposition, a plain adverb, a verb
        // form other than "-ing" or a subject pronoun follows; a noun
        // phrase, an object pronoun, a number or an "-ing" form would be
        // its object.
        if (tagOf(pick, 0) == QLatin1String("pr") && !joined(pick)) {
            const QString* adverb = firstReading(readings, isAdverb);
            if (adverb && governsNothing(i + 1)) {
                set(i, adverb);
                continue;
            }
        }

        const bool pickedVerb = isPlainVerb(pick);
        // An adjective that is also a verb ("close", "perfect", "cool") is the
        // adjective after a form of "be", a degree adverb ("very"), "be" and
        // an adverb ("is not close"), and after an article or a possessive
        // ("a perfect day"): no base verb stands there. A spelling that is a
        // noun too is the adjective there only before a noun or an adjective
        // ("a light bag"); else the noun rule below has it ("a light").
        if (pickedVerb && i > 0 && anyReading(readings, isAdjective)) {
            bool adjective = tag == QLatin1String("vbser") || tag == QLatin1String("preadv");
            if (!adjective && tag == QLatin1String("adv") && i > 1)
                adjective = tagOf(lastPart(pickOf(i - 2)), 0) == QLatin1String("vbser");
            if (!adjective && tag == QLatin1String("det")
                && (sub == QLatin1String("def") || sub == QLatin1String("ind") || sub == QLatin1String("pos"))) {
                const QStringView next = tagOf(lastPart(pickOf(i + 1)), 0);
                adjective = !isHomograph(readings) || next == QLatin1String("n") || next == QLatin1String("adj");
            }
            if (adjective) {
                set(i, firstReading(readings, isAdjective));
                continue;
            }
        }

        if (!isHomograph(readings))
            continue;
        bool pickedNoun = isNoun(pick);
        if (subjectBeforeFiniteVerb(i)) {
            if (!pickedNoun)
                set(i, firstReading(readings, isNoun));
            if (settled)
                settle(i);
            continue;
        }
        if (pickedNoun && settled && compoundNoun(i))
            settle(i);
        if (!pickedNoun && !pickedVerb) {
            // A capitalised opening word read as a name ("Hope you ...").
            if (!(opensClause(i) && isProperNoun(pick)))
                continue;
            pickedNoun = true;
        }
        if (pickedNoun && i > 1) {
            // "load and pack", "write or call": the same form as the verb
            // before the conjunction; "a link that shows", "countries which
            // help": the verb of a relative clause
            const QStringView twoBefore = lastPart(pickOf(i - 2));
            const QString* verb = nullptr;
            if (tag == QLatin1String("cnjcoo") && isPlainVerb(twoBefore))
                verb = verbReading(readings, tagOf(twoBefore, 1) == QLatin1String("inf"));
            else if (isRelative(before, twoBefore))
                verb = verbReading(readings, false);
            if (verb) {
                set(i, verb);
                continue;
            }
        }
        if (opensClause(i)) {
            // A clause that opens with the word and an object or a pronoun
            // after it is an order or has its subject left out: "Check the
            // list.", "Help me.", "Hope you are well."
            if (pickedNoun && i + 1 < n
                && (objectFollows(i) || tagOf(lastPart(pickOf(i + 1)), 0) == QLatin1String("prn")))
                set(i, verbReading(readings, true));
            continue;
        }
        const QStringView whole = pickOf(i - 1);
        const QStringList& beforeReadings = words.at(i - 1)->readings;
        const QString* wanted = nullptr;
        if (pickedNoun) {
            bool verb = false;
            bool infinitive = true;
            if (tag == QLatin1String("vaux") || tag == QLatin1String("vbmod"))
                verb = true;  // "can help", "want to help"
            else if (tag == QLatin1String("adv") && i > 1 && !isNegation(before)
                     && (tagOf(lastPart(pickOf(i - 2)), 0) == QLatin1String("vaux")
                         || tagOf(lastPart(pickOf(i - 2)), 0) == QLatin1String("vbmod")))
                verb = true;  // "can only pay", "will also help"
            else if (tag == QLatin1String("det") && sub == QLatin1String("dem")
                     && tagOf(before, 2) != tagOf(pick, 1)) {
                // a demonstrative agrees with its noun: "these look" and
                // "this helps" are a subject and its verb ("these plans",
                // "this plan" are nouns)
                const bool plural = tagOf(before, 2) == QLatin1String("pl");
                verb = plural ? tagOf(pick, 1) == QLatin1String("sg") : tagOf(pick, 1) == QLatin1String("pl");
                infinitive = false;
                if (verb) {
                    const QString* form = firstReading(readings, [](QStringView r) {
                        return isPlainVerb(r) && tagOf(r, 1) == QLatin1String("pri");
                    });
                    const QString* base = firstReading(readings, [](QStringView r) {
                        return isPlainVerb(r) && tagOf(r, 1) == QLatin1String("pres");
                    });
                    wanted = plural ? base : form;
                    verb = false;
                }
            } else if (lemmaIs(before, "please") || surfaceIs(i - 1, QLatin1String("pls"))
                       || surfaceIs(i - 1, QLatin1String("plz"))) {
                verb = true;  // "please help", "Please note the date"
            } else if (isNegation(before))  // "don't care", "did not help"
                verb = (whole != before && isModalOrDo(lastPart(whole.left(whole.lastIndexOf(QLatin1Char('+'))))))
                    || (whole == before && isModalOrDo(lastPart(pickOf(i - 2))));
            else if (tag == QLatin1String("prn") && sub == QLatin1String("subj")) {
                // "they need"; "you" and "it" are objects too, and are the
                // subject when they open the clause ("You need", "and it helps").
                infinitive = false;
                verb = !hasTagAt(beforeReadings, 1, QLatin1String("obj")) || opensClause(i - 1);
            } else if (tag == QLatin1String("pr") && lemmaOf(before).compare(QLatin1String("to"), Qt::CaseInsensitive) == 0) {
                // "to plan the trip", "to help them": a noun after "to"
                // ("to school") is not followed by an object of its own;
                // after a verb or adjective that takes an infinitive ("need
                // to work", "ready to help") the verb stands alone too.
                verb = (i + 1 < n && objectFollows(i)) || (i > 1 && takesInfinitive(lastPart(pickOf(i - 2))));
            }
            if (verb)
                wanted = verbReading(readings, infinitive);
        } else {
            bool noun = false;
            if (tag == QLatin1String("det"))
                // "the help", "a plan", "my care"; not "this", "all" or
                // "some", which stand for a noun ("this helps", "all need").
                noun = (sub == QLatin1String("def") || sub == QLatin1String("ind") || sub == QLatin1String("pos"))
                    && !hasTagAt(beforeReadings, 1, QLatin1String("obj"));
            else if (tag == QLatin1String("adj"))
                // A plain adjective ("good plans"), not one that is also a
                // verb or a possessive ("his").
                noun = sub != QLatin1String("pos") && !isHomograph(beforeReadings)
                    && !hasTagAt(beforeReadings, 0, QLatin1String("vblex"));
            else if (compoundNoun(i))
                noun = true;
            else if (tag == QLatin1String("pr"))
                // "for help", "with care": a preposition takes a noun; "to"
                // also marks an infinitive.
                noun = lemmaOf(before).compare(QLatin1String("to"), Qt::CaseInsensitive) != 0;
            else if (tag == QLatin1String("gen"))
                noun = true;  // "the company's plans"
            if (noun) {
                wanted = firstReading(readings, isNoun);
                if (wanted && settled && compoundNoun(i))
                    settle(i);
            }
        }
        set(i, wanted);
    }
    return choices.corrections();
}
