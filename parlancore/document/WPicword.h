#pragma once
#include "WCmlCC.h"
#include "WCmlChildObjectList.h"
#include "WCmlElementFormattingInfo.h"
#include "WCmlParserIndex.h"
#include "WCmlSymbol.h"
#include "WDrawable.h"
#include "WPaperPicword.h"
#include "WSharedCmlList.h"
#include "WTextFormattingInfo.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <functional>

class WAbstractSubdocument;
class WCmlCMap;
class WParagraph;
class WPicwordSymbolSource;
class WSpellingError;
class WSymbol;
class WText;

// One word of a document: its text as runs of uniform formatting with the
// pictures of its symbols above or below them. Inside, sizes are logical
// units (12.5 to one drawable unit); the picword's contents are scaled to
// fill its geometry's height. The paragraph lays picwords out in lines.
class WPicword : public WDrawable
{
    Q_OBJECT
public:
    using FormattingChange = QPair<int, WTextFormattingInfo>;

    explicit WPicword(QObject* parent = nullptr);
    ~WPicword() override;

    // Set-up with one empty run in the current create details.
    void setupEmpty(bool textOnTop, bool showSymbols);
    // The same for a word made with no parent for the paragraph it goes
    // to, which adopts it once it is whole: it takes the display settings
    // of that paragraph's region as a word made inside the paragraph does,
    // and is never made a child of the paragraph first (a long paragraph
    // looks for a child along all of its children when it lets it go). It
    // makes no empty run: its runs come with the word it is given next
    // (updateFromCmap), sized as those of a word set up with one.
    void setupEmptyFor(const QObject* paragraph, bool textOnTop, bool showSymbols);
    void defaultInternalSizes(bool textOnTop, bool showSymbols);
    void setupBullet(bool textOnTop);
    // Text and symbols from a CML word; the symbols come from the source
    // (none without one). Keeps the word's formatting changes.
    void updateFromCmap(const WCmlCMap& cmap, WPicwordSymbolSource* symbols, bool textOnTop);
    // Rebuilds the runs from the word's formatting record (its segments hold
    // the text and every visible setting), applies the settings of the
    // segment that holds the word's last character, fetches the symbols and
    // checks the spelling. A word whose text is not in the record is a
    // broken document: WUnstableDocumentException (reason 1). `last` tells
    // that the picword ends its paragraph (no separating space, no symbols).
    void updateFromFormatting(const WCmlCMap& cmap, const WCmlElementFormattingInfo& formatting, bool last,
                              WPicwordSymbolSource* symbols);
    // Where the picword's word lies in the document CML; its changes
    // rebuild the picword.
    const WCmlParserIndex& cmapIndex() const { return m_cmapIndex; }
    void setCmapIndex(const WCmlParserIndex& index);
    // The same, for a picword its region redraws from the store itself:
    // the word's changes are not followed (no connection made per word).
    void linkCmapIndex(const WCmlParserIndex& index);
    // Lets the word's place in the document go: its index names nothing.
    // (A connection to it stays, never used, until the word is linked
    // again: a range unties thousands of words it is about to let go.)
    void untieCmapIndex();
    // The characters of the word this picword shows when one word is split
    // over several picwords; -1 for the whole word.
    void setPartialCmap(const WPicword* from, int startChar, int endChar);
    int partialCmapStartChar() const { return m_partialStart; }
    int partialCmapEndChar() const { return m_partialEnd; }
    const WCmlChildObjectList<WCmlCC>& ccList() const { return m_ccList.get(); }
    WCmlCMap cmapFromPicword() const;
    bool doesNotMatchCMap(const WCmlCMap* cmap) const;
    void setSymbolText(const QString& text) { m_symbolText = text; }
    QString symbolText() const { return m_symbolText; }
    QString getAllSymbolText() const { return m_symbolText.isEmpty() ? m_allText : m_symbolText; }

    // Symbols: rebuilt only when the list of CML symbols changed.
    void replaceSymbols(const WCmlChildObjectList<WCmlSymbol>& symbols);
    const WCmlChildObjectList<WCmlSymbol>& cmlSymbols() const { return m_cmlSymbols.get(); }
    void appendSymbol(WSymbol* symbol);
    // Keeps the symbols while the lock is set; clearListSymbols never does.
    void clearSymbols();
    void clearListSymbols();
    bool hasSymbols() const { return !m_symbols.isEmpty() && m_showSymbols; }
    bool F11Lock() const { return m_F11Lock; }
    void setF11Lock(bool on) { m_F11Lock = on; }
    bool fromF9() const { return m_fromF9; }
    void setFromF9(bool on) { m_fromF9 = on; }
    void setSymbolHeightComplete(int h);

    // Qualifier display: -1 the word has no such setting, 0 hidden, 1 shown.
    int seePlurals() const { return m_seePlurals; }
    int seeTense() const { return m_seeTense; }
    int seeErEst() const { return m_seeErEst; }
    int seePronouns() const { return m_seePronouns; }
    int seeDims() const { return m_seeDims; }
    int seeDemos() const { return m_seeDemos; }
    void setSeePlurals(bool on);
    void setSeeTense(bool on);
    void setSeeErEst(bool on);
    void setSeePronouns(bool on);
    void setSeeDims(bool on);
    void setSeeDemos(bool on);
    // Change a set flag and the symbols with it; an unset one stays unset.
    void togglePlural(bool on);
    void toggleTense(bool on);
    void toggleErEst(bool on);
    void togglePronouns(bool on);
    void toggleDims(bool on);
    void toggleDemos(bool on);
    // Applies a qualifier code (two bits per qualifier: set, value).
    void applyQualifierCode(int code);
    void setShowSymbols(bool on);
    void changeShowSymbol(int v);
    void toggleShowInColor(bool on);
    void changeShowColour(int v);
    void changeSkinTone(int tone);
    void setLineColor(const QColor& colour);

    // Spelling.
    WSpellingError* getSpellingErrorData() const;
    bool showError() const { return m_showError; }
    void setShowError(bool on);
    // "NOUN", "VERB" or empty, from the first concept's tag in a language
    // (a WCml::Language value); without one, the user's language.
    QString getPartOfSpeech(int language) const;
    QString getPartOfSpeech() const;

    // Layout inside the picword.
    QSize contentsSize() const override { return QSize(m_contentsWidth, m_contentsHeight); }
    int setPicGeometry(double scale, int height);
    void setAllData(int symbolCentre, int textBaseline, int lineHeight, bool textOnTop);
    void getMaxSizes(int* maxSymbolHeight, int* maxTextHeight, int* maxAscent, int* maxDescent) const;
    void setSymbolHeight(int h);
    int symbolHeight() const { return m_showSymbols ? m_potentialSymbolHeight : 0; }
    int currentSymbolHeight() const { return m_currentSymbolHeight; }
    int widthSpecial() const;
    int indentHang() const { return m_indentHang; }
    bool textWider() const { return m_textWider; }

    int textHeight() const { return m_textHeight; }
    void setTextHeight(int h);
    int symbolCentre() const { return m_symbolCentre; }
    void setSymbolCentre(int c);
    int textBaseline() const { return m_textBaseline; }
    void setTextBaseline(int b);
    int topDeadSpace() const { return m_topDeadSpace; }
    int centreDeadSpace() const { return m_centreDeadSpace; }
    int bottomDeadSpace() const { return m_bottomDeadSpace; }
    void setTopDeadSpace(int v);
    void setCentreDeadSpace(int v);
    void setBottomDeadSpace(int v);
    int potentialSymbolHeight() const { return m_potentialSymbolHeight; }
    void setPotentialSymbolHeight(int h) { m_potentialSymbolHeight = h; }
    bool showSymbols() const { return m_showSymbols; }
    int type() const { return m_type; }
    void setType(int t) { m_type = t; }
    bool forceAlign() const { return m_forceAlign; }
    void setForceAlign(bool on) { m_forceAlign = on; }
    bool tab() const { return m_tab; }
    void setTab(bool on);
    // True when the picword carries its paragraph's bullet: the dot picword
    // of a paragraph read from CML, or the first word of a bulleted
    // paragraph, whose first run draws the dot before its text.
    bool isBullet() const { return m_bullet; }
    // True for the dot picword only (not a word).
    bool isBulletDot() const { return m_bulletDot; }
    // Whether any picword carries a bullet, is the dot or has one in its
    // own formatting: with none, only the first word of a bulleted
    // paragraph can take one (refreshBullet changes nothing else).
    static bool anyBulleted();
    // An unmade word holds its place in a paragraph (its text, no runs nor
    // symbols) where its region shows another part of the paragraph: it
    // is never laid out nor shown, and is made before it is.
    bool unmade() const { return m_unmade; }
    void setUnmade(bool on) { m_unmade = on; }
    // The first word carries the bullet when its formatting or its
    // paragraph asks for one; laid out again when that changed. True when
    // it changed.
    bool refreshBullet(bool paragraphBullet);
    bool showColour() const { return m_showColour; }
    void setShowColour(bool on);
    int skinTone() const { return m_skinTone; }
    void setSkinTone(int tone);
    QColor lineColor() const { return m_lineColor; }
    QColor backgroundColor() const { return m_backgroundColor; }
    bool spellError() const { return m_spellError; }
    // Whether the speller rejects the finished word now, whether or not
    // misspelt words are marked (the mark is cleared while marks are off).
    bool isMisspelt() const;
    void setSpellError(bool on);
    // The speller words are checked with instead of the application's
    // (null: the application's; without either every word is correct).
    static void setSpeller(class WSpeller* speller);
    WPaperPicword* paperPicword() { return &m_paper; }
    const WPaperPicword& paper() const { return m_paper; }
    void setPaperFromPicword() { m_paper.copyFrom(*this); }
    void setPicwordFromPaper() { m_paper.applyTo(*this); }

    // Runs.
    const QList<QPointer<WText>>& listTexts() const { return m_texts; }
    WText* getText(int i) const;
    void appendText(WText* t);
    void prependText(WText* t);
    void removeText(int i);
    void clearListTexts();
    WText* getNextText(WText* t) const;
    WText* getPreviousText(WText* t) const;
    WText* splitAndInsertText(WText* t, int c);
    int tidyTexts(WText** cursorText, int* cursorIndex, int minHeight);
    const QList<WSymbol*>& listSymbols() const { return m_symbols; }

    // Character indexes over the runs.
    WText* textAtChar(int i) const;
    WText* getTextAtStartChar(int* i) const;
    WText* getTextAtEndChar(int* i) const;
    WText* getTextAndIndex(int i, int* index) const;
    int getIndexAtText(WText* t, int c) const;
    int indexIntoPicword(int run, int c) const;
    int letterCursorIndex(WText* t, int c) const;

    // Text tests.
    QString getAllText() const { return m_allText; }
    // How many characters the word holds, without copying its text (the
    // cursor counts a paragraph's words by it).
    int allTextLength() const { return int(m_allText.size()); }
    void setAllText(const QString& text) { m_allText = text; }
    bool isEmpty() const;
    bool isAllWhiteSpace() const;
    bool isAllUselessSpace() const;
    bool endsInWhitespace() const;
    bool isSplit() const;
    QString removePunctuation(const QString& text) const;
    QString extractPunctuation(const QString& text, QString& punctuation) const;
    bool isSentenceEnd(const QStringList& abbreviations) const;

    // Character formatting.
    WTextFormattingInfo formattingAtChar(int i) const;
    void setFormattingAtChar(int i, const WTextFormattingInfo& info, const QList<FormattingChange>& reference);
    void setFormattingFromInfo(bool textOnTop);
    const QList<FormattingChange>& formattingChanges() const { return m_formattingChanges; }

    // Copies for the next word: empty, formatted like this one.
    WPicword* createACopyPic() const;

    bool containerOnly() const override { return true; }
    // Picwords are made again from the CML, never written.
    void saveData(WXmlSerializer&) const override {}
    void saveChildren(WXmlSerializer&) const override {}
    bool loadData(WXmlSerializer&) override { return false; }
    bool loadChildren(WXmlSerializer&) override { return false; }
    WDrawable* createOneOf(QObject* parent) const override { return new WPicword(parent); }

signals:
    void modified();

public slots:
    // Places symbols and runs; returns the width in logical units.
    int reconstruct();
    void updateScaling();
    void setBackgroundColor(const QColor& colour);
    // The user picked a picture for the word.
    void changeSymbol(const QString& fileName);
    void checkSpelling();
    void refetchSymbols();
    // The word's CML changed: rebuild from it.
    void cmapModified();

protected slots:
    void childContentsChanged() override;
    // The scaling follows every change, then modified is emitted.
    void onContentsChanged() override;

protected:
    void copyContents(const WDrawable* source) override;

private:
    WText* newRun(const WTextFormattingInfo& format);
    WSymbol* newSymbol();
    void forEachPart(const std::function<void(class WGraphic*)>& f);
    void toggle(int& flag, bool on, void (WSymbol::*setter)(bool));
    void applySegmentData(const WCmlElementFormattingInfo::TextFormattingSegmentData& d);
    WAbstractSubdocument* subdocument() const;
    // The text region of a paragraph (or of any object inside a region).
    static WAbstractSubdocument* regionOf(const QObject* object);
    // The settings a word takes from its region when it is made.
    void followRegion(WAbstractSubdocument* region);
    void setupEmptyIn(const WAbstractSubdocument* region, bool textOnTop, bool showSymbols, bool withRun);
    void defaultInternalSizes(bool textOnTop, bool showSymbols, bool withRun);
    WParagraph* paragraph() const;
    bool isFirstInParagraph() const;
    void refetchSymbolsFrom(WPicwordSymbolSource* source);
    void placeRunAtBaseline(WText* run, bool textOnTop);
    void wasModified();
    int runIndex(const WText* t) const;

    int m_currentSymbolHeight = 0;
    int m_potentialSymbolHeight = -1;
    int m_textHeight = 0;
    int m_symbolCentre = -1;
    int m_textBaseline = -1;
    int m_topDeadSpace = 0;
    int m_bottomDeadSpace = 0;
    int m_centreDeadSpace = 0;
    WPaperPicword m_paper;
    int m_type = 0;
    QList<WSymbol*> m_symbols;
    QList<QPointer<WText>> m_texts;
    bool m_forceAlign = true;
    bool m_tab = false;
    bool m_spellError = false;
    bool m_textWider = true;
    bool m_showSymbols = true;
    bool m_bullet = false;
    bool m_bulletDot = false;
    bool m_unmade = false;
    // The bullet flag of the word's own formatting.
    bool m_segmentBullet = false;
    // The three bullet flags are set together, so that the picwords with
    // any of them are counted (anyBulleted).
    void setBulletFlags(bool bullet, bool dot, bool segment);
    bool m_showColour = true;
    int m_skinTone = 0;
    QColor m_lineColor = QColor(0, 0, 0);
    QColor m_backgroundColor = QColor(255, 255, 255);
    int m_indentHang = 0;
    QList<FormattingChange> m_formattingChanges;
    int m_contentsWidth = -1;
    int m_contentsHeight = -1;
    QString m_allText;
    bool m_F11Lock = false;
    QString m_symbolText;
    // The word's concept codes and the symbols shown, as last read; equal
    // lists are shared between picwords.
    WSharedCmlList<WCmlCC> m_ccList;
    int m_seePlurals = -1;
    int m_seeTense = -1;
    int m_seeErEst = -1;
    int m_seePronouns = -1;
    int m_seeDemos = -1;
    int m_seeDims = -1;
    bool m_showError = true;
    bool m_fromF9 = false;
    QPointer<WSpellingError> m_spellingError;
    WCmlParserIndex m_cmapIndex;
    int m_partialStart = -1;
    int m_partialEnd = -1;
    WSharedCmlList<WCmlSymbol> m_cmlSymbols;
    bool m_lastInParagraph = false;
    // Whether the index's dataChanged reaches cmapModified: a word linked
    // without (linkCmapIndex) is untied with no disconnect to look for.
    bool m_cmapConnected = false;
};
