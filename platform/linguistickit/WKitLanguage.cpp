/*
 * Turns text of one language into tokens with sense texts, and finds sentences, noun phrases and
 * idioms in it. load() must succeed first: it reads the tag table, the noun phrase patterns and
 * the idiom list, then starts at most one analyser. tokens() hands the text to that analyser, or
 * cuts it by character class for the Plain engine. Only Apertium's units become tokens here:
 * buildTokens() lines them up with the text and picks a reading for each, and emitUnit() appends
 * the result. nounPhrases() and idioms() work on a finished token list, sentenceSpans() on the raw
 * text.
 */
#include "WKitLanguage.h"

#include "WKitApertiumAnalyser.h"
#include "WKitEnglishContext.h"
#include "WKitNordicContext.h"
#include "WKitHunspellAnalyser.h"
#include "WKitTaggerAnalyser.h"
#include "WKitVoikkoAnalyser.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {

// The first tag of an analyser's reading ("n" of "place<n><sg>").
QStringView firstTagOf(QStringView reading)
{
    // The result is a view into the caller's string, which must outlive it. A reading without a
    // complete "<…>" gives an empty view.
    const qsizetype lt = reading.indexOf(QLatin1Char('<'));
    const qsizetype gt = lt < 0 ? -1 : reading.indexOf(QLatin1Char('>'), lt);
    return gt < 0 ? QStringView() : reading.mid(lt + 1, gt - lt - 1);
}

// Marks that may stand between the end of a sentence and the space after it; sentenceSpans() takes
// them into the sentence. Straight quotes count as closing because they look the same on both
// sides.
bool isClosing(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char(')')
        || c == QLatin1Char(']') || c == QChar(0x201D) || c == QChar(0x2019) || c == QChar(0x00BB);
}

// Top-level parts of a joined reading ("a<x>+b<y>").
QStringList readingParts(const QString& reading)
{
    return reading.split(QLatin1Char('+'));
}

// Keeps the first of equal sense texts, in order. A token has few: comparing
// each with those kept before it costs less than the general method's hash.
void removeDuplicateSenses(QStringList& senses)
{
    if (senses.size() < 2)
        return;
    // Up to 16 texts need at most 120 comparisons; beyond that the hash is worth its cost.
    if (senses.size() > 16) {
        senses.removeDuplicates();
        return;
    }
    // The texts before index kept are the distinct ones found so far. For a, b, a, c the second a
    // is skipped, c moves from index 3 to 2, and the list is cut to three.
    qsizetype kept = 0;
    for (qsizetype i = 0; i < senses.size(); ++i) {
        bool seen = false;
        for (qsizetype j = 0; j < kept && !seen; ++j)
            seen = senses.at(j) == senses.at(i);
        if (seen)
            continue;
        if (kept != i)
            senses[kept] = senses.at(i);
        ++kept;
    }
    senses.resize(kept);
}

} // namespace

WKitLanguage::WKitLanguage() = default;
WKitLanguage::~WKitLanguage() = default;

// Call once for each object, since patterns and idioms are appended to the lists. After false the
// object must not be used: the engine is already set, but its analyser is not, and tokens() calls
// it without a check.
bool WKitLanguage::load(const QString& dataDir, const QString& name, Engine engine,
                        const QString& analyserFile, const QString& taggerFile, QString* error)
{
    m_name = name;
    m_engine = engine;
    const QString base = dataDir + QLatin1Char('/') + name;
    // The tag table comes first because the patterns and Apertium's compound mark are both read
    // from it below.
    if (!m_map.load(base + QStringLiteral(".tags"), error))
        return false;
    for (const QString& line : m_map.nounPhrasePatterns()) {
        QList<PatternItem> pattern;
        for (QString item : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            PatternItem p;
            // A last character of "*", "+" or "?" sets how often the item may repeat, with a max
            // of -1 for no upper limit. "adj|num*" becomes the tags adj and num with min 0 and max
            // -1; an item without such a mark keeps the defaults of PatternItem.
            const QChar q = item.back();
            if (q == QLatin1Char('*') || q == QLatin1Char('+') || q == QLatin1Char('?')) {
                item.chop(1);
                p.min = q == QLatin1Char('+') ? 1 : 0;
                p.max = q == QLatin1Char('?') ? 1 : -1;
            }
            p.tags = item.split(QLatin1Char('|'), Qt::SkipEmptyParts);
            pattern.append(p);
        }
        if (!pattern.isEmpty())
            m_patterns.append(pattern);
    }
    if (!loadIdioms(base + QStringLiteral(".idioms"), error))
        return false;
    if (engine == Apertium) {
        auto a = std::make_unique<WKitApertiumAnalyser>();
        if (!a->load(analyserFile, taggerFile, error, m_map.compoundMark()))
            return false;
        // The member is set only once the analyser has loaded, so a failed load leaves no
        // half-ready analyser behind; the other engines do the same.
        m_apertium = std::move(a);
    } else if (engine == Voikko) {
        auto v = std::make_unique<WKitVoikkoAnalyser>();
        if (!v->load(error))
            return false;
        m_voikko = std::move(v);
    } else if (engine == Tagger) {
        // The model lies beside the tag table: "<name>.model".
        auto t = std::make_unique<WKitTaggerAnalyser>();
        if (!t->load(base + QStringLiteral(".model"), error))
            return false;
        // An optional spelling dictionary gives unseen words their lemmas.
        if (!analyserFile.isEmpty())
            t->setStemDictionary(analyserFile);
        m_tagger = std::move(t);
    } else if (engine == Hunspell) {
        // The dictionary's two files: "<dictionary>.aff" and "<dictionary>.dic".
        auto h = std::make_unique<WKitHunspellAnalyser>();
        if (!h->load(analyserFile + QStringLiteral(".aff"), analyserFile + QStringLiteral(".dic"), error))
            return false;
        // The readings of the dictionary's headwords, made ahead: optional,
        // and left unused when made from another dictionary.
        const QString forms = base + QStringLiteral(".forms");
        QString note;
        // A table that cannot be read costs only a warning, and the language still loads, because
        // the analyser can work out the readings from the dictionary. This must follow h->load(),
        // as the table is checked against the loaded dictionary.
        if (QFileInfo::exists(forms) && !h->loadForms(forms, &note))
            qWarning("%s", qPrintable(note));
        m_hunspell = std::move(h);
    }
    return true;
}

bool WKitLanguage::loadIdioms(const QString& file, QString* error)
{
    Q_UNUSED(error);
    QFile f(file);
    if (!f.exists())
        return true;  // a language may have no idiom list of its own
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("Cannot read the idiom list \"%1\".").arg(file);
        return false;
    }
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList words = line.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // A line of one word is passed over: an entry here is a run of at least two tokens.
        if (words.size() < 2)
            continue;
        // The two lists run in parallel: idioms() finds an entry by its words in one and reports
        // the form at the same index in the other. Both are lower case, as are the lemmas and
        // surfaces they are compared with.
        m_idioms.append(words);
        m_idiomForms.append(words.join(QLatin1Char(' ')));
    }
    return true;
}

QString WKitLanguage::firstTag(const QString& senseText)
{
    // Takes what follows the last plus sign, so "x+A" gives "A"; a text without a plus sign gives
    // an empty string. nounPhrases() cuts its tags in the same way, but in place.
    const qsizetype plus = senseText.lastIndexOf(QLatin1Char('+'));
    return plus < 0 ? QString() : senseText.mid(plus + 1);
}

QString WKitLanguage::firstLemma(const QString& senseText)
{
    // The lemma ends at the first plus sign or bar, whichever comes earlier: "a|b+N" gives "a".
    // With neither, the whole text is returned.
    qsizetype end = senseText.indexOf(QLatin1Char('+'));
    const qsizetype bar = senseText.indexOf(QLatin1Char('|'));
    if (bar >= 0 && (end < 0 || bar < end))
        end = bar;
    return end < 0 ? senseText : senseText.left(end);
}

QList<WKitToken> WKitLanguage::plainTokens(const QString& text)
{
    // Letters and digits form words (with apostrophes, hyphens and full
    // stops inside them); every other visible character stands alone.
    QList<WKitToken> out;
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto wordChar = [](QChar c) { return c.isLetterOrNumber() || c.isMark(); };
    while (i < n) {
        const QChar c = text.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        if (wordChar(c)) {
            while (j < n) {
                const QChar d = text.at(j);
                if (wordChar(d)) {
                    ++j;
                } else if ((d == QLatin1Char('\'') || d == QLatin1Char('-') || d == QChar(0x2019)
                            || (d == QLatin1Char('.') && c.isNumber()))
                           && j + 1 < n && wordChar(text.at(j + 1))) {
                    // The mark and the character after it are taken together, as that character is
                    // already known to belong to a word; a mark at the end of a word therefore
                    // stays outside. A full stop joins only when the word began with a number:
                    // "3.14" is one token, "a.b" is three.
                    j += 2;
                } else {
                    break;
                }
            }
        } else if (c.isHighSurrogate() && j < n) {
            // A character outside the basic plane takes two code units; they stay together so that
            // no token holds half a character.
            ++j;
        }
        WKitToken t;
        t.offset = int(i);
        t.length = int(j - i);
        t.text = text.mid(i, j - i);
        out.append(t);
        i = j;
    }
    return out;
}

// Appends the tokens of one unit to out. Callers outside pass depth 0 and a multiword of -1; the
// recursive calls raise the depth, so that a piece is not taken for a multiword unit again, and
// hand the group and its form down. An offset counts from the start of the whole text, so each
// recursive call adds the place of its piece.
void WKitLanguage::emitUnit(QList<WKitToken>& out, const QString& surface, int offset,
                            const QStringList& readings, const QString& chosen, int multiword,
                            const QString& multiwordForm, bool analyse, int depth) const
{
    // A multiword unit is given word by word, each analysed on its own, and
    // remembered as one unit for the idiom look-up; a unit the tag table
    // names ("est-ce que") stays one token with its own reading.
    bool hasSpace = false;
    for (QChar c : surface)
        hasSpace = hasSpace || c.isSpace();
    QString form;
    if (hasSpace && depth == 0 && !chosen.isEmpty() && !chosen.startsWith(QLatin1Char('*'))
        && !chosen.contains(QLatin1Char('+')))
        form = WKitTagMap::parseReading(chosen).constFirst().lemma;
    if (hasSpace && depth == 0 && !m_map.keepsUnit(form)) {
        // The unit's offset serves as its group number: the words of a unit at offset 12 all carry
        // 12, and a neighbouring unit starts elsewhere, so idioms() cannot run the two together.
        // Without a usable lemma (no reading, one starting with "*", or a joined one) the group is
        // -1 and the words stand alone. This is settled before form is replaced below.
        const int group = form.isEmpty() ? -1 : offset;
        // The unit is looked up by its lemma, or by its whole form ("ter
        // de") where the tag table asks for it.
        form = m_map.multiwordForm(chosen);
        qsizetype i = 0;
        while (i < surface.size()) {
            if (surface.at(i).isSpace()) {
                ++i;
                continue;
            }
            qsizetype j = i;
            while (j < surface.size() && !surface.at(j).isSpace())
                ++j;
            const QString word = surface.mid(i, j - i);
            // Each word of the unit is analysed on its own; what the analyser
            // makes of it (one unit, or several touching ones) is kept.
            const QList<WKitApertiumAnalyser::Unit> sub = m_apertium->analyse(word, false, nullptr);
            qsizetype at = 0;
            bool any = false;
            for (const auto& u : sub) {
                if (u.surface.isEmpty())
                    continue;
                // The search goes on from the end of the piece before it, so a piece that occurs
                // twice in the word gets its own offset each time.
                const qsizetype found = word.indexOf(u.surface, at);
                if (found < 0)
                    continue;
                // The words were analysed without disambiguation, so the first reading stands as
                // the chosen one; a piece with no readings passes an empty string.
                emitUnit(out, u.surface, offset + int(i + found), u.readings, u.readings.value(0), group, form,
                         analyse, depth + 1);
                at = found + u.surface.size();
                any = true;
            }
            // A word the analyser returned nothing for still becomes a token, without senses, so
            // that the unit keeps all its words and its full span.
            if (!any) {
                WKitToken t;
                t.offset = offset + int(i);
                t.length = int(word.size());
                t.text = word;
                t.multiword = group;
                t.multiwordForm = form;
                out.append(t);
            }
            i = j;
        }
        return;
    }

    // A joined reading of a contraction is cut into two touching tokens
    // when the language names the ending at which the surface divides.
    if (!m_map.splitEndings().isEmpty() && chosen.count(QLatin1Char('+')) == 1) {
        const QStringList chosenParts = readingParts(chosen);
        const QString lower = surface.toLower();
        qsizetype cut = -1;
        // The first ending that fits wins, so their order in the tag table matters. A longer
        // ending must close the word and leave something before it: "n't" cuts "don't" at 2, into
        // "do" and "n't". An ending of one character cuts at its last place in the word, wherever
        // that is, and goes with the second part.
        for (const QString& ending : m_map.splitEndings()) {
            if (ending.size() > 1 && lower.endsWith(ending) && lower.size() > ending.size()) {
                cut = lower.size() - ending.size();
                break;
            }
            if (ending.size() == 1) {
                const qsizetype at = lower.lastIndexOf(ending);
                if (at > 0) {
                    cut = at;
                    break;
                }
            }
        }
        if (cut > 0) {
            const QString first = surface.left(cut);
            const QString second = surface.mid(cut);
            QStringList firstReadings, secondReadings;
            // Only readings of exactly two parts can be shared out between the two tokens; the
            // others are dropped. The parts hold no plus sign, so the recursive calls do not cut
            // again.
            for (const QString& r : readings) {
                const QStringList parts = readingParts(r);
                if (parts.size() == 2) {
                    firstReadings.append(parts.at(0));
                    secondReadings.append(parts.at(1));
                }
            }
            emitUnit(out, first, offset, firstReadings, chosenParts.at(0), multiword, multiwordForm, analyse, depth + 1);
            emitUnit(out, second, offset + int(cut), secondReadings, chosenParts.at(1), multiword, multiwordForm,
                     analyse, depth + 1);
            return;
        }
    }

    WKitToken t;
    t.offset = offset;
    t.length = int(surface.size());
    t.text = surface;
    t.multiword = multiword;
    t.multiwordForm = multiwordForm;
    if (analyse) {
        // The chosen reading is nearly always one of the readings: its
        // sense text is then the one already made for it.
        QString c;
        bool chosenDone = false;
        t.senses.reserve(readings.size());
        for (const QString& r : readings) {
            QString s = m_map.senseText(r, surface);
            if (!chosenDone && r == chosen) {
                c = s;
                chosenDone = true;
            }
            if (!s.isEmpty())
                t.senses.append(std::move(s));
        }
        removeDuplicateSenses(t.senses);
        // The chosen reading may be missing from the list, and its sense text is then made on its
        // own. It goes into chosen only, not into senses.
        if (!chosenDone)
            c = m_map.senseText(chosen, surface);
        if (!c.isEmpty())
            t.chosen.append(std::move(c));
    }
    out.append(std::move(t));
}

// The disambiguate flag reaches only the Apertium analyser; the other engines take no notice of
// it.
QList<WKitToken> WKitLanguage::tokens(const QString& text, bool analyse, bool disambiguate) const
{
    if (m_engine == Voikko)
        return m_voikko->tokens(text, m_map, analyse);
    if (m_engine == Tagger)
        return m_tagger->tokens(text, m_map, analyse);
    if (m_engine == Hunspell)
        return m_hunspell->tokens(text, m_map, analyse);
    if (m_engine == Plain) {
        QList<WKitToken> out = plainTokens(text);
        if (analyse) {
            for (WKitToken& t : out) {
                // Only a single mark gets a sense here. Words have no analyser behind them in this
                // engine and keep empty lists, as does a symbol of two code units.
                if (!t.text.at(0).isLetterOrNumber() && t.length == 1) {
                    t.senses.append(m_map.punctuationSense(t.text));
                    t.chosen = t.senses;
                }
            }
        }
        return out;
    }

    QList<WKitApertiumAnalyser::Unit> chosenUnits;
    const QList<WKitApertiumAnalyser::Unit> units = m_apertium->analyse(text, disambiguate, &chosenUnits);
    return buildTokens(text, units, chosenUnits, analyse);
}

QList<QList<WKitToken>> WKitLanguage::tokensOfAll(const QStringList& texts, bool disambiguate) const
{
    QList<QList<WKitToken>> out;
    if (m_engine != Apertium) {
        for (const QString& text : texts)
            out.append(tokens(text, true, disambiguate));
        return out;
    }
    QList<QList<WKitApertiumAnalyser::Unit>> chosen;
    const QList<QList<WKitApertiumAnalyser::Unit>> units = m_apertium->analyseBatch(texts, disambiguate, &chosen);
    // The result has one entry for each text, in the same order. value() gives an empty list where
    // the batch returned nothing for an index, so the texts cannot shift against their results.
    for (int i = 0; i < texts.size(); ++i)
        out.append(buildTokens(texts.at(i), units.value(i), chosen.value(i), true));
    return out;
}

QList<WKitToken> WKitLanguage::buildTokens(const QString& text, const QList<WKitApertiumAnalyser::Unit>& units,
                                           const QList<WKitApertiumAnalyser::Unit>& chosenUnits, bool analyse) const
{
    // The picks point into chosenUnits and must not outlive it. Units without a surface are left
    // out here and in the count below, so that both sides number the same things.
    QList<const WKitApertiumAnalyser::Unit*> picks;
    for (const auto& u : chosenUnits) {
        if (!u.surface.isEmpty())
            picks.append(&u);
    }
    int unitCount = 0;
    for (const auto& u : units)
        unitCount += u.surface.isEmpty() ? 0 : 1;
    // The two lists are matched by index alone, which holds only when they have equally many
    // surfaces. Otherwise the tagger's picks and the corrections by the neighbours are both left
    // aside, and each unit falls back on its first reading.
    const bool aligned = picks.size() == unitCount;
    // English: the noun or verb the neighbours settle, over the tagger's;
    // Danish, Norwegian and Swedish: the infinitive after its marker and
    // "da" before its clause's verb.
    QList<const QString*> corrected;
    // Filled for English only; for other languages it stays empty, so both lists are tested for
    // emptiness before they are indexed.
    QList<bool> settled;
    if (aligned && m_name == QLatin1String("eng"))
        corrected = WKitEnglishContext::corrections(units, picks, &settled);
    else if (aligned && WKitNordicContext::appliesTo(m_name))
        corrected = WKitNordicContext::corrections(units, picks);

    QList<WKitToken> out;
    out.reserve(units.size());
    qsizetype pos = 0;
    int k = 0;
    auto blankTokens = [&](const QString& blank) {
        // Characters the analyser passed over: visible ones become tokens.
        for (QChar c : blank) {
            // The position moves only when the character really is the next one in the text, so a
            // character the analyser added to its blanks neither becomes a token nor shifts the
            // offsets.
            if (pos < text.size() && text.at(pos) == c) {
                if (!c.isSpace()) {
                    WKitToken t;
                    t.offset = int(pos);
                    t.length = 1;
                    t.text = QString(c);
                    if (analyse) {
                        t.senses.append(m_map.punctuationSense(t.text));
                        t.chosen = t.senses;
                    }
                    out.append(t);
                }
                ++pos;
            }
        }
    };
    for (const auto& u : units) {
        blankTokens(u.blankBefore);
        if (u.surface.isEmpty())
            continue;
        const qsizetype at = text.indexOf(u.surface, pos);
        // Counted before the unit can be skipped for not being found; otherwise all later units
        // would look up the pick and correction of their neighbour.
        const int index = k++;
        if (at < 0)
            continue;
        pos = at;
        // The choice is made in steps, each overriding the last: the first reading, then the
        // tagger's pick if its surface agrees, then the full spelling of a shortened pick, and
        // last the correction by the neighbours.
        QString pick = u.readings.value(0);
        if (aligned && picks.at(index)->surface == u.surface && !picks.at(index)->readings.isEmpty())
            pick = picks.at(index)->readings.constFirst();
        // A reading the tagger cut back to its coarse form still names the
        // full reading it came from; keep the analyser's full spelling.
        if (!u.readings.contains(pick)) {
            // A pick of "place<n>" becomes "place<n><sg>", the first reading that begins with it.
            // If none does, the pick stays as it is.
            for (const QString& r : u.readings) {
                if (r.startsWith(pick)) {
                    pick = r;
                    break;
                }
            }
        }
        if (!corrected.isEmpty() && corrected.at(index))
            pick = *corrected.at(index);
        if (!settled.isEmpty() && settled.at(index)) {
            // the grammar settles the class: readings of other classes go
            const QStringView pickTag = firstTagOf(pick);
            // Readings are kept when their first tag equals that of the pick: with "run<n><sg>"
            // picked, "run<n><pl>" would stay and "run<vblex><inf>" would go.
            QStringList kept;
            for (const QString& r : u.readings) {
                if (firstTagOf(r) == pickTag)
                    kept.append(r);
            }
            emitUnit(out, u.surface, int(at), kept, pick, -1, QString(), analyse, 0);
        } else {
            emitUnit(out, u.surface, int(at), u.readings, pick, -1, QString(), analyse, 0);
        }
        pos = at + u.surface.size();
    }
    return out;
}

// Each pair is the start and the length of a sentence, without the white space around it. For "J.
// Smith left. He" the stop after "J" is an initial and ends nothing; the one at 13 closes (0, 14),
// and the rest of the text gives (15, 2).
QList<QPair<int, int>> WKitLanguage::sentenceSpans(const QString& text) const
{
    QList<QPair<int, int>> spans;
    const qsizetype n = text.size();
    auto skipSpace = [&](qsizetype i) {
        while (i < n && text.at(i).isSpace())
            ++i;
        return i;
    };
    // Trims the white space at the end and drops a span with nothing left in it, so no empty
    // sentence is reported.
    auto close = [&](qsizetype start, qsizetype end) {
        while (end > start && text.at(end - 1).isSpace())
            --end;
        if (end > start)
            spans.append({int(start), int(end - start)});
    };
    qsizetype start = skipSpace(0);
    qsizetype i = start;
    const QString& enders = m_map.sentenceEnders();
    // A few characters, asked about for every character of the text.
    auto isEnder = [&enders](QChar c) {
        for (const QChar e : enders) {
            if (e == c)
                return true;
        }
        return false;
    };
    while (i < n) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n')) {
            // A blank line always ends a sentence.
            qsizetype j = i + 1;
            while (j < n && text.at(j) != QLatin1Char('\n') && text.at(j).isSpace())
                ++j;
            // A single line break is treated as a space, so a sentence may run over several lines.
            // The blank line may itself hold spaces.
            if (j < n && text.at(j) == QLatin1Char('\n')) {
                close(start, i);
                start = i = skipSpace(j);
                continue;
            }
            ++i;
            continue;
        }
        if (!isEnder(c)) {
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        while (j < n && (isEnder(text.at(j)) || isClosing(text.at(j))))
            ++j;
        // With a visible character right after the mark, as in "3.14" or "example.org", the text
        // goes on and no sentence ends.
        if (j < n && !text.at(j).isSpace()) {
            i = j;
            continue;
        }
        bool ends = true;
        // Only a lone full stop can belong to an abbreviation. Other marks, and a stop followed by
        // more marks as in "?!" or ".)", end the sentence without this test.
        if (c == QLatin1Char('.') && j == i + 1) {
            qsizetype w = i;
            while (w > start && !text.at(w - 1).isSpace())
                --w;
            const QString word = text.mid(w, i - w);
            const qsizetype next = skipSpace(j);
            // Abbreviations, initials and initialisms ("U.S.") do not end
            // a sentence unless the text ends there.
            if (next < n
                && (m_map.isAbbreviation(word) || (word.size() == 1 && word.at(0).isUpper())
                    || word.contains(QLatin1Char('.'))))
                ends = false;
        }
        if (ends) {
            close(start, j);
            start = skipSpace(j);
            i = start;
        } else {
            i = j;
        }
    }
    // What is left after the last ender is a sentence too, such as a heading without a full stop.
    if (start < n)
        close(start, n);
    return spans;
}

// Returns the position after the match, so a pattern whose items may all be absent can return pos
// itself. Each item takes as many tokens as it can and gives them back one by one until the rest
// of the pattern fits.
int WKitLanguage::matchPattern(const QList<PatternItem>& pattern, int item, const QList<QStringView>& tags, int pos) const
{
    // Longest match of pattern[item..] at pos; -1 when none.
    if (item == pattern.size())
        return pos;
    const PatternItem& p = pattern.at(item);
    int count = 0;
    while (pos + count < tags.size() && (p.max < 0 || count < p.max) && p.tags.contains(tags.at(pos + count)))
        ++count;
    // For "a|n* n" over the tags n, n the first item takes both and leaves none for the second;
    // with one given back, the second item matches and the result is 2.
    for (int c = count; c >= p.min; --c) {
        const int end = matchPattern(pattern, item + 1, tags, pos + c);
        if (end >= 0)
            return end;
    }
    return -1;
}

// Each pair holds the indexes of the first and last token of a phrase, both included. Phrases do
// not overlap, as the search goes on after the end of the one found.
QList<QPair<int, int>> WKitLanguage::nounPhrases(const QList<WKitToken>& tokens) const
{
    QList<QPair<int, int>> out;
    if (m_patterns.isEmpty())
        return out;
    // Each token's tag is read in place from its first chosen (or first)
    // sense text, which the tokens keep.
    QList<QStringView> tags;
    tags.reserve(tokens.size());
    for (const WKitToken& t : tokens) {
        const QStringList& from = t.chosen.isEmpty() ? t.senses : t.chosen;
        const QStringView sense = from.isEmpty() ? QStringView() : QStringView(from.constFirst());
        const qsizetype plus = sense.lastIndexOf(QLatin1Char('+'));
        // A token without a tag gets an empty view. No pattern item holds an empty tag, so such a
        // token always breaks a phrase.
        tags.append(plus < 0 ? QStringView() : sense.mid(plus + 1));
    }
    int i = 0;
    while (i < tokens.size()) {
        int best = -1;
        for (const auto& pattern : m_patterns)
            best = qMax(best, matchPattern(pattern, 0, tags, i));
        // The furthest end among the patterns counts. A phrase needs at least two tokens, which
        // also rules out the -1 of no match and a pattern that matched nothing.
        if (best - i >= 2) {
            out.append({i, best - 1});
            i = best;
        } else {
            ++i;
        }
    }
    return out;
}

// The text must be the one the tokens were made from, since the spelling is cut from it by their
// offsets. Units marked by the analyser come first, then the matches of the list, entry by entry.
QList<WKitLanguage::Idiom> WKitLanguage::idioms(const QString& text, const QList<WKitToken>& tokens) const
{
    QList<Idiom> out;
    auto add = [&](int first, int last, const QString& form) {
        Idiom id;
        id.start = tokens.at(first).offset;
        // The end is the offset of the last character, not the one after it. For "ice cream" at
        // offset 4 the last token starts at 8 with length 5, so the end is 12 and the spelling
        // reads "ice cream [4-12]".
        id.end = tokens.at(last).offset + tokens.at(last).length - 1;
        id.spelling = text.mid(id.start, id.end - id.start + 1) + QStringLiteral(" [%1-%2]").arg(id.start).arg(id.end);
        id.form = form;
        out.append(id);
    };
    // Multiword units of the analyser.
    for (int i = 0; i < tokens.size();) {
        const int group = tokens.at(i).multiword;
        int j = i + 1;
        if (group >= 0) {
            while (j < tokens.size() && tokens.at(j).multiword == group)
                ++j;
            // Tokens of one unit lie side by side, so a run with the same group number is the
            // whole unit. A run of a single token is not reported.
            if (j - i >= 2)
                add(i, j - 1, tokens.at(i).multiwordForm);
        }
        i = j;
    }
    // Entries of the idiom list, matched on chosen lemmas or surfaces.
    if (m_idioms.isEmpty())
        return out;
    // The lower-case lemma and surface of each token. Most are plain
    // lower-case already and are read in place; the others are lowered into
    // a store of their own, whose strings keep their characters where they
    // are.
    std::vector<QString> lowered;
    // A token adds at most two strings, its lemma and its surface, so the vector never has to grow
    // while views into its strings are in use.
    lowered.reserve(size_t(tokens.size()) * 2);
    auto lower = [&lowered](QStringView text) -> QStringView {
        bool plain = true;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            plain = plain && u < 0x80 && !(u >= u'A' && u <= u'Z');
        }
        // The text is returned as it is only when it is pure ASCII without capitals; letters such
        // as "é" go through toLower() even when they are lower case already.
        if (plain)
            return text;
        lowered.push_back(text.toString().toLower());
        return lowered.back();
    };
    QList<QStringView> lemmas, surfaces;
    lemmas.reserve(tokens.size());
    surfaces.reserve(tokens.size());
    for (const WKitToken& t : tokens) {
        const QStringList& from = t.chosen.isEmpty() ? t.senses : t.chosen;
        QStringView lemma = from.isEmpty() ? QStringView() : QStringView(from.constFirst());
        qsizetype end = -1;
        for (qsizetype c = 0; c < lemma.size() && end < 0; ++c) {
            if (lemma.at(c) == QLatin1Char('+') || lemma.at(c) == QLatin1Char('|'))
                end = c;
        }
        if (end >= 0)
            lemma = lemma.left(end);
        // These views point into the tokens or into lowered, and both stay unchanged until the
        // matching below is done.
        lemmas.append(lower(lemma));
        surfaces.append(lower(t.text));
    }
    for (int k = 0; k < m_idioms.size(); ++k) {
        const QStringList& words = m_idioms.at(k);
        // Each start is tried, so matches may overlap and each one is reported. A list shorter
        // than the entry is never indexed.
        for (int i = 0; i + words.size() <= tokens.size(); ++i) {
            bool match = true;
            // Each word may match by lemma or by surface independently of the others, so one entry
            // can cover an inflected word next to one in its fixed form.
            for (int w = 0; w < words.size() && match; ++w)
                match = words.at(w) == lemmas.at(i + w) || words.at(w) == surfaces.at(i + w);
            if (match)
                add(i, i + int(words.size()) - 1, m_idiomForms.at(k));
        }
    }
    return out;
}
