/*
 * Runs a sentence through the symboliser against the shipped databases and turns a named
 * expectation about one word into a string, empty when it holds. The parsed document is flattened
 * into words in reading order, with the readings of the other alternatives attached to the words
 * of the preferred one, and the check then looks at the first word with the asked text. One
 * symboliser is shared by the methods that need it: they open it on first use and keep it for
 * later calls. A separate path compares the concept codes quoted in a rule source with the
 * database and with a list of known absences.
 */
#include "WShippedSymbolisation.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "WCmlAltList.h"
#include "WCmlBody.h"
#include "WCmlBodyElementList.h"
#include "WCmlCAlt.h"
#include "WCmlCMap.h"
#include "WCmlCP.h"
#include "WCmlCS.h"
#include "WCmlContentElementList.h"
#include "WCmlSymbol.h"
#include "WSdbSymboliser.h"
#include "WSymbolDatabase.h"
#include "WSymbolDatabaseManager.h"
#include "WSymboliserCredentials.h"
#include "WSymboliserParseOptions.h"
#include "WSymboliserQualifierOptions.h"
#include "WSymboliserRenderOptions.h"
#include "WSymboliserWordlistOptions.h"

namespace {

// Keeps the order of the concepts, which the checks on the first and the last code rely on. A word
// without a concept gives an empty list.
QList<WCmlCC> shippedCodes(const WCmlCMap* map)
{
    QList<WCmlCC> out;
    for (int i = 0; i < map->concepts().size(); ++i)
        out.append(map->concepts().at(i));
    return out;
}

// Trims before stripping because the pattern is anchored at the end: "home?! " becomes "home". A
// map holding only such punctuation gives an empty text.
QString shippedText(const WCmlCMap* map)
{
    QString t = map->text().trimmed();
    t.remove(QRegularExpression(QStringLiteral("[.,!?;:]+$")));
    return t;
}

} // namespace

// Defined here, where WSdbSymboliser is a complete type: the header only declares it, and the
// unique_ptr member needs the full type to destroy it.
WShippedSymbolisation::WShippedSymbolisation() = default;
WShippedSymbolisation::~WShippedSymbolisation() = default;

QString WShippedSymbolisation::databaseFolder()
{
    return QStringLiteral(PARLANCE_BINARY_DIR) + QStringLiteral("/bin/sdb");
}

bool WShippedSymbolisation::hasDatabase(WCml::Language language)
{
    return QFileInfo::exists(databaseFolder() + QLatin1Char('/') + WCml::languageString(language)
                             + QStringLiteral(".sdb"));
}

// Replaces any symboliser already held. The error pointer is written on failure, so it must not be
// null.
bool WShippedSymbolisation::open(QString* error)
{
    m_symboliser = std::make_unique<WSdbSymboliser>();
    m_symboliser->databaseManager()->setDatabaseFolder(databaseFolder());
    if (!m_symboliser->initialize()) {
        *error = QStringLiteral("The linguistic kit could not be opened.");
        // A non-null m_symboliser means "opened" to the other methods, so a failed one is dropped
        // and the next call tries again.
        m_symboliser.reset();
        return false;
    }
    return true;
}

// False also when the kit does not open or the language has no database, so a caller cannot tell
// these from an unknown code.
bool WShippedSymbolisation::knowsConceptCode(WCml::Language language, const QString& code)
{
    QString error;
    if (!m_symboliser && !open(&error))
        return false;
    const auto database = m_symboliser->databaseManager()->masterDatabase(language);
    return database && !database->codeIndexValues(code).isEmpty();
}

QString WShippedSymbolisation::checkNamedCodes(WCml::Language language, const QString& languageName,
                                              const QString& sourcePath, const QList<AbsentCode>& absent)
{
    QFile file(sourcePath);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read %1").arg(sourcePath);
    // Language names are compared whole and untrimmed: "Czech,Polish" covers Polish, but a space
    // after the comma would become part of the name.
    auto listed = [&](const QString& code) {
        for (const AbsentCode& a : absent) {
            const QString langs = QString::fromLatin1(a.languages);
            if (code == QLatin1String(a.code)
                && (langs == QLatin1String("*") || langs.split(QLatin1Char(',')).contains(languageName)))
                return true;
        }
        return false;
    };
    // The quotes must enclose exactly 17 digits, so a longer or shorter number in quotes is passed
    // over.
    static const QRegularExpression quoted(QStringLiteral("\"(\\d{17})\""));
    QStringList seen, unknown, stale;
    const QString text = QString::fromUtf8(file.readAll());
    for (auto it = quoted.globalMatch(text); it.hasNext();) {
        const QString code = it.next().captured(1);
        // A code the source names several times is looked up and reported once.
        if (seen.contains(code))
            continue;
        seen << code;
        const bool known = knowsConceptCode(language, code);
        // Two of the four cases are problems: neither known nor listed, and both known and listed.
        // A code that is only known, or only listed, is as expected.
        if (!known && !listed(code))
            unknown << code;
        else if (known && listed(code))
            stale << code;
    }
    QStringList problems;
    if (!unknown.isEmpty())
        problems << QStringLiteral("named by the rules, no concept in the database: ") + unknown.join(QLatin1Char(' '));
    if (!stale.isEmpty())
        problems << QStringLiteral("listed as absent, but the database has them: ") + stale.join(QLatin1Char(' '));
    return problems.join(QStringLiteral("; "));
}

// An empty result can also mean that the kit did not open, as the error text is not passed on.
QString WShippedSymbolisation::pictureOf(WCml::Language language, const WCmlCC& cc)
{
    QString error;
    if (!m_symboliser && !open(&error))
        return QString();
    const auto database = m_symboliser->databaseManager()->masterDatabase(language);
    return database->cmlCCToSymbol(cc, WConcept::Pelpavix, nullptr, WSymboliserQualifierOptions()).main();
}

// On failure the words are left as they were and the error is set, since the list is cleared only
// after the parse has succeeded.
bool WShippedSymbolisation::symbolise(WCml::Language language, const QString& text, QList<Word>* words,
                                      QString* error)
{
    if (!m_symboliser && !open(error))
        return false;
    WSymboliserParseOptions options;
    options.setLanguage(language);
    WCml cml;
    if (!m_symboliser->textToCML(WSymboliserCredentials(), options, WSymboliserWordlistOptions(), text, cml,
                                 *error))
        return false;
    words->clear();
    for (int p = 0; p < cml.body().elements().size(); ++p) {
        auto* cp = dynamic_cast<const WCmlCP*>(cml.body().elements().at(p));
        if (!cp)
            continue;
        for (int s = 0; s < cp->sentences().size(); ++s) {
            const WCmlContentElementList& els = cp->sentences().at(s).elements();
            for (int i = 0; i < els.size(); ++i) {
                if (auto* map = dynamic_cast<const WCmlCMap*>(els.at(i))) {
                    // A map outside an alternative list has a single reading, so both lists of
                    // further codes stay empty.
                    words->append({shippedText(map), shippedCodes(map), {}, {}});
                    continue;
                }
                auto* al = dynamic_cast<const WCmlAltList*>(els.at(i));
                if (!al)
                    continue;
                // Without a preferred alternative nothing is collected, and the whole alternative
                // list adds no words.
                const WCmlCAlt* preferred = al->preferredAlternative();
                QList<Word> inPreferred;
                if (preferred)
                    for (int k = 0; k < preferred->elements().size(); ++k)
                        if (auto* m = dynamic_cast<const WCmlCMap*>(preferred->elements().at(k)))
                            inPreferred.append({shippedText(m), shippedCodes(m), {}, {}});
                for (int a = 0; a < al->alternatives().size(); ++a) {
                    const WCmlCAlt& alt = al->alternatives().at(a);
                    // Told apart by address, not content, so another alternative with the same
                    // words still counts as a further reading.
                    if (&alt == preferred)
                        continue;
                    for (int k = 0; k < alt.elements().size(); ++k) {
                        auto* m = dynamic_cast<const WCmlCMap*>(alt.elements().at(k));
                        if (!m || m->concepts().isEmpty())
                            continue;
                        // Readings are matched by text, not position. A word standing twice in the
                        // preferred alternative gets the reading on both, and a text the preferred
                        // alternative lacks, such as a differently joined phrase, is dropped.
                        for (Word& w : inPreferred)
                            if (w.text == shippedText(m)) {
                                // A reading with codes A and B adds A to further, but both A and B
                                // to furtherAll.
                                w.further.append(m->concepts().at(0));
                                for (int c = 0; c < m->concepts().size(); ++c)
                                    w.furtherAll.append(m->concepts().at(c));
                            }
                    }
                }
                words->append(inPreferred);
            }
        }
    }
    return true;
}

// The order of the branches matters: checks that make sense for a word without a concept code come
// before the general test for an empty code list, and the later ones read the first code.
QString WShippedSymbolisation::check(WCml::Language language, const QString& text, const QString& word,
                                     QString check, const QString& value,
                                     const WSymboliserQualifierOptions& options)
{
    QList<Word> words;
    QString error;
    if (!symbolise(language, text, &words, &error))
        return QStringLiteral("symbolisation failed: ") + error;
    const Word* found = nullptr;
    QStringList seen;
    // Goes on after the match so that the failure message can list all the words. The first
    // occurrence is the one tested, and case counts.
    for (const Word& w : std::as_const(words)) {
        seen << w.text;
        if (!found && w.text == word)
            found = &w;
    }
    if (!found)
        return word + QStringLiteral(" not among: ") + seen.join(QLatin1Char('|'));
    // Looks at the other readings alone, so it can hold even when the preferred reading has no
    // code.
    if (check == QLatin1String("alttag")) {
        QStringList tags;
        for (const WCmlCC& cc : found->further) {
            if (cc.tags().contains(value))
                return QString();
            tags << cc.tags().join(QLatin1Char('+'));
        }
        return QStringLiteral("further readings: ") + tags.join(QLatin1Char('|'));
    }
    if (check == QLatin1String("noaltcode")) {
        for (const WCmlCC& cc : found->furtherAll)
            if (cc.conceptCode() == value)
                return QStringLiteral("a further reading has ") + value;
        for (const WCmlCC& cc : found->codes)
            if (cc.conceptCode() == value)
                return QStringLiteral("the preferred reading has ") + value;
        return QString();
    }
    // For codes A and B this tests B, where "tag" tests A.
    if (check == QLatin1String("lasttag")) {
        if (found->codes.isEmpty())
            return word + QStringLiteral(" has no concept code");
        const QStringList tags = found->codes.last().tags();
        return tags.contains(value) ? QString() : QStringLiteral("last tags: ") + tags.join(QLatin1Char('+'));
    }
    // Compared as decimal text: "2" matches two codes, "02" does not, and "0" holds for a word
    // without any.
    if (check == QLatin1String("codes"))
        return QString::number(found->codes.size()) == value
            ? QString()
            : QStringLiteral("%1 concept codes").arg(found->codes.size());
    // An empty value expects no concept code, so the code returned here is the failure message.
    if (check == QLatin1String("code") && value.isEmpty())
        return found->codes.isEmpty() ? QString() : found->codes.at(0).conceptCode();
    if (found->codes.isEmpty())
        return word + QStringLiteral(" has no concept code");
    const WCmlCC& cc = found->codes.at(0);
    const QString seenCode = cc.conceptCode() + QLatin1Char(' ') + cc.pos() + QLatin1Char(' ')
        + cc.baseWord() + QLatin1Char(' ') + cc.tags().join(QLatin1Char('+'));
    bool ok = false;
    if (check == QLatin1String("class"))
        ok = cc.conceptCode().startsWith(value);
    else if (check == QLatin1String("pos"))
        ok = cc.pos() == value;
    else if (check == QLatin1String("base"))
        ok = cc.baseWord() == value;
    else if (check == QLatin1String("tag"))
        ok = cc.tags().contains(value);
    else if (check == QLatin1String("notag"))
        ok = !cc.tags().contains(value);
    else if (check == QLatin1String("code"))
        ok = cc.conceptCode() == value;
    else if (check == QLatin1String("known"))
        ok = knowsConceptCode(language, cc.conceptCode());
    else {
        // Any other check name is taken as a place in the symbol, drawn from the first code alone
        // even if the word has more.
        WCmlChildObjectList<WCmlCC> codes;
        codes.append(cc);
        QList<WCmlChildObjectList<WCmlSymbol>> symbols;
        WSymboliserRenderOptions render;
        render.setQualifierOptions(options);
        if (!m_symboliser->conceptToSymbol(WSymboliserCredentials(), render, WAbstractSymboliser::LocalPath,
                                           WSymboliserWordlistOptions(), codes, symbols, error))
            return QStringLiteral("no symbol: ") + error;
        // One concept went in, so exactly one list of symbols must come back, and its first symbol
        // is the one compared.
        if (symbols.size() != 1 || symbols.at(0).isEmpty())
            return QStringLiteral("no symbol for ") + seenCode;
        const WCmlSymbol& symbol = symbols.at(0).at(0);
        // A mistyped name such as "topp" yields the text "(unknown check topp)", which differs
        // from the expected picture and so shows up in the failure message.
        const QString part = check == QLatin1String("top")   ? symbol.top()
            : check == QLatin1String("topleft")               ? symbol.topleft()
            : check == QLatin1String("fullleft")              ? symbol.fullleft()
            : check == QLatin1String("bottomright")           ? symbol.bottomright()
            : check == QLatin1String("topright")              ? symbol.topright()
                                                              : QStringLiteral("(unknown check %1)").arg(check);
        return part == value ? QString() : QStringLiteral("picture \"%1\" for %2").arg(part, seenCode);
    }
    return ok ? QString() : seenCode;
}
