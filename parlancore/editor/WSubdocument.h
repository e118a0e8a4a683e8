#pragma once
#include "WAbstractSubdocument.h"
#include "WDocumentRange.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>

class WCml;
class WCmlParser;
class WDocumentCmlStore;
class WDocumentSynchroniser;
class WPicword;
class WPicwordSymbolSource;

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

    // Without a synchroniser one is made (this region its master when
    // `master`), its document one empty paragraph.
    explicit WSubdocument(QObject* parent = nullptr, WDocumentSynchroniser* synchroniser = nullptr,
                          bool master = true);
    ~WSubdocument() override;

    WDocumentSynchroniser* synchroniser() const;
    WDocumentCmlStore* cmlStore() const;
    // Where picwords find their symbols: the store's cache unless set.
    void setSymbolSource(WPicwordSymbolSource* source) { m_symbolSource = source; }
    WPicwordSymbolSource* symbolSource() const;

    // The text region as the document model sees it.
    QList<WParagraph*> listParagraphs() const override;
    QString getAllText() const override;
    void resetDocumentContents() override;
    bool isMaster() const override;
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
    // Paragraphs and picwords are made again from the CML, never saved here.
    void saveChildren(WXmlSerializer&) const override {}

    // Paragraph lookups.
    int paraIndex(const WParagraph* paragraph) const;
    int paragraphLength(int paragraph) const;
    // The path (paragraph, sentence, element[, alternative, word]) of the
    // CML word a picword shows; empty when it shows none.
    QList<int> wordPath(int paragraph, int picword) const;
    // The words the document shows (those of the chosen readings).
    int wordCount() const;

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
    // The character before (before true) or after the cursor, "return" at a
    // paragraph boundary, empty at the ends of the document.
    QString getLetterAtCursor(int before) const;

    // Cursor movement by character, within and across paragraphs.
    void processCursorLeft(int modifiers = 0);
    void processCursorRight(int modifiers = 0, bool skipStyleCopy = true);
    void processCursorHome(int modifiers = 0);
    void processCursorEnd(int modifiers = 0);
    void processCursorUp(int modifiers = 0);
    void processCursorDown(int modifiers = 0);
    // Puts the cursor at a place of this region.
    void placeCursor(int paragraph, int character);

    // The highlight, shared by all views of the document.
    bool isHighlight() const override;
    void setHighlightedRange(const WDocumentRange& range);

    // Brings paragraphs and picwords in line with the store: rebuilds what
    // differs (paragraph `force` in any case, for new symbols).
    void syncWithStore(int force = -1);
    // The same after an edit known to touch one paragraph only (-1: any).
    void syncParagraph(int paragraph);
    // Paragraphs sent for symbolisation so far.
    int symbolisationRequests() const { return m_symbolisationRequests; }

    // Every picword of every paragraph checks its own spelling, in order,
    // and marks itself when misspelt.
    void checkSpelling();

signals:
    void spacePressed();
    void masterParagraphCreated(int paraIndex);
    void masterParagraphDeleted(int paraIndex);

public slots:
    void inputText(const QString& input, int key) override;
    void processKeyInputList();
    void processKey(const QString& input, int keyPress);
    void setInputCaseModifier(int modifier) { m_caseModifier = TextCaseModifier(modifier); }
    void clearInputCaseModifier() { m_caseModifier = NoCaseModifier; }
    void startEndSpeaking(bool isSpeaking);
    void endOfSound(bool isSounding);

private:
    struct PicwordKey
    {
        QString signature;
        QList<int> path;
        // Symbols the picword was made with.
        int symbols = 0;
    };
    void emitCommand(QUndoCommand* command);
    void commit(WCmlParser& local, int paragraph, int sentence);
    void symbolise(int paragraph);
    void rebuildParagraph(int index, bool force);
    WParagraph* newParagraph();
    QString picwordSignature(const QString& text, const QList<int>& path, const WCml& cml) const;
    int knownSymbols(const QList<int>& path, const WCml& cml) const;
    int cursorParagraph() const;

    QPointer<WDocumentSynchroniser> m_synchroniser;
    WPicwordSymbolSource* m_symbolSource = nullptr;
    QList<QPointer<WParagraph>> m_paragraphs;
    QList<QList<PicwordKey>> m_keys;
    QList<QPair<QString, int>> m_keyQueue;
    TextCaseModifier m_caseModifier = NoCaseModifier;
    bool m_speakingHold = false;
    bool m_acceptsText = true;
    bool m_acceptTabs = true;
    int m_contentsHeight = 0;
    int m_contentsWidth = 0;
    int m_symbolisationRequests = 0;
    // Where the edit being committed adds or removes a paragraph; -1 when
    // the place is to be found by comparing texts.
    int m_paragraphChangeAt = -1;
    bool m_committing = false;
};
