#include "WLexiconBuilder.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "WCsvTable.h"
#include "WSymbolName.h"
#include "WWordClass.h"

namespace {

// Weights of head-word alternatives start here, behind every picture made
// for the word itself.
constexpr int headWordWeight = 1000;
// A noun phrase's picture named by a head word that English shows a
// picture of its own ("cesta" for a dog basket) comes behind the word's
// other head-word pictures: a bedtime is no picture of time.
constexpr int phraseHeadWeight = 500;
// Linked words come after both.
constexpr int linkWeight = 2000;

// The class of each core word that names a picture and has one class only;
// the word's other pictures ("where_1" beside "where") take that class too.
// Core words without a picture say nothing about pictures of the same
// spelling ("back" the adverb is no reason to class the picture of a back),
// nor does an adverb row that borrows the picture its word names in another
// class (a preposition used alone, "in", "near"): the picture stays the
// preposition's in every language that names it.
QHash<QString, QString> singleClasses(const WCoreLexicon &lexicon)
{
    QHash<QString, QString> classes;
    QSet<QString> named; // word + '\n' + picture of a row that is no adverb
    for (const WCoreLexicon::Word &w : lexicon.words()) {
        if (!w.picture.isEmpty() && w.className != QLatin1String("adverb"))
            named.insert(w.word.toLower() + QLatin1Char('\n') + w.picture);
    }
    for (const WCoreLexicon::Word &w : lexicon.words()) {
        if (w.picture.isEmpty())
            continue;
        const QString word = w.word.toLower();
        if (w.className == QLatin1String("adverb") && named.contains(word + QLatin1Char('\n') + w.picture))
            continue;
        auto it = classes.find(word);
        if (it == classes.end())
            classes.insert(word, w.className);
        else if (*it != w.className)
            *it = QString();
    }
    return classes;
}

// A picture word's class: the lexicon's class list, then the verb mark,
// then the core word of that spelling, then the table's grammar column.
QString classFor(const WCoreLexicon &lexicon, const QHash<QString, QString> &coreClasses,
                 const QString &word, bool verb, const QString &grammarClass)
{
    if (verb)
        return QStringLiteral("verb");
    QString c = lexicon.classOf(word);
    if (!c.isEmpty())
        return c;
    if (grammarClass != QLatin1String("letter"))
        c = coreClasses.value(word.toLower());
    return c.isEmpty() ? grammarClass : c;
}

bool readId(const QString &text, int &id)
{
    bool ok = false;
    id = text.trimmed().toInt(&ok);
    return ok && id > 0;
}

} // namespace

bool WLexiconBuilder::symbolsFromTable(const WCsvTable &table, const QString &localColumn,
                                       QList<Symbol> &symbols, QString &error)
{
    const QStringList needed = {QStringLiteral("symbol-id"), QStringLiteral("grammar"),
                                QStringLiteral("symbol-en"), QStringLiteral("category-en")};
    for (const QString &column : needed) {
        if (!table.hasColumn(column)) {
            error = QStringLiteral("the symbol table has no column \"%1\"").arg(column);
            return false;
        }
    }
    if (!localColumn.isEmpty() && !table.hasColumn(localColumn)) {
        error = QStringLiteral("the symbol table has no column \"%1\"").arg(localColumn);
        return false;
    }
    symbols.clear();
    for (int r = 0; r < table.rowCount(); ++r) {
        Symbol s;
        if (!readId(table.cell(r, QStringLiteral("symbol-id")), s.id)) {
            error = QStringLiteral("line %1: no valid symbol id").arg(table.lineOfRow(r));
            return false;
        }
        s.englishName = table.cell(r, QStringLiteral("symbol-en")).trimmed();
        s.grammar = table.cell(r, QStringLiteral("grammar")).trimmed();
        s.category = table.cell(r, QStringLiteral("category-en")).trimmed();
        if (!localColumn.isEmpty())
            s.localName = table.cell(r, localColumn);
        if (s.englishName.isEmpty()) {
            error = QStringLiteral("line %1: symbol %2 has no name").arg(table.lineOfRow(r)).arg(s.id);
            return false;
        }
        symbols.append(s);
    }
    return true;
}

bool WLexiconBuilder::appendSymbolSet(QList<Symbol> &symbols, const QList<Symbol> &more, QString &error)
{
    QSet<int> ids;
    QSet<QString> names;
    for (const Symbol &s : std::as_const(symbols)) {
        ids.insert(s.id);
        names.insert(s.englishName);
    }
    for (const Symbol &s : more) {
        if (ids.contains(s.id)) {
            error = QStringLiteral("symbol id %1 (\"%2\") is taken already").arg(s.id).arg(s.englishName);
            return false;
        }
        if (names.contains(s.englishName)) {
            error = QStringLiteral("picture name \"%1\" is taken already").arg(s.englishName);
            return false;
        }
        ids.insert(s.id);
        names.insert(s.englishName);
    }
    symbols.append(more);
    return true;
}

bool WLexiconBuilder::addLocalNames(const WCsvTable &table, const QString &idColumn,
                                    const QString &nameColumn, QList<Symbol> &symbols,
                                    QString &error)
{
    if (!table.hasColumn(idColumn) || !table.hasColumn(nameColumn)) {
        error = QStringLiteral("the name table needs the columns \"%1\" and \"%2\"").arg(idColumn, nameColumn);
        return false;
    }
    QHash<int, QString> names;
    for (int r = 0; r < table.rowCount(); ++r) {
        int id = 0;
        if (!readId(table.cell(r, idColumn), id)) {
            error = QStringLiteral("line %1: no valid symbol id").arg(table.lineOfRow(r));
            return false;
        }
        names.insert(id, table.cell(r, nameColumn));
    }
    for (Symbol &s : symbols)
        s.localName = names.value(s.id);
    return true;
}

void WLexiconBuilder::setLocalLexicon(const WCoreLexicon &lexicon, bool isEnglish)
{
    m_local = lexicon;
    m_isEnglish = isEnglish;
}

QList<WCoreLexicon::Word> WLexiconBuilder::coreWords() const
{
    QList<WCoreLexicon::Word> words = m_local.words();
    if (m_isEnglish)
        return words;
    // Numbers written as digits read the same in every language: English's
    // digit rows ("3" keyed "three") reach the same number concepts as the
    // language's own number words, unless the language lists the form itself.
    QSet<QString> own;
    for (const WCoreLexicon::Word &w : std::as_const(words))
        own.insert(w.word.toLower());
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    for (const WCoreLexicon::Word &w : m_english.words()) {
        if (digits.match(w.word).hasMatch() && !own.contains(w.word))
            words.append(w);
    }
    return words;
}

void WLexiconBuilder::addEntry(const QString &spelling, const QString &className, const QString &code, int weight,
                               const QString &picture)
{
    // The symboliser looks words up in lower case (the analyser's lemma of
    // "I", "Monday" or "me" included), so a capitalised key could never be
    // found.
    const QString word = spelling.toLower();
    const QString seen = word + QLatin1Char('\n') + code;
    if (m_seen.contains(seen))
        return;
    m_seen.insert(seen);
    WLexiconEntry entry;
    entry.word = word;
    entry.className = className;
    entry.conceptCode = code;
    entry.weight = weight;
    entry.picture = picture;
    m_entries.append(entry);
}

bool WLexiconBuilder::addLinks(const QHash<QString, int> &byName)
{
    // word + '\n' + class prefix of every concept so far
    QSet<QString> held;
    for (const WLexiconEntry &e : std::as_const(m_entries))
        held.insert(e.word + QLatin1Char('\n') + QString::number(WWordClass::prefix(e.className)));
    int added = 0;
    int skipped = 0;
    for (const Link &link : std::as_const(m_links)) {
        const auto id = byName.constFind(link.picture);
        if (id == byName.constEnd()) {
            m_error = QStringLiteral("link line %1: the symbol set has no picture named \"%2\"")
                          .arg(link.line).arg(link.picture);
            return false;
        }
        const QString word = link.word.toLower();
        const QString key = word + QLatin1Char('\n') + QString::number(WWordClass::prefix(link.className));
        if (held.contains(key)) {
            ++skipped;
            continue;
        }
        held.insert(key);
        const WWordClass::Role role = link.broader ? WWordClass::BroaderWord : WWordClass::OwnWord;
        addEntry(word, link.className, WWordClass::symbolConceptCode(link.className, *id, role), linkWeight,
                 link.picture);
        ++added;
    }
    m_notes << QStringLiteral("%1 words linked to pictures (%2 links left out: the word already has a concept of that class)")
                   .arg(added).arg(skipped);
    return true;
}

bool WLexiconBuilder::linksFromTable(const WCsvTable &table, QList<Link> &links, QString &error)
{
    for (const char *column : {"word", "class", "picture", "via"}) {
        if (!table.hasColumn(QLatin1String(column))) {
            error = QStringLiteral("the link table has no column \"%1\"").arg(QLatin1String(column));
            return false;
        }
    }
    links.clear();
    for (int r = 0; r < table.rowCount(); ++r) {
        Link link;
        link.word = table.cell(r, QStringLiteral("word")).trimmed();
        link.className = table.cell(r, QStringLiteral("class")).trimmed();
        link.picture = table.cell(r, QStringLiteral("picture")).trimmed();
        const QString via = table.cell(r, QStringLiteral("via")).trimmed();
        link.line = table.lineOfRow(r);
        if (link.word.isEmpty() || link.picture.isEmpty()) {
            error = QStringLiteral("line %1: a link needs a word and a picture").arg(link.line);
            return false;
        }
        if (!WWordClass::isKnown(link.className)) {
            error = QStringLiteral("line %1: unknown word class \"%2\"").arg(link.line).arg(link.className);
            return false;
        }
        if (via == QLatin1String("synonym"))
            link.broader = false;
        else if (via.startsWith(QLatin1String("broader")) || via.startsWith(QLatin1String("derived")))
            link.broader = true;
        else {
            error = QStringLiteral("line %1: \"via\" must be \"synonym\", \"broader ...\" or \"derived ...\"")
                        .arg(link.line);
            return false;
        }
        links.append(link);
    }
    return true;
}

bool WLexiconBuilder::addGeneratedNames(const WCsvTable &table, bool replace, QList<Symbol> &symbols,
                                        NameStats &stats, QString &error)
{
    for (const char *column : {"symbol-id", "name", "status"}) {
        if (!table.hasColumn(QLatin1String(column))) {
            error = QStringLiteral("the name table has no column \"%1\"").arg(QLatin1String(column));
            return false;
        }
    }
    QHash<int, int> indexOf;
    for (int i = 0; i < symbols.size(); ++i)
        indexOf.insert(symbols.at(i).id, i);
    QHash<int, QStringList> names;
    QList<int> order;
    QSet<int> headOnly;
    QSet<int> phraseOnly; // of those, a phrase's head word only
    for (int r = 0; r < table.rowCount(); ++r) {
        int id = 0;
        if (!readId(table.cell(r, QStringLiteral("symbol-id")), id)) {
            error = QStringLiteral("line %1: no valid symbol id").arg(table.lineOfRow(r));
            return false;
        }
        if (!indexOf.contains(id)) {
            error = QStringLiteral("line %1: the symbol set has no symbol %2").arg(table.lineOfRow(r)).arg(id);
            return false;
        }
        ++stats.rows;
        const QString status = table.cell(r, QStringLiteral("status")).trimmed();
        const QString name = table.cell(r, QStringLiteral("name")).trimmed();
        const QString role = table.cell(r, QStringLiteral("role")).trimmed();
        if (!role.isEmpty() && role != QLatin1String("name") && role != QLatin1String("head")
            && role != QLatin1String("phrase")) {
            error = QStringLiteral("line %1: unknown role \"%2\"").arg(table.lineOfRow(r)).arg(role);
            return false;
        }
        if (status.startsWith(QLatin1String("dropped"))) {
            ++stats.dropped;
            continue;
        }
        if (status != QLatin1String("checked") && status != QLatin1String("unchecked")) {
            error = QStringLiteral("line %1: unknown status \"%2\"").arg(table.lineOfRow(r)).arg(status);
            return false;
        }
        if (name.isEmpty()) {
            error = QStringLiteral("line %1: a kept row without a name").arg(table.lineOfRow(r));
            return false;
        }
        ++stats.kept;
        if (status == QLatin1String("unchecked"))
            ++stats.unchecked;
        if (!names.contains(id)) {
            order.append(id);
            if (role == QLatin1String("head") || role == QLatin1String("phrase"))
                headOnly.insert(id);
            if (role == QLatin1String("phrase"))
                phraseOnly.insert(id);
        }
        QStringList &list = names[id];
        if (!list.contains(name))
            list.append(name);
    }
    for (int id : std::as_const(order)) {
        Symbol &s = symbols[indexOf.value(id)];
        QStringList list = names.value(id);
        const QString had = s.localName.trimmed();
        if (headOnly.contains(id)) {
            // a name of the head word never replaces a name of the picture
            // (the symbol set's tables leave some names in English)
            if (!had.isEmpty() && had != s.englishName)
                continue;
            s.localIsHead = true;
            s.localIsPhraseHead = phraseOnly.contains(id);
            s.localName = list.takeFirst();
        } else if (replace || had.isEmpty()) {
            if (!had.isEmpty() && !list.contains(had) && s.moreNames.isEmpty())
                list.append(had);
            s.localName = list.takeFirst();
        }
        for (const QString &n : std::as_const(list)) {
            if (n != s.localName && !s.moreNames.contains(n))
                s.moreNames.append(n);
        }
    }
    return true;
}

QString WLexiconBuilder::cleanLocalName(const Symbol &symbol) const
{
    QString name = symbol.localName;
    name.remove(QChar(0x200B));
    name.remove(QChar(0xFEFF));
    name = name.trimmed();
    // The translated table leaves many multi-word names in English.
    if (name == symbol.englishName
        && (name.contains(QLatin1Char('_')) || name.contains(QLatin1Char(','))))
        return QString();
    return name;
}

bool WLexiconBuilder::build()
{
    m_error.clear();
    m_entries.clear();
    m_lent.clear();
    m_notes.clear();
    m_seen.clear();
    m_withoutPicture.clear();
    m_coverage = Coverage();

    QList<Symbol> symbols = m_symbols;
    std::sort(symbols.begin(), symbols.end(),
              [](const Symbol &a, const Symbol &b) { return a.id < b.id; });
    QHash<QString, int> byName;
    for (int i = 0; i < symbols.size(); ++i) {
        if (i > 0 && symbols.at(i).id == symbols.at(i - 1).id) {
            m_error = QStringLiteral("symbol id %1 appears twice").arg(symbols.at(i).id);
            return false;
        }
        if (byName.contains(symbols.at(i).englishName)) {
            m_error = QStringLiteral("picture name \"%1\" appears twice").arg(symbols.at(i).englishName);
            return false;
        }
        byName.insert(symbols.at(i).englishName, symbols.at(i).id);
    }

    // The core lexicon first: its words get the lowest weights.
    QSet<QString> claimed; // word + '\n' + picture
    QHash<QString, QString> codeMeaning;
    for (const WCoreLexicon::Word &w : coreWords()) {
        if (!w.picture.isEmpty() && !byName.contains(w.picture)) {
            m_error = QStringLiteral("lexicon line %1: the symbol set has no picture named \"%2\"")
                          .arg(w.line).arg(w.picture);
            return false;
        }
        const QString meaning = w.className + QLatin1Char('|') + w.key;
        const QStringList codes = WWordClass::lexiconConceptCodes(w.className, w.key);
        for (int i = 0; i < codes.size(); ++i) {
            const QString &code = codes.at(i);
            // a fixed code is one meaning whichever class and key reach it
            if (!WWordClass::isFixedCode(code)) {
                if (codeMeaning.contains(code) && codeMeaning.value(code) != meaning) {
                    m_error = QStringLiteral("lexicon line %1: the concept code of \"%2\" collides with \"%3\"; "
                                             "give one of them another key")
                                  .arg(w.line).arg(meaning, codeMeaning.value(code));
                    return false;
                }
                codeMeaning.insert(code, meaning);
            }
            // a meaning's further concepts come after its first
            addEntry(w.word, WWordClass::classOfCode(code, w.className), code, i, w.picture);
            if (w.withoutPicture)
                m_withoutPicture.insert(w.word.toLower() + QLatin1Char('\n') + code);
        }
        if (!w.picture.isEmpty())
            claimed.insert(w.word + QLatin1Char('\n') + w.picture);
    }

    int untranslated = 0;
    const QHash<QString, QString> englishCore = singleClasses(m_english);
    const QHash<QString, QString> localCore = singleClasses(m_local);
    const WSymbolName::Rules englishRules = m_english.nameRules();
    const WSymbolName::Rules localRules = m_local.nameRules();
    for (const Symbol &s : std::as_const(symbols)) {
        const WSymbolName en = WSymbolName::parse(s.englishName, englishRules);
        if (en.isEmpty()) {
            m_notes << QStringLiteral("symbol %1: no words in the name \"%2\"").arg(s.id).arg(s.englishName);
            continue;
        }
        const QString grammarClass = WWordClass::fromGrammar(s.grammar, s.category);
        const QString phraseClass = classFor(m_english, englishCore, en.phrase(), en.isVerb(), grammarClass);
        QString headClass;
        if (en.isQualified()) {
            // country maps and flags are qualified names of countries
            const QString fallback = s.category.startsWith(QLatin1String("Country"), Qt::CaseInsensitive)
                                         ? QStringLiteral("proper") : phraseClass;
            headClass = classFor(m_english, englishCore, en.head(), false, fallback);
        }

        const int classPrefix = WWordClass::prefix(phraseClass);
        const bool counted = phraseClass != QLatin1String("letter");
        const bool isNoun = classPrefix == 30 || classPrefix == 31;
        const bool isVerb = classPrefix >= 20 && classPrefix <= 23;
        if (counted) {
            ++m_coverage.pictures;
            m_coverage.nouns += isNoun;
            m_coverage.verbs += isVerb;
        }

        QString own = en.phrase();
        QString ownClass = phraseClass;
        QString head = en.head();
        int rank = en.variantRank();
        if (!m_isEnglish && phraseClass != QLatin1String("letter")) {
            // letters keep their English names: the glyphs are the same
            const QString local = cleanLocalName(s);
            if (local.isEmpty()) {
                ++untranslated;
                continue;
            }
            const WSymbolName lp = WSymbolName::parse(local, localRules);
            if (lp.isEmpty()) {
                ++untranslated;
                continue;
            }
            own = lp.phrase();
            if (s.localIsHead) {
                // a name of the head word only: an alternative of that word
                const QString wordClass = classFor(m_local, localCore, own, lp.isVerb(),
                                                   en.isQualified() ? headClass : phraseClass);
                const QString code = WWordClass::symbolConceptCode(
                    wordClass, s.id, s.localIsPhraseHead ? WWordClass::PhraseHead : WWordClass::HeadWord);
                const int weight = headWordWeight + (s.localIsPhraseHead ? phraseHeadWeight : 0)
                    + (lp.variantRank() != 0 ? lp.variantRank() : rank);
                QStringList names{own};
                for (const QString &more : s.moreNames) {
                    const WSymbolName mp = WSymbolName::parse(more, localRules);
                    if (!mp.isEmpty())
                        names << mp.phrase();
                }
                for (const QString &name : std::as_const(names)) {
                    if (!claimed.contains(name + QLatin1Char('\n') + s.englishName))
                        addEntry(name, wordClass, code, weight, s.englishName);
                }
                if (counted) {
                    ++m_coverage.named;
                    ++m_coverage.byHeadWord;
                    m_coverage.nounsNamed += isNoun;
                    m_coverage.verbsNamed += isVerb;
                }
                continue;
            }
            // a one-word translation of a qualified name ("happy_man" as
            // "iloinen") translates its head word
            const QString translated = (en.isQualified() && lp.wordCount() == 1 && !en.isVerb())
                                           ? headClass : phraseClass;
            ownClass = classFor(m_local, localCore, own, lp.isVerb(), translated);
            head = lp.head();
            if (!head.isEmpty())
                headClass = classFor(m_local, localCore, head, false, en.isQualified() ? headClass : ownClass);
            if (lp.variantRank() != 0)
                rank = lp.variantRank();
        }

        if (counted) {
            ++m_coverage.named;
            m_coverage.nounsNamed += isNoun;
            m_coverage.verbsNamed += isVerb;
        }
        const QString picture = s.englishName;
        if (!m_isEnglish && phraseClass != QLatin1String("letter")) {
            // further names are synonyms: the same concept, so the same code
            const QString code = WWordClass::symbolConceptCode(ownClass, s.id, WWordClass::OwnWord);
            for (const QString &more : s.moreNames) {
                const WSymbolName mp = WSymbolName::parse(more, localRules);
                if (!mp.isEmpty() && mp.phrase() != own && !claimed.contains(mp.phrase() + QLatin1Char('\n') + picture))
                    addEntry(mp.phrase(), ownClass, code, rank, picture);
            }
        }
        if (!claimed.contains(own + QLatin1Char('\n') + picture))
            addEntry(own, ownClass, WWordClass::symbolConceptCode(ownClass, s.id, WWordClass::OwnWord), rank, picture);
        if (!head.isEmpty() && head != own && !claimed.contains(head + QLatin1Char('\n') + picture))
            addEntry(head, headClass, WWordClass::symbolConceptCode(headClass, s.id, WWordClass::HeadWord),
                     headWordWeight + rank, picture);
    }
    if (!m_links.isEmpty() && !addLinks(byName))
        return false;
    lendPicturesToCoreWords();
    if (untranslated > 0)
        m_notes << QStringLiteral("%1 pictures have no name in this language and were left out").arg(untranslated);
    return true;
}

void WLexiconBuilder::lendPicturesToCoreWords()
{
    // A core adverb or adjective without a picture ("here", "always",
    // "very": the lexicon's function-word meaning) stands before a picture
    // of the same word and class and would hide it: the core concept shows
    // that picture,
    // and the picture's own concept of the word goes (it would only repeat
    // it among the word's alternatives).
    QHash<QString, QList<int>> byWord;
    for (int i = 0; i < m_entries.size(); ++i)
        byWord[m_entries.at(i).word].append(i);
    QSet<int> gone;
    for (auto it = byWord.cbegin(); it != byWord.cend(); ++it) {
        const QList<int>& list = it.value();
        for (int a : list) {
            WLexiconEntry& core = m_entries[a];
            // adverbs and adjectives only: a core verb or noun without a
            // picture is often another meaning than the picture's ("ter"
            // of an obligation is no holding)
            if (!core.picture.isEmpty() || gone.contains(a) || !core.conceptCode.startsWith(QLatin1Char('4'))
                || m_withoutPicture.contains(core.word + QLatin1Char('\n') + core.conceptCode))
                continue;
            for (int b : list) {
                const WLexiconEntry& pictured = m_entries.at(b);
                if (b == a || gone.contains(b) || pictured.picture.isEmpty() || pictured.weight < core.weight
                    || pictured.conceptCode.left(2) != core.conceptCode.left(2))
                    continue;
                core.picture = pictured.picture;
                gone.insert(b);
                break;
            }
        }
    }
    if (gone.isEmpty())
        return;
    QList<WLexiconEntry> kept;
    kept.reserve(m_entries.size() - gone.size());
    for (int i = 0; i < m_entries.size(); ++i) {
        if (!gone.contains(i))
            kept.append(m_entries.at(i));
        else
            m_lent.append(m_entries.at(i));
    }
    m_entries = kept;
}
