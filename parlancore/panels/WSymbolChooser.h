#pragma once
#include "WInterfaceWidget.h"

#include <QPointer>
#include <memory>

#include "WCmlParserIndex.h"

class QUndoCommand;
class QVBoxLayout;
class WCmlAltList;
class WCmlCMap;
class WCursorPosition;
class WParagraphSentenceElement;
class WPicword;
class WSubdocument;
class WDocumentCmlStore;
class WSymbolChooserModel;
class WSymbolChooserView;

// The docked "Symbols" panel: for the word at the cursor it lists every
// alternative symbol found for it, grouped by how many words each spans;
// clicking one, or F9, makes it the word's chosen alternative through an
// undoable command.
//
// The panel follows the text cursor (updateFromCursorPosition, on every
// cursor move): the sentence element showing the word at the cursor gives
// the alternative list and the cursor's character and word position within
// it. setCursorWord takes those directly.
class WSymbolChooser : public WInterfaceWidget
{
    Q_OBJECT
public:
    explicit WSymbolChooser(QWidget* parent = nullptr);
    ~WSymbolChooser() override;

    // Creates the model (createModel) and sets it on the view. Call once.
    void initialise();
    static QSize symbolDisplaySize();
    WSymbolChooserModel* model() const;
    WSymbolChooserView* view() const { return m_view; }

    // The word at the cursor; an invalid element (or no store) empties the
    // list. Moving within the same word schedules no refresh, unless the
    // store's content at the element changed since it was listed (an undo
    // or typing may leave another word at the same indexes).
    void setCursorWord(WDocumentCmlStore* store, const WCmlParserIndex& element, int characterIndex, int wordIndex);
    // The element of the word at the cursor, null when the word came through
    // setCursorWord or there is none.
    virtual WParagraphSentenceElement* currentSentenceElement() const;
    int characterIndex() const { return m_characterIndex; }
    int wordIndex() const { return m_wordIndex; }

    // A cursor on a paragraph's end marker that shows no word of its own
    // (empty, or the word still being typed there) stands for the word
    // before it: that word's element, with the character index at its last
    // character; null when the paragraph has no other word. The word typed
    // there, once finished, is the cursor's word as any word is.
    static WParagraphSentenceElement* checkSentenceElement(WParagraphSentenceElement* element, WPicword*& picword,
                                                           int& characterIndex);
    // False for a document without words (one blank word counts as none).
    static bool checkDocumentHasContents(const WSubdocument* subdocument);
    bool hasCurrentElement() const;
    WCmlParserIndex currentElement() const { return m_element; }
    WDocumentCmlStore* cmlStore() const;
    bool refreshPending() const { return m_refreshPending; }
    // How long after a request the list is refreshed (milliseconds): cursor
    // moves within it refresh once.
    static constexpr int refreshDelay = 350;

    // F9: the alternative index of the item after the selected one.
    Q_INVOKABLE int selectNextSymbol() const;
    // The word shown selected and its category (words spanned).
    QPair<WCmlCMap, int> findCMapForSelection() const;

    // Whether an environment is current: without one the list is empty and
    // choosing does nothing.
    void setEnvironmentCurrent(bool current);

signals:
    void refresh();
    void doAction(QUndoCommand* command);

public slots:
    virtual void setSymbolAlternative(int alternative);
    virtual void updateFromCursorPosition();
    void requestRefresh();
    // A pending refresh is withdrawn: the list about to be filled is newer
    // than whatever asked for it.
    void cancelRefresh();
    void clearCurrentSentenceElement();
    // The F9 key in the text: the word at the cursor takes the alternative
    // after the one selected (selectNextSymbol, then setSymbolAlternative),
    // the list brought up to date with the cursor first.
    void stepToNextAlternative();

protected slots:
    virtual void slotRefresh();
    virtual void symbolClicked(const QModelIndex& index);
    void enable();
    void disable();
    void respondToRetextEnd();
    void respondToSymbolsLoaded(int paragraph);
    void respondToCursorMovement();

protected:
    virtual WSymbolChooserModel* createModel();
    virtual bool usesCursorContext() const { return true; }
    void setCmlStore(WDocumentCmlStore* store);
    void showEvent(QShowEvent* event) override;
    WCmlParserIndex selectedAlternativeIndex() const;
    // The program's cursor: the cursor manager's, else the text engine's.
    static const WCursorPosition& cursorPosition();

    QVBoxLayout* m_layout = nullptr;
    WSymbolChooserView* m_view = nullptr;
    QPointer<WSymbolChooserModel> m_model;

private:
    // Whether the store holds at the element other than what was last
    // listed (noteListedContent).
    bool listedContentChanged(const WDocumentCmlStore* store, const WCmlParserIndex& element) const;
    void noteListedContent();

    WCmlParserIndex m_element;
    // The store's content at m_element when it was last listed: the
    // alternative list, or the text of another element.
    std::unique_ptr<WCmlAltList> m_listedList;
    QString m_listedText;
    int m_characterIndex = -1;
    int m_wordIndex = -1;
    bool m_refreshPending = false;
    // Counts withdrawals (cancelRefresh): a refresh asked before one is not
    // made when its timer fires.
    quint64 m_refreshCancels = 0;
    bool m_refreshNeeded = false;
    bool m_environmentCurrent = true;
    QPointer<WDocumentCmlStore> m_store;
    QPointer<WParagraphSentenceElement> m_sentenceElement;
    // Whether the list shows a word's alternatives.
    bool m_listing = false;
};
