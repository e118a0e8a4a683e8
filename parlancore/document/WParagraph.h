#pragma once
#include "WDrawable.h"
#include "WLaidLine.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QStringList>

class QDomElement;
class WCmlCP;
class WCmlParser;
class WCmlParserIndex;
class WParagraphSentenceElement;
class WGraphic;
class WPicword;
class WPicwordSymbolSource;
class WText;
class WQuantumContainer;
template <class T>
class WQuantumDrawableList;

namespace nsParagraph {
// How lines pass the paragraph's pictures.
enum WrapType { TextLeftOfGraphics = 0, TextRightOfGraphics = 1, NoTextBesideGraphics = 3 };
enum AlignType { AlignLeft = 0, AlignCentre = 1, AlignRight = 2 };
enum AlignGraphics { GraphicsLeft = 0, GraphicsCentre = 1, GraphicsRight = 2 };
}

// A paragraph of a document: a row of picwords broken into lines, with
// pictures placed in a row at its top that push the text aside. It mirrors
// one CML paragraph; its properties (alignment, wrapping, indents, bullet,
// tab columns, leading) are saved with it, its picwords never are.
class WParagraph : public WDrawable
{
    Q_OBJECT
public:
    // Logical units inside a picword to one drawable unit.
    static constexpr double PICWORD_TO_PARAGRAPH_SCALING_RATIO = 12.5;

    explicit WParagraph(QObject* parent = nullptr);
    // Another view of the source paragraph: it shows the source's picwords
    // and pictures themselves (not copies), each through a place of its
    // own, and from then on every picword or picture added to or removed
    // from either paragraph is added to or removed from both. It takes the
    // source's properties and starts hidden.
    WParagraph(WParagraph& source, QObject* parent);
    // A paragraph with the source's properties but lists of its own, empty
    // and not coupled with the source's, and no indent nor hang: it is
    // filled with picwords of its own. The flag only tells it apart from
    // the view above.
    WParagraph(WParagraph& source, QObject* parent, bool);
    ~WParagraph() override;
    // How many paragraphs have been destroyed so far, of every region: a
    // list of guarded paragraphs checked at one count holds none that went
    // while the count stays the same.
    static quint64 destroyedCount();

    // Content: one picword per CML word, in order, and a closing empty one.
    void setFromCml(const WCmlCP& paragraph, WPicwordSymbolSource* symbols);
    // Content from the document's CML store: one sentence element per word
    // element of the paragraph's sentences, each making the picwords of its
    // words, and the closing empty picword. Words inserted into or removed
    // from a sentence by later merges come and go with their elements.
    void setFromStore(WCmlParser* store, const WCmlParserIndex& paragraph);
    const QList<WParagraphSentenceElement*>& sentenceElements() const { return m_elements; }
    // The element that shows the picword (null for the closing picword).
    WParagraphSentenceElement* elementForPicword(const WPicword* picword) const;
    // The picwords and pictures are held in quantum lists, each shown
    // through a place (a quantum container) in this paragraph and in every
    // view of it. A picword or picture given by pointer is taken as it is
    // (the caller may keep using it; the paragraph owns it); one given by
    // reference is copied, and the copy takes its size.
    void appendPicword(WPicword* picword);
    void insertPicword(int index, WPicword* picword);
    void appendPicword(const WPicword& picword);
    void insertPicword(int index, const WPicword& picword);
    // Takes the picwords as they are, in order, from the index on, as
    // insertPicword does each in turn; the later words and places move
    // once for them all.
    void insertPicwords(int index, const QList<WPicword*>& picwords);
    void removePicword(int index);
    // Takes the picword out of the row (and out of every view) without
    // deleting it; the caller deletes it or puts it back.
    WPicword* takePicword(int index);
    // Moves the picwords [from, from + count) to the other paragraph, in
    // order, starting at its index `at`, each with its place: a word that
    // goes to another paragraph is not taken out and put in again. Hidden
    // there until laid out. Only between paragraphs that are nobody's view
    // nor have any, and hold no sentence elements; false, and nothing
    // moved, otherwise.
    bool movePicwordsTo(int from, int count, WParagraph& to, int at);
    void clearPicwords();
    void addGraphic(WGraphic* graphic);
    // The paragraph takes the graphic at that place among its graphics (a
    // place out of range appends); removeGraphic deletes the graphic there.
    void insertGraphic(int index, WGraphic* graphic);
    void appendGraphic(const WGraphic& graphic);
    void insertGraphic(int index, const WGraphic& graphic);
    void removeGraphic(int index);
    void clearGraphics();
    // The picwords and pictures in order (the shared drawables themselves).
    // A paragraph whose words wait to be made has them made by its region
    // at the first look.
    const QList<QPointer<WPicword>>& listPicwords() const
    {
        if (m_wordsPending)
            makePendingWords();
        return m_picwords;
    }
    // Words pending: a text region that does not show the paragraph yet
    // leaves its picwords unmade until they are looked at or it is laid
    // out. Its picword list is empty meanwhile.
    bool wordsPending() const { return m_wordsPending; }
    void setWordsPending(bool pending) { m_wordsPending = pending; }
    // Whether a word of it may be unmade (a place a page's body keeps for a
    // word another page shows, WPicword::unmade): it may once one is put in,
    // until whoever makes them finds none left (setNoUnmadeWords), so that
    // a long paragraph's every word is not looked at for them at each
    // layout of its page.
    bool mayHoldUnmadeWords() const { return m_mayHoldUnmade; }
    void setNoUnmadeWords() { m_mayHoldUnmade = false; }
    const QList<QPointer<WGraphic>>& listWrapables() const { return m_wrapables; }
    // The quantum lists that hold them.
    WQuantumDrawableList<WPicword>& picwordQuanta() const { return *m_picwordList; }
    WQuantumDrawableList<WGraphic>& wrapableQuanta() const { return *m_wrapableList; }
    // This paragraph's place of the picword or picture at the index.
    WQuantumContainer* picwordPlace(int index) const;
    WQuantumContainer* wrapablePlace(int index) const;
    // Shows the item in this paragraph (its place here becomes the active
    // one); activateQuantums does so for every picword and picture.
    void activatePicword(int index);
    void activatePicword(const WPicword* picword);
    void activateWrapable(int index);
    void activateWrapable(const WGraphic* graphic);
    void activateQuantums(bool throughManager);
    // The paragraph whose place shows the picword or picture now; null for
    // a drawable in no paragraph.
    static WParagraph* showing(const WDrawable* item);
    // The paragraph this one is a view of; null for a paragraph of its own.
    WParagraph* viewSource() const { return m_viewSource.data(); }
    WPicword* getPicword(int i) const;
    WGraphic* getGraphic(int i) const;
    WPicword* getNextPicword(WPicword* p) const;
    WPicword* getPreviousPicword(WPicword* p) const;
    int indexOfPicword(const WPicword* p) const;
    QString getAllText() const;

    // Layout. Returns the height, or -1 (see the source).
    int reconstruct(int fromPicword, int maxHeight, int width, bool& wrapped, bool apply);
    // The sizes of a line's picwords that place them (getMaxPicwordSizes),
    // as the layout gathers them while it measures the words.
    struct LineSizes
    {
        int symbol = 0;
        int text = 0;
        int ascent = 0;
        int symbolPlusText = 0;
    };
    int reconstructLine(int first, int last, int areaLeft, int areaRight, int lineWidth, int* textHeight,
                        const LineSizes* sizes = nullptr);
    void getMaxPicwordSizes(int first, int last, int* maxSymbol, int* maxText, int* maxAscent,
                            int* maxSymbolPlusText, int* maxPicture, int* textScaled) const;
    void getBaseLines(int maxSymbol, int maxText, int maxAscent, int maxTotal, int* symbolCentre,
                      int* textBaseline) const;
    static QRect nonRenderingArea(int y, int height, const QList<QRect>& areas);
    // Shows the picwords from firstPicword whose places end above maxBottom
    // (-1: no limit) and hides the rest; returns the first one past it, 0
    // when a picture is, -1 when all fit.
    int overflow(int firstPicword, int maxBottom);
    // Areas of the text region, in this paragraph's coordinates, that every
    // line keeps clear of (frames and shapes placed over the text). Unlike
    // the paragraph's own pictures they never add to its height.
    const QList<QRect>& noGoAreas() const { return m_noGoAreas; }
    void setNoGoAreas(const QList<QRect>& areas) { m_noGoAreas = areas; }
    int alignWrapables(int width, int firstWordWidth);
    int getNextTabPosition(int x, int width) const;
    // Lays the whole paragraph out at its width, shows it and takes the
    // height it needs.
    int layout();

    // Position queries.
    bool isWrapped() const;
    bool inBottomLine(WPicword* p) const;
    int getIndexFirstPicOnLine(WPicword* p) const;
    WText* getNearestTextOnLine(const QPoint& point, int* charIndex, int picwordIndex) const;

    // Properties.
    nsParagraph::WrapType wordWrap() const { return m_wordWrap; }
    void setWordWrap(nsParagraph::WrapType w);
    nsParagraph::AlignType align() const { return m_align; }
    void setAlign(nsParagraph::AlignType a);
    nsParagraph::AlignGraphics graphicAlign() const { return m_graphicAlign; }
    void setGraphicAlign(nsParagraph::AlignGraphics a);
    bool textOnTop() const { return m_textOnTop; }
    void setTextOnTop(bool on);
    int indent() const { return m_indent; }
    void setIndent(int level);
    bool bullet() const { return m_bullet; }
    // The bullet is drawn by the first word (none drawn by a dot picword).
    bool bulletOnFirstWord() const;
    void setBullet(bool on);
    int tabColumns() const { return m_tabColumns; }
    void setTabColumns(int columns);
    int leftIndent() const { return m_leftIndent; }
    void setLeftIndent(int x) { m_leftIndent = x; }
    int indentHang() const { return m_indentHang; }
    int horzLeading() const { return m_horzLeading; }
    int vertLeading() const { return m_vertLeading; }
    void setHorzLeading(int level, bool = false);
    void setVertLeading(int level, bool = false);
    int horzLeadingFromBase() const;
    int vertLeadingFromBase() const;
    int lastLineLeading() const { return m_lastLineLeading; }
    // The lines the last layout made, in order from where it started, up
    // to the one that crossed its height (laid out too).
    const QList<WLaidLine>& laidLines() const { return m_laidLines; }
    // Whether those lines depend on nothing but the words and the width:
    // no pictures or areas to keep clear of, no word cut in pieces. A
    // layout from any of their first picwords then makes the same lines.
    // The next layout from the same picword at the same width keeps each
    // such line whose words, and the word after it, are the ones it laid
    // out, as they were: an edit lays out again the lines around it only.
    bool laidLinesPlain() const { return m_laidLinesPlain; }
    // How many lines the last layout kept from the one before (for tests).
    int linesKept() const { return m_linesKept; }
    int lastTextHeight() const { return m_lastTextHeight; }
    int lastSymbolHeight() const { return m_lastSymbolHeight; }
    int widestPicword() const { return m_widestPicword; }
    int longestLine() const { return m_longestLine; }
    void setLongestLine(int v) { m_longestLine = v; }
    int startPicword() const { return m_startPicword; }
    void setStartPicword(int v) { m_startPicword = v; }
    // Words wider than a line are cut into pieces (on by default).
    bool wordSplitting() const { return m_wordSplitting; }
    void setWordSplitting(bool on) { m_wordSplitting = on; }
    // Symbols shown in new picwords.
    bool showSymbols() const { return m_showSymbols; }
    void setShowSymbols(bool on) { m_showSymbols = on; }

    // Persistence: the properties under "paraData", the pictures as child
    // drawables.
    void saveData(WXmlSerializer& s) const override;
    // The same without the hanging indent, which layout works out from the
    // first word: what an edit's undo keeps of the paragraph, read without
    // making words that wait to be made.
    void saveLayoutData(WXmlSerializer& s) const;
    // Trades with other the properties saveLayoutData writes (pictures
    // aside), as saving each and loading it into the other would.
    void swapLayoutWith(WParagraph& other);
    void saveChildren(WXmlSerializer& s) const override;
    bool loadData(WXmlSerializer& s) override;
    bool loadChildren(WXmlSerializer& s) override;
    void readDefaults() override;
    void writeHardDefaults() override;
    // Pictures dropped into the text: the size a drop of that size gets (the
    // text region's drop-in size sets the height), and the size and
    // alignment of a picture of its own size dropped on a rectangle; false
    // outside a text region or left of it.
    QSize getGraphicDropSize(const QSize& size) const;
    bool prepareGraphicDrop(const QRect& dropRect, const QSize& graphicSize, QSize& outSize,
                            nsParagraph::AlignGraphics& outAlign) const;
    // Where a picture of that size goes in the text, and the wrapping the
    // paragraph then takes.
    void inlineGraphicPlacement(const QSize& size, nsParagraph::AlignGraphics align, QRect& rect,
                                nsParagraph::WrapType& wrap) const;
    // A picture dropped into the text at that size: it joins the row of
    // pictures, and the paragraph's wrapping and alignment of pictures
    // follow, all as one undoable step. Refused in a grid and outside a text
    // region.
    bool addGraphicInline(const QString& xmlObject, const QSize& size, nsParagraph::AlignGraphics align);
    // A symbol picture dropped at a point of the text region becomes the
    // symbol of the word there (shown if it was hidden, in the same
    // undoable step), and the paragraphs holding that word are symbolised
    // again. False when no word lies there or the program cannot replace
    // symbols.
    bool addGraphicSymbol(const QString& xmlObject, const QPoint& point);
    // Only pictures may be dropped or pasted into a paragraph: in a text
    // region, a symbol picture anywhere, another picture where the region
    // takes pictures in its text and the paragraph is not in a grid cell.
    bool willAcceptDrop(const QString& className, const QString& data) const override;
    void acceptDrop(QString xmlObject, const QRect& localGeometry, int pasteFlags = 0) override;
    static QStringList heldTypes();

    bool containerOnly() const override { return true; }
    WDrawable* createOneOf(QObject* parent) const override { return new WParagraph(parent); }

signals:
    void propertyChanged();
    void modified();

public slots:
    void wrapableMoved();

private slots:
    void sentenceChildInserted(int idx);
    void sentenceChildRemoved(int idx);
    void picwordAdded(int idx);
    void picwordRemoved(int idx);
    void picwordsAdded(int idx, int count);
    void picwordsRemoved(int idx, int count);
    void wrapableAdded(int idx);
    void wrapableRemoved(int idx);

protected:
    void copyContents(const WDrawable* source) override;
    void copyChildren(const WDrawable* source) override;

private:
    void saveParagraphData(WXmlSerializer& s, bool withHang) const;
    void clearElements();
    void createLists(WParagraph* source);
    // The constructors' common part: the source's properties, hidden; a
    // view of it (`coupled`) or a start with lists of its own.
    void startAsCopyOf(WParagraph& source, bool coupled);
    static void activate(WQuantumContainer* place, bool throughManager);
    bool loadPictures(WXmlSerializer& s, const QList<QDomElement>& elements);
    int elementPosition(const WCmlParserIndex* sentence, int idx) const;
    int splitWord(int index, int width);
    void property(int& field, int value);
    void makePendingWords() const;
    // A word's symbol, text and ascent heights as a layout measured them
    // (WPicword::getMaxSizes; symbol -1: not measured).
    struct WordHeights
    {
        int symbol = -1;
        int text = 0;
        int ascent = 0;
    };
    // A picword as a layout left it: what decides its line and its place,
    // and the line it starts (-1: none). A word put in since has no
    // picword here, so it never passes for one laid out.
    struct LaidWord
    {
        const WPicword* picword = nullptr;
        QRect geometry;
        QSize contents;
        int flags = 0;
        int line = -1;
        // They follow from its parts, which its contents and flags stand
        // for, as its line does: a word with the same measures is not
        // measured again.
        WordHeights heights;
    };
    static LaidWord laidWord(const WPicword* picword, int line);
    static bool sameMeasures(const LaidWord& laid, const WPicword* picword);
    // What the paragraph's properties make of every line (indents, bullet,
    // leading, alignment, tabs): lines laid out under others are not kept.
    size_t lineSettings(int width) const;
    // The line of the last layout that starts at word `first` now, when it
    // comes out the same: its words, and the word after it, the ones it
    // laid out, unchanged, and it starts the paragraph as it did or not;
    // -1 otherwise.
    int keptLineAt(const QList<WLaidLine>& oldLines, bool oldReachedEnd, int first) const;
    // The words of the last layout follow the list: words put in get empty
    // entries, words taken out lose theirs.
    void laidWordsAdded(int index, int count);
    void laidWordsRemoved(int index, int count);
    // A word's heights for a layout (see LaidWord), from what the last
    // layout measured when the word is the same.
    WordHeights heightsOf(int index) const;
    // After a layout: its words as it left them, with the heights it
    // measured (`measured`, from `fromPicword` on; those it did not, none).
    void keepLaidWords(int fromPicword, size_t settings, const QList<WordHeights>& measured);
    // Something a layout or the places' visibility depends on changed.
    void placesChanged() { ++m_placesGeneration; }
    // The hidden tail (m_hiddenFrom) as places come, hidden, and go.
    void placesHiddenAdded(int idx, int count);
    void placesRemoved(int idx, int count);

    nsParagraph::WrapType m_wordWrap = nsParagraph::TextLeftOfGraphics;
    nsParagraph::AlignType m_align = nsParagraph::AlignLeft;
    bool m_textOnTop = false;
    int m_leftIndent = 0;
    int m_longestLine = 0;
    int m_widestPicword = 0;
    int m_horzLeading = 40;
    int m_vertLeading = 20;
    WQuantumDrawableList<WGraphic>* m_wrapableList = nullptr;
    QList<QPointer<WGraphic>> m_wrapables;
    QList<QRect> m_noGoAreas;
    nsParagraph::AlignGraphics m_graphicAlign = nsParagraph::GraphicsLeft;
    int m_startPicword = 0;
    int m_lastLineLeading = 0;
    int m_hLeading[5] = {0, 20, 40, 70, 100};
    int m_vLeading[5] = {0, 10, 20, 30, 40};
    WQuantumDrawableList<WPicword>* m_picwordList = nullptr;
    QList<QPointer<WPicword>> m_picwords;
    QPointer<WParagraph> m_viewSource;
    int m_tabColumns = 8;
    bool m_bullet = false;
    int m_indent = 0;
    int m_indentHang = 0;
    int m_lastTextHeight = 0;
    QList<WLaidLine> m_laidLines;
    bool m_laidLinesPlain = false;
    int m_lastSymbolHeight = 0;
    bool m_wordSplitting = true;
    bool m_showSymbols = true;
    bool m_wordsPending = false;
    bool m_mayHoldUnmade = false;
    // Another paragraph is a view of this one: their places share sizes.
    bool m_hasViews = false;
    // Counts the changes to the picwords' list and places (layouts, words
    // added or removed), so that a walk of the places finds nothing new
    // when none came since the last.
    quint64 m_placesGeneration = 0;
    // The last walk of overflow: asked with what, after which change, what it
    // returned, and the lowest foot of any place or picture it saw.
    struct OverflowWalk
    {
        quint64 generation = 0;
        int first = -1;
        int maxBottom = -1;
        int result = -1;
        int lowest = 0;
        bool valid = false;
    };
    OverflowWalk m_lastWalk;
    // Every place from this one on is hidden (-1: not known): the last walk
    // hid them as past the limit, and places that came since were hidden
    // as they came (the tail of a long paragraph a Return moved on is not
    // walked again word by word to be hidden once more).
    int m_hiddenFrom = -1;
    // The words of the last layout's lines, from the one it started at
    // (m_laidFrom, -1: nothing to keep), whether they ran to the
    // paragraph's end, and the settings they were laid out under.
    QList<LaidWord> m_laidWords;
    int m_laidFrom = -1;
    bool m_laidToEnd = false;
    size_t m_laidSettings = 0;
    int m_linesKept = 0;
    QList<WParagraphSentenceElement*> m_elements;
    QList<WCmlParserIndex*> m_sentenceIndexes;
    QPointer<WCmlParser> m_store;
};
