/*
 * Joins a language's word table with the symbol table and saves the result as a symbol database.
 * writeSdb() first resolves the source tables through the database manager, then indexes the
 * symbol rows by identifier, and then runs addRows over the language's own words and, if there is
 * one, the parent's. The own pass must come first, because it collects the used symbols and the
 * next free number of each word, on which the parent pass depends. The database is built in memory
 * and saved once at the end.
 */
#include "WSdbGenerator.h"

#include "WSqlDatabaseManager.h"
#include "WSqlSymboliser.h"
#include "WSqlTableModel.h"
#include "WTokenizer.h"

#include <QHash>
#include <QSet>

namespace {

// The cached model of a table, else a fresh read; null when the table
// cannot be read (a failed read is cached as a model without columns).
WSqlTableModel* sourceTable(const QString& name)
{
    WSqlDatabaseManager& manager = WSqlDatabaseManager::mgr();
    WSqlTableModel* model = manager.table(name);
    if (!model)
        model = manager.loadTable(name);
    return model && model->columnCount() > 0 ? model : nullptr;
}

QVariant sourceCell(WSqlTableModel* model, int row, int column)
{
    // fieldIndex() gives a negative column for a field the table lacks; the invalid QVariant then
    // reads as 0 or as an empty string, so an absent "ext" column means that no row is morph-only.
    if (column < 0)
        return QVariant();
    return model->data(model->index(row, column), Qt::EditRole);
}

QList<int> matchingSourceRows(WSqlTableModel* model, int column, const QVariant& value)
{
    QList<int> rows;
    if (column < 0)
        return rows;
    // Starts at row 0 and asks for unlimited hits (-1), so the result holds all matching rows and
    // callers can detect duplicates.
    for (const QModelIndex& hit : model->match(model->index(0, column), Qt::EditRole, value, -1, Qt::MatchExactly))
        rows.append(hit.row());
    return rows;
}

// A picture cell: the main picture (a first piece longer than three
// characters), then pairs of a position and a path; a piece that stands
// where a position belongs but is no number is passed over.
WConcept::PositionMap picturesOf(const QString& text)
{
    WConcept::PositionMap pictures;
    if (text.isEmpty())
        return pictures;
    QString cellText = text;
    cellText.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const QStringList pieces = cellText.split(QLatin1Char(';'));
    qsizetype at = 0;
    // For "cat.wmf;x;3;b.wmf" the first piece is the main picture, "x" is passed over, and 3 is
    // paired with "b.wmf". A text that starts with "3;" has no main picture, and its pairs begin
    // at the first piece.
    if (pieces.first().size() > 3)
        pictures.insert(WConcept::Main, pieces.at(at++));
    while (at < pieces.size()) {
        bool isNumber = false;
        const int position = pieces.at(at).toInt(&isNumber);
        if (!isNumber) {
            ++at;
            continue;
        }
        // A position at the very end has no path to go with it.
        if (at + 1 >= pieces.size())
            break;
        if (position >= WConcept::Main && position <= WConcept::Extra)
            pictures.insert(WConcept::SymbolPosition(position), pieces.at(at + 1));
        // A position out of range still uses up its path, so that the path is not read as the next
        // position.
        at += 2;
    }
    return pictures;
}

} // namespace

WSdbGenerator::WSdbGenerator() : QObject(nullptr)
{
}

WSdbGenerator::~WSdbGenerator() = default;

bool WSdbGenerator::fail(const char* message)
{
    // Success does not clear this text, so lastError() describes the latest call only when that
    // call returned false.
    m_lastError = QString::fromLatin1(message);
    return false;
}

bool WSdbGenerator::ccFiltered(const QString& code, const QStringList& filters)
{
    for (const QString& filter : filters) {
        bool matches = true;
        for (qsizetype i = 0; i < filter.size() && matches; ++i) {
            if (filter.at(i) == QLatin1Char('?'))
                continue;
            // The length test comes before at(i), so a short code fails the match instead of being
            // read past its end: "1?3" accepts "1234" but not "1", which has no third character.
            matches = i < code.size() && code.at(i) == filter.at(i);
        }
        if (matches)
            return true;
    }
    return false;
}

bool WSdbGenerator::writeSdb(WCml::Language language, WConcept::Symset symset,
                             WSymbolDatabase::SymbolDatabaseFormat format, const QString& path,
                             const QStringList& filters)
{
    const bool text = format == WSymbolDatabase::TYK;
    if (!WSqlDatabaseManager::mgr().connected())
        return fail("Not connected to database.");
    if (language == WCml::UNKNOWN)
        return fail("Invalid language specified.");
    if (symset == WConcept::User && text)
        return fail("Invalid symset specified.");

    WSqlTableModel* langs = sourceTable(QStringLiteral("langs"));
    if (!langs)
        return fail("Failed to load the database of available languages");
    const QString tableName = WSqlSymboliser::tablenameFromLanguage(language);
    WSqlTableModel* words = sourceTable(tableName);
    if (!words)
        return fail("Failed to load the specified language table");
    // The catalogue row is found by table name, not by language number; if several rows carry the
    // name, the first one counts.
    const QList<int> catalogue = matchingSourceRows(langs, langs->fieldIndex(QStringLiteral("tablename")), tableName);
    if (catalogue.isEmpty())
        return fail("Failed to get the properties of the specified language.");
    WSqlTableModel* parentWords = nullptr;
    // 0 means no parent; an empty cell or an absent "parent" column reads as 0 too.
    const int parent = sourceCell(langs, catalogue.first(), langs->fieldIndex(QStringLiteral("parent"))).toInt();
    if (parent != 0) {
        const QList<int> parentRows = matchingSourceRows(langs, langs->fieldIndex(QStringLiteral("lidx")), parent);
        // The parent must be identified by exactly one row: a missing or a repeated lidx both end
        // the run.
        if (parentRows.size() != 1)
            return fail("Failed to get the properties of the parent language");
        parentWords = sourceTable(sourceCell(langs, parentRows.first(), langs->fieldIndex(QStringLiteral("tablename"))).toString());
        if (!parentWords)
            return fail("Failed to load the parent language table");
    }
    WSqlTableModel* symbols = sourceTable(QStringLiteral("symbols"));
    if (!symbols)
        return fail("Failed to load the symbol table");

    WSymbolDatabase database;
    database.setLanguage(language);
    // Only the text form reads this column, so the binary form goes on even when it is -1.
    const int primary = symbols->fieldIndex(WSqlSymboliser::columnnameFromSymset(symset));
    if (primary < 0 && text)
        return fail("The primary symset appears to be invalid");
    const int pelpavix = symbols->fieldIndex(QStringLiteral("pelpavix"));
    const int pelpavixVi = symbols->fieldIndex(QStringLiteral("pelpavix_vi"));
    const int vov2 = symbols->fieldIndex(QStringLiteral("vov2"));
    const int conceptColumn = symbols->fieldIndex(QStringLiteral("concept"));

    // Symbol identifier to its row; a later row wins.
    QHash<int, int> symbolRows;
    const int symbolSymid = symbols->fieldIndex(QStringLiteral("symid"));
    for (int row = 0; row < symbols->rowCount(); ++row)
        symbolRows.insert(sourceCell(symbols, row, symbolSymid).toInt(), row);

    auto picturesOfRow = [&](int symbolRow) {
        WConcept::SymbolMap pictures;
        auto put = [&](WConcept::Symset set, int column) {
            // A symbol set without pictures gets no entry in the map, so a binary concept may end
            // up with an empty map and is still added.
            const WConcept::PositionMap found = picturesOf(sourceCell(symbols, symbolRow, column).toString());
            if (!found.isEmpty())
                pictures.insert(set, found);
        };
        if (text) {
            put(symset, primary);
        } else {
            put(WConcept::Pelpavix, pelpavix);
            put(WConcept::Pelpavix_Vi, pelpavixVi);
            put(WConcept::VOV2, vov2);
        }
        return pictures;
    };
    // Called only for the text form, where primary has been checked to be a real column.
    auto noPicture = [&](int symbolRow) { return sourceCell(symbols, symbolRow, primary).toString().isEmpty(); };

    // Runs once for each table. With own set it fills used and nextNumber; for the parent it only
    // reads nextNumber and leaves used alone.
    auto addRows = [&](WSqlTableModel* table, bool own, QSet<int>& used, QHash<QString, int>& nextNumber) {
        const int wordColumn = table->fieldIndex(QStringLiteral("word"));
        const int symidColumn = table->fieldIndex(QStringLiteral("symid"));
        const int numberColumn = table->fieldIndex(QStringLiteral("f12"));
        const int extColumn = table->fieldIndex(QStringLiteral("ext"));
        for (int row = 0; row < table->rowCount(); ++row) {
            // Lower case comes first, so the "zz" test and the nextNumber keys do not depend on
            // how the table spells its capitals.
            QString word = sourceCell(table, row, wordColumn).toString().toLower();
            if (own && !text && language == WCml::Turkish)
                word = WTokenizer::transformTurkishInput(word);
            int number = sourceCell(table, row, numberColumn).toInt();
            const int symid = sourceCell(table, row, symidColumn).toInt();
            const bool morphOnly = sourceCell(table, row, extColumn).toInt() == 1;
            // Has to stay ahead of every continue below: a symbol counts as used even when its row
            // is then filtered out, and the parent must not bring it back.
            if (own)
                used.insert(symid);
            else if (word.startsWith(QLatin1String("zz")))
                continue;
            // Drops words whose symbol is not in the symbol table. In the parent pass it also
            // drops the symbols the language uses itself, since their entries have been removed
            // from symbolRows by then.
            const auto symbolRow = symbolRows.constFind(symid);
            if (symbolRow == symbolRows.constEnd())
                continue;
            const QString code = sourceCell(symbols, *symbolRow, conceptColumn).toString();
            if (own) {
                if (word.startsWith(QLatin1String("zz")) || ccFiltered(code, filters) || (text && morphOnly))
                    continue;
                // The parent's concepts of this word come after these.
                nextNumber[word] = qMax(nextNumber.value(word, 0), number + 1);
                // Tested after nextNumber was raised, so a word left out for want of a picture
                // still keeps its number reserved, whereas one left out by a filter does not.
                if (text && noPicture(*symbolRow))
                    continue;
            } else {
                // Moves the parent's numbers behind the language's own: if the own rows of a word
                // are numbered 0 and 1, nextNumber is 2 and the parent's 0 and 1 become 2 and 3. A
                // word with no reserved number keeps the parent's numbering.
                number += nextNumber.value(word, 0);
                if (text && (morphOnly || noPicture(*symbolRow)))
                    continue;
                if (ccFiltered(code, filters))
                    continue;
            }
            // The symbolRow iterator is still valid here because symbolRows is changed only
            // between the two passes, not while rows are being added.
            database.addConcept(WConcept(word, code, number, picturesOfRow(*symbolRow), language, morphOnly, QUuid(),
                                         QUuid()));
        }
    };

    QSet<int> used;
    QHash<QString, int> nextNumber;
    // Must finish before the removal below, which needs the complete set of used symbols.
    addRows(words, true, used, nextNumber);
    if (parentWords) {
        // The parent adds only symbols the language does not use itself,
        // also where the language's own row was left out.
        for (int symid : std::as_const(used))
            symbolRows.remove(symid);
        addRows(parentWords, false, used, nextNumber);
    }

    // The path is not passed on before this point, so a failure in any earlier step leaves an
    // existing file there as it was.
    if (!database.save(path, format, symset))
        return fail("Failed to write the wordlist file.");
    return true;
}

// The meta-object code of this class, compiled with it.
#include "moc_WSdbGenerator.cpp"
