/*
 * Keeps a word list, ordered by word, in step with the row texts of one or two list boxes, and
 * manages the F12 choice numbers inside a run of equal words. FindEntryPlace supplies both the
 * duplicate check and the insertion place; AddEntry and ModifyEntry build on it through
 * InsertEntrySorted and then settle the entry's number. The list and its row texts share one row
 * index, so a change to one has to be made to the other in the same call. Other helpers turn edit
 * fields and row texts into entries, numbers or export bytes.
 */
#include "CListOperations.h"
#include "CWordlist.h"
#include "CWordlistEntry.h"

#include <QRegularExpression>

// The low byte is the choice number and the bits above it are person marks. For 0x102 the number
// gives "2", a blank follows, and bit 0x100 adds "1s ", so the result is " [2 1s ]". A number of 0
// is left out, and a value of 0 gives no tag at all.
QString CListOperations::FormatEntryTag(int v)
{
    QString details = QString::number(v & 0xFF);
    if (details == QLatin1String("0"))
        details.clear();
    if (v & 0xFF00) {
        if (!details.isEmpty())
            details += QLatin1Char(' ');
        static const struct {
            int bit;
            const char* text;
        } persons[] = {{0x100, "1s "}, {0x200, "2s "}, {0x400, "3s "}, {0x800, "1p "}, {0x1000, "2p "}, {0x2000, "3p "}};
        for (const auto& p : persons)
            if (v & p.bit)
                details += QLatin1String(p.text);
    }
    return details.isEmpty() ? QString() : QStringLiteral(" [") + details + QLatin1Char(']');
}

QString CListOperations::RowText(const CWordlistEntry& entry)
{
    return entry.m_strWord + FormatEntryTag(entry.m_nChoice);
}

int CListOperations::CompareText(const QString& a, const QString& b)
{
    const int c = QString::compare(a, b, Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool CListOperations::IsDuplicateEntry(const CWordlistEntry& a, const CWordlistEntry& b)
{
    if (a.m_strWord != b.m_strWord || a.m_strPicture != b.m_strPicture || a.m_strAux2 != b.m_strAux2
        || a.m_crColour != b.m_crColour)
        return false;
    for (int k = 1; k <= 8; ++k)
        if (a.Qualifier(k) != b.Qualifier(k))
            return false;
    return true;
}

// Needs the list in CompareText order, since the bisection and the run search both rely on equal
// words being neighbours. For a word already present the place is after its last entry, and it is
// filled in even when a duplicate is reported.
CListOperations::Place CListOperations::FindEntryPlace(const CWordlist& list, const CWordlistEntry& entry)
{
    Place result;
    const int count = list.Count();
    if (count == 0) {
        result.place = 0;
        return result;
    }
    const QString& word = entry.m_strWord;
    int start = -1;
    if (CompareText(list.At(0).m_strWord, word) > 0) {
        result.place = 0;
        return result;
    }
    if (CompareText(list.At(0).m_strWord, word) == 0)
        start = 0;
    else if (CompareText(list.At(count - 1).m_strWord, word) < 0) {
        result.place = -2;
        return result;
    } else if (CompareText(list.At(count - 1).m_strWord, word) == 0) {
        start = count - 1;
    } else {
        // Bisection between a first word below and a last word above.
        int low = 0, high = count - 1;
        // With the words a, c, e, g and the new word d, low and high start at 0 and 3; probe 1 (c)
        // raises low to 1, probe 2 (e) lowers high to 2, and the gap of one ends the loop with
        // place 2, just before e.
        while (high - low > 1) {
            const int probe = (low + high) / 2;
            const int c = CompareText(list.At(probe).m_strWord, word);
            if (c == 0) {
                start = probe;
                break;
            }
            if (c > 0)
                high = probe;
            else
                low = probe;
        }
        if (start < 0) {
            result.place = high;
            return result;
        }
    }
    // The run of entries of the word around start.
    int first = start;
    while (first > 0 && list.At(first - 1).m_strWord == word)
        --first;
    int end = start;
    while (end + 1 < count && list.At(end + 1).m_strWord == word)
        ++end;
    if (IsDuplicateEntry(list.At(start), entry))
        result.duplicate = start;
    for (int i = start - 1; result.duplicate < 0 && i >= first; --i)
        if (IsDuplicateEntry(list.At(i), entry))
            result.duplicate = i;
    for (int i = start + 1; result.duplicate < 0 && i <= end; ++i)
        if (IsDuplicateEntry(list.At(i), entry))
            result.duplicate = i;
    result.place = end + 1 >= count ? -2 : end + 1;
    return result;
}

int CListOperations::InsertEntrySorted(const CListRows& view, const CWordlistEntry& entry)
{
    const Place p = FindEntryPlace(*view.list, entry);
    if (p.duplicate >= 0)
        return -1;
    const int row = p.place == -2 ? view.list->Count() : p.place;
    view.list->InsertAt(row, entry);
    const QString text = RowText(entry);
    view.rows->insert(row, text);
    if (view.second)
        view.second->insert(row, text);
    return row;
}

void CListOperations::NumberNewEntry(const CListRows& view, int row)
{
    const CWordlist& list = *view.list;
    const QString word = list.At(row).m_strWord;
    int largest = 0;
    // This tells a lone entry, which gets 0, from one whose neighbours are all numbered 0, which
    // gets 1. Neighbours numbered 0 and 1 give 2. The number the entry arrived with is ignored.
    bool others = false;
    for (int i = row - 1; i >= 0 && list.At(i).m_strWord == word; --i) {
        largest = qMax(largest, list.At(i).m_nChoice);
        others = true;
    }
    for (int i = row + 1; i < list.Count() && list.At(i).m_strWord == word; ++i) {
        largest = qMax(largest, list.At(i).m_nChoice);
        others = true;
    }
    CWordlistEntry numbered = list.At(row);
    numbered.m_nChoice = others ? largest + 1 : 0;
    WriteBackEntry(view, row, numbered);
}

void CListOperations::RenumberAfterRemoval(const CListRows& view, int row)
{
    const CWordlist& list = *view.list;
    const QString word = list.At(row).m_strWord;
    const int removed = list.At(row).m_nChoice;
    // Closes the gap the removed number leaves: removing 1 from 0, 1, 2, 3 turns 2 and 3 into 1
    // and 2. It needs the entry still at its row, so it has to run before RemoveRow.
    const auto lower = [&](int i) {
        if (list.At(i).m_nChoice > removed) {
            CWordlistEntry e = list.At(i);
            e.m_nChoice -= 1;
            WriteBackEntry(view, i, e);
        }
    };
    for (int i = row - 1; i >= 0 && list.At(i).m_strWord == word; --i)
        lower(i);
    for (int i = row + 1; i < list.Count() && list.At(i).m_strWord == word; ++i)
        lower(i);
}

void CListOperations::WriteBackEntry(const CListRows& view, int row, const CWordlistEntry& entry)
{
    view.list->At(row) = entry;
    const QString text = RowText(entry);
    (*view.rows)[row] = text;
    if (view.second && row < view.second->size())
        (*view.second)[row] = text;
}

void CListOperations::RemoveRow(const CListRows& view, int row)
{
    view.list->RemoveAt(row);
    view.rows->removeAt(row);
    if (view.second && row < view.second->size())
        view.second->removeAt(row);
}

void CListOperations::FillRows(const CListRows& view)
{
    view.rows->clear();
    if (view.second)
        view.second->clear();
    for (int i = 0; i < view.list->Count(); ++i) {
        view.rows->append(RowText(view.list->At(i)));
        if (view.second)
            view.second->append(view.rows->last());
    }
}

// The run is added in list order, so entry i of run belongs at the returned index plus i;
// HideOrShowSymbol writes back on that footing. run is not emptied first, so pass an empty one.
int CListOperations::CollectSameWordEntries(const CWordlist& list, CWordlist* run, int index, const QString& word)
{
    if (index < 0 || index >= list.Count() || list.At(index).m_strWord != word)
        return -1;
    int first = index;
    while (first > 0 && list.At(first - 1).m_strWord == word)
        --first;
    for (int i = first; i < list.Count() && list.At(i).m_strWord == word; ++i)
        run->Add(list.At(i));
    return first;
}

int CListOperations::ModifyEntry(const CListRows& view, int row, const CWordlistEntry& edited)
{
    const CWordlistEntry old = view.list->At(row);
    CWordlistEntry entry = edited;
    // A change of case alone counts as the same word, so the entry keeps its choice number; a real
    // change of word gives it a new number among the entries of the new word.
    const bool sameWord = old.m_strWord.compare(entry.m_strWord, Qt::CaseInsensitive) == 0;
    if (sameWord)
        entry.m_nChoice = old.m_nChoice;
    // Refused before anything is removed, so a duplicate leaves the list as
    // it was: the check ignores the entry being replaced.
    CWordlist others = *view.list;
    others.RemoveAt(row);
    if (FindEntryPlace(others, entry).duplicate >= 0)
        return -1;
    if (!sameWord)
        RenumberAfterRemoval(view, row);
    RemoveRow(view, row);
    // Renumbering changes only choice numbers, which the duplicate test ignores, so the check
    // above still holds here. The entry goes in after its word's last entry, so its row can change
    // even when the word does not.
    const int inserted = InsertEntrySorted(view, entry);
    if (!sameWord && inserted >= 0)
        NumberNewEntry(view, inserted);
    return inserted;
}

int CListOperations::ChoiceFromRows(const QStringList& rows, const QString& word)
{
    static const QRegularExpression tagNumber(QStringLiteral("\\[(\\d+)"));
    int largest = -1;
    for (const QString& row : rows) {
        if (!row.startsWith(word))
            continue;
        int number = -1;
        if (row == word) {
            number = 0;
        } else if (row.endsWith(QLatin1Char(']'))) {
            const int bracket = row.lastIndexOf(QLatin1Char('['));
            // For the word "sol", the row "solo [3]" passes the startsWith test above but is
            // turned down here, because the text before its bracket is "solo".
            if (bracket >= 0 && row.left(bracket).trimmed() == word) {
                const auto m = tagNumber.match(row, bracket);
                number = m.hasMatch() ? m.captured(1).toInt() : 0;
            }
        }
        largest = qMax(largest, number);
    }
    return largest + 1;
}

QByteArray CListOperations::ExportRows(const QStringList& rows)
{
    QString text;
    int inLine = 0;
    for (const QString& row : rows) {
        const int bracket = row.indexOf(QLatin1Char('['));
        // The blank before the bracket goes too: in "casa [2]" the bracket is at 5 and the first 4
        // characters are kept.
        text += bracket > 0 ? row.left(bracket - 1) : (bracket == 0 ? QString() : row);
        if (++inLine == 20) {
            text += QStringLiteral(" \r\n");
            inLine = 0;
        } else {
            text += QLatin1Char('\t');
        }
    }
    QByteArray out;
    out.reserve(text.size() * 2);
    for (QChar c : text) {
        out.append(char(c.unicode() & 0xFF));
        out.append(char(c.unicode() >> 8));
    }
    return out;
}

int CListOperations::HexPairValue(const QString& text)
{
    if (text.isEmpty())
        return 0;
    const auto value = [](QChar c) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
            return c.unicode() - 'a' + 10;
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            return c.unicode() - '0';
        return 0;
    };
    return value(text.front()) * 16 + value(text.back());
}

QString CListOperations::TrimWord(const QString& word)
{
    static const QString cut = QStringLiteral("\t .,!?;\":()[]{}'");
    int from = 0, to = int(word.size());
    while (from < to && cut.contains(word.at(from)))
        ++from;
    while (to > from && cut.contains(word.at(to - 1)))
        --to;
    return word.mid(from, to - from);
}

QString CListOperations::MarkCodeText(const QString& code, const QStringList& slotPaths)
{
    if (code.isEmpty() || slotPaths.size() < 8)
        return code;
    QString marked = code;
    const auto mark = [&marked](QChar c) {
        if (marked.size() >= 2)
            marked[1] = c;
        else
            marked += c;
    };
    // Index 4 here is the path that Qualifier(5) gets, as the slot list counts from 0. The
    // past-tense test comes second, so its "2" replaces a "1" when both pictures are present.
    if (slotPaths.at(4).compare(QLatin1String("2\\qualifiers\\PPavix\\m\\more.emf"), Qt::CaseInsensitive) == 0)
        mark(QLatin1Char('1'));
    if (slotPaths.at(6).compare(QLatin1String("2\\qualifiers\\PPavix\\p\\past tense.emf"), Qt::CaseInsensitive) == 0)
        mark(QLatin1Char('2'));
    return marked;
}

CWordlistEntry CListOperations::BuildEntryFromFields(const QStringList& slotPaths, const QString& picture,
                                                     const QString& word, const QString& sound, int colour,
                                                     const QStringList& rows, const QString& code)
{
    QString w = word.toLower();
    while (w.endsWith(QLatin1Char(' ')))
        w.chop(1);
    CWordlistEntry e;
    e.m_strWord = w;
    e.m_strAux1 = code;
    e.m_strPicture = picture.toLower();
    e.m_strAux2 = sound;
    e.m_crColour = colour;
    for (int k = 1; k <= 8; ++k)
        e.SetQualifier(k, slotPaths.value(k - 1).toLower());
    // This number is provisional: AddEntry replaces it through NumberNewEntry, and ModifyEntry
    // either restores the old one or numbers the entry anew.
    e.m_nChoice = ChoiceFromRows(rows, w);
    return e;
}

int CListOperations::AddEntry(const CListRows& view, const CWordlistEntry& entry)
{
    const int row = InsertEntrySorted(view, entry);
    if (row >= 0)
        NumberNewEntry(view, row);
    return row;
}

bool CListOperations::HideOrShowSymbol(const CListRows& view, int row, const QString& word, bool hide)
{
    CWordlist run;
    const int first = CollectSameWordEntries(*view.list, &run, row, word);
    if (first < 0)
        return false;
    bool anyTyped = false;
    for (int i = 0; i < run.Count(); ++i)
        anyTyped = anyTyped || run.At(i).m_nChoice == 0;
    // Hiding needs an entry numbered 0 and showing needs none, so hiding twice in a row is
    // refused. Numbers 0, 1, 2 become 1, 2, 3 when hidden and return to 0, 1, 2 when shown.
    if (hide != anyTyped)
        return false;
    for (int i = 0; i < run.Count(); ++i) {
        CWordlistEntry e = run.At(i);
        e.m_nChoice += hide ? 1 : -1;
        WriteBackEntry(view, first + i, e);
    }
    return true;
}
