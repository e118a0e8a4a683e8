#pragma once
#include <functional>
#include "WCmlCC.h"
#include "WCmlElementFormattingInfo.h"
#include "WCmlParser.h"
#include "WCmlParserIndex.h"
#include "WPicwordSymbolSource.h"
#include "WTextChange.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVector>
#include <memory>

#include <memory>

class WClipContent;
class WCmlContentElement;
class WDocumentRange;
class WAbstractSymbolisationClient;
class WSymboliserParseOptions;
class WSymboliserWordlistOptions;

using WCmlSymbolList = WCmlChildObjectList<WCmlSymbol>;
using WCmlCCList = WCmlChildObjectList<WCmlCC>;

// The CML of one document: a CML parser whose tree is the document, with a
// formatting layer of one record per content element (in document order),
// one asynchronous symbolisation client per paragraph, a cache of the
// symbols found for each concept and the last texts sent per paragraph.
//
// A changed paragraph is sent to its own client; the answer is merged into
// that paragraph alone through the tree difference, so unchanged words keep
// their identity, their formatting and the alternative the user chose; then
// the symbols of the paragraph's concepts are looked up and cached.
//
// A merge that finds the document inconsistent does not take the program
// down: the store marks itself unstable, refuses further edits and merges,
// logs the report and emits documentUnstable so the owner can offer a
// recovery save of this document alone.
class WDocumentCmlStore : public WCmlParser, public WPicwordSymbolSource
{
    Q_OBJECT
public:
    // What a merge did to an element (per side).
    enum ElementState {
        Unchanged = 0,
        Deleted = 1,
        ChildDeleted = 2,
        Inserted = 5,
        ChildInserted = 6,
        Updated = 7,
        ChildUpdated = 8,
        CarriedOver = 9
    };

    // The most texts kept per paragraph.
    static constexpr int historyLength = 5;

    explicit WDocumentCmlStore(QObject* parent = nullptr);
    ~WDocumentCmlStore() override;

    // Sends the paragraph's text (its tabs put back from the formatting
    // layer) for symbolisation. Anything but a paragraph of the body is
    // ignored.
    // The first asks for the whole paragraph again, whatever was answered
    // for its sentences before (what the symboliser knows changed).
    void symboliseParagraph(const WCmlParserIndex& paragraph);
    void symboliseParagraph(const WCmlParserIndex& paragraph, const QString& text);
    // Sends what an edit changed: the sentences of the paragraph that do
    // not hold what the symboliser last answered for their text, with the
    // sentence either side (the new text may move where they end), and
    // takes the answer into those sentences alone. A paragraph whose
    // sentences all hold their answers asks only for its symbols; one of
    // fewer than three sentences, or whose sentences the store knows no
    // answer for, is sent whole. What comes at rest is what the whole
    // paragraph's answer gives: the symboliser reads a text sentence by
    // sentence, and an answer that reads the sentences either side
    // otherwise than before has the whole paragraph asked.
    void symboliseChanges(const WCmlParserIndex& paragraph);

    // What the last change of the document was, as one record: the kind of
    // edit and what it touched (Whole when it was none the regions can
    // follow by parts: a document taken, merged or assigned whole).
    WTextChange lastChange() const;

    QStringList symbolisationHistory(int paragraph) const;
    QStringList symbolisationHistory(const WCmlParserIndex& index) const;

    // A paragraph's answer is awaited this long (milliseconds). A client
    // that has not answered by then is replaced and the paragraph's newest
    // text sent to the new one; when that is not answered in time either,
    // the paragraph is left with its text and without new symbols
    // (symbolisationUnanswered) until its next change asks again. Texts
    // asked for meanwhile never wait longer than that.
    static void setAnswerBound(int milliseconds);
    static int answerBound();
    // True while the paragraph's last request went unanswered twice.
    bool symbolisationUnanswered(int paragraph) const;
    // True while any paragraph's is.
    bool anySymbolisationUnanswered() const;

    // The document becomes one empty paragraph (nothing is symbolised).
    void initialiseEmptyCml();

    // Asks the paragraph's client for the symbols of its concepts.
    void reloadSymbols(int paragraph);
    // Asks every paragraph's client: those of the paragraphs given at once
    // (what is shown), the others a few at a time, one turn of the event
    // loop each, so that a long document shows its first page without
    // waiting for every paragraph's request to be made.
    void reloadAllSymbols(const QList<int>& first);
    void reloadAllSymbols();
    // The document's concept codes whose wordlist entry identifier is a key
    // of the table (entry to wordlist) name that wordlist as their source
    // from now on; their symbols are looked up again. How many changed.
    int updateWordlistEntries(const QHash<QUuid, QUuid>& moves);
    // The same walk for any change of the words' concept codes (see
    // WCml::editConceptCodes); the symbols are looked up again after one.
    int editConceptCodes(const std::function<bool(WCmlCC&)>& edit, bool chosenReadingsOnly);
    // True while some paragraphs' symbols are still to be asked for.
    bool symbolsWaitingToBeAsked() const { return !m_askLater.isEmpty(); }
    bool symbolsWaitToBeAsked(int paragraph) const
    {
        return !m_askLater.isEmpty() && m_askLater.contains(client(paragraph));
    }
    // True while the paragraph's symbols are still to be asked for or
    // their lookup has not answered yet.
    bool symbolsAwaited(int paragraph) const;
    // The words (content elements) of the paragraphs whose text is out to
    // be symbolised or whose symbols are still to come: what a person
    // still waits to see pictured (symbolsAwaitedChanged tells when it may
    // have changed).
    int wordsAwaitingSymbols() const;
    // Asks for the paragraph's symbols on the next turn of the event loop
    // if they still wait theirs (its words are being shown).
    void askSymbolsFirst(int paragraph);
    // The cached symbols of a concept (empty when never looked up).
    WCmlSymbolList symbol(const WCmlCC& cc) const;
    WCmlChildObjectList<WCmlSymbol> symbolsForConcept(const WCmlCC& cc) override { return symbol(cc); }
    // The cached symbols themselves: never null (an empty list when never
    // looked up).
    const WCmlChildObjectList<WCmlSymbol>* keptSymbolsForConcept(const WCmlCC& cc) const override;
    bool wordFormatting(const WCmlParserIndex& index, WCmlElementFormattingInfo& out) override;
    bool setWordFormatting(const WCmlParserIndex& index, const WCmlElementFormattingInfo& record) override
    {
        return setFormatting(flatIndexOf(index), record);
    }

    // The formatting layer, one record per content element in flat order.
    const QVector<WCmlElementFormattingInfo>& formattingLayer() const { return m_formatting; }
    // Where paragraph p's first content element lies in the flat list of
    // elements (the layer's order); p equal to the paragraph count gives
    // the number of elements. Counted once for each change of the document.
    int paragraphFlatStart(int p) const;
    // The flat index of the element an index names (the words of an
    // alternative list share the list's record); -1 when it names none.
    int flatIndexOf(const WCmlParserIndex& index) const;
    WCmlElementFormattingInfo& formattingFor(const WCmlParserIndex& index);
    void formattingFor(const WCmlParserIndex& index, WCmlElementFormattingInfo& out) const;
    // Replaces the record of one element (the editing engine's formatting).
    bool setFormatting(int flatIndex, const WCmlElementFormattingInfo& record);
    // The next replacement of paragraphs gives the content elements of the
    // paragraphs it puts in, from the `from`th of them on (in flat order),
    // these records instead of those it would hand on, before any region
    // follows it: an undo puts words back with exactly the records they
    // had. Records that do not fit the elements that come are dropped
    // unused; (-1, {}) drops them where no replacement came.
    void giveRecordsToNextReplacement(int from, const QList<WCmlElementFormattingInfo>& records)
    {
        m_givenRecordsFrom = from;
        m_givenRecords = records;
    }
    // The formatting new text gets.
    void setTypingFormatting(const WCmlElementFormattingInfo::TextFormattingSegmentData& data)
    {
        m_typing = data;
    }

    // The stored form: "cml", then "formatting" with one "element" per
    // record. Reading checks the records against the CML read: where they
    // do not match (another count, another text) the element gets a
    // default record holding its text, so a damaged or foreign file never
    // leaves the layer out of step with the document.
    using WCmlParser::fromXml;
    using WCmlParser::toXml;
    bool toXml(QDomElement& element) const override;
    bool fromXml(const QDomElement& element) override;
    // The same stored form for a document and layer held elsewhere (the
    // auto-save writes a copy taken from the store on another thread).
    static bool writeXml(const WCml& cml, const QVector<WCmlElementFormattingInfo>& layer, QDomElement& element);
    // The same stored form as UTF-8 XML, built without a DOM: the children
    // of the text's element (what WDocumentXmlSerializer::addTopLevelSection
    // takes), and the whole element (what sectionXml gives) read back;
    // the element's other children (what its holder keeps beside the text)
    // go to `others` when given.
    QByteArray sectionXml() const;
    static QByteArray sectionXml(const WCml& cml, const QVector<WCmlElementFormattingInfo>& layer);
    bool fromSectionXml(const QByteArray& element, QDomElement* others = nullptr);
    // Takes over another store's document and formatting layer.
    virtual bool fromStore(const WDocumentCmlStore& other, bool assign);

    // Range copy and paste in the clipboard form: "cml" holding exactly
    // the copied words in their own paragraphs and sentences (the words at
    // the ends cut at their offsets, and then without concepts; a word
    // inside an alternative list is copied with the words of its reading
    // that follow it or lead up to it, as plain words) and "formatting"
    // with one "element" per content element. The plain text has the
    // texts joined by spaces and "\r\n" between paragraphs.
    //
    // The range's ends are the picwords at its positions, through the CML
    // words they show; an end at the very start of a picword belongs to
    // the word before it. False for an invalid or empty range, or one
    // whose words the document does not hold.
    bool copyRangeToXml(const WDocumentRange& range, QDomNode& node, QString& text) const;
    // The same between two words of this store's document (indexes of
    // maps), `startOffset` and `endOffset` characters into them.
    bool copyRangeToXml(const WCmlParserIndex& startWord, int startOffset, const WCmlParserIndex& endWord,
                        int endOffset, QDomNode& node, QString& text) const;
    // The same with the words named by their paths (paragraph, sentence,
    // element and, inside an alternative list, alternative and word).
    bool copyRangeToXml(const QList<int>& startWord, int startOffset, const QList<int>& endWord, int endOffset,
                        QDomNode& node, QString& text) const;

    // Pastes such a clip into the word at an index, `offset` characters
    // in: the word's head joins the first pasted word and its tail the
    // last. Pasted sentences and paragraphs after the first split the
    // target sentence and paragraph; the rest of them follows the last
    // pasted words. A word of an alternative list is pasted into after the
    // list becomes the words of that word's reading. Formatting is the
    // clip's (keepFormatting) or the typing formatting. The clip is not
    // trusted: where its formatting records do not match its elements
    // (another count, another text, a record that does not read) the
    // element gets one default record holding its text.
    //
    // On success lastInserted is the index of the last pasted element and
    // lastLength its length before the tail was added; every pasted
    // paragraph is symbolised. False, with nothing changed, for a clip
    // without readable "cml" or without words, or an index that names no
    // word of this document.
    bool insertClipboardXml(const QDomElement& clip, const WCmlParserIndex& at, int offset, bool keepFormatting,
                            WCmlParserIndex* lastInserted, int* lastLength);
    // The same with the word and the last pasted element named by paths.
    bool insertClipboardXml(const QDomElement& clip, const QList<int>& at, int offset, bool keepFormatting,
                            QList<int>* lastInserted, int* lastLength);
    // The same with the clip already read (a clip pasted again is not read
    // again).
    bool insertClip(const WClipContent& clip, const WCmlParserIndex& at, int offset, bool keepFormatting,
                    WCmlParserIndex* lastInserted, int* lastLength);

    // The user chooses alternative `alternative` of the alternative list at
    // the index: it becomes preferred and stays so across re-symbolisation.
    bool chooseAlternative(const WCmlParserIndex& altList, int alternative);
    // Re-applies the recorded choices to every alternative list.
    void readPreferredAlternatives();
    // The same choice named by the alternative's hashes (WCmlCAlt::
    // alternativeHash), as an undo command keeps it, made through a merge
    // so the views follow; the index names the list or a word inside it.
    // False, with nothing changed, when the list no longer holds such an
    // alternative.
    bool chooseAlternative(const WCmlParserIndex& altList, const QList<unsigned int>& alternativeHashes);

    // Gives a word a picture that no symbol lookup returned (a picture the
    // user dropped on it). `word` names a plain word element (paragraph,
    // sentence, element) or a word in a reading of an alternative list
    // (... alternative, word). The word's element becomes an alternative
    // list whose first reading, preferred and protected from the
    // symboliser's answers, holds a copy of the word with the one concept
    // `conceptCode` (a new node); the reading the word had follows it. A list
    // already there keeps its readings and gets the new one in front: a
    // copy of the shown reading with the word replaced. `symbols` are what
    // `symbol(conceptCode)` answers from now on, also when a later lookup of
    // that concept finds nothing. The element's record keeps its
    // formatting and records the choice, so later merges keep it.
    //
    // oldAlternative and newAlternative get the hashes of the reading shown
    // before and of the new one, for chooseAlternative above (undo and
    // redo switch between them; the list and its readings stay). The
    // paragraph is not sent for symbolisation. False, with nothing
    // changed, in an unstable document, for an index that names no word,
    // or an empty symbol list.
    bool replaceWordSymbol(const WCmlParserIndex& word, const WCmlCC& conceptCode, const WCmlSymbolList& symbols,
                           QList<unsigned int>* oldAlternative = nullptr,
                           QList<unsigned int>* newAlternative = nullptr);
    // Symbols a concept shows whatever a lookup answers for it.
    void setUserSymbols(const WCmlCC& conceptCode, const WCmlSymbolList& symbols);

    // The language texts are symbolised in: the language of the document
    // desktop the store's text lies on, else the program's language. A store
    // outside any document (tools, tests) may be given one of its own; -1
    // gives it back to the document.
    void setLanguage(int language) { m_language = language; }
    int language() const;
    // The program's language, for text that lies on no document desktop
    // (grid cells, text boxes, documents of other programs); kept by the
    // user's settings.
    static void setProgramLanguage(int language);
    static int programLanguage();
    // The symbol set symbols are looked up in.
    void setSymbolSet(int symbolSet) { m_symbolSet = symbolSet; }

    bool isUnstable() const { return m_unstable; }
    // The document was found inconsistent (here or by a view built from
    // it): edits and merges are refused from now on, the report is logged
    // and documentUnstable is emitted, once.
    void markUnstable(const QString& report);
    QString unstableReport() const { return m_unstableReport; }

    // The paragraph clients, in paragraph order.
    int clientCount() const { return int(m_clients.size()); }
    WAbstractSymbolisationClient* client(int paragraph) const;

    // Element states of the last merge (see ElementState).
    const QVector<int>& previousElementStates() const { return m_previousStates.all(); }
    const QVector<int>& newElementStates() const { return m_newStates.all(); }
    // The entries the store keeps, between merges, of where elements were
    // and are (none: a merge makes its own).
    int keptElementPositions() const { return int(m_previousPositions.size() + m_newPositions.size()); }

signals:
    void symbolsLoaded(int iParagraph);
    // The paragraph's symbolisation was given up: no client answered.
    void symbolisationGivenUp(int paragraph);
    // A paragraph given up is asked again (its text changed).
    void symbolisationResumed(int paragraph);
    // The document became inconsistent; report is the crash-report text.
    void documentUnstable(const QString& report);
    // A text was sent or answered, or symbols asked for or come.
    void symbolsAwaitedChanged();

public slots:
    void symbolisationComplete(const WCml& cml, int userdata, bool success);
    void symbolLookupComplete(const QList<WCmlSymbolList>& result, int userData, const WCmlCCList& concepts,
                              bool success);
    void onParagraphInserted(int index);
    void onParagraphRemoved(int index);

protected:
    void timerEvent(QTimerEvent* event) override;
    void mergeCml(const WCmlNode* oldNode, const WCmlNode* newNode, bool merge) override;
    void replacingParagraphs(int first, int count, const QList<WCmlBodyElement*>& fresh) override;
    void applyUpdate(WCmlParser& scratch, const WCmlNode* oldNode, const WCmlNode* newNode) override;
    void applyMove(WCmlParser& scratch, const WCmlNode* oldNode, const WCmlNode* oldParent,
                   const WCmlNode* newParentCounterpart, const WCmlNode* newNode, int oldPosition,
                   int newPosition) override;
    void applyInsertion(WCmlParser& scratch, const WCmlNode* oldParent, const WCmlNode* newNode,
                        const WCmlNode* newParent, int position) override;
    void applyDelete(WCmlParser& scratch, const WCmlNode* oldNode, const WCmlNode* oldParent, int position) override;
    // A new document takes a whole one as it is only while none of its
    // records holds more than typing gives (a font chosen before the text
    // came); every word taken so gets the record typing gives its text.
    bool takesWholeDocument(const WCml& incoming) const override;
    void takingWholeDocument(const WCml& taken) override;

private:
    // The sentences [first, first + count) of a paragraph of `sentences`,
    // at [start, start + length) of its text. `first` -1: the whole
    // paragraph; `count` 0: none.
    struct SentenceWindow
    {
        int first = -1;
        int count = 0;
        int sentences = 0;
        int start = 0;
        int length = 0;
    };
    struct AnsweredSentences;

    int senderParagraph() const;
    // The text symboliseParagraph(index) sends for paragraph p (tabs put
    // back from the formatting layer); null when p is no paragraph. With
    // `spans`, where each sentence lies in it, (start, length) a sentence;
    // with `sentences`, each sentence's text as it lies there (a
    // sentence's own kept text where no tab went in).
    QString paragraphText(int p, QList<QPair<int, int>>* spans = nullptr, QStringList* sentences = nullptr) const;
    // `basis` is paragraphText(p) when the caller has it at hand (null:
    // read here), which costs every word of a long paragraph.
    void sendText(WAbstractSymbolisationClient* c, int p, const QString& text, const QString& basis = QString());
    // The same with the options requestOptions gave the caller.
    void sendText(WAbstractSymbolisationClient* c, int p, const QString& text, const QString& basis,
                  const SentenceWindow& window, const WSymboliserParseOptions& parseOptions,
                  const WSymboliserWordlistOptions& wordlistOptions);
    void symboliseText(const WCmlParserIndex& paragraph, const QString& text, const QString& basis);
    // The paragraph's present text, whole (answers kept).
    void symboliseWhole(int p);
    // Keeps a text sent for a crash report.
    void remember(int p, const QString& text);
    // The options requests go with (the answers known to other options
    // are forgotten).
    void requestOptions(WSymboliserParseOptions& parseOptions, WSymboliserWordlistOptions& wordlistOptions);
    // The sentences of paragraph p (its text `text`, its sentences at
    // `spans` and their texts `sentences` when the caller read them with
    // it) to send.
    SentenceWindow changedSentences(int p, const QString& text, const QList<QPair<int, int>>* spans,
                                    const QStringList* sentences) const;
    void sendChanges(WAbstractSymbolisationClient* c, int p, const QString& text,
                     const QList<QPair<int, int>>* spans = nullptr, const QStringList* sentences = nullptr);
    // Records what sentences [first, first + count) of paragraph p hold
    // now as their text's answer (count -1: to the paragraph's end).
    void rememberAnswered(int p, int first, int count);
    // Connects a new client of the paragraphs (null when none can be made).
    WAbstractSymbolisationClient* newClient();
    // The requests whose answer is overdue are sent again or given up; the
    // timer then waits for the next deadline.
    void checkAnswers();
    void armAnswerTimer();
    // A monotonic clock in milliseconds, for the answers' deadlines.
    static qint64 answerClock();
    // A document read from a file is read into a holder's document and
    // becomes the store's, with its records checked against it (see
    // fromXml).
    static WCml& loadedDocument(WCmlParser& holder);
    bool adoptLoaded(WCmlParser& read, QVector<WCmlElementFormattingInfo>& records);
    // The content elements of a document in flat order, with the flat index
    // of each paragraph's first element (one entry per body element).
    static QList<const WCmlContentElement*> flatElements(const WCmlNode* root, QList<int>* paragraphStarts);
    static QString elementText(const WCmlContentElement* element);
    WCmlElementFormattingInfo defaultRecord(const QString& text) const;
    static void followText(WCmlElementFormattingInfo& record, const QString& text,
                           const WCmlElementFormattingInfo::TextFormattingSegmentData& typing);
    void markState(const WCmlNode* node, bool previousSide, int state);
    // The recorded choices applied to elements whose flat indexes start at
    // `first`.
    void applyPreferredAlternatives(const QList<const WCmlContentElement*>& elements, int first);
    bool copyWordsToXml(const QList<int>& startWord, int startOffset, const QList<int>& endWord, int endOffset,
                        QDomNode& node, QString& text) const;
    bool insertClipAtWord(const WClipContent& clip, const QList<int>& at, int offset, bool keepFormatting,
                          QList<int>* lastInserted, int* lastLength);

    QVector<WCmlElementFormattingInfo> m_formatting;
    // See giveRecordsToNextReplacement.
    int m_givenRecordsFrom = -1;
    QList<WCmlElementFormattingInfo> m_givenRecords;
    // Each paragraph's flat start and the element count after them, as of
    // change m_flatStartsChange (see paragraphFlatStart).
    mutable QList<int> m_flatStarts;
    mutable quint64 m_flatStartsChange = 0;
    // The states of a change's elements, one for each element of the
    // document: those of the part the change reached are kept, every other
    // element was carried over (a table of the whole document filled at
    // each key or Return was as much work as the change at a hundred pages).
    class ElementStates
    {
    public:
        // `size` elements, all carried over, those of [from, from + count) to be set.
        void reset(int size, int from = 0, int count = 0)
        {
            m_size = size;
            m_from = qBound(0, from, size);
            m_part = QVector<int>(qBound(0, count, size - m_from), CarriedOver);
            m_whole.reset();
        }
        void assign(const QVector<int>& states)
        {
            m_size = int(states.size());
            m_from = 0;
            m_part = states;
            m_whole.reset();
        }
        int size() const { return m_size; }
        int at(int i) const
        {
            const int k = i - m_from;
            return k >= 0 && k < m_part.size() ? m_part.at(k) : CarriedOver;
        }
        void set(int i, int state)
        {
            if (i < 0 || i >= m_size)
                return;
            if (i < m_from || i - m_from >= m_part.size()) {
                m_part = all();
                m_from = 0;
            }
            m_part[i - m_from] = state;
            m_whole.reset();
        }
        const QVector<int>& all() const
        {
            if (!m_whole) {
                QVector<int> whole(m_size, CarriedOver);
                std::copy(m_part.cbegin(), m_part.cend(), whole.begin() + m_from);
                m_whole = std::make_shared<QVector<int>>(std::move(whole));
            }
            return *m_whole;
        }

    private:
        int m_size = 0;
        int m_from = 0;
        QVector<int> m_part;
        mutable std::shared_ptr<QVector<int>> m_whole;
    };
    ElementStates m_previousStates;
    ElementStates m_newStates;
    QHash<QUuid, int> m_previousPositions;
    QHash<QUuid, int> m_newPositions;
    QList<QPointer<WAbstractSymbolisationClient>> m_clients;
    // The clients whose paragraphs' symbols wait to be asked for (see
    // reloadAllSymbols), and whether a turn to ask some is queued.
    QSet<const WAbstractSymbolisationClient*> m_askLater;
    bool m_askingQueued = false;
    // Symbol lookups asked of each client and not answered yet.
    QHash<const WAbstractSymbolisationClient*, int> m_lookupsOut;
    void askSomeSymbols();
    // Asks for the symbols of the concepts of sentences [first, first +
    // count) of a paragraph (count -1: to its end) that the store has none
    // for: an answer for some sentences changes only their words.
    void askMissingSymbols(int paragraph, int first, int count);
    void askSymbols(WAbstractSymbolisationClient* c, const WCmlCCList& concepts);
    // reloadSymbols for the client's paragraph at the next turn of the
    // event loop (not inside the edit that asked).
    void reloadSymbolsLater(WAbstractSymbolisationClient* c);
    QSet<const WAbstractSymbolisationClient*> m_checkLater;
    bool m_checkingQueued = false;
    // What a paragraph's client has been asked. At most one text request is
    // out per client, so an answer always belongs to the request recorded
    // here; `basis` is the paragraph's own text when it was sent. A newer
    // text asked for meanwhile waits (with the paragraph's text then) and
    // is sent when the answer comes.
    struct TextRequest
    {
        bool out = false;
        QString basis;
        // The sentences sent, when not the whole paragraph.
        SentenceWindow window;
        bool waiting = false;
        // What waits is the edit's changes, worked out when it is sent.
        bool waitingChanges = false;
        QString waitingText;
        QString waitingBasis;
        // The text sent, when (on the store's clock) its answer is due,
        // and how many clients were asked for it in turn.
        QString text;
        qint64 due = 0;
        int attempts = 0;
        // Given up: nobody answered.
        bool unanswered = false;
    };
    QHash<const WAbstractSymbolisationClient*, TextRequest> m_textRequests;
    std::unique_ptr<AnsweredSentences> m_answered;
    int m_answerTimer = 0;
    QHash<WCmlCC, WCmlSymbolList> m_symbolCache;
    QHash<WCmlCC, WCmlSymbolList> m_userSymbols;
    WCmlParserIndex m_rootIndex;
    QMap<int, QStringList> m_history;
    WCmlElementFormattingInfo::TextFormattingSegmentData m_typing;
    int m_language = -1;
    int m_symbolSet = 0;
    bool m_unstable = false;
    QString m_unstableReport;
};
