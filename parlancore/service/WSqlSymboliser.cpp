/*
 * Answers symbol lookups from SQL tables and puts a connection check before the inherited
 * symboliser operations. Those operations call refused first, then pass their arguments unchanged
 * to WInternalSymboliser. The lookups work on table models cached by WSqlDatabaseManager: a
 * language selects a word table, a word's row gives a symid, and the symid leads to rows of
 * "symbols", whose picture columns hold paths separated by semicolons. The lookups do not call
 * refused; without a connection handle they find nothing. The process must therefore have called
 * db_connect before any of this is useful.
 */
#include "WSqlSymboliser.h"

#include "WCmlCC.h"
#include "WCmlSymbol.h"
#include "WSqlDatabaseManager.h"
#include "WSqlTableModel.h"

#include <QMap>

#include <algorithm>

namespace {

struct LanguageTable
{
    WCml::Language language;
    const char* name;
};

// The table each language's words are in.
constexpr LanguageTable kLanguageTables[] = {
    {WCml::English_AU, "australian"}, {WCml::English_UK, "en_uk"},      {WCml::English_US, "en_us"},
    {WCml::Finnish, "finnish"},       {WCml::French, "french"},         {WCml::German, "german"},
    {WCml::Greek, "greek"},           {WCml::Italian, "italian"},       {WCml::Spanish, "spanish"},
    {WCml::Swedish, "swedish"},       {WCml::Danish, "danish"},         {WCml::Dutch, "dutch"},
    {WCml::Norwegian, "norwegian"},   {WCml::Portuguese, "portuguese"}, {WCml::Czech, "czech"},
    {WCml::Polish, "polish"},         {WCml::Hungarian, "hungarian"},   {WCml::English_NZ, "newzealand"},
    {WCml::Romanian, "romanian"},     {WCml::English_CA, "en_ca"},      {WCml::Turkish, "turkish"},
    {WCml::Norwegian_NN, "norwegian_nn"},
};

// Older names some servers still have for a language's table.
constexpr LanguageTable kLanguageTableAliases[] = {
    {WCml::English_UK, "browser"},
    {WCml::English_US, "us_browser"},
    {WCml::Spanish, "spanish_argentina"},
};

QList<int> rowsOfHits(const QModelIndexList& hits)
{
    QList<int> rows;
    rows.reserve(hits.size());
    for (const QModelIndex& hit : hits)
        rows.append(hit.row());
    return rows;
}

// Every row whose column holds the value (exact, case-insensitive), the
// model's order.
QList<int> matchingTableRows(WSqlTableModel* model, int column, const QVariant& value, int hits, Qt::MatchFlags flags)
{
    // A negative column finds no rows instead of being made into a model index. The search starts
    // at row 0, and a hits value of -1 asks for all matches.
    if (column < 0)
        return {};
    return rowsOfHits(model->match(model->index(0, column), Qt::EditRole, value, hits, flags));
}

QVariant tableCell(WSqlTableModel* model, int row, int column)
{
    // The invalid QVariant converts to an empty string or to 0, so callers treat a missing column
    // like an empty cell and need no check of their own.
    if (column < 0)
        return QVariant();
    return model->data(model->index(row, column), Qt::EditRole);
}

} // namespace

WSqlSymboliser::WSqlSymboliser() : WInternalSymboliser()
{
}

WSqlSymboliser::~WSqlSymboliser() = default;

bool WSqlSymboliser::initialize()
{
    // The connection is not checked here, so a symboliser can be initialised before db_connect has
    // run; each later operation checks for itself.
    return WInternalSymboliser::initialize();
}

// Returns true when the caller must stop, and writes the error only then. connected looks at the
// local handle's open flag and sends nothing to the server, so a connection the server has dropped
// can still pass.
bool WSqlSymboliser::refused(QString& error) const
{
    if (WSqlDatabaseManager::mgr().connected())
        return false;
    error = tr("Not connected to SQL database");
    return true;
}

bool WSqlSymboliser::textToCML(const WSymboliserCredentials& credentials, const WSymboliserParseOptions& parseOptions,
                               const WSymboliserWordlistOptions& wordlistOptions, const QString& text, WCml& cml,
                               QString& error)
{
    // On refusal the base class is not called and cml keeps what the caller put in it. The
    // operations below follow the same pattern with their own results.
    if (refused(error))
        return false;
    return WInternalSymboliser::textToCML(credentials, parseOptions, wordlistOptions, text, cml, error);
}

bool WSqlSymboliser::conceptToSymbol(const WSymboliserCredentials& credentials,
                                     const WSymboliserRenderOptions& renderOptions,
                                     WAbstractSymboliser::ImagePathFormat pathFormat,
                                     const WSymboliserWordlistOptions& wordlistOptions,
                                     const WCmlChildObjectList<WCmlCC>& concepts,
                                     QList<WCmlChildObjectList<WCmlSymbol>>& symbols, QString& error)
{
    if (refused(error))
        return false;
    return WInternalSymboliser::conceptToSymbol(credentials, renderOptions, pathFormat, wordlistOptions, concepts,
                                                symbols, error);
}

bool WSqlSymboliser::htmlToSimpleXHTML(const WSymboliserCredentials& credentials, const QString& html,
                                       const QUrl& baseUrl, QString& xhtml, QString& error)
{
    if (refused(error))
        return false;
    return WInternalSymboliser::htmlToSimpleXHTML(credentials, html, baseUrl, xhtml, error);
}

bool WSqlSymboliser::htmlToSimpleXHTML(const WSymboliserCredentials& credentials, const QUrl& url, QString& xhtml,
                                       QString& error)
{
    if (refused(error))
        return false;
    return WInternalSymboliser::htmlToSimpleXHTML(credentials, url, xhtml, error);
}

bool WSqlSymboliser::htmlToCML(const WSymboliserCredentials& credentials, const WSymboliserParseOptions& parseOptions,
                               const WSymboliserWordlistOptions& wordlistOptions, const QString& html,
                               const QUrl& baseUrl, WCml& cml, QString& error)
{
    if (refused(error))
        return false;
    return WInternalSymboliser::htmlToCML(credentials, parseOptions, wordlistOptions, html, baseUrl, cml, error);
}

bool WSqlSymboliser::htmlToCML(const WSymboliserCredentials& credentials, const WSymboliserParseOptions& parseOptions,
                               const WSymboliserWordlistOptions& wordlistOptions, const QUrl& url, WCml& cml,
                               QString& error)
{
    if (refused(error))
        return false;
    return WInternalSymboliser::htmlToCML(credentials, parseOptions, wordlistOptions, url, cml, error);
}

bool WSqlSymboliser::cmlToXHTML(const WSymboliserCredentials& credentials, const WSymboliserRenderOptions& renderOptions,
                                const WSymboliserWordlistOptions& wordlistOptions, const WCml& cml,
                                WAbstractSymboliser::XHTMLOutputFormat format, QString& xhtml, QString& error)
{
    if (refused(error))
        return false;
    return WInternalSymboliser::cmlToXHTML(credentials, renderOptions, wordlistOptions, cml, format, xhtml, error);
}

bool WSqlSymboliser::testXelda(const WSymboliserCredentials& credentials, const WSymboliserParseOptions& parseOptions,
                               const QString& text, QString& dump, QString& error)
{
    if (refused(error))
        return false;
    return WInternalSymboliser::testXelda(credentials, parseOptions, text, dump, error);
}

WCml::Language WSqlSymboliser::tablenameToLanguage(const QString& table)
{
    // The comparison is case-sensitive, so "Finnish" is not recognised while "finnish" is.
    for (const LanguageTable& entry : kLanguageTables) {
        if (table == QLatin1String(entry.name))
            return entry.language;
    }
    // Aliases work in this direction only: "browser" gives English_UK, but tablenameFromLanguage
    // turns English_UK into "en_uk".
    for (const LanguageTable& entry : kLanguageTableAliases) {
        if (table == QLatin1String(entry.name))
            return entry.language;
    }
    return WCml::UNKNOWN;
}

QString WSqlSymboliser::tablenameFromLanguage(WCml::Language language)
{
    for (const LanguageTable& entry : kLanguageTables) {
        if (entry.language == language)
            return QLatin1String(entry.name);
    }
    // This is a name like any other to the callers here: they pass it on to obtainTable without
    // testing for it.
    return QStringLiteral("invalid");
}

QString WSqlSymboliser::columnnameFromSymset(WConcept::Symset symset)
{
    // Without a default label, compilers can warn when a new symbol set is not handled.
    // cmlCCToSymbol gets its column name from WConcept::symsetToString instead, so a renamed
    // column has to be changed in both places.
    switch (symset) {
    case WConcept::Pelpavix: return QStringLiteral("pelpavix");
    case WConcept::Pelpavix_Vi: return QStringLiteral("pelpavix_vi");
    case WConcept::VOV: return QStringLiteral("vov");
    case WConcept::Bliss: return QStringLiteral("bliss");
    case WConcept::VOV2: return QStringLiteral("vov2");
    case WConcept::User: break;
    }
    return QStringLiteral("invalid");
}

// A cached model is used as it is, so rows changed on the server show up only after someone calls
// loadTable again. The manager owns the model and deletes it in db_disconnect; do not keep the
// pointer.
WSqlTableModel* WSqlSymboliser::obtainTable(const QString& name)
{
    WSqlDatabaseManager& manager = WSqlDatabaseManager::mgr();
    if (WSqlTableModel* model = manager.table(name))
        return model;
    return manager.loadTable(name);
}

// Joins the word table to "symbols" in memory through symid. Each pair of matching rows can give
// one concept: a word with two rows, whose symids match one and two symbol rows, gives up to
// three.
WConceptList WSqlSymboliser::conceptsFromWord(const QString& word, WCml::Language language)
{
    const QString tableName = tablenameFromLanguage(language);
    WSqlTableModel* words = obtainTable(tableName);
    WSqlTableModel* symbols = obtainTable(QStringLiteral("symbols"));
    // Null means there is no connection handle. A table that could not be read comes back as an
    // empty model, passes this test and simply yields no rows.
    if (!words || !symbols)
        return {};
    WSqlTableModel* sets = obtainTable(QStringLiteral("sets"));
    if (!sets)
        return {};

    // The picture columns in use, in the order of "sets".
    QStringList setColumns;
    const int setColumn = sets->fieldIndex(QStringLiteral("set_col"));
    for (int row = 0; row < sets->rowCount(); ++row)
        setColumns.append(tableCell(sets, row, setColumn).toString());

    const int wordColumn = words->fieldIndex(QStringLiteral("word"));
    const int wordSymid = words->fieldIndex(QStringLiteral("symid"));
    const int number = words->fieldIndex(QStringLiteral("f12"));
    const int ext = words->fieldIndex(QStringLiteral("ext"));
    const int symbolSymid = symbols->fieldIndex(QStringLiteral("symid"));
    const int conceptColumn = symbols->fieldIndex(QStringLiteral("concept"));
    // Both directions read kLanguageTables, so this gives back the language passed in if it has a
    // table, and UNKNOWN if it has none.
    const WCml::Language tableLanguage = tablenameToLanguage(tableName);

    WConceptList result;
    for (int wordRow : matchingTableRows(words, wordColumn, word.toLower(), -1, Qt::MatchWrap)) {
        const QVariant symid = tableCell(words, wordRow, wordSymid);
        for (int symbolRow : matchingTableRows(symbols, symbolSymid, symid, -1, Qt::MatchWrap)) {
            WConcept::SymbolMap pictures;
            for (const QString& name : std::as_const(setColumns)) {
                // The column is looked up by the name that "sets" holds. If "symbols" lacks it,
                // the cell reads as empty and the set is skipped.
                const QString text = tableCell(symbols, symbolRow, symbols->fieldIndex(name)).toString();
                if (text.isEmpty())
                    continue;
                const QStringList pieces = text.split(QLatin1Char(';'));
                const WConcept::Symset set = WConcept::symsetFromString(name);
                // at is the index of the next position number. "cat;2;dog" stores "cat" as the
                // main picture and moves at to 1, where the pair 2 and "dog" is read. "2;dog"
                // starts with a short piece, so at stays 0 and the pair is read from there.
                qsizetype at = 0;
                // A first piece of two characters or fewer is a position.
                if (pieces.first().size() > 2)
                    pictures[set][WConcept::Main] = pieces.at(at++);
                // A position with no path after it is ignored.
                for (; at + 1 < pieces.size(); at += 2) {
                    // Text that is not a number converts to 0. The range test keeps values outside
                    // the enumeration from being cast to a SymbolPosition and used as a key.
                    const int position = pieces.at(at).toInt();
                    if (position >= WConcept::Main && position <= WConcept::Extra)
                        pictures[set][WConcept::SymbolPosition(position)] = pieces.at(at + 1);
                }
            }
            // A symbol needs a picture in the Pelpavix set to count at all, even if other sets
            // have pictures for it.
            if (pictures.value(WConcept::Pelpavix).isEmpty())
                continue;
            // The concept keeps the word as the caller wrote it; the lower-case form serves only
            // the search. An ext cell other than 1, or a missing one, gives false.
            result.append(WConcept(word, tableCell(symbols, symbolRow, conceptColumn).toString(),
                                   tableCell(words, wordRow, number).toInt(), pictures, tableLanguage,
                                   tableCell(words, wordRow, ext).toInt() == 1, QUuid(), QUuid()));
        }
    }
    // Ranked by their numbers, as a symbol database ranks them, so that both
    // symbolisers give the same text the same alternatives in one order.
    std::stable_sort(result.begin(), result.end(),
                     [](const WConcept& a, const WConcept& b) { return a.weight() < b.weight(); });
    // The lowest weight comes first. Equal weights stay in the order found, by word row and then
    // by symbol row, because the sort is stable.
    return result;
}

WCmlSymbol WSqlSymboliser::cmlCCToSymbol(WCml::Language language, const WCmlCC& cc, WConcept::Symset symset,
                                         const WSymboliserQualifierOptions& options)
{
    WCmlSymbol symbol;
    // Without the table, a matching row or a picture, the symbol just has no paths; its symbol set
    // and qualifiers are still filled in below.
    if (WSqlTableModel* symbols = obtainTable(QStringLiteral("symbols"))) {
        const QList<int> rows = matchingTableRows(symbols, symbols->fieldIndex(QStringLiteral("concept")),
                                             cc.conceptCode(), 1, Qt::MatchExactly);
        if (!rows.isEmpty()) {
            // Only the first row with this concept code is used, and only the column of the
            // requested set; there is no fallback to another set.
            const int column = symbols->fieldIndex(WConcept::symsetToString(symset));
            const QString text = tableCell(symbols, rows.first(), column).toString();
            QMap<int, QString> paths;
            if (!text.isEmpty()) {
                // The first piece is always the main picture here.
                const QStringList pieces = text.split(QLatin1Char(';'));
                paths.insert(WConcept::Main, pieces.first());
                // "cat;2;dog" adds "dog" under key 2. A position that occurs twice keeps its last
                // path, since insert replaces the earlier one, and a number without a path after
                // it is dropped.
                for (qsizetype at = 1; at + 1 < pieces.size(); at += 2)
                    paths.insert(pieces.at(at).toInt(), pieces.at(at + 1));
            }
            // "2\" is the resources folder's old numbered root, which the
            // picture path handling takes off again.
            const QString root = QStringLiteral("2\\");
            for (auto it = paths.cbegin(); it != paths.cend(); ++it) {
                const QString path = root + it.value();
                // Positions without a case here are ignored, so stray numbers in the cell do no
                // more than lose their path.
                switch (it.key()) {
                case WConcept::Main: symbol.setMain(path); break;
                case WConcept::FullLeft: symbol.setFullleft(path); break;
                case WConcept::TopLeft: symbol.setTopleft(path); break;
                case WConcept::BottomLeft: symbol.setBottomleft(path); break;
                case WConcept::FullRight: symbol.setFullright(path); break;
                case WConcept::TopRight: symbol.setTopright(path); break;
                case WConcept::BottomRight: symbol.setBottomright(path); break;
                case WConcept::Top: symbol.setTop(path); break;
                default: break;
                }
            }
        }
    }
    symbol.setSymset(symset);
    qualifySymbol(symbol, cc, language, options);
    // The hash is cleared last, after the setters and qualifySymbol have finished changing the
    // symbol.
    symbol.clearNodeHash();
    return symbol;
}

// A code counts as known in a language only if one of its symbol rows shares a symid with that
// language's word table. Pictures are not looked at, so a known code may still be one that
// conceptsFromWord leaves out.
bool WSqlSymboliser::conceptCodeKnown(const QString& code, WCml::Language language)
{
    WSqlTableModel* symbols = obtainTable(QStringLiteral("symbols"));
    WSqlTableModel* words = obtainTable(tablenameFromLanguage(language));
    if (!symbols || !words)
        return false;
    const int symbolSymid = symbols->fieldIndex(QStringLiteral("symid"));
    const int wordSymid = words->fieldIndex(QStringLiteral("symid"));
    for (int row : matchingTableRows(symbols, symbols->fieldIndex(QStringLiteral("concept")), code, -1, Qt::MatchWrap)) {
        // One hit is enough. If the code's rows have symids 7 and 9 and the word table holds only
        // 9, the first pass finds nothing and the second returns true.
        if (!matchingTableRows(words, wordSymid, tableCell(symbols, row, symbolSymid), 1, Qt::MatchWrap).isEmpty())
            return true;
    }
    return false;
}

// The meta-object code of this class, compiled with it.
#include "moc_WSqlSymboliser.cpp"
