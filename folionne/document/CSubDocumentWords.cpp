// The part of the subdocument that gives typed words their pictures from
// the wordlists and finds words and sentences for speech and spelling.
#include "CAppContext.h"
#include "CAppEnvironment.h"
#include "CFrame.h"
#include "CGeneralFunctions.h"
#include "CGraphic.h"
#include "CParagraph.h"
#include "CPicsWord.h"
#include "CSpeller.h"
#include "CSubDocument.h"
#include "CSymCoreDoc.h"
#include "CText.h"
#include "CWordlist.h"
#include "CWordlists.h"

#include <QFileInfo>

namespace {

// One list for all subdocuments, made on first use. It is empty until SetAbbreviations fills it,
// and until then every full stop can end a sentence.
QStringList& abbreviations()
{
    static QStringList list;
    return list;
}

// True for exactly one blank or tab. Such a word is a border that the phrase search does not
// cross.
bool isLoneSeparator(const QString& t)
{
    return t == QLatin1String(" ") || t == QLatin1String("\t");
}

// A closing tab is looked up as a blank. The length stays the same, so positions in this text also
// hold in the word.
QString wordTextForLookup(const CPicsWord* w)
{
    QString t = w->GetText();
    if (t.endsWith(QLatin1Char('\t')))
        t[t.size() - 1] = QLatin1Char(' ');
    return t;
}

QString fileNameOf(const QString& path)
{
    // Takes the later of the two kinds of slash. Without either the result is -1, and mid(0)
    // returns the whole path.
    const int slash = qMax(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(slash + 1);
}

QString withoutAccents(const QString& text)
{
    QString out;
    // Form D splits a letter from its accent, and the accent, now a character of its own, is left
    // out: "Lápiz" becomes "lapiz".
    for (const QChar c : text.toLower().normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            out += c;
    return out;
}

// A typed word that is the plural of the dictionary form whose pictures it
// takes ("pájaros" of "pájaro", "lápices" of "lápiz", "canciones" of
// "canción") shows the plural qualifier beside them: the shipped plural
// picture, or none when it is not there.
QString pluralPictureFor(const QString& typed, const QString& form)
{
    // Both sides lose their accents, since a plural can drop the one its singular has. "canciones"
    // then equals "cancion" with "es", and "lapices" equals "lapi", which is "lapiz" without its
    // z, with "ces".
    const QString t = withoutAccents(CWordlists::TrimPunctuation(typed, true).trimmed());
    const QString f = withoutAccents(CWordlists::TrimPunctuation(form, true).trimmed());
    if (f.isEmpty() || t == f)
        return QString();
    const bool plural = t == f + QLatin1Char('s') || t == f + QStringLiteral("es")
                        || (f.endsWith(QLatin1Char('z')) && t == f.left(f.size() - 1) + QStringLiteral("ces"));
    if (!plural)
        return QString();
    const QString reference = QStringLiteral("2\\qualifiers\\ppavix\\p\\plural.svg");
    const QString file = CAppEnvironment::ResolvePicturePath(reference, 0);
    // The resolved file just serves to check that the picture exists. What goes back is the
    // reference, the form in which SymboliseWord hands pictures to AddGraphic.
    return !file.isEmpty() && QFileInfo(file).isFile() ? reference : QString();
}

} // namespace

void CSubDocument::SetAbbreviations(const QStringList& list)
{
    abbreviations() = list;
}

// Collects one item for each choice number from 0 to highest that has an entry. Numbers without
// one are skipped, so an item's place in the list can differ from its choice number. A negative
// colour means each entry's own.
QList<CWordText> CSubDocument::PictureChoices(const QString& phrase, int highest, const CWordlist& list, int colour) const
{
    QList<CWordText> items;
    CWordlists service;
    for (int c = 0; c <= highest; ++c) {
        int h = -1, l = 100;
        const int index = service.FindWord(phrase, c, list, &h, &l);
        if (index < 0)
            continue;
        const CWordlistEntry& e = list.At(index);
        QString text = CAppEnvironment::ResolvePicturePath(CWordlists::GetEntryPicture(index, list), 0);
        // The text is the main picture, followed by number and path for each qualifier present. An
        // entry with qualifiers 1 and 5 gives "a.svg;1;b.svg;5;c.svg".
        for (int k = 1; k <= 8; ++k) {
            if (!e.Qualifier(k).isEmpty())
                text += QLatin1Char(';') + QString::number(k) + QLatin1Char(';')
                        + CAppEnvironment::ResolvePicturePath(e.Qualifier(k), 0);
        }
        items.append(CWordText(text, colour < 0 ? e.m_crColour : colour));
    }
    return items;
}

// Looks for the longest wordlist phrase that contains the word at p, from four words down to one.
// It returns the entry's index, or -1. The out values also count after a -1: highest tells whether
// other choices exist, and phrase is the text they belong to.
int CSubDocument::FindPhraseEntry(const CTextPos& p, int choice, const CWordlist& list, int* highest, int* firstWord,
                                  int* lastWord, QString* phrase, int* lowest, bool singleWord) const
{
    const CParagraph* para = GetParagraph(p.m_nPara);
    if (!para || p.m_nWord < 0 || p.m_nWord >= para->Words().size())
        return -1;
    CWordlists service;
    const int passes = (singleWord || CAppContext::app().singleWordLookup) ? 1 : 4;
    const auto textOf = [&](int i) { return wordTextForLookup(para->Words().at(i)); };
    // Joins words from the given one on until the text counts n words. It stops early at the
    // paragraph's end, an empty word, a lone separator, or a word that would bring the count above
    // n.
    const auto buildForward = [&](int from, int n, int* last) {
        QString t = textOf(from);
        *last = from;
        while (CGeneralFunctions::CountWords(t) < n && *last + 1 < para->Words().size()) {
            const QString next = textOf(*last + 1);
            if (next.isEmpty() || isLoneSeparator(next) || CGeneralFunctions::CountWords(t + next) > n)
                break;
            t += next;
            ++*last;
        }
        return t;
    };
    for (int n = passes; n >= 1; --n) {
        QString t = textOf(p.m_nWord);
        if (t.isEmpty() || isLoneSeparator(t))
            return -1;
        int first = p.m_nWord;
        // The first try reaches back as far as it can and then fills up forwards. With "a ", "big
        // ", "red ", "bus " and the position at "red ", n = 3 gives "a big red ". The loop further
        // down then slides on to "big red bus " and "red bus ".
        while (CGeneralFunctions::CountWords(t) < n && first > 0) {
            const QString before = textOf(first - 1);
            if (isLoneSeparator(before) || CGeneralFunctions::CountWords(before + t) > n)
                break;
            t = before + t;
            --first;
        }
        int last = p.m_nWord;
        while (CGeneralFunctions::CountWords(t) < n && last + 1 < para->Words().size()) {
            const QString next = textOf(last + 1);
            if (next.isEmpty() || isLoneSeparator(next) || CGeneralFunctions::CountWords(t + next) > n)
                break;
            t += next;
            ++last;
        }
        // In picture mode a phrase of several words is looked up with choice 0, whatever choice
        // was asked for. The choice of the single word applies to that word alone.
        const int used = (first < last && para->PictureMode()) ? 0 : choice;
        int h = -1;
        const int found = service.FindWord(t, used, list, &h, lowest);
        *highest = h;
        // A negative choice, meaning no picture, is not taken as a hit even if the lookup finds
        // something. The highest choice is still reported, so the caller can offer the pictures.
        if (used >= 0 && found >= 0) {
            *firstWord = first;
            *lastWord = last;
            *phrase = t;
            return found;
        }
        if (h >= 0)
            *phrase = t;
        for (int i = first + 1; i <= p.m_nWord; ++i) {
            if (isLoneSeparator(textOf(i)))
                continue;
            int end = i;
            const QString slid = buildForward(i, n, &end);
            const int slidChoice = (i < end && para->PictureMode()) ? 0 : choice;
            int hh = -1;
            const int hit = service.FindWord(slid, slidChoice, list, &hh, lowest);
            *highest = hh;
            if (slidChoice >= 0 && hit >= 0) {
                *firstWord = i;
                *lastWord = end;
                *phrase = slid;
                return hit;
            }
            if (hh >= 0)
                *phrase = slid;
        }
        *firstWord = first;
        *lastWord = last;
    }
    // A form the wordlist lacks ("come") takes the pictures of the
    // dictionary form it is made from ("comer"), when the word alone has
    // no entry at all.
    if (*highest < 0) {
        // Each lookup overwrites highest, so here it comes from the last pass, the one with n = 1.
        const QString text = textOf(p.m_nWord);
        const QString core = CWordlists::TrimPunctuation(text, true).trimmed();
        const int at = core.isEmpty() ? -1 : int(text.indexOf(core));
        CSpeller* speller = at < 0 ? nullptr : CSpeller::Current();
        const QStringList stems = speller ? speller->Stems(core) : QStringList();
        for (const QString& stem : stems) {
            // Just the core is exchanged, and whatever stood around it is kept. For "(come) " with
            // the core "come" at 1, the stem "comer" gives "(comer) ".
            const QString form = text.left(at) + stem + text.mid(at + core.size());
            int h = -1;
            const int found = service.FindWord(form, choice, list, &h, lowest);
            if (h < 0)
                continue;
            *highest = h;
            *phrase = form;
            *firstWord = *lastWord = p.m_nWord;
            if (choice >= 0 && found >= 0)
                return found;
            // The first stem with any entry decides. Later stems are not tried, even if the choice
            // asked for was not found under this one.
            break;
        }
    }
    return -1;
}

// Finds the entry for the word at p and, with replacePictures, gives the word its pictures. It
// returns true when an entry was found for the current choice. A phrase makes it delete the other
// words and change p, so callers must read words and counts from the paragraph again afterwards.
// Words that keep their pictures are refused.
bool CSubDocument::SymboliseWord(CPicsWord* w, CTextPos& p, int* wordsBefore, int* wordsAfter, bool advanceChoice,
                                 bool replacePictures, bool singleWord)
{
    CSymCoreDoc* doc = Document();
    if (!w || w->KeepsPictures() || !doc)
        return false;
    const CWordlist& list = *doc->m_pWordlist;
    if (list.IsEmpty() || list.Count() == doc->m_pDocWordlist->Count())
        return false;
    if (replacePictures)
        w->ClearGraphics();
    // Comes before the step below, so that the step goes on from the remembered choice.
    doc->ApplyRememberedChoice(w, w->GetText());
    if (advanceChoice)
        w->SetCurrentChoice(w->CurrentChoice() + 1);
    int highest = -1, lowest = 0, first = p.m_nWord, last = p.m_nWord;
    QString phrase;
    int e = FindPhraseEntry(p, w->CurrentChoice(), list, &highest, &first, &last, &phrase, &lowest, singleWord);
    // Stepping past the last choice is a turn without pictures. With lowest 0 and highest 2, the
    // step from 2 gives 3, which is set back to -1, and the next step shows choice 0 again.
    if (advanceChoice && w->CurrentChoice() > highest) {
        e = -1;
        w->SetCurrentChoice(lowest - 1);
    }
    if (wordsBefore)
        *wordsBefore = p.m_nWord - first;
    if (wordsAfter)
        *wordsAfter = last - p.m_nWord;
    w->SetLowestChoice(highest >= 0 ? lowest : 0);
    // A miss still fills the list of choices when the phrase has entries under other numbers. The
    // old pictures are already gone by now if replacePictures was set.
    if (e < 0) {
        w->SetPictureChoices(highest >= 0 ? PictureChoices(phrase, highest, list, -1) : QList<CWordText>());
        return false;
    }
    CParagraph* para = GetParagraph(p.m_nPara);
    int pictureColour = m_crCurrentGraphic;
    if (replacePictures && para) {
        if (first < last) {
            // The words of the phrase become this one word.
            while (w->Runs().size() > 1)
                delete w->TakeRun(0);
            if (!w->Runs().isEmpty())
                w->Runs().first()->m_strText = phrase;
            int deletedBefore = 0;
            // Goes backwards so that the indexes still to come stay valid. With a phrase from 1 to
            // 3 and p at 2, words 3 and 1 are deleted. One of them stood before, so p.m_nWord
            // becomes 1.
            for (int i = last; i >= first; --i) {
                CPicsWord* x = para->Words().at(i);
                if (x == w)
                    continue;
                if (i < p.m_nWord)
                    ++deletedBefore;
                para->TakeWord(i);
                if (m_pTypingWord == x)
                    m_pTypingWord = nullptr;
                delete x;
            }
            p.m_nWord -= deletedBefore;
            // Moves the character past the words now merged in front. With the phrase "big red bus
            // " and one word before, the loop ends after the first blank and adds 4. Without
            // wordsBefore nothing is added.
            const int before = wordsBefore ? *wordsBefore : 0;
            int blanks = 0, upTo = 0;
            for (int i = 0; i < phrase.size() && blanks < before; ++i) {
                if (phrase.at(i) == QLatin1Char(' '))
                    ++blanks;
                upTo = i + 1;
            }
            p.m_nRun = 0;
            p.m_nChar += upTo;
        }
        const CWordlistEntry& entry = list.At(e);
        // The wordlist's colour wins when that setting is on. Otherwise a word without pictures
        // uses its own colour if it has one, and the current graphic colour is the last resort.
        if (w->Graphics().isEmpty() && w->PictureColour() != -1)
            pictureColour = w->PictureColour();
        if (CAppContext::app().useWordlistColours)
            pictureColour = entry.m_crColour;
        int size = m_nCurrentGraphicSize;
        if (!para->PictureMode()) {
            // 0 means not read yet. The size is fetched from the settings once and kept for later
            // words.
            if (m_nTextModeGraphicSize == 0) {
                const bool frameSize = m_pOwnerFrame && m_pOwnerFrame->DefaultSizeChoice();
                m_nTextModeGraphicSize = CAppEnvironment::GetProfileInt(
                    QStringLiteral("Graphic"), frameSize ? QStringLiteral("Graphic Size Frame") : QStringLiteral("Graphic Size Frame(T)"),
                    frameSize ? 1360 : 907);
            }
            size = m_nTextModeGraphicSize;
        }
        const int index = int(para->Words().indexOf(w));
        const CPicsWord* previous = index > 0 ? para->Words().at(index - 1) : nullptr;
        bool topStrip = false;
        for (int k = 1; k <= 8; ++k) {
            const QString path = entry.Qualifier(k);
            if (path.isEmpty())
                continue;
            // Qualifier 1 is left out when the previous word's first picture is the same file, so
            // that it isn't shown twice in a row. Folder and case do not count in the comparison.
            if (k == 1 && previous && !previous->Graphics().isEmpty()
                && fileNameOf(previous->Graphics().first()->m_strPath).compare(fileNameOf(path), Qt::CaseInsensitive) == 0)
                continue;
            w->AppendGraphic(w->AddGraphic(size, k, path, false, pictureColour));
            topStrip = topStrip || k == 7;
        }
        // A plural typed for a singular entry: the plural qualifier where
        // plurals go (upper right), unless the entry has its own there.
        if (entry.Qualifier(5).isEmpty()) {
            // When the entry was found by way of a stem, phrase holds the dictionary form while
            // the word still has the typed one. This is how "pájaros" meets "pájaro" here.
            const QString plural = pluralPictureFor(w->GetText(), phrase);
            if (!plural.isEmpty())
                w->AppendGraphic(w->AddGraphic(size, 5, plural, false, pictureColour));
        }
        // The main picture is made after the qualifiers, because topStrip is not known until a
        // qualifier at position 7 has been looked for.
        w->AppendGraphic(w->AddGraphic(size, 0, CWordlists::GetEntryPicture(e, list), topStrip, pictureColour));
        w->SetGraphicSizeValue(size);
        w->Measure();
    }
    w->SetPictureChoices(PictureChoices(phrase, highest, list, CAppContext::app().useWordlistColours ? -1 : m_crCurrentGraphic));
    return true;
}

// Turns a word back into an entry, the reverse of what SymboliseWord does with one. Position 0
// becomes the picture and 1 to 8 the qualifiers; other positions are passed over. The colour is
// the first picture's, or 0 without pictures.
void CSubDocument::FillEntryFromWord(CWordlistEntry& entry, const CPicsWord* word) const
{
    QString text = word->GetText();
    // Strips blanks and punctuation from the end alone, so "dog?! " becomes "dog". Marks at the
    // front stay part of the word.
    while (!text.isEmpty() && QStringLiteral(" .,?!;:").contains(text.back()))
        text.chop(1);
    entry.m_strWord = text;
    entry.m_nChoice = word->CurrentChoice();
    entry.m_crColour = word->Graphics().isEmpty() ? 0 : word->Graphics().first()->m_crColour;
    for (const CGraphic* g : word->Graphics()) {
        if (g->m_nPosition == 0)
            entry.m_strPicture = g->m_strPath;
        else if (g->m_nPosition >= 1 && g->m_nPosition <= 8)
            entry.SetQualifier(g->m_nPosition, g->m_strPath);
    }
}

// Steps the word at the cursor, or each word of the selection, to its next picture choice and
// records it in the document's choice list. Frames in picture mode or with locked content are left
// alone.
void CSubDocument::NextPictureChoice(bool saveUndo, bool singleWord)
{
    if (m_pOwnerFrame && (m_pOwnerFrame->PictureMode() || m_pOwnerFrame->IsContentLocked()))
        return;
    CSymCoreDoc* doc = Document();
    if (doc)
        doc->SetModifiedFlag(true);
    const CTextPos keep = IsSelectionEmpty() ? m_cursor : m_selStart;
    const auto remember = [&](const CPicsWord* w) {
        if (!doc)
            return;
        CWordlistEntry entry;
        FillEntryFromWord(entry, w);
        doc->m_pChoiceList->ReplaceOrInsert(entry);
    };
    if (IsSelectionEmpty()) {
        CTextPos p = m_cursor;
        CParagraph* para = GetParagraph(p.m_nPara);
        if (!para || p.m_nWord < 0)
            return;
        if (IsAtParagraphEnd(p)) {
            // At the paragraph's end the word before the cursor's is taken.
            if (p.m_nWord == 0)
                return;
            --p.m_nWord;
            p.m_nRun = p.m_nChar = 0;
        }
        CPicsWord* w = para->GetWord(p.m_nWord);
        // Without an entry, as after the last choice, a word that had taken in a whole phrase is
        // cut at its blanks again. The word is then fetched anew by its index.
        if (!SymboliseWord(w, p, nullptr, nullptr, true, true, singleWord)) {
            int added = 0;
            para->SplitWordAtBlanks(w, p, &added);
            w = para->GetWord(p.m_nWord);
            w->Measure();
        }
        remember(para->GetWord(p.m_nWord));
    } else {
        CTextPos p = m_selStart;
        CTextPos end = m_selEnd;
        while (!p.IsAfter(end)) {
            CParagraph* para = GetParagraph(p.m_nPara);
            if (!para || p.m_nWord >= para->Words().size())
                break;
            CPicsWord* w = para->Words().at(p.m_nWord);
            int before = 0, after = 0;
            const int count = int(para->Words().size());
            // The end must follow the words as their number changes. A cut adds the new words to
            // both p and end, so the pieces are not stepped again. A merge that takes the
            // paragraph from six words to four moves the end from 5 to 3.
            if (!SymboliseWord(w, p, &before, &after, true, true, false)) {
                int added = 0;
                para->SplitWordAtBlanks(w, p, &added);
                p.m_nWord += added;
                if (end.m_nPara == p.m_nPara)
                    end.m_nWord += added;
            } else if (end.m_nPara == p.m_nPara) {
                end.m_nWord -= count - int(para->Words().size());
            }
            remember(para->Words().at(qMin(p.m_nWord, int(para->Words().size()) - 1)));
            if (p.m_nWord + 1 < para->Words().size()) {
                ++p.m_nWord;
            } else if (p.m_nPara + 1 < m_paragraphs.size()) {
                ++p.m_nPara;
                p.m_nWord = 0;
            } else {
                break;
            }
            p.m_nRun = p.m_nChar = 0;
        }
    }
    // The place was noted before words were merged or cut, so it may now lie outside its word or
    // paragraph and is clamped.
    m_cursor = keep;
    ClampPosition(m_cursor);
    for (CParagraph* para : m_paragraphs) {
        for (CPicsWord* w : para->Words())
            w->Measure();
        para->Layout(m_nWidth);
    }
    LayoutParagraphs(qMax(0, m_cursor.m_nPara), GetParagraph(m_cursor.m_nPara) ? GetParagraph(m_cursor.m_nPara)->Top() : 0);
    if (saveUndo && doc)
        doc->SaveUndoState();
}

// Returns the text between blanks around p, together with the blank or tab that ends it. Backwards
// it stops at the start of the word object at the latest. Forwards it runs on over runs and
// further words until a separator or the paragraph's end. In "red bus " a position at the "u"
// gives "bus ".
QString CSubDocument::GetWordTextAt(const CTextPos& p, CTextPos* startOut, CTextPos* endOut) const
{
    const CParagraph* para = GetParagraph(p.m_nPara);
    const CPicsWord* w = para ? para->GetWord(p.m_nWord) : nullptr;
    if (!w || w->Runs().isEmpty())
        return QString();
    CTextPos start = p;
    // Back to the word's start, or to just after a blank or tab before it.
    while (!(start.m_nRun == 0 && start.m_nChar == 0)) {
        CTextPos prev = start;
        if (!MovePrev(prev) || prev.m_nPara != p.m_nPara)
            break;
        const QString c = GetCharAt(prev);
        if (c == QLatin1String(" ") || c == QLatin1String("\t"))
            break;
        start = prev;
    }
    QString text;
    CTextPos end = start;
    while (end.m_nPara == p.m_nPara) {
        const QString c = GetCharAt(end);
        // No character here can simply mean the end of a run, so the walk goes on unless the
        // paragraph ends.
        if (c.isEmpty()) {
            if (IsAtParagraphEnd(end) || !MoveNext(end) || end.m_nPara != p.m_nPara)
                break;
            continue;
        }
        text += c;
        MoveNext(end);
        if (c == QLatin1String(" ") || c == QLatin1String("\t"))
            break;
    }
    if (startOut)
        *startOut = start;
    if (endOut)
        *endOut = end;
    return text;
}

// Returns the abbreviation's length with its full stop, or 0 when the word is none. With "sr." in
// the list, "Sr. " loses its blank and gives 3. GetSentenceAt uses the result as a yes or no.
int CSubDocument::GetAbbreviationLength(const CTextPos& p) const
{
    QString word = GetWordTextAt(p, nullptr, nullptr);
    while (word.endsWith(QLatin1Char(' ')) || word.endsWith(QLatin1Char('\t')))
        word.chop(1);
    if (word.isEmpty() || !word.endsWith(QLatin1Char('.')))
        return 0;
    for (const QString& a : abbreviations())
        if (a.compare(word, Qt::CaseInsensitive) == 0)
            return int(word.size());
    return 0;
}

// Finds the sentence around a position within one paragraph. It walks back to a blank that follows
// a closing mark, then forward to the next closing mark. With "Dr." in the abbreviations, "Hi. Dr.
// Bo ran." asked at "ran" gives "Dr. Bo ran.", since the full stop of "Dr." ends nothing.
QString CSubDocument::GetSentenceAt(const CTextPos& position, CTextPos* startOut, CTextPos* endOut) const
{
    const CParagraph* para = GetParagraph(position.m_nPara);
    if (!para || !para->GetWord(position.m_nWord) || para->GetWord(position.m_nWord)->Runs().isEmpty())
        return QString();
    const auto isEnd = [](const QString& c) {
        return c == QLatin1String("!") || c == QLatin1String("?") || c == QLatin1String(".");
    };
    const auto isBlank = [](const QString& c) { return c == QLatin1String(" ") || c == QLatin1String("\t"); };
    const auto isQuote = [](const QString& c) { return c == QLatin1String("\"") || c == QLatin1String("'"); };
    CTextPos p = position;
    // At the paragraph's end the search first steps back over closing blanks. Otherwise the blank
    // after the last full stop would pass for the start of a new, empty sentence.
    if (IsAtParagraphEnd(p) && !IsAtParagraphStart(p)) {
        while (!IsAtParagraphStart(p)) {
            CTextPos prev = p;
            MovePrev(prev);
            const QString c = GetCharAt(prev);
            if (!c.isEmpty() && !isBlank(c))
                break;
            p = prev;
        }
    }
    CTextPos start = p;
    // Back to the sentence's start.
    while (!IsAtParagraphStart(start)) {
        CTextPos prev = start;
        MovePrev(prev);
        const QString c = GetCharAt(prev);
        if (isBlank(c)) {
            CTextPos before = prev;
            if (MovePrev(before) && before.m_nPara == position.m_nPara) {
                QString b = GetCharAt(before);
                // A closing quote can stand between the mark and the blank, so the mark is then
                // looked for one place further back.
                if (isQuote(b)) {
                    CTextPos q = before;
                    if (MovePrev(q) && isEnd(GetCharAt(q)) && !GetAbbreviationLength(q))
                        break;
                } else if (isEnd(b) && !GetAbbreviationLength(before)) {
                    break;
                }
            }
        }
        start = prev;
    }
    // Forward to its end.
    QString text;
    CTextPos end = start;
    // A limit on the steps, so that the loop ends even if the position should stop moving.
    int guard = 0;
    while (end.m_nPara == position.m_nPara && guard++ < 100000) {
        const QString c = GetCharAt(end);
        if (c.isEmpty()) {
            if (IsAtParagraphEnd(end) || !MoveNext(end) || end.m_nPara != position.m_nPara)
                break;
            continue;
        }
        text += c;
        CTextPos next = end;
        MoveNext(next);
        if (isEnd(c)) {
            const QString after = GetCharAt(next);
            CTextPos afterNext = next;
            MoveNext(afterNext);
            // A mark closes the sentence when a blank, a quote with a blank after it, or the
            // paragraph's end follows. The point in "3.5" is therefore just text.
            const bool blankFollows = isBlank(after) || (isQuote(after) && isBlank(GetCharAt(afterNext)));
            if ((blankFollows || IsAtParagraphEnd(next)) && !GetAbbreviationLength(end)) {
                end = next;
                // Further marks, quotes and blanks after the closing mark still belong to this
                // sentence, so that the end lies where the next one begins. A tab stops the walk.
                while (end.m_nPara == position.m_nPara && !IsAtParagraphEnd(end)) {
                    const QString d = GetCharAt(end);
                    if (d.isEmpty() || !(QStringLiteral("! ?.'").contains(d) || d == QLatin1String("\""))) {
                        if (d.isEmpty()) {
                            if (!MoveNext(end))
                                break;
                            continue;
                        }
                        break;
                    }
                    text += d;
                    MoveNext(end);
                }
                break;
            }
        }
        end = next;
        if (IsAtEnd(end))
            break;
    }
    if (startOut)
        *startOut = start;
    if (endOut)
        *endOut = end;
    return text;
}

// Goes down through the contents of the frames as well. The test against this keeps a frame that
// holds this very subdocument from sending the call round without end.
void CSubDocument::CheckAllSpelling()
{
    for (CParagraph* para : std::as_const(m_paragraphs))
        for (CPicsWord* w : std::as_const(para->Words()))
            w->CheckSpelling();
    for (CFrame* f : std::as_const(m_frames))
        if (f->Content() && f->Content() != this)
            f->Content()->CheckAllSpelling();
}

// Searches on from m_spellStart and puts m_spellStart and m_spellEnd around what it finds, so the
// position carries over from call to call. It covers this subdocument's own paragraphs and does
// not go into frames. With recheck, every word is checked afresh first.
bool CSubDocument::FindNextMisspelling(bool recheck)
{
    if (recheck)
        for (CParagraph* para : std::as_const(m_paragraphs))
            for (CPicsWord* w : std::as_const(para->Words()))
                w->CheckSpelling();
    for (int pi = qMax(0, m_spellStart.m_nPara); pi < m_paragraphs.size(); ++pi) {
        CParagraph* para = m_paragraphs.at(pi);
        // The stored word index applies to the paragraph where the search resumes; later
        // paragraphs start at word 0.
        const int from = pi == m_spellStart.m_nPara ? qMax(0, m_spellStart.m_nWord) : 0;
        for (int wi = from; wi < para->Words().size(); ++wi) {
            CPicsWord* w = para->Words().at(wi);
            // The later pieces of a word its frame cut are shown with its
            // first piece.
            CTextPos at;
            at.m_nWord = wi;
            if (para->WordsTouch(at, true))
                continue;
            for (int mi = 0; mi < w->Misspellings().size(); ++mi) {
                const CMisspelling& m = w->Misspellings().at(mi);
                if (m.m_bShown) {
                    w->SetMisspellingShown(mi, false);
                    continue;
                }
                w->SetMisspellingShown(mi, true);
                m_spellStart.m_nPara = m_spellEnd.m_nPara = pi;
                m_spellStart.m_nWord = m_spellEnd.m_nWord = wi;
                m_spellStart.m_nRun = m.m_nStartRun;
                m_spellStart.m_nChar = m.m_nStartChar;
                m_spellEnd.m_nRun = m.m_nEndRun;
                m_spellEnd.m_nChar = m.m_nEndChar;
                // Stretches the end over the following pieces of a word cut in two or more. If
                // words 4 and 5 touch and 5 has a misspelling too, the start stays in word 4 and
                // the end moves to the close of the first misspelling in word 5.
                for (; para->WordsTouch(at, false); ++at.m_nWord)
                    if (const CPicsWord* piece = para->Words().at(at.m_nWord + 1); !piece->Misspellings().isEmpty()) {
                        m_spellEnd.m_nWord = at.m_nWord + 1;
                        m_spellEnd.m_nRun = piece->Misspellings().first().m_nEndRun;
                        m_spellEnd.m_nChar = piece->Misspellings().first().m_nEndChar;
                    }
                return true;
            }
        }
    }
    // Nothing was left to show. Both positions go to the end of the text, so a further call has no
    // earlier words to go through unless m_spellStart is set back.
    GetEndPos(m_spellStart);
    GetEndPos(m_spellEnd);
    return false;
}
