#pragma once
#include "WTextChange.h"

#include <QMultiHash>
#include "WAbstractSubdocument.h"
#include "WCompactList.h"
#include "WRunList.h"
#include "WDocumentRange.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPair>
#include <QRect>
#include <QPointer>
#include <QString>
#include <QUuid>

#include <functional>
#include <limits>
#include <memory>

class QMimeData;
class WCml;
class WClipContent;
class WCmlCP;
class WCmlBodyElement;
class WCmlSymbol;
template <typename T> class WCmlChildObjectList;
class WLocalWordlistStore;
class WWordlistGraphicAttachment;
class WCmlElementFormattingInfo;
class WCreateDetails;
class WCmlParser;
class WCmlParserIndex;
class WDocumentCmlStore;
class WDocumentSynchroniser;
class WPicword;
class WPicwordSymbolSource;
class WSound;
class WText;

// The editable text region: the body of a document, the text of a frame,
// a cell or a text box. Its words live in the document's CML, kept by the
// CML store behind its synchroniser; every edit changes a copy of that CML,
// commits it to the store and has the paragraph symbolised, and the
// paragraphs and picwords shown here are rebuilt from the store. Each
// picword shows one CML word (the words of the chosen alternative where a
// word has several readings), followed by the space that separates it from
// the next word of its paragraph.
//
// Keys arrive through inputText and wait in a queue that speech may hold;
// each becomes an undoable command (made by the command layer through
// WTextCommandFactory) or a cursor movement. The commands call back into
// processStringInput, processSpace and processDelete.
class WSubdocument : public WAbstractSubdocument
{
    Q_OBJECT
public:
    enum TextCaseModifier { NoCaseModifier = 0, UpperCaseModifier = 1, LowerCaseModifier = 2 };
    enum WhitespaceType { SpaceWhitespace = 0, TabWhitespace = 1, ReturnWhitespace = 2 };

    // Key codes the region acts on.
    static constexpr int KeyTab = 0x01000001;
    static constexpr int KeyBackspace = 0x01000003;
    static constexpr int KeyReturn = 0x01000004;
    static constexpr int KeyEnter = 0x01000005;
    static constexpr int KeyDelete = 0x01000007;
    static constexpr int KeyHome = 0x01000010;
    static constexpr int KeyEnd = 0x01000011;
    static constexpr int KeyLeft = 0x01000012;
    static constexpr int KeyUp = 0x01000013;
    static constexpr int KeyRight = 0x01000014;
    static constexpr int KeyDown = 0x01000015;
    static constexpr int KeyPageUp = 0x01000016;
    static constexpr int KeyPageDown = 0x01000017;
    static constexpr int KeyF9 = 0x01000038;
    static constexpr int KeyEscape = 0x01000000;
    static constexpr int KeyF11 = 0x0100003A;

    // Without a synchroniser one is made (this region its master when
    // `master`), its document one empty paragraph. A page's body (`pageBody`,
    // with the master's synchroniser) makes the words of only those
    // paragraphs its page shows; the master region laid out as pages keeps
    // every paragraph but leaves the words of those off its own page
    // pending, made when they are looked at.
    explicit WSubdocument(QObject* parent = nullptr, WDocumentSynchroniser* synchroniser = nullptr,
                          bool master = true, bool pageBody = false);
    ~WSubdocument() override;

    WDocumentSynchroniser* synchroniser() const;
    WDocumentCmlStore* cmlStore() const;
    // Where picwords find their symbols: the store's cache unless set.
    void setSymbolSource(WPicwordSymbolSource* source) { m_symbolSource = source; }
    WPicwordSymbolSource* symbolSource() const;

    // The text region as the document model sees it.
    QList<WParagraph*> listParagraphs() const override;
    WParagraph* paragraphAt(int index) const override;
    QString getAllText() const override;
    void resetDocumentContents() override;
    bool isMaster() const override;
    WAbstractSubdocument* masterRegion() const override;
    int reconstruct(int startParagraph, int startPicword, const QSet<WParagraph*>& clean,
                    int& overflowParagraph, int& overflowPicword, QSet<WParagraph*>& laidOut, int width,
                    bool& wrapped, bool apply) override;
    void setSymFontSizes(int symbolSize, int fontSize, int weight, int italic, int underline, int shadow,
                         const QColor& colour, const QString& face) override;

    QSize contentsSize() const override;
    bool acceptsTextInput() const override { return m_acceptsText; }
    void setAcceptsText(bool on) { m_acceptsText = on; }
    bool containerOnly() const override { return true; }
    WDrawable* createOneOf(QObject* parent) const override { return new WSubdocument(parent); }
    // Saved: the region's settings as data items, then its words as the
    // document's CML ("cmlData") and each paragraph's settings.
    void saveData(WXmlSerializer& s) const override;
    bool loadData(WXmlSerializer& s) override;
    void saveChildren(WXmlSerializer& s) const override;
    bool loadChildren(WXmlSerializer& s) override;
    void finalizeLoad() override;
    void copyContents(const WDrawable* source) override;
    void copyChildren(const WDrawable* source) override;
    int clickAction() const { return m_clickAction; }
    void setClickAction(int action) { m_clickAction = action; }

    // Inter-paragraph leading: five levels kept as drawable defaults; 20 is
    // one text line between paragraphs.
    int ipLeading() const { return m_ipLeading; }
    int ipLeadingFromBase() const;
    void setIPLeading(int level);
    // Stores a leading value as it is (not a level), as undo needs.
    void setIPLeadingDirect(int value);
    int calculateIPLeading(int level) const;
    void writeHardDefaults() override;

    // Paragraph list, without making or deleting paragraphs.
    void insertPara(int index, WParagraph* paragraph);
    void appendPara(WParagraph* paragraph, bool unused = false);
    void removeParaAt(int index);
    WPicword* getFirstVisiblePicword() const;
    WPicword* getLastVisiblePicword() const;
    void cursorToFirstVisible() override;
    bool doubleClicked(const QPoint& point, Qt::MouseButton button, ModifierState modifiers) override;
    // Of two aspect ratios the one nearer the target (b on a tie).
    static double getBestAspect(double a, double b, double target);
    // Areas, in this region's coordinates, its lines keep clear of.
    const QList<QRect>& noGoRects() const { return m_noGoRects; }
    void setNoGoRects(const QList<QRect>& rects) { m_noGoRects = rects; }
    void scaleNoGoAreas(double factor);
    // With free placement (snap mode 0) every other drawable of the parent,
    // grown by 40 units on each side, becomes a no-go area; the text is laid
    // out again when they changed.
    void rewrapAroundBlocks() override;
    // The space left under a paragraph: its last line's text height scaled
    // by the inter-paragraph leading (20 leaves one such line).
    int interParagraphGap(const WParagraph& above) const;

    // Paragraph lookups.
    int paraIndex(const WParagraph* paragraph) const;
    int paragraphLength(int paragraph) const;
    // The same, read where a page's body shows the paragraph when this
    // region left its words unmade (the master's paragraph off its page):
    // counting it does not make them.
    int paragraphLengthShown(int paragraph) const;
    // The region whose words of the paragraph tell its places: this one,
    // or a page's body that shows the paragraph where this region left its
    // words unmade.
    WSubdocument* regionWithWordsOf(int paragraph) const;
    // The path (paragraph, sentence, element[, alternative, word]) of the
    // CML word a picword shows; empty when it shows none.
    QList<int> wordPath(int paragraph, int picword) const;
    // Where a picword's text starts in its word: above 0 for the pieces
    // after the first of a word broken over lines, else 0.
    int startInWord(int paragraph, int picword) const;
    // The store's index of the node at a path (invalid when there is none).
    WCmlParserIndex indexOfPath(const QList<int>& path) const;
    // The words the document shows (those of the chosen readings); with
    // paragraphs given, those of paragraphs [first, first + count) only.
    int wordCount() const;
    int wordCount(int first, int count) const;

    // A change of how text and symbols look; every value has a sentinel
    // that leaves it as it is (an empty name, -1, an invalid colour).
    struct FontChange
    {
        QString face;
        int size = -1;
        int weight = -1;
        int italic = -1;
        int underline = -1;
        QColor colour;
        int shadow = -1;
        int showSymbols = -1;
        int inColour = -1;
        int skinTone = -1;
        int symbolSize = -1;
        QColor lineColour;
        int erEst = -1;
        int tense = -1;
        int plurals = -1;
        int pronouns = -1;
        int dims = -1;
        int demos = -1;
    };
    // What findFontToggleState tests.
    enum FontCriteria {
        Bold = 0, Italic = 1, Underline = 2, Shadow = 3,
        ShowSymbols = 7, SymbolsInColour = 8, Plurals = 9, ErEst = 10, Tense = 11, Pronouns = 12, Dims = 13, Demos = 14
    };
    // The formatting records of some elements, by their flat index in the
    // store's formatting layer.
    using FormattingState = QList<QPair<int, WCmlElementFormattingInfo>>;

    // Formatting lives in the store's formatting layer, per element (a
    // word, or an alternative list with its words). Over a range the text
    // fields change for the characters inside it and the symbol fields for
    // the whole of every element it touches; both also become the
    // formatting of new text.
    void applyFontChange(const FontChange& change, const WDocumentRange& range);
    // At one picword (null: the cursor's): its symbols, and the font of the
    // empty word where typing goes on; a word typed already keeps its font.
    void applyFontChangeAtPoint(const FontChange& change, WPicword* picword);
    void dealFontChanges(const QString& face, int size, int weight, int italic, int underline, const QColor& colour,
                         const WDocumentRange& range, int shadow, int showSymbols, int inColour, int skinTone,
                         int symbolSize, const QColor& lineColour, int erEst, int tense, int plurals, int pronouns,
                         int dims, int demos);
    void dealFontChangesAtPoint(const QString& face, int size, int weight, int italic, int underline,
                                const QColor& colour, int shadow, int showSymbols, int inColour, int skinTone,
                                int symbolSize, const QColor& lineColour, int erEst, int tense, int plurals,
                                int pronouns, int dims, int demos, WPicword* picword = nullptr);
    // The undoable way: one command over the highlight, else at the cursor.
    void changeFormatting(const FontChange& change);
    // 1: the attribute is off (a toggle turns it on), 0: on, -1: nothing
    // answers.
    int findFontToggleState(FontCriteria criterion) const;
    // The elements a range touches, and their records, for an exact undo.
    QList<int> elementsInRange(const WDocumentRange& range) const;
    FormattingState formattingState(const QList<int>& elements) const;
    void restoreFormattingState(const FormattingState& state);
    // The flat index of the element showing a word path, and the word's
    // offset in the element's text.
    int elementOfPath(const QList<int>& path) const;
    int wordOffsetInElement(const QList<int>& path) const;

    // Qualifier pictures switched directly on picwords: over the highlight,
    // else on the picword at the cursor.
    void togglePluralQualifiers();
    void toggleErEstQualifiers();
    void toggleTenseQualifiers();

    // Wordlists. The store new entries go to: the one set, else, for a
    // region of an environment, the current wordlist store.
    void setWordlistStore(WLocalWordlistStore* store);
    WLocalWordlistStore* ownWordlistStore() const;
    // The picture a wordlist picture name ("{list}{entry}{attachment}")
    // refers to; false when it is not found.
    bool syncGetWordlistAttachment(WWordlistGraphicAttachment& attachment, const QString& name) const;
    // The word, lower-cased and without surrounding punctuation, gets the
    // symbols as a custom entry; the entry's identifier (null when there
    // is no store).
    QUuid assignToWordList(WCmlChildObjectList<WCmlSymbol> symbols, QString word);
    // Takes an assigned entry back out, by its identifier.
    bool removeFromWordList(const QUuid& entryId);
    // The entry this region assigned last for the word.
    void removeFromWordList(WCmlChildObjectList<WCmlSymbol> symbols, QString word);
    static QString normalisedWordlistWord(const QString& word);

    // Typing.
    TextCaseModifier inputCaseModifier() const { return m_caseModifier; }
    bool acceptTabs() const { return m_acceptTabs; }
    void setAcceptTabs(bool on) { m_acceptTabs = on; }
    bool speakingHold() const { return m_speakingHold; }
    int queuedKeys() const { return int(m_keyQueue.size()); }
    // Characters at the cursor: letters go into the word, a space or tab
    // closes it. Called by the insertion commands.
    void processStringInput(const QString& text);
    // Closes the word at the cursor with a space, tab or return.
    void processSpace(int kind);
    // Deletes the character before the cursor (1) or after it (0); the
    // separator between two words or paragraphs joins them.
    void processDelete(int direction);
    // Deletes the text of a range; true when something was deleted.
    bool deleteRange(const WDocumentRange& range);
    // The paragraphs a range's deletion lets go whole, their words, lines
    // and pictures' buffers in them, out of every view: held by the step
    // that deleted them, so that its undo takes them back instead of making
    // each word again. They go (a few a turn) when the step lets go of
    // them, when a later deletion keeps its own (only the newest are kept),
    // or with the document.
    struct KeptWords;
    // Runs `change` (a deletion over paragraphs, or the redo of one) and
    // keeps what it lets go so; null when it let nothing go whole.
    std::shared_ptr<KeptWords> keepWordsLetGo(const std::function<void()>& change);
    // An undo is about to put back what `kept` was let go from: each
    // region that makes the words of one of those paragraphs again takes
    // the kept one instead, where its words, their formatting and symbols
    // and the paragraph's layout are still exactly what it would make.
    void offerKeptWords(const std::shared_ptr<KeptWords>& kept);
    // How many words are kept so for this document (all steps together).
    int wordsKeptForUndo() const;
    // The character before (before true) or after the cursor, "return" at a
    // paragraph boundary, empty at the ends of the document.
    QString getLetterAtCursor(int before) const;

    // Cursor movement (modifiers: 1 Shift extends the highlight, 4 Ctrl
    // moves by words, lines by paragraphs, Home and End to the document's
    // ends). keepStyle on Right: a plain step that keeps the highlight and
    // the formatting of new text, as deletion needs.
    void processCursorLeft(int modifiers = 0);
    void processCursorRight(int modifiers = 0, bool keepStyle = true);
    void processCursorHome(int modifiers = 0);
    void processCursorEnd(int modifiers = 0);
    void processCursorUp(int modifiers = 0);
    void processCursorDown(int modifiers = 0);
    void processCursorParaEnd();
    // Page Up and Page Down: the view holding the region scrolls one page
    // and the cursor goes to the text that comes under the place where the
    // caret was on the screen, keeping its column; with no text there it
    // stays where it was. The modifiers change nothing.
    void processCursorPageMove(int modifiers, bool down);
    // Speaking from the text, through the program's speech manager and
    // only with speech switched on. What repeatSpeech says again.
    enum RepeatSpeechType { RepeatSentence = 0, RepeatLetter = 1, RepeatWord = 2, RepeatNothing = 4, RepeatRange = 5 };
    RepeatSpeechType repeatSpeechType() const { return m_repeatType; }
    QString lastSpokenText() const { return m_lastSpoken; }
    // The echoes of typing: the letter, the word just closed, the sentence
    // just finished (spoken once the speech manager's queue gets to it).
    void speakLetter(const QString& letter);
    void speakPicword(const WPicword* picword);
    void speakTypedSentence();
    // Asks for the sentence at the cursor to be spoken; whether the
    // cursor's paragraph has text.
    bool speakSentence(bool fromTyping);
    // Speaks the sentence at a place: from its start to the start of the
    // next one (to the paragraph's end at most). followWords: the cursor
    // and the highlight follow the words as they are heard; recordEnd: the
    // cursor comes back after the sentence when speech ends.
    void speakSentence(const WCursorPosition& position, bool followWords, bool fromTyping, bool recordEnd);
    void repeatSpeakSentence();
    void repeatSpeech();
    // Speaks the cursor's paragraph; the text spoken.
    QString speakPara();
    // Speaks a range (its runs whole); remember: repeatSpeech says it again.
    void speakRange(const WDocumentRange& range, bool remember);
    // The text of the runs a range covers, taken whole: from its start run
    // up to its end run, which counts when the range ends inside it.
    QString getTextOverRange(const WDocumentRange& range) const;
    // Where the sentence after (paragraph, picword) starts: its paragraph,
    // and its picword there (-1: none, the sentence runs to the end).
    QPair<int, int> getStartNextSentence(int paragraph, int picword) const;
    // The first picword of the sentence that holds (paragraph, picword).
    int getStartThisSentence(int paragraph, int picword) const;
    // What F9 does: the word at the cursor steps to its next symbol
    // alternative. The symbol chooser installs it (one handler for the
    // program, dropped with its owner); without one F9 does nothing.
    static void setNextAlternativeHandler(QObject* owner, const std::function<void()>& handler);
    // Retexting: the user types a new text for a word, or for a few words
    // of one paragraph made one, and the word keeps its symbol. processF11
    // empties the word and gives it a reading of its own, protected from
    // re-symbolisation and preferred, that carries the old concepts; the
    // cursor goes to the word's start. While the region's retext is in
    // progress (its environment sets it) a space is a letter of the word
    // (at most four in the word), nothing is symbolised, Return and F11 ask
    // for the retext to end and Escape for it to be given up.
    void processF11(const WDocumentRange& range);
    const WDocumentRange& f11Range() const { return m_f11Range; }
    bool retextInProgress() const { return m_retexting; }
    void setRetextInProgress(bool on) { m_retexting = on; }
    // How many picwords the element showing picword (paragraph, picword)
    // has: more than one for a phrase with one reading, 0 for none.
    int picwordsOfElement(int paragraph, int picword) const;
    // Runs an edit under the retext rules (on) or the ordinary ones, as
    // the edit was first made: undo and redo of typing during a retext.
    void runWithRetext(bool on, const std::function<void()>& edit);
    // What F11 does outside a retext: begin one in the environment of the
    // cursor. Installed once for the program (dropped with its owner).
    static void setRetextKeyHandler(QObject* owner, const std::function<void()>& handler);
    // Puts the cursor at a place of this region.
    void placeCursor(int paragraph, int character);
    // The remembered column and row: the origin of the run at the cursor.
    void setDocCoordStart();
    QPoint docCoordStart() const { return QPoint(m_cursorX, m_cursorY); }
    void cursorIndexedPosition(int& paragraph, int& picword, int& text, int& character) const;
    void setCursorIndexedPosition(int paragraph, int picword, int text, int character);

    // Where the cursor stands.
    bool cursorAtStart() const;
    bool cursorAtStartOfPara() const;
    bool cursorAtEnd() const;
    bool cursorAtEndOfPara() const;
    // Walks over paragraphs, picwords and text runs in document order.
    WParagraph* getNextParagraph(WParagraph* after) const override;
    WParagraph* getPreviousParagraph(WParagraph* before) const;
    void getNextPicwordInDoc(WParagraph** paragraph, WPicword** picword) const;
    void getPreviousPicwordInDoc(WParagraph** paragraph, WPicword** picword) const;
    WText* getNextText(WText* run) const;
    // False when a lies after b.
    bool laterInDoc(WText* a, WText* b, int ia, int ib) const;
    bool lastTextInDocument(WText* run) const;
    // From the start of the first paragraph to the end of the last.
    WDocumentRange completeRange() const;
    void selectAll();
    bool isTextInHighlight(WText* run) const;

    // Hit testing: the run and character under a point of this region.
    bool documentIndexFromPoint(WDrawable** run, int* index, const QPoint& point);
    bool clicked(const QPoint& point, Qt::MouseButton button, ModifierState modifiers) override;
    bool textRunClicked(WText* run, int charIndex, Qt::MouseButton button, int modifiers) override;
    virtual bool performDrag(const QPoint& point, const QPoint& startPoint, Qt::MouseButton button,
                             ModifierState modifiers);
    bool dragged(const QPoint& point, const QPoint& pressPoint, Qt::MouseButton button,
                 ModifierState modifiers) override;

    // The highlight, shared by all views of the document.
    bool isHighlight() const override;
    void setHighlightedRange(const WDocumentRange& range);

    // Brings paragraphs and picwords in line with the store: rebuilds what
    // differs (paragraph `force` in any case, for new symbols).
    void syncWithStore(int force = -1);
    // The same after an edit known to touch one paragraph only (-1: any);
    // newSymbols: symbols arrived for it.
    void syncParagraph(int paragraph, bool newSymbols = false);
    // syncParagraph, with an inconsistent document reported to the store
    // (which stops taking edits) instead of thrown on.
    void syncParagraphContained(int paragraph, bool newSymbols);
    // A page's body: see the constructor.
    bool isPageBody() const { return m_pageBody; }
    // Whether the region shows the page of its last page layout (not
    // forgotten since: see forgetShownPage).
    bool showsAPage() const { return !m_shownPage.paragraphs.isEmpty(); }
    // A page's body far from what is on screen lets go of its paragraphs
    // and their words, keeping only where its page started and broke and
    // the master's paragraphs it showed: while none of those changes and
    // the page starts where it did, the layout takes its break as it was,
    // so later pages keep their places. False when it keeps them (it holds
    // the cursor, an edit or a layout is under way, it shows no page).
    bool dropWords();
    // Whether its words were dropped (see dropWords).
    bool wordsDropped() const { return m_wordsDropped; }
    // How many picwords it let go wait to be deleted at the next turn.
    int wordsHeldUntilNextTurn() const;
    // How many words' keys its paragraphs hold room for, those it keeps
    // and the room a paragraph let go of still takes: a page's body keys
    // only the paragraphs it shows.
    qsizetype keyRoom() const;
    // How many of those of earlier turns are still to be deleted (a few
    // milliseconds' worth go each turn), in the paragraphs a range let go
    // whole too.
    int wordsBeingDeleted() const;
    // Lays its page out again with its words, now; false when a layout is
    // under way (the page is then laid out with its words by the next one).
    bool wakeWords();
    // Makes the words of the paragraphs its dropped page showed, hidden, a
    // paragraph at a time for about `ns` nanoseconds (one at least), so that
    // wakeWords then only lays them out: a page woken because it came near
    // the screen is made over several turns, not in one. True once all are
    // made (or when it dropped none).
    bool makeDroppedWordsAhead(qint64 ns);
    // Lets go of the words makeDroppedWordsAhead made (the page went far
    // again before it was woken).
    void letWordsMadeAheadGo();
    // Whether its dropped page showed the word (paragraph, picword) of the
    // document.
    bool droppedPageHolds(int paragraph, int picword) const;
    // Whether the paragraph's last word is the word being typed: it shows
    // no symbols until a space, a return or a sentence mark finishes it,
    // or the cursor leaves it. Undo and redo of typing put back whether
    // the word they restore was being typed.
    bool typingInParagraph(int paragraph) const;
    void setTypingInParagraph(int paragraph, bool typing);
    // A range edit (a deletion over a range) runs in this document: the
    // cursor stays in the region doing it until it is done.
    bool rangeEditInProgress() const;
    // Paragraphs sent for symbolisation so far.
    int symbolisationRequests() const { return m_symbolisationRequests; }

    // Exact undo and redo of the text edits, at the cost of the paragraphs
    // an edit touches. saveParagraphs copies `count` paragraphs from
    // `first` (their CML into the body of `into`, their formatting records
    // into `records`, each paragraph's layout and pictures into one entry
    // of `layouts`); false when the region holds no such paragraphs.
    bool saveParagraphs(int first, int count, WCml& into, QList<WCmlElementFormattingInfo>& records,
                        QStringList& layouts) const;
    // The same around `change`, which it runs unless it returns false: the
    // records and layouts are taken first, the CML is the paragraphs as
    // they were, handed over by the change that replaces exactly them (a
    // Return, a join) rather than copied before it. Where the change kept
    // the first sentences of the first paragraph and the last of the last
    // as they were (the document's own nodes, which it took on), only the
    // sentences between them are saved: `sentencesBefore` and
    // `sentencesAfter` tell how many it left out (-1 for whole paragraphs),
    // for restoreSentences.
    bool saveParagraphsAround(int first, int count, WCml& into, QList<WCmlElementFormattingInfo>& records,
                              QStringList& layouts, const std::function<void()>& change,
                              int* sentencesBefore = nullptr, int* sentencesAfter = nullptr) const;
    // The same for `count` sentences from `firstSentence` of one paragraph
    // alone, for an edit that changes none of its other sentences: `into`
    // holds the paragraph with only those, `records` their elements'
    // records, `layouts` the paragraph's layout, and `sentencesAfter` the
    // number of its sentences after them. False when the paragraph holds
    // no such sentences.
    bool saveSentences(int paragraph, int firstSentence, int count, WCml& into,
                       QList<WCmlElementFormattingInfo>& records, QStringList& layouts, int* sentencesAfter) const;
    // Puts sentences saved so back, as the paragraphs `saved` holds (one,
    // the two a join made one, or those a paste or a Return left), in place
    // of the `count` paragraphs from `first`: the first `sentencesBefore`
    // sentences of paragraph `first` before the first saved paragraph's and
    // the last `sentencesAfter` of paragraph first + count - 1 after the
    // last one's, as the edit left them, the document's own (as a Return
    // or a join leaves them, so the regions make again only the words put
    // back), each element put back with exactly its saved record and each
    // paragraph with its own layout and pictures. False, with nothing
    // changed, when those paragraphs hold fewer sentences.
    bool restoreSentences(int first, int count, int sentencesBefore, int sentencesAfter, const WCml& saved,
                          const QList<WCmlElementFormattingInfo>& records, const QStringList& layouts,
                          bool symbolise);
    // Puts paragraphs saved so in place of the `count` paragraphs from
    // `first`, each element with exactly its saved record and each
    // paragraph with its own layout and pictures, and has them symbolised
    // again when `symbolise`. False, with nothing changed, when the region
    // holds no such paragraphs or the records do not match the saved words.
    bool restoreParagraphs(int first, int count, const WCml& saved, const QList<WCmlElementFormattingInfo>& records,
                           const QStringList& layouts, bool symbolise);
    // Paragraphs from `first` take back the layouts and pictures an undo
    // kept of them, one each.
    void restoreLayouts(int first, const QStringList& layouts);
    // The number of content elements of paragraphs [first, first + count)
    // and where the first of them is in the store's formatting layer.
    void paragraphElements(int first, int count, int* flatStart, int* elements) const;

    // Every picword of every paragraph checks its own spelling, in order,
    // and marks itself when misspelt.
    void checkSpelling();

    // The clipboard. Copied text is in the document's own form (its CML and
    // formatting, under CONTENT_MIME_TYPE, as the clipboard manager writes
    // and reads it) and as plain text; a copy to the system clipboard adds
    // the copied paragraphs as a CML document (CML_MIME_TYPE) for other
    // programs that read CML.
    static const QString CONTENT_MIME_TYPE;
    static const QString CML_MIME_TYPE;
    // A CML document holding copies of the paragraphs, in order, as text.
    static QString cmlParasToXml(const QList<const WCmlCP*>& paragraphs);
    // That text alone on the system clipboard, under CML_MIME_TYPE.
    static void copyCmlToMachineClip(const QList<const WCmlCP*>& paragraphs);
    // False for an empty range or one the region does not hold.
    bool copyRange(const WDocumentRange& range, QMimeData& data) const;
    // Inserts copied text at a place, not undoably (the paste command calls
    // it): the own form when there is one, the clip's formatting kept when
    // keepFormatting; else a CML document, its words and symbols taking
    // the typing formatting; else the plain text's words, a paragraph for
    // each line, symbolised as they come. The range pasted, invalid when
    // nothing was.
    WDocumentRange pasteData(const WCursorPosition& position, const QMimeData* data, bool keepFormatting);
    // The plain text (its lines ended by "\n") at a place, its words
    // finished and sent to be symbolised; the range pasted.
    WDocumentRange pastePlainText(const WCursorPosition& position, const QString& text);
    // Inserts copied text in the document's own form at a place (every
    // paste of it goes through here); where the pasted text ends, invalid
    // when nothing was pasted (a clip that does not read, a place in no
    // word).
    WCursorPosition pasteContent(const WCursorPosition& position, const WClipContent& clip, bool keepFormatting);
    // The highlight to the system clipboard; cut then deletes it and paste
    // puts copied text (the system clipboard's unless given) in place of
    // the highlight or at the cursor, both as one undoable step. False
    // when there was nothing to do.
    bool copy(bool imageCopy = false);
    bool cut();
    // A picture of the paragraphs a range covers, without the highlight.
    bool copyParagraphsAsImage(QMimeData& data, const WDocumentRange& range);
    bool paste(const QMimeData* data = nullptr);

    // A page's body holding the cursor makes the words of the paragraphs
    // just before and after its page, so that the cursor and deletions at
    // the page's edges (a Backspace joining paragraphs) find the words next
    // door; the bodies of other pages leave them to the pages showing them.
    // The first page's body makes those of the paragraph after its page,
    // which its layout left pending. The page maker calls it after the
    // cursor moved and after a layout pass; any other region ignores it.
    void wakePageEdges();

signals:
    void spacePressed();
    // Speaking from the text: a sentence to speak once the speech
    // manager's queue gets to it, and whether a request found anything.
    void speakSentenceLater(bool fromTyping);
    void hasSpeechToSay(bool hasSpeech);
    // The master made or removed `count` paragraphs from `paraIndex` on,
    // in one step: the pages' bodies follow it at once.
    void masterParagraphsCreated(int paraIndex, int count);
    void masterParagraphsDeleted(int paraIndex, int count);
    // Keys typed during a retext: Return or F11 (end it), Escape (give it up).
    void retextFinishRequested();
    void retextAbortRequested();

public slots:
    void readDefaults() override;
    bool writeDefaults() const override;
    void invalidateDocumentRange(const WDocumentRange& range);
    void inputText(const QString& input, int key) override;
    void processKeyInputList();
    void processKey(const QString& input, int keyPress);
    void setInputCaseModifier(int modifier) { m_caseModifier = TextCaseModifier(modifier); }
    void clearInputCaseModifier() { m_caseModifier = NoCaseModifier; }
    void startEndSpeaking(bool isSpeaking);
    void endOfSound(bool isSounding);
    // The speech manager's turn for the sentence asked for.
    void speakSentenceNow(bool fromTyping);
    // A word heard: the highlight moves on to it, the cursor after it.
    void highlightNextWord();

private:
    // A word's path in the store (paragraph, sentence, element, and in a
    // list of alternatives the alternative and the word), held in its key
    // itself: a long document keeps a key for every word, and a list of
    // its own for each path was as many small blocks, left among the
    // freed ones of the first symbolisation. It reads as the QList it was.
    class KeyPath
    {
    public:
        KeyPath() = default;
        KeyPath(const QList<int>& path);
        qsizetype size() const { return m_size; }
        bool isEmpty() const { return m_size == 0; }
        int at(qsizetype i) const { return m_at[i]; }
        const int* data() const { return m_at; }
        int& operator[](qsizetype i) { return m_at[i]; }
        operator QList<int>() const { return QList<int>(m_at, m_at + m_size); }
        bool operator==(const KeyPath& other) const;

    private:
        // The longest path a word has: one in a list of alternatives.
        static constexpr int kLongest = 5;
        int m_at[kLongest] = {};
        int m_size = 0;
    };
    struct PicwordKey
    {
        QString signature;
        KeyPath path;
        // The symbols the picword was made with (knownSymbols).
        qint64 symbols = 0;
    };
    // The keys of paragraph `index`, their paths naming it where it is now.
    const QList<PicwordKey>& keysAt(int index) const;
    void renumberKeys(int index) const;
    void emitCommand(QUndoCommand* command);
    void commit(WCmlParser& local, int paragraph, int sentence);
    // Puts paragraphs [first, first + n) of a working copy in place of the
    // `count` paragraphs from `first`: an edit that adds or removes
    // paragraphs costs the paragraphs it changes, not the document.
    // `ownLead` and `ownTail`: the working copy holds empty stand-ins for
    // as many first sentences of paragraph `first` and last sentences of
    // paragraph first + count - 1, which the edit left as they are and the
    // document keeps (see WCmlParser::replaceParagraphs).
    void commitParagraphs(WCmlParser& local, int first, int count, int n, int keptSentences = 0, int ownLead = 0,
                          int ownTail = 0);
    // The same for paragraphs made apart from a working copy (taken over).
    void commitReplacement(const QList<WCmlBodyElement*>& fresh, int first, int count, int keptSentences,
                           int ownLead, int ownTail);
    void symbolise(int paragraph);
    // Paragraph `index`'s layout and pictures as an undo keeps them (the
    // master's where this page's body shows its stand-in).
    QString keptLayout(int index) const;
    // What a paragraph is made again for (rebuildParagraph): the change of
    // the store the region follows with it (Whole when it follows none:
    // every word is read again from the document), whether its words'
    // symbols changed, and what the region lends for the change. The
    // paragraph is made again from this alone.
    struct Remake
    {
        WTextChange change;
        // Symbols arrived for the paragraph: picwords whose word now has
        // other known symbols (other pictures or qualifiers, or more or
        // fewer) are made again.
        bool newSymbols = false;
        // A Return's new paragraph `splitFor`: the keys of the sentences it
        // moved whole from the old one, and how many sentences the one
        // split became.
        const QList<PicwordKey>* splitKeys = nullptr;
        int splitFor = -1;
        int splitAdded = 0;
        // A join's second paragraph's keys as the master held them.
        const QList<PicwordKey>* joinedAway = nullptr;
        // The paragraph a Return's or join's words were handed to.
        int wordsHandedTo = -1;
        // Its words were taken whole from another region, keys and all.
        bool keysTaken = false;
        // A page's body makes the words of a paragraph it had not shown.
        bool waking = false;
        // Read from a file: off the first page, its keys come later.
        bool keysLater = false;
        // Made ahead for a page whose words were dropped: no layout pass.
        bool ahead = false;
        bool wordsDropped = false;
        // Words left unmade: those after the first before `second` of
        // paragraph `first` (unmadeIn), and from `second` on (unmadeFrom).
        QPair<int, int> unmadeIn{-1, 0};
        QPair<int, int> unmadeFrom{-1, 0};
    };
    // The Remake of paragraph `index` following the store's last change as
    // this region follows it, with what the region lends for it.
    Remake remakeFollowing(int index, bool newSymbols) const;
    // The Remake of paragraph `index` for formatting written over its
    // words, which changed no node: every word is keyed from its record,
    // whatever the store's last change was (that change's sentence alone
    // showed the formatting once).
    Remake remakeForFormatting(int index) const
    {
        Remake how = remakeFollowing(index, false);
        how.change = WTextChange::formatting(index, index);
        return how;
    }
    // The store's last change as this region follows it: Whole when the
    // region did not follow the changes before it.
    WTextChange changeFollowed() const;
    // flatStart: where the paragraph's first element is in the store's
    // flat list, when a pass over many paragraphs counts it on the way
    // (-1: counted here, over every paragraph before it).
    void rebuildParagraph(int index, const Remake& how, int flatStart = -1);
    // Following the store's last change (newSymbols: with new symbols).
    void rebuildParagraph(int index, bool newSymbols, int flatStart = -1)
    {
        rebuildParagraph(index, remakeFollowing(index, newSymbols), flatStart);
    }
    // The keys a paragraph is made again with, and which of them the change
    // left as they were.
    struct KeyPlan
    {
        QList<PicwordKey> keys;
        QList<int> flats;
        QList<bool> bareAt; // words that show no symbols (the word still typed at the end)
        // Only the words keyed again, [linkFrom, linkEnd), are linked again
        // (sentenceOnly); the others are the nodes they were.
        int linkFrom = 0;
        int linkEnd = -1;
        bool editedOnly = false;
        bool keptOnly = false;
        bool joinedOnly = false;
        bool splitOnly = false;
        bool sentenceOnly = false;
        bool taken = false;
    };
    using Reusable = QMultiHash<QString, QPair<WPicword*, qint64>>;
    KeyPlan planKeys(int index, const Remake& how, const WParagraph& paragraph, int flatStart) const;
    void keysAfterReplacement(int index, const Remake& how, KeyPlan& plan) const;
    bool keysKeptEnds(int index, const Remake& how, KeyPlan& plan) const;
    // The picword k of the plan (at `at` in the paragraph) when it is to be
    // linked again to its word; null when it stays linked.
    WPicword* linkedHere(const KeyPlan& plan, const WParagraph& paragraph, int k, int at) const;
    // The paragraph that shows the words, made in a page body's stand-in's
    // place; null when they stay unmade (off the page, or not shown here).
    WParagraph* wordsShownFor(int index, const Remake& how, const KeyPlan& plan, bool dormant, bool pending);
    // True when every picword is as the plan keys it: they are linked again.
    bool relinkUnchanged(int index, const Remake& how, KeyPlan& plan, const WParagraph& paragraph, int flatStart);
    void placeChangedWords(int index, const Remake& how, KeyPlan& plan, WParagraph& given, int flatStart);
    WParagraph* replaceWordsBetween(int index, const Remake& how, KeyPlan& plan, WParagraph& given,
                                    Reusable& reusable, bool& pastTheBreak);
    void remakeAllWords(int index, const Remake& how, KeyPlan& plan, WParagraph& paragraph, Reusable& reusable);
    // The picword for key k of the plan: one kept or pooled, else made
    // (left unmade where `off` or the Remake says so).
    WPicword* wordFor(int index, const Remake& how, KeyPlan& plan, WParagraph& paragraph, int k, Reusable& reusable,
                      bool off) const;
    // A picword made whole for the word `key` names, with its record at
    // `flat` (bare: the word still typed, shown without symbols).
    WPicword* makePicword(WParagraph* paragraph, const WCml& cml, const PicwordKey& key, int flat, bool bare) const;
    // A word of a paragraph a later page's body shows another part of:
    // its text only, never laid out (WPicword::unmade).
    WPicword* unmadeWord(WParagraph* paragraph, const PicwordKey& key) const;
    // Makes the unmade words of paragraph `index` from picword `from` on
    // (and its first, whose text sets the paragraph's indent) in their
    // places; true when it made any.
    // With `to` (past `from`), only those before it: a tail of words left
    // unmade that the layout does not reach stays so.
    bool makeUnmadeWords(int index, int from, int to = -1);
    // Where the run of unmade words that ends paragraph `index` starts, when
    // it starts after picword `from` (else -1).
    int unmadeTailFrom(int index, int from) const;
    // The keys of paragraph `index` as the store holds it now, with the
    // flat index of each word's record and which words show no symbols.
    QList<PicwordKey> makeKeys(int index, int flatStart, QList<int>& flats, QList<bool>& bareAt) const;
    // The same after a merge inside sentence `sentence` of the paragraph,
    // from `old`, its keys from before it or after it: the other sentences'
    // keys are taken over (the merge left their words as they were) and only
    // that sentence's words are keyed; `flats` and `bareAt` are known for
    // those alone (-1 and false elsewhere). [first, end) is their range in
    // the keys made. False, with nothing made, when `old` does not lend
    // itself to that (the caller makes every key). With `added`, `old` are
    // the keys from before an edit that put that many sentences after
    // `sentence` (words pasted in place): those are keyed too, and the
    // later sentences' keys move on by as many sentences. `spare`: `old`
    // itself, the caller's own list, which the keys are then made in (no
    // copy of a long paragraph's keys); left empty when they are.
    bool makeSentenceKeys(int index, int sentence, const QList<PicwordKey>& old, QList<PicwordKey>& keys,
                          QList<int>& flats, QList<bool>& bareAt, int& first, int& end, int added = 0,
                          QList<PicwordKey>* spare = nullptr) const;
    // Makes the keys a read left for later (see m_keysLater), at most
    // `budget` paragraphs' (all with a negative budget); true when none
    // is left.
    bool makeKeysLeftForLater(int budget);
    // Makes them a few at a time, one turn of the event loop each.
    void makeKeysLaterInTurns();
    // Follows the store's last change when it replaced paragraphs and this
    // region had followed every change before it: only the paragraphs it
    // put in are made again, those after it keep their words and only
    // learn their new place. False when the region must compare the whole
    // document instead (syncWithStore).
    bool followReplacement(int force);
    // A Return splitting paragraph `first` (already followed in
    // m_paragraphs, before its paragraphs are made again): the words after
    // the split, still shown by the paragraph's object, move to the new
    // paragraph's object in one block, with their keys, so that making the
    // two paragraphs again remakes only the words around the split. Words
    // a Return moves are many when it falls early in a long paragraph.
    void handOverSplitWords(int first);
    // The keys of a Return's new paragraph `first + 1`, from this region's
    // keys of paragraph `first` before the split at `sentence`: the words of
    // the sentences after it are the nodes they were, whole sentences moved
    // as they are. Empty when this region cannot tell them.
    QList<PicwordKey> splitKeysFor(int first, int sentence) const;
    // A Backspace joining paragraphs `first` and `first + 1` (not yet
    // followed here): the second's words move to the end of the first's
    // object in one block, with their keys, before the second one goes.
    void handOverJoinedWords(int first);
    // After that join, the keys of the sentences of the second paragraph
    // moved whole (its keys `second` as they were), at their places in the
    // joined paragraph, which kept `kept` sentences of the first; none when
    // they are not all the words it had.
    QList<PicwordKey> joinedKeysFor(int first, int kept, const QList<PicwordKey>& second) const;
    // After a replacement whose paragraph `index` begins with the first
    // `head` sentences of the first paragraph that went and ends with the
    // last `tail` sentences of the last one (the document's own, moved
    // whole: an undo or a redo of a Return, a join or a paste), the keys
    // for makeSentenceKeys to key the sentences between again from, with
    // `added` for it: the head's keys from `headKeys` (those of the first
    // paragraph that went), one key standing for the sentences between,
    // and the tail's keys from `lastKeys` (those of the last paragraph
    // that went) at their places less `added`. Empty when those keys do
    // not tell the words the paragraph holds.
    QList<PicwordKey> keptEndsKeysFor(int index, int head, int tail, const QList<PicwordKey>& headKeys,
                                      const QList<PicwordKey>& lastKeys, int* added) const;
    // A paragraph that words were handed to or from is laid out again.
    void markWordsHandedOver(WParagraph* paragraph);
    // A scoped change (one paragraph made again) was followed.
    void followedChange();
    // Whether the region has followed every change of the store.
    bool inStepWithStore() const;
    // A page body's paragraph with no words made (outside its page).
    bool isDormant(int index) const;
    // Whether the master region, laid out as pages, leaves the paragraph's
    // words pending: it is not on the master's page, nor the cursor's.
    bool leavesWordsPending(int index) const;
    // Makes the words of a paragraph left pending now (a caller about to
    // read its words' keys as well as its picwords).
    void makeWordsOf(int index) const;
    // The master lets go of the words it made on demand for paragraphs off
    // its page (kept until its next layout).
    void releaseWordsOffPage();
    void wakeParagraph(int index);
    // A region laying out its page over a paragraph it has not made (the
    // master's pending one, a page body's stand-in) takes the picwords
    // another page's body holds for it instead of making them; false when
    // no body holds them whole and in step.
    bool takeWordsFromPages(int index);
    // takeWordsFromPages for a paragraph `body` holds whole: its object
    // takes the place of `replaced` here; false where it would show
    // otherwise than that one.
    bool takeParagraphOver(WSubdocument& body, int index, WParagraph& held, WParagraph& replaced);
    void releaseParagraph(int index);
    // A page body makes a paragraph only while it shows it (or needs it at
    // its page's edges): every other place of its paragraph list holds one
    // shared, hidden stand-in with no words, which keeps the numbering.
    WParagraph* standIn();
    bool isStandIn(const WParagraph* paragraph) const;
    // The page body's own paragraph at a place that held the stand-in.
    WParagraph* makeParagraphAt(int index);
    // Takes a paragraph out of the list, deleting it unless it is the
    // stand-in.
    void dropParagraphAt(int index);
    // Deletes a paragraph no list holds any more, its words with it.
    static void deleteParagraph(WParagraph* paragraph);
    // The words of a paragraph a range deleted from this page's body go
    // at the next turn, not inside the deletion (deleting a page of them
    // cost more than the rest of it): they move in one block to a holder
    // outside every view, where nothing shows, finds or tells them
    // anything (see sealWordsGoingLater). False, and the words stay in the
    // paragraph, where they cannot move (shared with another view).
    bool letWordsGoLater(WParagraph* paragraph);
    // The same for picwords out of every paragraph (left in a pool).
    void letPicwordsGoLater(const QList<WPicword*>& picwords);
    // Paragraph `index` of a range (at `wasAt` before the change) goes out
    // of the region's list whole (its place left empty, for the caller to
    // close up), its words in it, to the holder of the
    // words going at the next turn (sealed there by sealWordsGoingLater).
    // False, with nothing changed, where its words cannot go so (pending,
    // a stand-in, pictures, not this region's own, the cursor's). The page
    // that showed it finds its place in the page empty, as when a
    // paragraph is deleted.
    bool letParagraphGoLater(int index, int wasAt);
    // Takes the picwords [from, from + count) out of paragraph `index`, being
    // made again, whose old keys are `old`, for its new words `wanted`: each
    // picword whose signature a wanted word has is handed to `reuse`, one
    // by one; with `letRestGo` a long run of the others (the words a range
    // deleted in the paragraph) goes in one block at the next turn (as
    // letWordsGoLater), and is handed to nobody. Where fewer words stay
    // than go, a page's body moves those that stay to a new paragraph, which
    // takes the old one's place and layout, and the old one goes whole with
    // the rest. Returns the paragraph the words that stay are in.
    WParagraph* takeReplacedPicwords(int index, WParagraph& paragraph, int from, int count,
                                     const QList<PicwordKey>& old, const QList<PicwordKey>& wanted, bool letRestGo,
                                     const std::function<void(WPicword*, const PicwordKey&)>& reuse);
    // Moves the words of paragraph `index` outside [from, from + count) to a
    // new paragraph in its place (see takeReplacedPicwords); null, with
    // nothing changed, where it cannot.
    WParagraph* keepOtherWordsApart(int index, WParagraph& paragraph, int from, int count);
    // A page's body following the master's range deletion (`index`, `count`
    // as told) hands the words in its pool (the range's last paragraph's) to
    // the master's pool when the master shows the paragraph they join.
    void handPooledWordsToMaster(int index, int count);
    // Cuts the held words' ties to the store (their CML indexes) and to the
    // drawables' identifiers; a turn of the event loop deletes them, or the
    // region's end.
    void sealWordsGoingLater();
    // The holder of the words going at the next turn (made when missing).
    WParagraph& holderOfWordsGoingLater();
    // A paragraph out of every list goes to the holder whole, its words in
    // it; deleted before the holder, a few words a turn.
    void holdParagraphUntilNextTurn(WParagraph& paragraph);
    // At the next turn the words held start going, a few milliseconds' worth
    // a turn (deleteSomeWordsGoingLater), the oldest held last.
    void startDeletingWordsGoingLater();
    void deleteSomeWordsGoingLater();
    void deleteMoreWordsNextTurn();
    // Takes the words another region let go (and those it is deleting) to
    // delete them here, a few a turn.
    void adoptWordsGoingLater(WSubdocument& other);
    // All of them at once, those still going too (the region's end).
    void deleteWordsGoingLater();
    // The master's paragraph whose words were made off its page (the
    // cursor or a look at them made them) goes back to waiting for them:
    // they go at the next turn, not one by one inside the edit or layout
    // that lets them go (a long paragraph's words cost more than the key).
    // The paragraph is left with no words, pending.
    void letMadeWordsGo(WParagraph* paragraph);
    // A paragraph off the first page shows nothing and holds no words until
    // a layout puts it on a page.
    void showNothingUntilLaidOut(WParagraph* paragraph);
    void followMasterParagraphs(int index, int count, bool created);
    bool cursorHere() const;
    WSubdocument* masterBody() const;
    // `region` when it is another region of this document's pages (this
    // one or it a page's body), else null.
    WSubdocument* pageRegion(const WAbstractSubdocument* region) const;
    // Whether this document's text runs over pages with regions of their
    // own (this region one of them or their master).
    bool onPages() const;
    WParagraph* newParagraph();
    QString picwordSignature(const QString& text, const QList<int>& path, const WCml& cml) const;
    // The key of the word at `path` of a paragraph being keyed: its text
    // (with the space after it, but for the paragraph's closing word), its
    // place and its formatting. `flat` gets its index in the formatting
    // layer (`starts` the paragraph's sentence starts there), `bare` whether
    // it is a closing word still being typed.
    QString wordKey(const WCml& cml, const QList<int>& starts, const QList<int>& path, bool closing, bool typed,
                    int& flat, bool& bare) const;
    // What symbols the word's concepts have: 0 for none, else a number
    // that changes with any of their pictures.
    qint64 knownSymbols(const QList<int>& path, const WCml& cml) const;
    void linkPicword(WPicword* picword, const KeyPath& path) const;
    int cursorParagraph() const;
    QString paragraphText(int paragraph) const;
    // The letter at `index` of paragraphText(paragraph), empty past its
    // end: found from its words' lengths, with no long paragraph's text put
    // together for one letter.
    QString paragraphLetter(int paragraph, int index) const;
    WDocumentRange beginHighlightMove(int modifiers) const;
    void endHighlightMove(WDocumentRange range, bool rememberColumn);
    void moveCursor(int paragraph, int character, int modifiers, bool rememberColumn = true);
    void layoutIfPending();
    // The layout of a page's body: from the start position until the first
    // line that does not fit the available height.
    bool placeNoGoAreas(WParagraph* p, int top) const;
    // About how many words of a paragraph `room` pixels of a page show at
    // most; -1 when no full page was laid out yet to tell.
    int wordsThatMayFit(int room) const;
    int reconstructPage(int startParagraph, int startPicword, const QSet<WParagraph*>& clean,
                        int& overflowParagraph, int& overflowPicword, QSet<WParagraph*>& laidOut, int w,
                        bool& wrapped);
    // What a page's layout carries from one paragraph to the next (see the
    // source); its steps, one paragraph at a time, below.
    struct PageWalk;
    // The page as its last layout left it, when nothing on it changed or a
    // page that dropped its words breaks from kept lines: true, with its
    // break and `height`, when the walk is not needed.
    bool keepsLastPageLayout(PageWalk& walk, int& height);
    // A paragraph before the page's start or after its break: hidden, its
    // words kept or let go. Returns the index the walk goes on after.
    int passParagraphOffPage(PageWalk& walk, int index);
    // A paragraph on the page: its words made, laid out from `first` in
    // the room left, shown or broken; false when its layout failed.
    bool placeParagraphOnPage(PageWalk& walk, int index);
    // The words a paragraph shown from `first` needs made; the unmade tail
    // left for later (-1 for none), `madeNow` whether any were made.
    int makeWordsForPage(const PageWalk& walk, int index, int first, bool& madeNow);
    // The paragraph laid out at the walk's top from `first`, making on its
    // unmade tail as far as the layout reaches; its height.
    int layOutOnPage(PageWalk& walk, int index, int first, int tail, bool madeNow);
    // Where the paragraph laid out at height `h` breaks the page, if it does.
    void breakOrShowOnPage(PageWalk& walk, int index, int first, int h);
    // The page's break and paragraphs kept for the next layout to compare.
    void rememberShownPage(const PageWalk& walk);
    // For a page whose words were dropped: its break from the master's
    // paragraphs' kept lines (see the source); false when they do not tell.
    bool breakFromKeptLines(int startParagraph, int startPicword, int w, int& overflowParagraph,
                            int& overflowPicword, QSet<WParagraph*>& laidOut, int& height);
    // The master's paragraph at that place (this region's own when it is
    // the master); null when the regions number paragraphs apart.
    const WParagraph* keyParagraphAt(int index) const;
    QString defaultsClassName() const;
    bool inGridCell() const;
    // In use mode a cell's text is the cell's face: a click on it is the
    // cell's (it runs the cell's actions) and never places the cursor.
    bool cellActsOnClicks() const;
    void rememberColumnUnlessVertical();
    void toggleQualifiers(int which);
    QHash<int, QList<QPair<int, int>>> rangeSpans(const WDocumentRange& range) const;
    void storeCurrentDetails(const FontChange& change, bool symbols) const;
    void freezeUnsetText(const WCreateDetails& details) const;
    void freezeUnsetSymbolSize(int height) const;
    // The symbol settings of a word's stored formatting, applied once the
    // picword has its symbols.
    struct StoredSymbolSettings
    {
        bool valid = false;
        int symbolHeight = -1;
        int symbolise = -1;
        int inColour = -1;
        int skinTone = -1;
        QColor lineColour;
        int qualifiers = 0;
    };
    // By the element's flat index in the store's formatting layer.
    QString formattingFingerprint(int flat) const;
    StoredSymbolSettings applyStoredFormatting(WPicword* picword, int flat, const QList<int>& path,
                                               const QString& text) const;
    void applyStoredSymbolSettings(WPicword* picword, const StoredSymbolSettings& settings) const;
    void refreshFormatting(int firstParagraph, int lastParagraph);
    void stampTypingFormatting(const QList<int>& path);
    bool lineNeighbour(bool below, int& paragraph, int& character) const;
    int paragraphAtHeight(int y) const;

    QPointer<WDocumentSynchroniser> m_synchroniser;
    WPicwordSymbolSource* m_symbolSource = nullptr;
    // A page's body holds its own paragraph objects only for the run of
    // paragraphs about its page: every other place holds the stand-in and
    // takes no room (a long document has thousands of pages' bodies, each
    // with a place for every paragraph). The master's list marks where its
    // last layout as pages left every paragraph from there on hidden, with
    // no overflow kept and its words pending (reconstructPage stops its
    // walk past the break there; words made since, in rebuildParagraph,
    // move the mark past their paragraph).
    WRunList<QPointer<WParagraph>> m_paragraphs;
    // Each paragraph's words' keys. The paths of the paragraphs after a
    // change that added or removed paragraphs still name the places they
    // had until they are read (keysAt): renumbering the words of every
    // later paragraph cost a pass over the document's words at each Return.
    // A place with no keys (most of a page's body's) holds no list.
    mutable WRunList<WCompactList<PicwordKey>> m_keys;
    // From this paragraph on, keys may still name an earlier place.
    int m_keysRenumberFrom = std::numeric_limits<int>::max();
    QList<QPair<QString, int>> m_keyQueue;
    TextCaseModifier m_caseModifier = NoCaseModifier;
    bool m_speakingHold = false;
    // Plays recorded letters while typing; made at the first one.
    QPointer<WSound> m_letterSound;
    bool m_acceptsText = true;
    bool m_acceptTabs = true;
    int m_contentsHeight = 0;
    // Words a pixel of a full page held at its last layout (0: none yet).
    double m_wordsPerPixel = 0;
    int m_contentsWidth = 0;
    int m_symbolisationRequests = 0;
    // Where the edit being committed adds or removes a paragraph; -1 when
    // the place is to be found by comparing texts.
    int m_paragraphChangeAt = -1;
    bool m_committing = false;
    // The store is reading a whole document in for this region, which
    // follows it once when it has been read (not at each report of it).
    bool m_readingWords = false;
    // A document read in leaves the keys of the paragraphs off the first
    // page for later: they are made a few at a time once it is shown (or
    // when their words are made, or a whole comparison needs them). While
    // m_keysLater is set, a pending paragraph with no keys has not had them
    // made yet.
    bool m_leaveKeysForLater = false;
    bool m_keysLater = false;
    bool m_pageBody = false;
    QPointer<WParagraph> m_standIn;
    bool m_waking = false;
    // While a page's body wakes a paragraph it shows from a later picword:
    // that paragraph and the picword, the words before which stay unmade.
    QPair<int, int> m_unmadeIn{-1, 0};
    // While a page's body follows a join whose second paragraph another
    // page shows: the joined paragraph and the picword from which on its
    // words stay unmade (see handOverJoinedWords).
    QPair<int, int> m_unmadeFrom{-1, 0};
    // Words of a paragraph off the master's page were made on demand.
    bool m_wordsLookedAt = false;
    int m_rangeEdits = 0;
    // While the master puts a range's paragraphs in place in one step: the
    // paragraph left where the range was keeps its words pending off the
    // master's page, as after any other edit (only a deletion character by
    // character reads the master's words).
    bool m_rangeInOneStep = false;
    // While the master clears the highlight of a range it deletes whole:
    // the range's first and last paragraph. Those between go whole, their
    // places damaged once as they go, so no region damages their runs.
    QPair<int, int> m_highlightGoing{-1, -1};
    // The paragraph that handOverSplitWords gave its words to, until it is
    // made again: it keeps them as one taking them from the pool would.
    int m_wordsHandedTo = -1;
    // The paragraph whose words takeWordsFromPages took with their keys,
    // while it is made again: those keys are its words' keys.
    int m_keysTakenFor = -1;
    // A Return's new paragraph, while the split is followed: the keys of the
    // old paragraph's words from the sentence split on, at their places in
    // the new one (see splitKeysFor), from which its keys are made.
    int m_splitKeysFor = -1;
    QList<PicwordKey> m_splitKeys;
    // The sentences of that paragraph keyed again after its first (a
    // Return's redo or a join's undo puts back several before the ones
    // moved whole; see keptEndsKeysFor).
    int m_splitAdded = 0;
    // The master's keys of a join's second paragraph, while the regions
    // follow the join: a region that holds none of its own (its page shows
    // none of that paragraph, or its words wait unmade) takes the keys of
    // the sentences moved on whole from these (see joinedKeysFor) rather
    // than making each word's key again.
    QList<PicwordKey> m_keysJoinedAway;
    quint64 m_keysJoinedAwayIn = 0; // the store's change that joined them
    // The page this region showed at its last page layout: where it
    // started and broke, at which width and height, and its paragraphs.
    struct ShownPage
    {
        int startParagraph = -1;
        int startPicword = -1;
        int overflowParagraph = -1;
        int overflowPicword = -1;
        int width = -1;
        int available = -1;
        QList<QPointer<WParagraph>> paragraphs;
    };
    ShownPage m_shownPage;
    // Words waiting for their deletion at the next turn (letWordsGoLater).
    QPointer<WParagraph> m_wordsGoingLater;
    QList<QPointer<WParagraph>> m_paragraphsGoingLater;
    QList<QPointer<WPicword>> m_picwordsGoingLater;
    // Those of earlier turns being deleted: each holder before the
    // paragraphs it held.
    QList<QPointer<WParagraph>> m_wordsDying;
    QList<QPointer<WPicword>> m_picwordsDying;
    bool m_deletingScheduled = false;
    // Set by dropWords: m_shownPage.paragraphs then holds the master's
    // paragraphs, the page's own being gone.
    bool m_wordsDropped = false;
    // Words of the dropped page made since (makeDroppedWordsAhead), and
    // while it makes them.
    bool m_wordsMadeAhead = false;
    bool m_makingAhead = false;
    // Symbols came for a paragraph of the dropped page: its words may have
    // other sizes, and its page is laid out again with them.
    bool m_droppedPageStale = false;
    // Symbols that came for the dropped page changed its words' pictures;
    // it is laid out again once no more are awaited for it.
    bool m_droppedSymbolsChanged = false;
    // The symbols of its paragraphs' words when it dropped them (see
    // paragraphSymbols).
    QList<qint64> m_droppedSymbols;
    // The pictures every word of a paragraph has in the store, as one number.
    qint64 paragraphSymbols(int index) const;
    // Symbols came for a paragraph (-1: any): a dropped page showing it is
    // laid out again when they change its words' pictures.
    void droppedPageSymbolsLoaded(int paragraph);
    // True while symbols for a paragraph the dropped page shows are still
    // to be asked for or answered.
    bool droppedPageAwaitsSymbols() const;
    // The paragraph the page shows at a place of the document: its own, or
    // the master's while its words are dropped.
    WParagraph* shownParagraphAt(int index) const;
    bool pageUnchanged(int startParagraph, int startPicword, int w, const QSet<WParagraph*>& clean) const;

public:
    bool showedPageFrom(int paragraph, int picword) const override;
    bool shownPageStart(int& paragraph, int& picword) const override;
    bool aloneOnItsPage() const override;
    void forgetShownPage() override;
    void makePendingWords(WParagraph* paragraph) override;

private:
    // The remembered cursor column and row, in this region's coordinates.
    int m_cursorX = 0;
    int m_cursorY = 0;
    QPointer<QObject> m_wordlistStore;
    int m_clickAction = 0;
    int m_ipLeading = 20;
    int m_ipLevels[5] = {10, 20, 30, 40, 50};
    QList<QRect> m_noGoRects;
    QList<QPair<QString, QUuid>> m_assignedEntries;
    // Where the last move up or down left the cursor.
    WCursorPosition m_verticalAt;
    RepeatSpeechType m_repeatType = RepeatNothing;
    QString m_lastSpoken;
    WDocumentRange m_repeatRange;
    bool m_speechFollowsWords = false;
    bool connectSpeech(bool followWords);
    WDocumentRange m_f11Range;
    bool m_retexting = false;
    // A font or colour chosen at the typing point inside a word already
    // typed is for the letters typed next there: the change, the cursor's
    // place (paragraph, character) and the text fields of the creation
    // details it left. It ends at the next letter, or when the cursor or
    // the creation details change.
    FontChange m_pendingTyping;
    int m_pendingQualifiers = 0;
    int m_pendingParagraph = -1;
    int m_pendingCharacter = -1;
    QString m_pendingDetails;
    // The store's change this region last followed (changeCount).
    quint64 m_seenChange = 0;
    // The master's: what the change under way keeps of what it lets go
    // whole (keepWordsLetGo), the newest kept and what an undo offers back.
    std::shared_ptr<KeptWords> m_keeping;
    std::weak_ptr<KeptWords> m_newestKept;
    std::weak_ptr<KeptWords> m_offeredWords;
    // The holders of every kept paragraph this master gave out: deleted
    // with it, whoever still holds the steps.
    QList<QPointer<WParagraph>> m_keptHolders;
    // A paragraph let go whole at `wasAt` (before the change) goes to the
    // words kept for the undo instead of to those going at the next turn;
    // false when nothing keeps them (or it cannot be kept so).
    bool keepForUndo(WParagraph& paragraph, int index, int wasAt);
    // Paragraph `index`, just made with no words (`paragraph`), takes the
    // kept one whose words are exactly those the plan keys; true when it
    // did (`paragraph` is then that one).
    bool takeKeptParagraph(int index, KeyPlan& plan, WParagraph*& paragraph);
    // Hands a kept set's holder, and the paragraphs it still holds, to the
    // words deleted a few a turn.
    void letKeptHolderGo(WParagraph* holder, const QList<QPointer<WParagraph>>& paragraphs);
    int paragraphPicwordCount(int paragraph) const;
    bool rangeStillThere(const WDocumentRange& range) const;
};
