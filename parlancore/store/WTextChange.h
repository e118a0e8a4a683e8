#pragma once
#include <QtGlobal>

// What one edit of a document's text changed, as the document's store
// hands it to the text regions that show it: the kind of edit, the
// paragraphs it took out and put in, and within them the sentences and
// words it touched. A region lays out, highlights and places the caret by
// this record alone: everything outside what it names is as it was, at
// the places it moved to.
struct WTextChange
{
    enum Kind : quint8 {
        // Nothing known: every word is read again from the document.
        Whole,
        // Letters typed or taken out inside one sentence of a paragraph
        // (`sentence`); a symbolisation answer merged there too.
        Typing,
        // Formatting written over the words of paragraphs [paragraph,
        // paragraph + added): no word's node changed, every word of them
        // is read again from its record.
        Formatting,
        // New symbols for the words of one paragraph.
        Symbols,
        // A Return: one paragraph became two.
        Split,
        // A Backspace or Delete joining two paragraphs into one.
        Join,
        // A range over paragraphs taken out: `removed` paragraphs became
        // `added` (fewer).
        Range,
        // Paragraphs put in place of others (a paste of several, the undo
        // or redo of any of the above).
        Replace,
        // A clip pasted inside one paragraph: sentence `sentence` became
        // sentences [sentence, sentence + sentencesAdded].
        Paste,
    };

    Kind kind = Whole;
    // The store's count of changes the record is for.
    quint64 change = 0;
    // The first paragraph touched, and how many went and came in its place
    // (for Typing, Paste, Formatting and Symbols: the one paragraph, or
    // Formatting's run).
    int paragraph = -1;
    int removed = 0;
    int added = 0;
    // Typing and Paste: the sentence edited, and the sentences the paste
    // added after it.
    int sentence = -1;
    int sentencesAdded = 0;
    // A replacement: the first paragraph put in begins with this many
    // sentences of the first that went, and the last ends with this many
    // of the last that went, the same nodes.
    int keptSentences = 0;
    int keptTail = 0;

    bool touches(int p) const { return paragraph >= 0 && p >= paragraph && p < paragraph + qMax(1, added); }
    bool replaces() const { return kind == Split || kind == Join || kind == Range || kind == Replace; }

    static WTextChange whole() { return WTextChange(); }
    static WTextChange formatting(int first, int last)
    {
        WTextChange c;
        c.kind = Formatting;
        c.paragraph = first;
        c.removed = c.added = last - first + 1;
        return c;
    }
    static WTextChange symbols(int p)
    {
        WTextChange c;
        c.kind = Symbols;
        c.paragraph = p;
        c.removed = c.added = 1;
        return c;
    }
};
