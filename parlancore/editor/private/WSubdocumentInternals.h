#pragma once

// What the sources of the text region share: paths into a document's CML,
// the word being typed, and the formatting changes both formatting and
// typing apply. For those sources only.

#include "WCmlElementFormattingInfo.h"
#include "WSubdocument.h"

#include <QList>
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
QList<WCmlContentElement*> chosenWords(const WCmlAltList& list);
int dissolveList(const WCml& cml, const QList<int>& path);
QList<int> sentenceStarts(const WCml& cml, int p);
int flatIndexIn(const WCml& cml, const QList<int>& starts, const QList<int>& path);
WCmlCMap* emptyWord();
void copyParagraphLayout(const WParagraph& from, WParagraph& to);
QString paragraphLayoutXml(const WParagraph* paragraph);
void copyParagraphInto(WCmlParser& local, const WCml& from, int p);
void copyParagraphsInto(WCmlParser& local, const WCml& from, int first, int count);
QList<QPair<WCmlCMap*, int>> sameTextPositions(WCmlAltList& list, int a, int w, int offset);
bool endsSentence(const QString& word);
bool continuesAWord(const WPicword* picword);

WSpeechManager* speechManager();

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
