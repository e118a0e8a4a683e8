// Where a word ends a sentence: a full stop, question or exclamation mark or
// an ellipsis at its end, closing quotes and brackets after it passed over.
// The text region finishes a word typed at a paragraph's end so, the
// symbols panel lists such a word as the one before the cursor, and a clip
// whose last word ends so ends its sentence.
#pragma once

class QChar;
class QString;

class WSentenceMark
{
public:
    // Whether `word` ends with a sentence mark.
    static bool ends(const QString& word);
    // The place of the last character of `word` before the closing quotes
    // and brackets at its end, -1 when nothing else is left.
    static int lastBeforeClosers(const QString& word);
    static bool isMark(QChar c);
};
