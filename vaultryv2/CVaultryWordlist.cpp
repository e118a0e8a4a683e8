/*
 * Reads and writes wordlist files through CWordlists and keeps the choice numbers of each word in
 * order. Reading checks the file's first two bytes before the service sees it, then either merges
 * into a list that has entries or fills an empty one. The two clean-up steps work on runs of
 * neighbouring entries with the same word, so equal words must already stand together. Removing a
 * duplicate closes the gap in its word's numbers at once, before the scan goes on.
 */
#include "CVaultryWordlist.h"
#include "CListOperations.h"
#include "CWordlist.h"
#include "CWordlists.h"

#include <QFile>

namespace {

bool isMox(const QString& path)
{
    return path.endsWith(QLatin1String(".mox"), Qt::CaseInsensitive);
}

// The first two bytes every readable file of its kind starts with.
bool hasMarker(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(2);
    // A file shorter than two bytes gives a shorter array, so it fails here as well.
    return head == (isMox(path) ? QByteArray("\xff\xff", 2) : QByteArray("\xff\xfe", 2));
}

// The page-layout program's wordlist service says its own words; here the
// editor's message is shown instead.
struct QuietWordlists {
    QuietWordlists() { CWordlists::SetMessageHandler([](const QString&) {}); }
    ~QuietWordlists() { CWordlists::SetMessageHandler(nullptr); }
};

} // namespace

QString CVaultryWordlist::CannotOpenText()
{
    return QStringLiteral("No se puede abrir el archivo de la lista de palabras");
}

// error is written only on failure, and then without a null check, so callers must pass a real
// string.
bool CVaultryWordlist::ReadFile(const QString& path, CWordlist& list, QString* error)
{
    if (!hasMarker(path)) {
        *error = CannotOpenText();
        return false;
    }
    const QuietWordlists quiet;
    CWordlists service;
    if (!list.IsEmpty()) {
        // Merged as the page-layout program merges, then in order.
        if (service.ReadWordlist(path, list) != 1) {
            *error = CannotOpenText();
            return false;
        }
        // A merge keeps the list's own label and skips the repair below.
        list.Sort();
        return true;
    }
    if (service.ReadWordlist(path, list) != 1) {
        *error = CannotOpenText();
        return false;
    }
    if (!isMox(path))
        RepairRepeatedChoices(list);
    list.m_strLabel = service.m_strTitle;
    return true;
}

bool CVaultryWordlist::WriteFile(const QString& path, CWordlist& list, QString* error)
{
    // This reorders the caller's list itself, and the new order stays even if the write fails.
    list.Sort();
    const QuietWordlists quiet;
    CWordlists service;
    service.m_strTitle = list.m_strLabel;
    if (!service.WriteWordlist(path, list)) {
        *error = CannotOpenText();
        return false;
    }
    return true;
}

void CVaultryWordlist::RepairRepeatedChoices(CWordlist& list)
{
    bool used[100] = {};
    QString previous;
    for (int i = 0; i < list.Count(); ++i) {
        CWordlistEntry& e = list.At(i);
        if (i == 0 || e.m_strWord.compare(previous, Qt::CaseInsensitive) != 0) {
            std::fill(std::begin(used), std::end(used), false);
            previous = e.m_strWord;
        } else if (e.m_nChoice >= 0 && e.m_nChoice < 100 && used[e.m_nChoice]) {
            // Choices 0, 0, 1 become 0, 1, 2: the second entry takes 1, so the third finds 1 used
            // and takes 2. With all 100 taken, the entry keeps its number.
            for (int j = 0; j < 100; ++j)
                if (!used[j]) {
                    e.m_nChoice = j;
                    break;
                }
        }
        if (e.m_nChoice >= 0 && e.m_nChoice < 100)
            used[e.m_nChoice] = true;
    }
}

void CVaultryWordlist::RemoveDuplicates(CWordlist& list)
{
    // Same word, picture, qualifiers and colour (not the sound).
    const auto same = [](const CWordlistEntry& a, const CWordlistEntry& b) {
        return CWordlistEntry::IsSame(a, b);
    };
    int previous = -1;
    int b = 0;
    while (b < list.Count()) {
        if (previous >= 0 && same(list.At(previous), list.At(b))) {
            // Copied first, because the removal shifts the entries; b then stays put, as the next
            // entry has moved into its place.
            const QString word = list.At(previous).m_strWord;
            list.RemoveAt(b);
            CloseChoiceGaps(list, previous, word);
            continue;
        }
        if (previous >= 0 && list.At(previous).m_strWord == list.At(b).m_strWord) {
            bool removed = false;
            // Looks further back for a twin that is not adjacent, as in A, B, A under one word.
            for (int k = b - 1; k >= 0; --k) {
                if (same(list.At(k), list.At(b))) {
                    const QString word = list.At(b).m_strWord;
                    list.RemoveAt(b);
                    CloseChoiceGaps(list, previous, word);
                    removed = true;
                    break;
                }
            }
            if (removed)
                continue;
        }
        previous = b;
        ++b;
    }
}

void CVaultryWordlist::CloseChoiceGaps(CWordlist& list, int index, const QString& word)
{
    if (index < 0 || index >= list.Count())
        return;
    int first = index;
    while (first > 0 && list.At(first - 1).m_strWord == word)
        --first;
    if (list.At(first).m_strWord != word)
        return;
    bool marked[100] = {};
    int above = 0;
    int end = first;
    for (int i = first; i < list.Count() && list.At(i).m_strWord == word; ++i) {
        const int v = list.At(i).m_nChoice;
        if (v >= 0 && v < 100)
            marked[v] = true;
        if (v > 0)
            ++above;
        end = i;
    }
    int gap = -1;
    // Choices 0, 1, 3 give two numbers above zero, so 1 and 2 are expected; 2 is missing and 3
    // moves down to 2.
    for (int k = 1; k <= above && k < 100; ++k)
        if (!marked[k]) {
            gap = k;
            break;
        }
    if (gap < 0)
        return;
    for (int i = first; i <= end; ++i)
        if (list.At(i).m_nChoice > gap)
            list.At(i).m_nChoice -= 1;
}
