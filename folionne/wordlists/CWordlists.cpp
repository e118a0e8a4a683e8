/*
 * Loads, saves, searches and edits wordlists. ReadWordlist fills a list or merges into it, and
 * WriteWordlist stores one, with the extension choosing the file form. Lookups go from FindWord to
 * FindEntry, a binary search, which uses FindEntryIndex and GetChoiceRange to find the first entry
 * of the word and its range of choice numbers. These searches need the word order that
 * CWordlist::Sort makes, so AddEntry asks LocateWord for the place of a new entry. Messages go to
 * one handler shared by all objects, and m_strTitle carries the title of a .mox file from reading
 * to writing.
 */
#include "CWordlists.h"
#include "CAppEnvironment.h"
#include "CLocalPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

CWordlists::MessageHandler& handler()
{
    // Built at the first call, so it also works while other static objects are still being set up.
    static CWordlists::MessageHandler h;
    return h;
}

// This must stay the same comparison as in CWordlist::Sort, or the binary searches would turn the
// wrong way and miss words.
int compareWords(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseSensitive);
}

// A word is looked up, and takes its place in a sorted list, without the
// quotes it may have been typed or stored with.
QString unquoted(const QString& word)
{
    // At most one quote goes from each end, and a word that is a single quote becomes empty.
    QString w = word;
    if (w.startsWith(QLatin1Char('"')))
        w = w.mid(1);
    if (w.endsWith(QLatin1Char('"')))
        w.chop(1);
    return w;
}

QString fileNameOf(const QString& path)
{
    // Picture references use backslashes and local paths use slashes, so the later of the two
    // separators counts: "3\graphics\cat.wmf" gives "cat.wmf".
    const int slash = qMax(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return slash >= 0 ? path.mid(slash + 1) : path;
}

// A wordlist file's 8-bit text: one byte per character.
QString decode8(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes);
}

// Keeps the low byte of each character, which reverses decode8. The colour byte of a .mox line,
// 0x80 to 0x8F, passes through unchanged; a character above 0xFF loses its high byte.
QByteArray encode8(const QString& text)
{
    QByteArray b;
    b.reserve(text.size());
    for (QChar c : text)
        b.append(char(c.unicode() & 0xFF));
    return b;
}

// Writes the low byte first on every machine, the order in which ReadWordlist puts its 16-bit
// values together.
void put16(QByteArray& b, quint16 v)
{
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}

// A file that cannot be opened counts as different, so CopyPictureToFolder3 neither reuses it nor
// takes it for a finished copy.
bool sameFileContents(const QString& a, const QString& b)
{
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    return fa.readAll() == fb.readAll();
}

} // namespace

void CWordlists::SetMessageHandler(MessageHandler h)
{
    handler() = std::move(h);
}

// Without a handler the text is dropped.
void CWordlists::Message(const QString& text)
{
    if (handler())
        handler()(text);
}

// Strips only the two ends and leaves marks inside the word: "(it's)." gives "it's". A word made
// of nothing but these marks comes back empty.
QString CWordlists::TrimPunctuation(const QString& word, bool withInvertedQuestion)
{
    QString set = QStringLiteral("\t .,!?;\":([{')]}");
    if (withInvertedQuestion)
        set += QChar(0x00BF);
    int a = 0, b = int(word.size());
    while (a < b && set.contains(word.at(a)))
        ++a;
    while (b > a && set.contains(word.at(b - 1)))
        --b;
    return word.mid(a, b - a);
}

// A name that does not begin with "2.00" is returned as it is, without a check that the file
// exists. For the others only the file name counts: it is searched for below the wordlist folder,
// ignoring case, and the result is empty when no folder holds it.
QString CWordlists::GetWordlistPath(const QString& name) const
{
    if (name.left(4) != QLatin1String("2.00"))
        return name;
    const QString file = fileNameOf(name);
    const QString root = CAppEnvironment::GetPath(QStringLiteral("Application"), QStringLiteral("Document Path Fixed"),
                                                  QStringLiteral("C:\\"))
                         + QLatin1Char('\\') + QStringLiteral("Lista de palabras");
    QStringList queue{CLocalPath::find(root)};
    int visited = 0;
    // Folders are taken from the front and subfolders added at the back, so a file nearer the root
    // wins. The limit of 10000 folders ends the walk even when linked folders form a circle.
    while (!queue.isEmpty() && visited++ < 10000) {
        const QString folder = queue.takeFirst();
        QDir dir(folder);
        for (const QString& entry : dir.entryList(QDir::Files)) {
            if (entry.compare(file, Qt::CaseInsensitive) == 0)
                return dir.filePath(entry);
        }
        for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted)) {
            if (!sub.startsWith(QLatin1Char('.')))
                queue.append(dir.filePath(sub));
        }
    }
    return QString();
}

// Reads low-byte-first UTF-16 up to and including the next LF and leaves pos behind it. CRs are
// skipped wherever they stand, and a single odd byte at the end is not read. byteCount grows by
// the bytes consumed, line end included.
QString CWordlists::ReadWideLine(const QByteArray& data, qint64& pos, qint64* byteCount)
{
    QString line;
    while (pos + 1 < data.size()) {
        const ushort u = ushort(uchar(data.at(pos)) | (uchar(data.at(pos + 1)) << 8));
        pos += 2;
        if (byteCount)
            *byteCount += 2;
        if (u == 0x0D)
            continue;
        if (u == 0x0A)
            break;
        line.append(QChar(u));
    }
    return line;
}

// Returns 1 when the file was read and 0 when it was not. An empty target is filled directly; a
// target with entries gets the new ones through a temporary list, and it must already be sorted,
// because the merge looks words up in it.
int CWordlists::ReadWordlist(const QString& name, CWordlist& target, const CWordlist* documentEntries)
{
    // No file by that name (or no name): nothing to read, and nothing
    // to tell.
    const QString path = GetWordlistPath(name);
    if (path.isEmpty())
        return 0;
    const bool merge = !target.IsEmpty();
    CWordlist temporary;
    CWordlist& into = merge ? temporary : target;
    const bool mox = path.right(4).compare(QLatin1String(".mox"), Qt::CaseInsensitive) == 0;
    QFile file(CLocalPath::find(path));
    if (!file.open(QIODevice::ReadOnly)) {
        Message(CannotOpenText());
        return 0;
    }
    // The .mox form is two bytes 0xFF, a 16-bit count, then a 16-bit length and the text for each
    // entry, and last the title.
    if (mox) {
        const QByteArray magic = file.read(2);
        if (magic.size() != 2 || uchar(magic.at(0)) != 0xFF || uchar(magic.at(1)) != 0xFF)
            return 0;
        const QByteArray countBytes = file.read(2);
        if (countBytes.size() != 2)
            return 0;
        const int count = uchar(countBytes.at(0)) | (uchar(countBytes.at(1)) << 8);
        into.Reserve(count);
        for (int i = 0; i < count; ++i) {
            const QByteArray lengthBytes = file.read(2);
            if (lengthBytes.size() != 2) {
                // A file cut short still has to end the load, or the list would go on refusing
                // insertions before its end.
                into.EndLoad();
                return 0;
            }
            const int length = uchar(lengthBytes.at(0)) | (uchar(lengthBytes.at(1)) << 8);
            const QByteArray line = file.read(length);
            if (line.size() != length) {
                into.EndLoad();
                return 0;
            }
            into.AddMoxLineAtEnd(decode8(line));
        }
        into.EndLoad();
        const QByteArray titleLength = file.read(2);
        // A file that ends after its entries is still read successfully. The title already held is
        // replaced only by one that is not empty.
        if (titleLength.size() == 2) {
            QByteArray title = file.read(100);
            const int nul = title.indexOf('\0');
            if (nul >= 0)
                title.truncate(nul);
            if (!title.isEmpty())
                m_strTitle = decode8(title);
        }
    } else {
        const QByteArray data = file.readAll();
        // 0xFF 0xFE is the mark of UTF-16 text with the low byte first, and the rest of the data
        // is read that way.
        if (data.size() < 2 || uchar(data.at(0)) != 0xFF || uchar(data.at(1)) != 0xFE) {
            Message(CannotOpenText());
            return 0;
        }
        qint64 pos = 2;
        const QString countLine = ReadWideLine(data, pos);
        bool ok = false;
        int count = countLine.trimmed().toInt(&ok);
        // A count line that is not a number counts as 0, so no entries are read from the file.
        if (!ok)
            count = 0;
        if (count > 0) {
            // Never more entries than lines the body can hold.
            count = int(qMin<qint64>(count, (data.size() - pos) / 2 + 1));
            into.Reserve(count);
            int lines = 0;
            QString line;
            while (lines < count && pos + 1 < data.size()) {
                const ushort u = ushort(uchar(data.at(pos)) | (uchar(data.at(pos + 1)) << 8));
                pos += 2;
                // Only LF ends an entry. The CR before it stays in the line but stands after the
                // last bar, where ParseLine stores nothing.
                if (u == 0x0A) {
                    into.AddTykLineAtEnd(line);
                    line.clear();
                    ++lines;
                } else {
                    line.append(QChar(u));
                }
            }
            // The last entry may lack its line end.
            if (lines < count && !line.isEmpty())
                into.AddTykLineAtEnd(line);
            into.EndLoad();
        }
    }
    if (merge) {
        // dup counts the new entries kept so far for the current word, so entries of one word must
        // stand together in the file. If the target's highest choice is 1, two new entries of that
        // word get 1 + 0 + 1 = 2 and 1 + 1 + 1 = 3.
        QString lastWord = temporary.IsEmpty() ? QString() : temporary.At(0).m_strWord;
        int dup = -1;
        for (int i = 0; i < temporary.Count();) {
            CWordlistEntry& x = temporary.At(i);
            int highest = -1, lowest = 100;
            // Choice -2 accepts any choice number. The target does not change during this loop, so
            // highest stays the same for all new entries of a word.
            const int found = FindEntry(x.m_strWord, -2, target, &highest, &lowest);
            // A word that is new to the target keeps the choice numbers it has in the file.
            if (found < 0) {
                ++i;
                continue;
            }
            const int first = FindEntryIndex(found, x.m_strWord, target);
            bool same = false;
            // The run is measured by its choice numbers: 0 to 2 means three entries to compare.
            for (int k = 0; first >= 0 && k < highest - lowest + 1 && first + k < target.Count(); ++k) {
                if (CWordlistEntry::IsSame(target.At(first + k), x)) {
                    same = true;
                    break;
                }
            }
            if (same) {
                // i stays where it is because the next entry moves into this place; x must not be
                // used after the removal.
                temporary.RemoveAt(i);
                continue;
            }
            if (x.m_strWord != lastWord) {
                lastWord = x.m_strWord;
                dup = -1;
            }
            ++dup;
            x.m_nChoice = highest + dup + 1;
            ++i;
        }
        for (int i = 0; i < temporary.Count(); ++i)
            target.Add(temporary.At(i));
        // The new entries were appended out of order, and later searches need the order back.
        target.Sort();
    }
    // The document's entries are added with their own choice numbers and without a check for
    // duplicates, and only for the UTF-16 form.
    if (!mox && documentEntries && !documentEntries->IsEmpty()) {
        for (int i = 0; i < documentEntries->Count(); ++i)
            target.Add(documentEntries->At(i));
        target.Sort();
    }
    return 1;
}

bool CWordlists::WriteWordlist(const QString& path, const CWordlist& list)
{
    // Only ".tyk" selects the UTF-16 form; with another extension the 8-bit form is written, the
    // only one that stores the title.
    const bool tyk = path.right(4).compare(QLatin1String(".tyk"), Qt::CaseInsensitive) == 0;
    QByteArray out;
    if (tyk) {
        out.append(char(0xFF));
        out.append(char(0xFE));
        const auto wide = [&out](const QString& s) {
            for (QChar c : s)
                put16(out, c.unicode());
        };
        wide(QString::number(list.Count()) + QStringLiteral("\r\n"));
        for (int i = 0; i < list.Count(); ++i)
            wide(list.At(i).FormatLine() + QStringLiteral("\r\n"));
    } else {
        // The count is 16 bits: a longer list cannot be stored whole, and a
        // wordlist cut short would lose entries without a word.
        if (list.Count() > 0xFFFF) {
            Message(TooManyEntriesText());
            return false;
        }
        // The value 0xFFFF gives the two mark bytes that ReadWordlist checks in a .mox file.
        put16(out, 0xFFFF);
        put16(out, quint16(list.Count()));
        for (int i = 0; i < list.Count(); ++i) {
            const QByteArray line = encode8(list.At(i).FormatMoxLine());
            // The length field has 16 bits, so the length and the text are cut at the same limit;
            // otherwise the reader would lose its place in the entries that follow.
            put16(out, quint16(qMin<qsizetype>(line.size(), 0xFFFF)));
            out.append(line.left(0xFFFF));
        }
        const QByteArray title = encode8(m_strTitle);
        put16(out, quint16(qMin<qsizetype>(title.size(), 0xFFFF)));
        out.append(title.left(0xFFFF));
    }
    QSaveFile file(CLocalPath::toSlashes(path).startsWith(QLatin1Char('/')) ? CLocalPath::find(path) : path);
    // QSaveFile writes to a temporary file and replaces the old one only in commit, so an earlier
    // wordlist survives a failed or short write.
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit()) {
        Message(CannotOpenText());
        return false;
    }
    return true;
}

// The whole word is tried first, so an entry stored with "'s" wins over its stem. Only when that
// fails does "dog's" lead to a search for "dog".
int CWordlists::FindWord(const QString& word, int choice, const CWordlist& list, int* highest, int* lowest) const
{
    const QString trimmed = TrimPunctuation(word, true);
    const int r = FindEntry(trimmed, choice, list, highest, lowest);
    if (r < 0 && trimmed.endsWith(QLatin1String("'s"), Qt::CaseInsensitive))
        return FindEntry(trimmed.left(trimmed.size() - 2), choice, list, highest, lowest);
    return r;
}

// Returns the index of the wanted choice, or a negative number when there is none. -1 stands for
// an unknown word and -2 for a choice above the highest; a gap in the numbers can give either.
// Passing -2 as the choice returns the first entry of the word.
int CWordlists::FindEntry(const QString& input, int choice, const CWordlist& list, int* highest, int* lowest) const
{
    QString word = input.toLower();
    if (word.contains(QLatin1String("w*w*w*")))
        return -1;
    if (list.IsEmpty())
        return -1;
    word = TrimPunctuation(word, false);
    while (word.endsWith(QLatin1Char(' ')))
        word.chop(1);
    if (word.isEmpty())
        return -1;
    // Set before the search, so a caller that adds 1 gets choice 0 for an unknown word. The
    // returns above leave both outputs untouched, so callers have to preset them.
    if (highest)
        *highest = -1;
    const int n = list.Count();
    int probe = -1;
    // Both ends are compared before the search because the loop below never probes them: it stops
    // as soon as the next probe would be lo or hi.
    if (compareWords(word, list.At(0).m_strWord) == 0) {
        probe = 0;
    } else if (compareWords(word, list.At(n - 1).m_strWord) == 0) {
        probe = n - 1;
    } else {
        int lo = 0, hi = n - 1;
        probe = (n - 1) / 2;
        for (;;) {
            const int c = compareWords(word, list.At(probe).m_strWord);
            if (c == 0)
                break;
            int next = 0;
            if (c < 0) {
                hi = probe;
                next = (lo + probe) / 2;
            } else {
                lo = probe;
                next = (probe + hi) / 2;
            }
            // lo and hi have both been compared already, so reaching one of them means that
            // nothing is left between them.
            if (next == lo || next == hi)
                return -1;
            probe = next;
        }
    }
    // The probe can land anywhere among the entries of the word, while the choices are scanned
    // from the first one.
    const int first = FindEntryIndex(probe, word, list);
    if (first < 0)
        return -1;
    int low = 100;
    const int high = GetChoiceRange(first, word, list, &low);
    if (highest)
        *highest = high;
    if (lowest)
        *lowest = low;
    if (choice > high)
        return -2;
    if (list.At(first).m_nChoice == choice || choice == -2)
        return first;
    // The scan goes through the whole run because choice numbers need not rise in list order;
    // MakeChoiceDefault changes them in place.
    for (int i = first; i < n; ++i) {
        const CWordlistEntry& e = list.At(i);
        if (e.m_strWord != word)
            return -1;
        if (e.m_nChoice == choice)
            return i;
    }
    return -2;
}

// Walks back from an entry that is known to hold the word to the first one that does. start must
// already point at such an entry; otherwise the result is -1, with a message when the index itself
// was valid.
int CWordlists::FindEntryIndex(int start, const QString& input, const CWordlist& list) const
{
    if (list.IsEmpty() || start < 0 || start >= list.Count())
        return -1;
    const QString word = TrimPunctuation(input, false);
    if (list.At(start).m_strWord != word) {
        Message(QStringLiteral("Invalid StartIndex"));
        return -1;
    }
    int i = start;
    while (i > 0 && list.At(i - 1).m_strWord == word)
        --i;
    return i;
}

// Returns the highest choice number of the word, and 0 when the word is not at start. lowest
// begins at 100, so it reports at most 100.
int CWordlists::GetChoiceRange(int start, const QString& word, const CWordlist& list, int* lowest) const
{
    const int first = FindEntryIndex(start, word, list);
    int high = 0, low = 100;
    if (first >= 0) {
        const QString w = list.At(first).m_strWord;
        for (int i = first; i < list.Count() && list.At(i).m_strWord == w; ++i) {
            high = qMax(high, list.At(i).m_nChoice);
            low = qMin(low, list.At(i).m_nChoice);
        }
    }
    if (lowest)
        *lowest = low;
    return high;
}

// Finds the run of the entry's word, first to last, and the index for a new entry. An insertAt of
// -1 means that the entry belongs at the end of the list; first and last stay -1 when the word is
// absent.
int CWordlists::LocateWord(const CWordlist& list, const CWordlistEntry& entry, int* first, int* last,
                           int* insertAt) const
{
    const QString w = unquoted(entry.m_strWord);
    *first = *last = -1;
    *insertAt = -1;
    const int n = list.Count();
    if (n == 0 || compareWords(w, list.At(0).m_strWord) < 0) {
        *insertAt = 0;
        return -1;
    }
    int probe = -1;
    bool found = false;
    if (compareWords(w, list.At(0).m_strWord) == 0) {
        probe = 0;
        found = true;
    } else if (compareWords(w, list.At(n - 1).m_strWord) == 0) {
        probe = n - 1;
        found = true;
    } else {
        int lo = 0, hi = n - 1;
        probe = (n - 1) / 2;
        for (;;) {
            const int c = compareWords(w, list.At(probe).m_strWord);
            if (c == 0) {
                found = true;
                break;
            }
            int next = 0;
            if (c < 0) {
                hi = probe;
                next = (lo + probe) / 2;
            } else {
                lo = probe;
                next = (probe + hi) / 2;
            }
            // The probe is now close to the gap where the word belongs, and the walk below finds
            // the exact place.
            if (next == lo || next == hi)
                break;
            probe = next;
        }
    }
    // The new entry goes behind the entries of the same word, so those keep their indexes.
    if (found) {
        int a = probe, b = probe;
        while (a > 0 && list.At(a - 1).m_strWord == w)
            --a;
        while (b + 1 < n && list.At(b + 1).m_strWord == w)
            ++b;
        *first = a;
        *last = b;
        *insertAt = b + 1 < n ? b + 1 : -1;
        return probe;
    }
    // Steps back to a word that is not greater, then forward to the first that is not smaller. For
    // "bee" in "ant", "cat", "dog" the probe is 1, the walk goes back to 0 and then forward to 1,
    // which becomes insertAt.
    int i = probe;
    while (i >= 0 && compareWords(w, list.At(i).m_strWord) < 0)
        --i;
    if (i < 0) {
        *insertAt = 0;
        return -1;
    }
    while (i < n && compareWords(w, list.At(i).m_strWord) > 0)
        ++i;
    *insertAt = i < n ? i : -1;
    return i < n ? i : n;
}

QString CWordlists::GetEntryPicture(int index, const CWordlist& list)
{
    if (index < 0 || list.IsEmpty() || index >= list.Count())
        return QString();
    QString p = list.At(index).m_strPicture;
    // Cuts a suffix such as "*2": "cat.wmf*2" gives "cat.wmf".
    const int star = p.lastIndexOf(QLatin1Char('*'));
    return star >= 0 ? p.left(star) : p;
}

// Always appends eight strings, empty ones for a bad index, so the position of a qualifier in the
// output stays predictable.
void CWordlists::AddEntryPicturesToList(int index, const CWordlist& list, QStringList& out)
{
    for (int k = 1; k <= 8; ++k)
        out << (index >= 0 && index < list.Count() ? list.At(index).Qualifier(k) : QString());
}

// Unlike CWordlistEntry::IsSame, this compares the picture by file name only and includes the
// carried text, the first of the two only on request. The choice number is not compared.
bool CWordlists::IsEquivalentEntry(int index, const CWordlistEntry& e, const CWordlist& list,
                                   bool compareSecondText) const
{
    if (index < 0 || index >= list.Count())
        return false;
    const CWordlistEntry& x = list.At(index);
    if (x.m_strWord != e.m_strWord)
        return false;
    if (compareSecondText && x.m_strAux1 != e.m_strAux1)
        return false;
    if (fileNameOf(x.m_strPicture) != fileNameOf(e.m_strPicture))
        return false;
    for (int k = 1; k <= 8; ++k)
        if (x.Qualifier(k) != e.Qualifier(k))
            return false;
    return x.m_strAux2 == e.m_strAux2 && x.m_crColour == e.m_crColour;
}

// With renumber, an equivalent entry is not added twice and a new one gets the next free choice
// number. Without it, an entry whose word is already present goes in with the number it brought.
void CWordlists::AddEntry(CWordlist& list, const CWordlistEntry& entry, bool renumber, bool compareSecondText)
{
    CWordlistEntry copy = entry;
    // The entry goes in under the word it is placed by: kept with its
    // quotes it would sort before every letter, away from its place, and
    // the lists are searched as sorted lists (a word after it could no
    // longer be found). Words are looked up without quotes too.
    copy.m_strWord = unquoted(copy.m_strWord);
    if (list.IsEmpty()) {
        // The word is not in the list: it is the word's first entry.
        copy.m_nChoice = 0;
        list.Add(copy);
        return;
    }
    int first = -1, last = -1, insertAt = -1;
    LocateWord(list, copy, &first, &last, &insertAt);
    if (first == -1) {
        copy.m_nChoice = 0;
    } else if (renumber) {
        const int f = FindEntryIndex(first, copy.m_strWord, list);
        int low = 100;
        const int highest = GetChoiceRange(f, copy.m_strWord, list, &low);
        // With choices 0 to 2 highest is 2, so the three entries from f on are compared and a new
        // one gets choice 3.
        for (int i = f; i <= f + highest && i < list.Count(); ++i)
            if (IsEquivalentEntry(i, copy, list, compareSecondText))
                return;
        copy.m_nChoice = highest + 1;
    }
    if (insertAt == -1)
        list.Add(copy);
    else
        list.InsertAt(insertAt, copy);
}

// A file that cannot be opened has length 0, the same as an empty one.
qint64 CWordlists::GetFileLength(const QString& path)
{
    QFile f(CLocalPath::find(path));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return f.size();
}

// Builds one entry from the text and its pictures and stores it in the document's wordlist, and
// with alsoMain in the two other lists as well. Nothing is stored for empty text, for no pictures,
// or when lookupList already holds the same pairing.
void CWordlists::RememberWordPictures(const QString& wordText, QList<Picture>& pictures, bool alsoMain,
                                      CWordlist* mainList, CWordlist* lookupList, CWordlist& docWordlist)
{
    if (pictures.isEmpty())
        return;
    static const QString trim = QStringLiteral("!?:;,.' \t\r");
    QString text = wordText;
    int a = 0, b = int(text.size());
    while (a < b && trim.contains(text.at(a)))
        ++a;
    while (b > a && trim.contains(text.at(b - 1)))
        --b;
    text = text.mid(a, b - a);
    while (text.startsWith(QLatin1Char('"')))
        text = text.mid(1);
    while (text.endsWith(QLatin1Char('"')))
        text.chop(1);
    if (text.isEmpty())
        return;
    text = text.toLower();
    CWordlistEntry r;
    r.m_strWord = text;
    int highest = -1, lowest = 100;
    if (mainList)
        FindWord(text, 0, *mainList, &highest, &lowest);
    // The number follows the highest one in the main list; without a main list, or for a word
    // unknown there, it is -1 + 1 = 0.
    r.m_nChoice = highest + 1;
    // An entry's colour is red, green and blue only (the line has six hex
    // digits for it); a picture's colour read from a file may carry more
    // bits, and an entry keeping them would never match its own saved form.
    r.m_crColour = pictures.first().colour & 0xFFFFFF;
    int mains = 0;
    // Positions 0 and 9 both count as a main picture, and an entry has room for only one.
    for (const Picture& p : pictures)
        if (p.position % 9 == 0)
            ++mains;
    if (mains > 1)
        return;
    // The pictures must arrive in this order, with gaps allowed: positions 1, 2, 0 fill qualifiers
    // 1 and 2 and the main picture. One that comes out of turn is not stored, nor are those after
    // it.
    static const int expected[] = {1, 3, 2, 4, 5, 6, 7, 8, 0};
    int next = 0;
    for (int e : expected) {
        if (next >= pictures.size())
            break;
        Picture& p = pictures[next];
        if (p.position != e)
            continue;
        // pictures is a reference, so the caller's paths become lower case too.
        p.path = p.path.toLower();
        if (e == 0)
            r.m_strPicture = p.path;
        else
            r.SetQualifier(e, p.path);
        ++next;
    }
    if (lookupList) {
        // Drops the two-character suffix, then resolves the path. With resolveAlways false, only a
        // reference beginning with 1 to 8 is resolved and other paths are used as they stand.
        const auto shortened = [](QString s, bool resolveAlways) {
            if (s.contains(QLatin1Char('*')))
                s.chop(2);
            if (resolveAlways || (!s.isEmpty() && s.at(0) >= QLatin1Char('1') && s.at(0) <= QLatin1Char('8')))
                s = CAppEnvironment::ResolvePicturePath(s, 0);
            return s;
        };
        for (int i = 0; i < lookupList->Count(); ++i) {
            const CWordlistEntry& e = lookupList->At(i);
            if (e.m_strWord != r.m_strWord || fileNameOf(e.m_strPicture) != fileNameOf(r.m_strPicture)
                || e.m_crColour != r.m_crColour)
                continue;
            bool same = true;
            for (int k = 1; k <= 8 && same; ++k)
                same = e.Qualifier(k) == r.Qualifier(k);
            // The pictures were matched by file name only, so their file lengths must agree as
            // well before the entry counts as known.
            if (same && GetFileLength(shortened(r.m_strPicture, false)) == GetFileLength(shortened(e.m_strPicture, true)))
                return;
        }
    }
    // Both lists take the number worked out from the main list, while the document's list numbers
    // the entry for itself.
    if (alsoMain) {
        if (mainList)
            AddEntry(*mainList, r, false, true);
        if (lookupList)
            AddEntry(*lookupList, r, false, true);
    }
    AddEntry(docWordlist, r, true, true);
}

// The list is not sorted again, so the new entry must have the same word as the old one or the
// searches would fail. An index outside the list changes nothing.
void CWordlists::ReplaceEntryAt(const CWordlistEntry& entry, int index, CWordlist& list)
{
    if (index < 0 || index >= list.Count())
        return;
    list.RemoveAt(index);
    list.InsertAt(index, entry);
}

QString CWordlists::GetFirstGraphicsFolder() const
{
    const QString root = CAppEnvironment::ResourceRoot(3) + QStringLiteral("\\graphics");
    QDir dir(CLocalPath::find(root));
    // The order is the one the file system gives, so with several folders the choice is not
    // alphabetical. The result is empty when there is none.
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted))
        if (!name.startsWith(QLatin1Char('.')))
            return name;
    return QString();
}

// Copies the entry's main picture into the graphics folder under resource root 3 and points the
// entry at the copy. When it returns false the entry is unchanged.
bool CWordlists::CopyPictureToFolder3(CWordlistEntry& entry)
{
    QString p = entry.m_strPicture;
    const int star = p.lastIndexOf(QLatin1Char('*'));
    // Only a "*" among the last two characters starts a suffix: in "cat.wmf*2" it stands at 7 of 9
    // characters and is cut.
    if (star >= 0 && star >= p.size() - 2)
        p = p.left(star);
    const QString name = fileNameOf(p);
    if (name.isEmpty())
        return false;
    const QString folder = GetFirstGraphicsFolder();
    const QString source = CAppEnvironment::ResolvePicturePath(p, 0);
    const QString targetFolder = CLocalPath::find(CAppEnvironment::ResourceRoot(3) + QStringLiteral("\\graphics\\") + folder);
    QString targetName = name;
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot >= 0 ? name.left(dot) : name;
    const QString ext = dot >= 0 ? name.mid(dot) : QString();
    // A file of that name that holds another picture is not reused: the
    // copy gets the first free name with a letter added.
    for (char letter = 'A' - 1; letter <= 'Y'; ++letter) {
        // The first pass tries the plain name, the later ones "catA.wmf" to "catY.wmf". When all
        // 26 names hold other pictures, the copy is given up.
        targetName = letter < 'A' ? name : base + QLatin1Char(letter) + ext;
        const QString target = targetFolder + QLatin1Char('/') + targetName;
        if (!QFileInfo::exists(target))
            break;
        if (sameFileContents(source, target))
            break;
        if (letter == 'Y')
            return false;
    }
    const QString target = targetFolder + QLatin1Char('/') + targetName;
    // A target that exists at this point already holds the same picture and needs no copy.
    if (!QFileInfo::exists(target)) {
        QDir().mkpath(targetFolder);
        if (!QFile::copy(source, target) || !sameFileContents(source, target))
            return false; // the entry keeps its reference when the copy failed
    }
    // The new reference is written without the "*2" suffix that the old one may have had.
    entry.m_strPicture = QStringLiteral("3\\graphics\\") + folder + QLatin1Char('\\') + targetName;
    return true;
}

// Gives the chosen entry number 0 and moves the lower numbers up by one, while higher ones stay.
// With choices 0, 1, 2 and choice 2, the entries become 1, 2, 0 and keep their places in the list.
void CWordlists::MakeChoiceDefault(const QString& input, int choice, CWordlist& list)
{
    const QString word = input.toLower();
    int highest = -1, lowest = 100;
    const int found = FindWord(word, -2, list, &highest, &lowest);
    if (found < 0)
        return;
    // The word is taken from the entry found, because FindWord may have dropped punctuation or
    // "'s" from the input.
    const int first = FindEntryIndex(found, list.At(found).m_strWord, list);
    if (first < 0)
        return;
    // The run length comes from the choice numbers, which are taken to follow each other without
    // gaps; qMin keeps the end inside the list.
    const int last = qMin(first + highest - lowest, list.Count() - 1);
    bool hasZero = false;
    for (int i = first; i <= last; ++i)
        hasZero = hasZero || list.At(i).m_nChoice == 0;
    int c = choice;
    // A word numbered from 1 is first moved down to start at 0, and the choice with it: 1, 2, 3
    // with choice 3 becomes 0, 1, 2 with choice 2.
    if (!hasZero) {
        for (int i = first; i <= last; ++i) {
            CWordlistEntry e = list.At(i);
            e.m_nChoice -= 1;
            ReplaceEntryAt(e, i, list);
        }
        c -= 1;
    }
    for (int i = first; i <= last; ++i) {
        CWordlistEntry e = list.At(i);
        const int s = e.m_nChoice;
        if (s < c)
            e.m_nChoice = s + 1;
        else if (s == c)
            e.m_nChoice = 0;
        else
            continue;
        const QChar f = e.m_strPicture.isEmpty() ? QChar() : e.m_strPicture.at(0);
        // Pictures whose reference begins with one of these digits stay where they are. The result
        // can be ignored, since a failed copy leaves the old reference in e and the new number is
        // still stored.
        if (f != QLatin1Char('2') && f != QLatin1Char('3') && f != QLatin1Char('4') && f != QLatin1Char('7'))
            CopyPictureToFolder3(e);
        ReplaceEntryAt(e, i, list);
    }
}

// Copies the main picture of each entry of the word, except where the reference begins with "2".
// The choice numbers stay as they are, and an entry whose copy fails is put back unchanged.
void CWordlists::CopyEntryPictures(const QString& input, CWordlist& list)
{
    int highest = -1, lowest = 100;
    const int found = FindWord(input.toLower(), -2, list, &highest, &lowest);
    if (found < 0)
        return;
    const int first = FindEntryIndex(found, list.At(found).m_strWord, list);
    if (first < 0)
        return;
    const int last = qMin(first + highest - lowest, list.Count() - 1);
    for (int i = first; i <= last; ++i) {
        CWordlistEntry e = list.At(i);
        if (!e.m_strPicture.startsWith(QLatin1Char('2')))
            CopyPictureToFolder3(e);
        ReplaceEntryAt(e, i, list);
    }
}
