#pragma once

// What the sources of the text region share: paths into a document's CML,
// the word being typed, and the formatting changes both formatting and
// typing apply. For those sources only.

#include "WCmlElementFormattingInfo.h"
#include "WSubdocument.h"

#include <QList>
#include <QMultiHash>
#include <QStringList>
#include <QPair>
#include <QString>

class WCml;
class WCmlAltList;
class WCmlCMap;
class WCmlContentElement;
class WCmlCP;
class WCmlCS;
class WCmlParser;
class WCreateDetails;
class WDocumentCmlStore;
class WDocumentSynchroniser;
class WParagraph;
class WPicword;
class WSpeechManager;

namespace subdocument {

// Paths into the CML: paragraph, sentence, element (and for a word inside
// an alternative list: alternative, word).
WCmlCP* cmlParagraph(const WCml& cml, int p);
WCmlCMap* wordAt(const WCml& cml, const QList<int>& path);
WCmlCS* sentenceAt(const WCml& cml, int p, int s);
QList<QList<int>> wordPaths(const WCml& cml, int p);
// Appends the paths of the words sentence s of paragraph p shows.
void appendSentenceWordPaths(const WCml& cml, int p, int s, QList<QList<int>>& out);
QList<WCmlContentElement*> chosenWords(const WCmlAltList& list);
int dissolveList(const WCml& cml, const QList<int>& path);
// Where each sentence of paragraph p starts in the flat list, the
// paragraph's first element being at `flat`.
QList<int> sentenceStarts(const WCml& cml, int p, int flat);
// How many content elements paragraph p holds (its share of the flat list).
int elementCount(const WCml& cml, int p);
int flatIndexIn(const WCml& cml, const QList<int>& starts, const QList<int>& path);
WCmlCMap* emptyWord();
void copyParagraphLayout(const WParagraph& from, WParagraph& to);
QString paragraphLayoutXml(const WParagraph* paragraph);
void copyParagraphInto(WCmlParser& local, const WCml& from, int p);
void copyParagraphsInto(WCmlParser& local, const WCml& from, int first, int count);
void copyParagraphsLeaving(WCmlParser& local, const WCml& from, int first, int count, int lead, int tail,
                           bool alone = false);
void copySentenceInto(WCmlParser& local, const WCml& from, int p, int s);
// Whether the path is that of the last word paragraph p shows.
bool isLastWord(const WCml& cml, int p, const QList<int>& path);
QList<QPair<WCmlCMap*, int>> sameTextPositions(WCmlAltList& list, int a, int w, int offset);
bool continuesAWord(const WPicword* picword);
// For each picword of the paragraph, the word it shows (the pieces of a
// word broken over lines are one word).
QList<int> wordOfEachPicword(const WParagraph& paragraph);

WSpeechManager* speechManager();

// Picwords let go by the paragraphs of one change (a paragraph split by a
// Return, joined by a Backspace, cut by a range), kept for the paragraphs
// the change makes: those take the picwords of the words they still show
// instead of making them again. A pool belongs to one region and lives as
// long as the outermost scope that opened it for that region; what is
// left in it then is deleted.
class PicwordPool
{
public:
    // The pool open for the region, or null.
    static PicwordPool* of(const WSubdocument* region);
    // The pool open for the region under the scopes opened since (the
    // master's, while a page's body follows the master's change), or null.
    static PicwordPool* openFor(const WSubdocument* region);
    bool isEmpty() const { return m_picwords.isEmpty(); }
    bool contains(const QString& signature) const { return m_picwords.contains(signature); }
    // A picword taken out of its paragraph (no parent), made with the
    // symbols given and for a paragraph with those settings.
    void put(const QString& signature, WPicword* picword, qint64 symbols, bool textOnTop, bool showSymbols);
    // Every picword of the paragraph, each under the signature of the word
    // it shows (signatures, in word order); the pieces of a word broken
    // over lines are deleted. The paragraph is left with none.
    void takeParagraph(WParagraph& paragraph, const QStringList& signatures, const QList<qint64>& symbols);
    // A picword for that word, for a paragraph with those settings (with
    // symbols >= 0 only one made with those symbols); null when none.
    WPicword* take(const QString& signature, qint64 symbols, bool textOnTop, bool showSymbols, qint64& madeWith);
    // Empties the pool, handing over the picwords left in it.
    QList<WPicword*> takeAll();
    // Moves every picword of the pool `from` into this one.
    void takeFrom(PicwordPool& from);
    // Whether another region's pool gave it picwords (those left over go as
    // the region's own let-go words do, not at once with the scope).
    bool tookFromOthers() const { return m_tookFromOthers; }

private:
    friend class PicwordPoolScope;
    struct Entry
    {
        WPicword* picword = nullptr;
        qint64 symbols = 0;
        bool textOnTop = false;
        bool showSymbols = true;
    };
    const WSubdocument* m_region = nullptr;
    PicwordPool* m_outer = nullptr;
    bool m_tookFromOthers = false;
    QMultiHash<QString, Entry> m_picwords;
};

class PicwordPoolScope
{
public:
    explicit PicwordPoolScope(const WSubdocument* region);
    ~PicwordPoolScope();
    PicwordPoolScope(const PicwordPoolScope&) = delete;
    PicwordPoolScope& operator=(const PicwordPoolScope&) = delete;
    // Whether this scope opened the pool (what is left goes with it).
    bool opened() const { return m_open; }

private:
    PicwordPool m_pool;
    PicwordPool* m_previous = nullptr;
    bool m_open = false;
};

// The word being typed (one at most: there is one text cursor).
bool typedInParagraph(const WDocumentSynchroniser* document, int paragraph);
const WDocumentSynchroniser* typedWordDocument();
void forgetTypedWord();
void redrawParagraph(WDocumentSynchroniser* document, int paragraph);
void finishTypedWord();
void holdTypedWord(WDocumentSynchroniser* document, int paragraph);

// Formatting changes, as the formatting layer stores them.
using SegmentData = WCmlElementFormattingInfo::TextFormattingSegmentData;
// The text fields of creation details, as one comparable text.
QString textFieldsOf(const WCreateDetails& d);
SegmentData changeData(const WSubdocument::FontChange& c, int qualifiers);
void rewriteElement(WDocumentCmlStore* store, int flat, const QList<QPair<int, int>>& spans,
                    const SegmentData& change, bool symbolsEverywhere);

} // namespace subdocument
