#include "WKitHunspellAnalyser.h"

#include "WKitLanguage.h"
#include "WKitTagMap.h"

#include <hunspell/hunspell.hxx>

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QVarLengthArray>

#include <algorithm>

namespace {

// Closed classes first: a form that is also a rare noun ("a", "nem") is
// far more often the function word.
int classRank(const QString& cls)
{
    static const QStringList order{"con_sub", "det_def", "det_indef", "det", "con", "con_adv", "neg", "post", "prv",
                                   "noun_pron", "adv_pron", "adj_wh", "adj_num_wh", "adv",
                                   "part", "sentint"};
    const qsizetype at = order.indexOf(cls);
    return at < 0 ? int(order.size()) : int(at);
}

// The dictionary has one class for every conjunction; these open a
// subordinate clause ("hogy", that; "mert", because) and are told apart.
bool isSubordinator(const QString& stem)
{
    static const QSet<QString> words{
        "hogy", "hogyha", "ha", "hacsak", "mert", "mint", "mintha", "minthogy", "mivel", "míg", "amíg",
        "bár", "habár", "noha", "holott", "jóllehet", "ámbár", "nehogy", "amennyiben", "mihelyt"};
    return words.contains(stem);
}

// The conjunctions that join words or clauses as equals ("és", and;
// "de", but; "is" and "sem", also and neither, the copulative pair). The
// dictionary's class of conjunctions also holds particles and sentence
// adverbs ("már", already; "csak", only; "még", still; "ezért",
// therefore), which modify rather than join: they are read as adverbs
// ("con_adv").
bool isCoordinator(const QString& stem)
{
    static const QSet<QString> words{
        "és", "s", "meg", "vagy", "avagy", "vagyis", "azaz", "illetve", "valamint", "továbbá", "de", "ám",
        "ámde", "hanem", "pedig", "azonban", "viszont", "sőt", "tehát", "ugyanis", "hiszen", "mégis",
        "különben", "akár", "is", "sem", "se", "mind", "ellenben", "csakhogy"};
    return words.contains(stem);
}

// The class of a reading "stem<class><TAG>…" and whether it carries no
// inflection but the nominative.
QStringView classOfReading(QStringView reading)
{
    const qsizetype open = reading.indexOf(QLatin1Char('<'));
    const qsizetype close = reading.indexOf(QLatin1Char('>'), open);
    if (open < 0 || close < 0)
        return {};
    return reading.mid(open + 1, close - open - 1);
}

bool isPlain(QStringView reading)
{
    const qsizetype close = reading.indexOf(QLatin1Char('>'));
    const QStringView rest = reading.mid(close + 1);
    return rest.isEmpty() || rest == QLatin1String("<NOM>");
}

bool isFiniteVerb(QStringView reading)
{
    return classOfReading(reading) == QLatin1String("vrb")
        && (reading.contains(QLatin1String("<INDIC>")) || reading.contains(QLatin1String("<COND>"))
            || reading.contains(QLatin1String("<IMPER>")));
}

// The adjective reading of a participle ("kialakított", set up; "következő", following).
bool isParticiple(QStringView reading)
{
    return classOfReading(reading) == QLatin1String("adj")
        && (reading.contains(QLatin1String("<PASTPART>")) || reading.contains(QLatin1String("<PRESPART>")));
}

bool isNominal(QStringView cls)
{
    return cls == QLatin1String("noun") || cls == QLatin1String("noun_prs") || cls == QLatin1String("adj")
        || cls == QLatin1String("adj_num") || cls == QLatin1String("noun_ind");
}

// Marks after which a capital letter starts a sentence rather than a name.
bool opensSentence(const QString& word)
{
    if (word.isEmpty())
        return true;
    for (QChar c : word) {
        if (c.isLetterOrNumber())
            return false;
    }
    static const QString marks = QString::fromUtf8(".!?:;\"„“”'«»–—-…");
    for (QChar c : word) {
        if (marks.contains(c))
            return true;
    }
    return false;
}

bool hasLetterOrDigit(const QString& word)
{
    for (QChar c : word) {
        if (c.isLetterOrNumber())
            return true;
    }
    return false;
}

bool isHunspellWord(const WKitToken& t)
{
    for (QChar c : t.text) {
        if (c.isLetterOrNumber())
            return true;
    }
    return false;
}

} // namespace

WKitHunspellAnalyser::WKitHunspellAnalyser() = default;
WKitHunspellAnalyser::~WKitHunspellAnalyser() = default;

bool WKitHunspellAnalyser::load(const QString& affixFile, const QString& dictionaryFile, QString* error)
{
    if (!QFileInfo::exists(affixFile) || !QFileInfo::exists(dictionaryFile)) {
        *error = QStringLiteral("The dictionary \"%1\" with its affix file is not installed.").arg(dictionaryFile);
        return false;
    }
    m_hunspell = std::make_unique<Hunspell>(QFile::encodeName(affixFile).constData(),
                                            QFile::encodeName(dictionaryFile).constData());
    m_affixFile = affixFile;
    m_dictionaryFile = dictionaryFile;
    m_forms.clear();
    m_formsText.clear();
    return true;
}

QString WKitHunspellAnalyser::fingerprint() const
{
    return QStringLiteral("hunspell-forms %1 %2")
        .arg(QFileInfo(m_dictionaryFile).size())
        .arg(QFileInfo(m_affixFile).size());
}

QStringList WKitHunspellAnalyser::headwords(const QString& dictionaryFile, QString* error)
{
    QFile f(dictionaryFile);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Cannot read the dictionary \"%1\".").arg(dictionaryFile);
        return {};
    }
    QStringList out;
    QSet<QString> seen;
    bool first = true;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (first) {  // the entry count
            first = false;
            continue;
        }
        qsizetype end = 0;
        while (end < line.size() && line.at(end) != QLatin1Char('/') && !line.at(end).isSpace())
            ++end;
        const QString word = line.left(end);
        if (!word.isEmpty() && !seen.contains(word)) {
            seen.insert(word);
            out.append(word);
        }
    }
    return out;
}

bool WKitHunspellAnalyser::writeForms(const QStringList& forms, const QString& file, QString* error) const
{
    if (!m_hunspell) {
        *error = QStringLiteral("No dictionary is loaded.");
        return false;
    }
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        *error = QStringLiteral("Cannot write \"%1\".").arg(file);
        return false;
    }
    QString text = fingerprint() + QLatin1Char('\n');
    for (const QString& form : forms) {
        if (form.contains(QLatin1Char('\t')) || form.contains(QLatin1Char('\n')))
            continue;
        const QStringList r = analysed(form);
        if (r.isEmpty())
            continue;
        text += form;
        // "~" stands for the form itself: most readings start with it.
        for (const QString& reading : r)
            text += QLatin1Char('\t')
                + (reading.startsWith(form + QLatin1Char('<')) ? QLatin1Char('~') + reading.mid(form.size())
                                                               : reading);
        text += QLatin1Char('\n');
    }
    if (f.write(text.toUtf8()) < 0) {
        *error = QStringLiteral("Cannot write \"%1\".").arg(file);
        return false;
    }
    return true;
}

bool WKitHunspellAnalyser::loadForms(const QString& file, QString* error)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Cannot read the table of forms \"%1\".").arg(file);
        return false;
    }
    QString text = QString::fromUtf8(f.readAll());
    const qsizetype firstEnd = text.indexOf(QLatin1Char('\n'));
    const QStringView header = QStringView(text).left(firstEnd < 0 ? text.size() : firstEnd);
    if (!header.startsWith(QLatin1String("hunspell-forms "))) {
        *error = QStringLiteral("\"%1\" is no table of Hunspell forms.").arg(file);
        return false;
    }
    m_forms.clear();
    m_formsText.clear();
    if (header != fingerprint()) {
        *error = QStringLiteral("The table of forms \"%1\" was made from another dictionary; it is not used.")
                     .arg(file);
        return true;
    }
    m_formsText = std::move(text);
    const QStringView all(m_formsText);
    QHash<QStringView, std::pair<qsizetype, qsizetype>> forms;
    qsizetype at = firstEnd + 1;
    while (firstEnd >= 0 && at < all.size()) {
        qsizetype end = all.indexOf(QLatin1Char('\n'), at);
        if (end < 0)
            end = all.size();
        const qsizetype tab = all.indexOf(QLatin1Char('\t'), at);
        if (tab > at && tab < end - 1)
            forms.insert(all.mid(at, tab - at), {tab + 1, end - tab - 1});
        at = end + 1;
    }
    m_forms = std::move(forms);
    return true;
}

QString WKitHunspellAnalyser::readingOf(const QString& analysis, int* rank, bool whole)
{
    // Read as views of the analysis: a new form brings a dozen analyses or
    // more, and copying every field and part was a tenth of the time.
    //
    // A compound ("pa:kép ... pa:viselő ... pa:házzal st:ház") is its whole
    // word: the members before the last as written, then the last member's
    // stem, class and inflections; its first member alone would show a
    // secretary of state as the state and a house of representatives as a
    // picture. A verb keeps its preverb ("sp:el st:ad" is "elad", to sell):
    // without it "megment" (save) read as "ment" (went). Not whole, the
    // reading is of the last member alone without its preverb.
    QStringView stem;
    QStringView cls;
    QStringView preverb;
    QStringView member;
    QString leadingMembers;
    QVarLengthArray<QStringView, 16> tags;
    int inflections = 0;
    for (const QStringView field : QStringView(analysis).tokenize(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringView value = field.mid(3);
        if (field.startsWith(QLatin1String("pa:"))) {
            if (!member.isEmpty()) {
                leadingMembers += member;
                stem = QStringView();
                cls = QStringView();
                tags.clear();
                inflections = 0;
            }
            member = value;
        } else if (field.startsWith(QLatin1String("sp:"))) {
            if (preverb.isEmpty())
                preverb = value;
        } else if (field.startsWith(QLatin1String("st:"))) {
            if (stem.isEmpty())
                stem = value;
        } else if (field.startsWith(QLatin1String("po:"))) {
            cls = value;
        } else if (field.startsWith(QLatin1String("ts:")) || field.startsWith(QLatin1String("is:"))
                   || field.startsWith(QLatin1String("ds:"))) {
            const bool inflection = !field.startsWith(QLatin1String("ts:"));
            if (inflection)
                ++inflections;
            QStringView last;
            int parts = 0;
            for (const QStringView p : value.tokenize(QLatin1Char('_'), Qt::SkipEmptyParts)) {
                ++parts;
                last = p;
                if ((p.at(0).isUpper() || p.at(0).isDigit()) && !tags.contains(p))
                    tags.append(p);
            }
            // A derivation, or an inflection that changes the class, ends in
            // the class it makes: "ds:s_ATTRIBUTE_adj", "is:An_MODE_adv",
            // "is:i_PLACE/TIME_adj" ("napi", daily, from "nap").
            if (inflection && parts > 1) {
                if (last == QLatin1String("adj") || last == QLatin1String("adv") || last == QLatin1String("vrb")
                    || last == QLatin1String("noun"))
                    cls = last;
                // "ds:hAtÓ_ABLE_(adj,present_part)": "-ható" makes an
                // adjective ("olvasható", readable), named with its kind.
                else if (value.contains(QLatin1String("_(adj,")))
                    cls = u"adj";
            }
        }
    }
    if (stem.isEmpty() || cls.isEmpty()) {
        if (rank)
            *rank = 1000;
        return QString();
    }
    QString out;
    out.reserve(preverb.size() + leadingMembers.size() + stem.size() + 64);
    if (whole) {
        out += preverb;
        out += leadingMembers;
    }
    for (const QChar c : stem)
        if (c != QLatin1Char('<') && c != QLatin1Char('>') && c != QLatin1Char('+'))
            out += c;
    const QString stemText = stem.toString();
    if (cls == QLatin1String("con") && isSubordinator(stemText))
        cls = u"con_sub";
    else if (cls == QLatin1String("con") && !isCoordinator(stemText))
        cls = u"con_adv";
    if (rank)
        *rank = classRank(cls.toString()) * 100 + inflections;
    out += QLatin1Char('<');
    out += cls;
    out += QLatin1Char('>');
    for (const QStringView t : std::as_const(tags)) {
        out += QLatin1Char('<');
        out += t;
        out += QLatin1Char('>');
    }
    return out;
}

QStringList WKitHunspellAnalyser::readings(const QString& word) const
{
    QStringList cached;
    if (m_readings.find(word, cached))
        return cached;
    const auto known = m_forms.constFind(QStringView(word));
    if (known != m_forms.constEnd()) {
        QStringList out = QStringView(m_formsText).mid(known->first, known->second).toString().split(QLatin1Char('\t'));
        for (QString& r : out)
            if (r.startsWith(QLatin1Char('~')))
                r.replace(0, 1, word);
        return out;
    }
    const QStringList out = analysed(word);
    m_readings.insert(word, out);
    return out;
}

QList<QStringList> WKitHunspellAnalyser::sentenceReadings(const QStringList& words) const
{
    QList<QStringList> out;
    out.reserve(words.size());
    for (const QString& w : words) {
        bool letter = false;
        for (QChar c : w)
            letter = letter || c.isLetterOrNumber();
        out.append(letter ? readings(w) : QStringList());
    }
    preferInContext(words, out);
    return out;
}

void WKitHunspellAnalyser::preferInContext(const QStringList& words, QList<QStringList>& readings)
{
    auto firstClass = [&](int i) -> QStringView {
        if (i < 0 || i >= readings.size() || readings.at(i).isEmpty())
            return {};
        return classOfReading(readings.at(i).constFirst());
    };
    auto bringFirst = [&](int i, auto wanted) {
        QStringList& r = readings[i];
        for (qsizetype k = 1; k < r.size(); ++k) {
            if (wanted(QStringView(r.at(k)))) {
                r.move(k, 0);
                return true;
            }
        }
        return false;
    };
    // Finite verbs of each clause (a run of words between marks and
    // conjunctions), as first read.
    auto clauseFinites = [&]() {
        QList<int> clause(words.size(), 0);
        QList<int> finites{0};
        for (int i = 0; i < words.size(); ++i) {
            if (readings.at(i).isEmpty() || firstClass(i).startsWith(QLatin1String("con"))) {
                finites.append(0);
                clause[i] = int(finites.size()) - 1;
                continue;
            }
            clause[i] = int(finites.size()) - 1;
            if (isFiniteVerb(readings.at(i).constFirst()))
                ++finites.last();
        }
        return std::make_pair(clause, finites);
    };
    auto [participleClause, finitesOfClause] = clauseFinites();
    // A past or present participle before the noun it describes is the
    // adjective, not the finite verb of the same form, where a determiner
    // or an adjective comes before it ("a kialakított rend", the order set
    // up) or its clause has another finite verb: a clause has one ("a
    // tőle kapott levelet olvasta", read the letter got from him).
    for (int i = 1; i + 1 < words.size(); ++i) {
        const QStringList& r = readings.at(i);
        if (r.isEmpty() || !isFiniteVerb(r.constFirst()))
            continue;
        const QStringView prev = firstClass(i - 1);
        const QStringView next = firstClass(i + 1);
        const bool beforeNoun =
            next == QLatin1String("noun") || next == QLatin1String("adj") || next == QLatin1String("noun_prs");
        const bool introduced = prev.startsWith(QLatin1String("det")) || prev == QLatin1String("adj")
            || prev == QLatin1String("adj_num") || finitesOfClause.at(participleClause.at(i)) > 1;
        if (beforeNoun && introduced && bringFirst(i, isParticiple))
            --finitesOfClause[participleClause.at(i)];
    }
    // Clauses, as runs of words between marks and conjunctions, and
    // whether each already has a finite verb: a clause has one, so a noun
    // that could be a verb is read as one only in a clause without.
    QList<int> clauseOf(words.size(), 0);
    QList<bool> clauseHasVerb{false};
    for (int i = 0; i < words.size(); ++i) {
        const QStringView cls = firstClass(i);
        if (readings.at(i).isEmpty() || cls.startsWith(QLatin1String("con"))) {
            clauseHasVerb.append(false);
            clauseOf[i] = int(clauseHasVerb.size()) - 1;
            continue;
        }
        clauseOf[i] = int(clauseHasVerb.size()) - 1;
        if (isFiniteVerb(readings.at(i).constFirst()))
            clauseHasVerb.last() = true;
    }
    // First names and verbs, which the other choices look at.
    for (int i = 0; i < words.size(); ++i) {
        QStringList& r = readings[i];
        const QString& word = words.at(i);
        if (r.isEmpty() || word.isEmpty())
            continue;
        const QStringView cls = classOfReading(r.constFirst());
        // Only names are written with a capital inside a Hungarian sentence
        // ("a Magyar Nemzeti Bank"): such a word is read as a name, with
        // the lemma and inflection of its first reading.
        if (word.at(0).isUpper() && i > 0 && !opensSentence(words.at(i - 1)) && cls != QLatin1String("noun_prs")
            && isNominal(cls)) {
            const QString& first = r.constFirst();
            const qsizetype open = first.indexOf(QLatin1Char('<'));
            const qsizetype close = first.indexOf(QLatin1Char('>'), open);
            QString stem = first.left(open);
            if (!stem.isEmpty())
                stem[0] = stem.at(0).toUpper();
            r.prepend(stem + QLatin1String("<noun_prs>") + first.mid(close + 1));
            continue;
        }
        // A plain noun or adjective that is also a finite verb ("volt",
        // was; "vár", waits) is the verb in a clause that has no other,
        // unless a determiner comes before it or a noun or an adjective
        // after it.
        if (isNominal(cls) && isPlain(r.constFirst()) && !clauseHasVerb.at(clauseOf.at(i))) {
            const QStringView prev = firstClass(i - 1);
            const QStringView next = firstClass(i + 1);
            const bool inPhrase = prev.startsWith(QLatin1String("det")) || next.startsWith(QLatin1String("noun"))
                || next.startsWith(QLatin1String("adj"));
            if (!inPhrase && bringFirst(i, isFiniteVerb))
                clauseHasVerb[clauseOf.at(i)] = true;
        }
    }
    for (int i = 0; i < words.size(); ++i) {
        const QStringList& r = readings.at(i);
        if (r.isEmpty())
            continue;
        const QStringView cls = classOfReading(r.constFirst());
        // "az" is the article before the words of a noun phrase, and the
        // pronoun (that) before a finite verb, a conjunction ("az, hogy",
        // that which), a mark or the end of the sentence: an article
        // always has a word of its phrase after it.
        if (cls == QLatin1String("det_def")) {
            const bool last = i + 1 >= readings.size() || !hasLetterOrDigit(words.at(i + 1));
            if (last || (!readings.at(i + 1).isEmpty() && isFiniteVerb(readings.at(i + 1).constFirst()))
                || firstClass(i + 1).startsWith(QLatin1String("con")))
                bringFirst(i, [](QStringView x) { return classOfReading(x) == QLatin1String("noun_pron"); });
            continue;
        }
        // The question and relative words the dictionary files with the
        // adjectives ("amely", which; "melyik") stand for a noun when no
        // noun or adjective follows: "a ház, amelyben lakom".
        if (cls == QLatin1String("adj_wh")) {
            const QStringView next = firstClass(i + 1);
            if (next != QLatin1String("noun") && next != QLatin1String("adj") && next != QLatin1String("noun_prs")
                && next != QLatin1String("adj_num")) {
                QString& first = readings[i].first();
                first.replace(first.indexOf(QLatin1String("<adj_wh>")), 8, QStringLiteral("<noun_pron>"));
            }
            continue;
        }
        // A plain noun that is also a plain adjective, before a noun or
        // another adjective, is the adjective ("magyar nyelv").
        if (cls == QLatin1String("noun") && isPlain(r.constFirst())) {
            const QStringView next = firstClass(i + 1);
            if (next == QLatin1String("noun") || next == QLatin1String("adj") || next == QLatin1String("noun_prs"))
                bringFirst(i, [](QStringView x) { return classOfReading(x) == QLatin1String("adj") && isPlain(x); });
        }
    }
}

QStringList WKitHunspellAnalyser::analysed(const QString& word) const
{
    std::vector<std::string> analyses;
    {
        QMutexLocker lock(&m_mutex);
        if (!m_hunspell)
            return {};
        analyses = m_hunspell->analyze(word.toStdString());
        // Hunspell itself tries a capitalised word in lower case, save a
        // word left open by a hyphen ("Pénz- és tőkepiac"); asking again for
        // every unknown name would double the dearest analyses.
        if (analyses.empty() && word.contains(QLatin1Char('-')) && word != word.toLower())
            analyses = m_hunspell->analyze(word.toLower().toStdString());
    }
    // The whole word's readings first; then those of a compound's last
    // member and of a verb without its preverb, which the symboliser offers
    // when the whole word has no symbol: "világpiac" (world market) shows
    // the market, "megkérdez" (ask) asking.
    QStringList out;
    for (const bool whole : {true, false}) {
        QList<QPair<int, QString>> ranked;
        for (const std::string& a : analyses) {
            int rank = 0;
            const QString reading = readingOf(QString::fromStdString(a), &rank, whole);
            if (reading.isEmpty() || out.contains(reading))
                continue;
            bool seen = false;
            for (const auto& r : std::as_const(ranked))
                seen = seen || r.second == reading;
            if (!seen)
                ranked.append({rank, reading});
        }
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const QPair<int, QString>& a, const QPair<int, QString>& b) { return a.first < b.first; });
        for (const auto& r : std::as_const(ranked))
            out.append(r.second);
    }
    return out;
}

void WKitHunspellAnalyser::offerOnlyHomographs(WKitToken& token)
{
    if (token.senses.size() < 2)
        return;
    const QString chosenClass = WKitLanguage::firstTag(token.senses.constFirst());
    QStringList kept;
    kept.reserve(token.senses.size());
    for (const QString& s : std::as_const(token.senses)) {
        if (WKitLanguage::firstTag(s) == chosenClass
            || WKitLanguage::firstLemma(s).compare(token.text, Qt::CaseInsensitive) == 0)
            kept.append(s);
    }
    token.senses = kept;
}

QList<WKitToken> WKitHunspellAnalyser::tokens(const QString& text, const WKitTagMap& map, bool analyse) const
{
    QList<WKitToken> out = WKitLanguage::plainTokens(text);
    if (!analyse)
        return out;
    QStringList words;
    words.reserve(out.size());
    for (const WKitToken& t : std::as_const(out))
        words.append(t.text);
    const QList<QStringList> inContext = sentenceReadings(words);
    for (qsizetype i = 0; i < out.size(); ++i) {
        WKitToken& t = out[i];
        if (!isHunspellWord(t)) {
            t.senses.append(map.punctuationSense(t.text));
            t.chosen = t.senses;
            continue;
        }
        QStringList readings = inContext.at(i);
        if (readings.isEmpty()) {
            const bool name = t.text.at(0).isUpper();
            readings.append((name ? t.text : t.text.toLower()) + (name ? QStringLiteral("<noun_prs><guessed>")
                                                                        : QStringLiteral("<noun><guessed>")));
        }
        for (const QString& r : std::as_const(readings)) {
            const QString s = map.senseText(r, t.text);
            if (!s.isEmpty() && !t.senses.contains(s))
                t.senses.append(s);
        }
        if (!t.senses.isEmpty())
            t.chosen.append(t.senses.constFirst());
        offerOnlyHomographs(t);
    }
    return out;
}
