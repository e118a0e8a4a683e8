#pragma once
#include "WDrawable.h"

#include <QColor>
#include <QList>
#include <QSet>
#include <QStringList>

class WParagraph;
class WText;

// A text region: the view of a document that owns its paragraphs. Text
// boxes, table cells and grid cells of this layer hold one, but the text
// engine that edits it sits above the document model, so the model knows a
// text region only through this class. The engine's WSubdocument derives
// from it and registers itself with the drawable factory as "WSubdocument";
// a document frame makes its text region through the factory under that
// name, so without the engine linked it simply has none.
//
// The display properties paragraphs and picwords read while they lay out
// and draw are kept here; the behaviour is the engine's.
class WAbstractSubdocument : public WDrawable
{
    Q_OBJECT
public:
    // 0 plain document, laid out whole; 1 the body of a page, which shows
    // the text from its start position until the first line that does not
    // fit its available height; 2 a text region inside a document frame,
    // which grows with its text and never splits words.
    enum DisplayMode { DocumentDisplay = 0, PageDisplay = 1, FrameDisplay = 2 };
    // Mirrors the document frame's sizing: 0 the text keeps its size,
    // 1 the text is scaled to fit the frame.
    enum SizingType { NoScaleNoFit = 0, ScaleFit = 1 };

    explicit WAbstractSubdocument(QObject* parent = nullptr);
    ~WAbstractSubdocument() override;

    // Paragraphs in order, and walking them (null after gives the first,
    // null at the end).
    virtual QList<WParagraph*> listParagraphs() const = 0;
    // One paragraph by its place (null outside them), without listing a
    // long document's paragraphs for it.
    virtual WParagraph* paragraphAt(int index) const;
    virtual WParagraph* getNextParagraph(WParagraph* after) const;
    virtual QString getAllText() const = 0;
    virtual void resetDocumentContents() = 0;
    virtual bool isMaster() const = 0;
    // The region whose paragraphs the other regions of the document follow;
    // this region when it is the master or there is none.
    virtual WAbstractSubdocument* masterRegion() const { return const_cast<WAbstractSubdocument*>(this); }
    virtual void cursorToFirstVisible() {}
    // A region made by a document frame: becomes its document's master
    // view and starts an empty document (one empty paragraph).
    virtual void startEmptyDocument() {}
    // A click on a text run of this region, at a character: the engine
    // places the cursor there. True when the click was taken.
    virtual bool textRunClicked(WText* run, int charIndex, Qt::MouseButton button, int modifiers);

    // Lays the paragraphs out from a start position; see the engine for the
    // details. Returns the content height, or -1 when the layout failed or
    // was abandoned. overflowParagraph/overflowPicword are -1 when all fits.
    virtual int reconstruct(int startParagraph, int startPicword, const QSet<WParagraph*>& clean,
                            int& overflowParagraph, int& overflowPicword,
                            QSet<WParagraph*>& laidOut, int width, bool& wrapped, bool apply) = 0;
    // Whether the page the region showed at its last layout started at that
    // place of the text: the same paragraph (wherever paragraphs added or
    // removed before it have put it) and picword. Laid out from there, the
    // region would show that page again.
    virtual bool showedPageFrom(int paragraph, int picword) const
    {
        Q_UNUSED(paragraph);
        Q_UNUSED(picword);
        return false;
    }
    // Where the page the region showed at its last layout started: its
    // first paragraph's number now (wherever paragraphs added or removed
    // before it have put it) and picword. False when it showed no page.
    virtual bool shownPageStart(int& paragraph, int& picword) const
    {
        Q_UNUSED(paragraph);
        Q_UNUSED(picword);
        return false;
    }
    // Whether the region's page holds nothing but the region (a page the
    // text made), so that the page can go when the text no longer needs it.
    virtual bool aloneOnItsPage() const { return false; }
    // Forgets which paragraphs the region showed: it shows nothing until
    // laid out again (its page is about to go).
    virtual void forgetShownPage() {}
    // Makes the words of one of its paragraphs whose words were left
    // pending (see WParagraph::wordsPending).
    virtual void makePendingWords(WParagraph* paragraph) { Q_UNUSED(paragraph); }

    // Symbol height and point size of the first paragraph's words (the last
    // word's values remain); always false, as callers expect.
    virtual bool getSymFontSizes(int* symbolSize, int* fontSize) const;
    // Sizes for the whole text; -1, an invalid colour or an empty face leave
    // that attribute as it is. Nothing happens to an empty text.
    virtual void setSymFontSizes(int symbolSize, int fontSize, int weight, int italic,
                                 int underline, int shadow, const QColor& colour,
                                 const QString& face) = 0;
    // Copies the display properties of another text region.
    virtual void updateProperties(const WAbstractSubdocument* from);

    int displayMode() const { return m_displayMode; }
    void setDisplayMode(int mode) { m_displayMode = mode; }
    int sizingType() const { return m_sizingType; }
    void setSizingType(int type);
    // The width text lines wrap at; -1 for no limit.
    int documentWidth() const { return m_documentWidth; }
    void setDocumentWidth(int width);
    virtual double scalingRatio() const { return m_scalingRatio; }
    void setScalingRatio(double ratio) { m_scalingRatio = ratio; }
    virtual int availableHeight() const { return m_availableHeight; }
    void setAvailableHeight(int h) { m_availableHeight = h; }

    bool seeSymbols() const { return m_seeSymbols; }
    bool seePlurals() const { return m_seePlurals; }
    bool seeTense() const { return m_seeTense; }
    bool seeErEst() const { return m_seeErEst; }
    bool seePronouns() const { return m_seePronouns; }
    bool seeDims() const { return m_seeDims; }
    bool seeDemos() const { return m_seeDemos; }
    bool seeInColor() const { return m_seeInColor; }
    void setSeeSymbols(bool on);
    void setSeePlurals(bool on);
    void setSeeTense(bool on);
    void setSeeErEst(bool on);
    void setSeePronouns(bool on);
    void setSeeDims(bool on);
    void setSeeDemos(bool on);
    void setSeeInColor(bool on);

    int skinTone() const { return m_skinTone; }
    void setSkinTone(int tone);
    QColor symbolLineColour() const { return m_symbolLineColour; }
    void setSymbolLineColour(const QColor& c);
    QColor backgroundColour() const { return m_backgroundColour; }
    void setBackgroundColour(const QColor& c);

    // Leading levels 1..5.
    int horzLeading() const { return m_horzLeading; }
    int vertLeading() const { return m_vertLeading; }
    void setHorzLeading(int level);
    void setVertLeading(int level);
    bool textOnTopDirect() const { return m_textOnTop; }
    void setTextOnTopDirect(bool on) { m_textOnTop = on; }
    // The tab columns its new paragraphs start with (0: the user's default).
    int tabColumnsDirect() const { return m_tabColumns; }
    void setTabColumnsDirect(int columns) { m_tabColumns = columns; }

    // A graphic dropped into the text is made ten times this many units high.
    int dropInGrSize() const { return m_dropInGrSize; }
    void setDropInGrSize(int size) { m_dropInGrSize = size; }
    // False in table and grid cells: a tab moves to the next cell instead.
    bool acceptTabs() const { return m_acceptTabs; }
    void setAcceptTabs(bool on) { m_acceptTabs = on; }
    bool allowWrapables() const { return m_allowWrapables; }
    void setAllowWrapables(bool on) { m_allowWrapables = on; }
    // 0: dropped graphics are not put into the text.
    int snapMode() const { return m_snapMode; }
    void setSnapMode(int mode) { m_snapMode = mode; }
    // Abbreviations after which a full stop does not end a sentence.
    QStringList listAbbrevs() const { return m_abbreviations; }
    void setAbbrevs(const QStringList& abbreviations) { m_abbreviations = abbreviations; }
    virtual bool isHighlight() const { return false; }
    bool loadedFromFile() const { return m_loadedFromFile; }
    void setLoadedFromFile(bool loaded) { m_loadedFromFile = loaded; }

signals:
    void propertyChanged();
    void docNeedsReconstruct();
    void contentsHeightChanged(int height);
    void subdocumentBackgroundColorChanged(QColor colour);

public slots:
    // Reflows the text round frames placed over it.
    virtual void rewrapAroundBlocks() {}

private:
    void changed();

    int m_displayMode = DocumentDisplay;
    int m_sizingType = NoScaleNoFit;
    int m_documentWidth = -1;
    double m_scalingRatio = 1.0;
    int m_availableHeight = -1;
    bool m_seeSymbols = true;
    bool m_seePlurals = true;
    bool m_seeTense = true;
    bool m_seeErEst = true;
    bool m_seePronouns = true;
    bool m_seeDims = true;
    bool m_seeDemos = true;
    bool m_seeInColor = true;
    int m_skinTone = 0;
    QColor m_symbolLineColour = QColor(0, 0, 0);
    QColor m_backgroundColour = QColor(255, 255, 255);
    int m_horzLeading = 3;
    int m_vertLeading = 3;
    bool m_textOnTop = false;
    int m_tabColumns = 0;
    int m_dropInGrSize;
    bool m_allowWrapables = true;
    bool m_acceptTabs = true;
    int m_snapMode = 1;
    QStringList m_abbreviations;
    bool m_loadedFromFile = false;
};
