#pragma once
#include "WCursorPosition.h"
#include "WDocumentRange.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUuid>

class QTimer;
class WAbstractSubdocument;
class WDocumentCmlStore;
class WDocumentReconstructor;
class WParagraph;
class WUnstableDocumentGuard;

// Makes the text regions that show one document one document: it owns the
// document's CML store and its reconstructor, knows the master region
// (whose paragraphs mirror the CML paragraphs) and the other views, and
// keeps what they share: the highlighted range, the last cursor position
// and the speech cursor. Each synchroniser has an identifier under which it
// can be found again, so a stored position can name its document.
//
// It lives from the first region registered with it until the last one is
// removed, when it deletes itself.
class WDocumentSynchroniser : public QObject
{
    Q_OBJECT
public:
    enum FlowMode { FlowNone = 0, FlowPages = 1, FlowViews = 2 };

    explicit WDocumentSynchroniser(int flowMode = FlowViews, WAbstractSubdocument* master = nullptr);
    ~WDocumentSynchroniser() override;

    // The synchroniser registered under an identifier; null when none is.
    static WDocumentSynchroniser* find(const QUuid& id);

    void addSubdocument(WAbstractSubdocument* subdocument);
    // The last removal deletes the synchroniser at once.
    void removeSubdocument(WAbstractSubdocument* subdocument);
    WAbstractSubdocument* masterSubdocument() const { return m_master; }
    bool hasMasterSubdocument() const { return m_master != nullptr; }
    // Makes the region the master when there is none.
    void promoteSubdocument(WAbstractSubdocument* subdocument);
    QList<WAbstractSubdocument*> views() const;
    int cRefs() const { return m_refs; }
    int flowMode() const { return m_flowMode; }

    // The paragraph's index in the region that holds it (views first, then
    // the master); -1 when no region holds it.
    int indexOfPara(const WParagraph* paragraph, const WAbstractSubdocument** owner = nullptr) const;

    WDocumentCmlStore* cmlStore() const;
    // Reports an inconsistent document and offers its recovery copy.
    WUnstableDocumentGuard* unstableGuard() const { return m_unstableGuard; }
    WDocumentReconstructor* reconstructor() const;
    QUuid uuid() const { return m_uuid; }
    // What the status line says while a paragraph's symbolisation went
    // unanswered.
    static QString unansweredMessage();
    // What the status line says while the symbols of many words (a long
    // paste, a document opened) are still being looked up.
    static QString lookingUpMessage(int done, int words);

    // The highlight all views share. A collapsed range clears it.
    WDocumentRange documentRange() const { return m_range; }
    void setDocumentRange(const WDocumentRange& range);

    WCursorPosition lastCursorPos() const { return m_lastCursor; }
    void setLastCursorPos(const WCursorPosition& p) { m_lastCursor = p; }
    WCursorPosition speechCursorPos() const { return m_speechCursor; }
    void setSpeechCursorPos(const WCursorPosition& p) { m_speechCursor = p; }
    bool speechUpdateCursor() const { return m_speechUpdateCursor; }
    void setSpeechUpdateCursor(bool on) { m_speechUpdateCursor = on; }

signals:
    // First the old range (to repaint it), then the new one.
    void highlightChanged(const WDocumentRange& range);
    void subdocLengthChanged(int length);

private:
    // Shows on the status line how many of the words waiting for their
    // symbols have them, and clears it when none waits.
    void showLookupProgress();

    QPointer<WDocumentReconstructor> m_reconstructor;
    QPointer<WDocumentCmlStore> m_store;
    WUnstableDocumentGuard* m_unstableGuard = nullptr;
    QList<QPointer<WAbstractSubdocument>> m_views;
    QPointer<WAbstractSubdocument> m_master;
    int m_flowMode;
    int m_refs = 0;
    WDocumentRange m_range;
    WCursorPosition m_lastCursor;
    bool m_speechUpdateCursor = false;
    WCursorPosition m_speechCursor;
    QUuid m_uuid;
    // The words waiting since none did, and the progress shown.
    int m_wordsLookedUp = 0;
    QString m_lookupShown;
    QTimer* m_lookupTimer = nullptr;
};
