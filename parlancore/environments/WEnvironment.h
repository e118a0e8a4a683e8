#pragma once
#include "WBorderLayout.h"

#include <QList>
#include <QMap>
#include <QHash>
#include <QPair>
#include <QSet>
#include <QStringList>
#include <QPointer>
#include <QRegion>
#include <QUuid>
#include <QVector>
#include <QWidget>

class QUndoCommand;
class WCmlAltList;
class WCmlCAlt;
class QUndoStack;
class WAbstractSubdocument;
class WDesktopWidget;
class WDocumentXmlSerializer;
class WDrawable;
class WDrawableWidget;
class WEnvironmentWindow;
class WEnvironmentXmlSerializer;
class WLocalWordlistStore;
class WStackStore;
class WStage;
class WStageMarker;
class WSubdocument;

// The content of one environment window: the writing document in the
// centre and up to four stages along the edges, laid out by a border
// layout. It owns what belongs to one environment: the stack store of its
// grids and trays, its local wordlist store, the registry of the text
// regions shown in it and one undo history. A plain document window is the
// same class with the document-only flag: no stages, no stage editing.
//
// The rest of the library reaches environments through current() and
// owner().
class WEnvironment : public QWidget
{
    Q_OBJECT
    // Switch access needs a home stackable to start scanning from.
    Q_PROPERTY(bool hasHomeStackable READ hasHomeStackable)
public:
    explicit WEnvironment(bool documentOnly = true, WEnvironmentWindow* parent = nullptr);
    ~WEnvironment() override;

    // The environment of the active window, or null.
    static WEnvironment* current();
    // The nearest environment among the object's ancestors, the object
    // itself not counted; null when there is none.
    static WEnvironment* owner(const QObject* object);

    bool isDocumentOnly() const { return m_documentOnly; }
    bool displaySymbolChooserOnRun() const { return m_showSymbolChooser; }
    void setDisplaySymbolChooserOnRun(bool on) { m_showSymbolChooser = on; }
    bool displayGraphicBrowserOnRun() const { return m_showGraphicBrowser; }
    void setDisplayGraphicBrowserOnRun(bool on) { m_showGraphicBrowser = on; }
    QString graphicBrowserSavedPath() const { return m_graphicBrowserPath; }
    bool isWindowModified() const;
    WEnvironmentWindow* parentWindow() const;
    WBorderLayout* borderLayout() const { return m_layout; }
    QUndoStack* undoStack() const;

    bool hasStackStore() const;
    WStackStore& stackStore();
    WLocalWordlistStore& wordlistStore();
    // True between beginRetext and endRetext.
    bool retextInProgress() const { return m_retexting; }
    // The stackable that switch scanning starts from; null when none.
    QUuid homeStackableId() const { return m_homeStackable; }
    void setHomeStackableId(const QUuid& id) { m_homeStackable = id; }
    bool hasHomeStackable() const { return !m_homeStackable.isNull(); }

    virtual WDesktopWidget* documentWidget() const;
    virtual WStage* stage(WBorderLayout::Position position) const;
    QList<WBorderLayout::Position> stagePositions() const;
    int widgetCount() const { return int(m_widgets.size()); }
    virtual WDrawableWidget* widgetUnderMouse() const;
    virtual WDrawableWidget* widgetAtPoint(const QPoint& globalPos) const;
    // The topmost drawable under a point of the environment that takes a
    // drop of that drawable type.
    virtual WDrawable* getContainerAt(const QPoint& pos, const QString& drawableType, const QString& text);
    virtual QList<WAbstractSubdocument*> getSubdocuments(bool includeStages) const;
    virtual QList<WAbstractSubdocument*> getSubdocuments(WBorderLayout::Position position) const;

    // Stage editing: whether a mouse move or release was used here.
    virtual bool trackMouse(const QPoint& globalPos);
    virtual bool childWidgetMouseRelease(Qt::MouseButton button, const QPoint& globalPos);
    // Whether the stage fits beside the stage opposite; may resize both.
    virtual bool checkNewStageSize(WStage& stage);
    QRegion captureZone(WBorderLayout::Position position) const;
    // The capture zone a point of the environment lies in, 0 for none.
    WBorderLayout::Position zoneAt(const QPoint& pos) const;
    // The marker shown while stages are added or resized (one at a time).
    static WStageMarker* stageMarker();
    static void killStageMarker();
    // A press on a stage's resize bar in design mode.
    void beginStageResize(WBorderLayout::Position position);

    // Saving and loading of the environment's own sections.
    virtual void saveStages(WEnvironmentXmlSerializer& s);
    virtual void saveDocument(WDocumentXmlSerializer& s);
    virtual bool loadStages(WEnvironmentXmlSerializer& s);
    virtual bool loadDocument(WDocumentXmlSerializer& s);
    // The wordlists of the environment: written from the used (wordlist,
    // entry) pairs given, or gathered from the environment's text when not
    // supplied; read into a fresh local store. A wordlist this computer
    // lacks does not stop the environment from opening (warnings lists
    // it).
    virtual void saveWordlistData(WEnvironmentXmlSerializer& s, const QList<QPair<QUuid, QUuid>>& used,
                                  bool supplied);
    virtual bool loadWordlistData(WEnvironmentXmlSerializer& s, QStringList* warnings = nullptr);
    QList<QPair<QUuid, QUuid>> getUsedWordlistEntries() const;
    virtual void deleteStages();
    // Copies the widgets of another environment (stages left out when only
    // the document is wanted).
    void copyWidgets(const WEnvironment& source, bool documentOnly);
    // Replaces the local wordlist store by a copy of another environment's.
    void copyWordlistStore(const WEnvironment& source);

signals:
    void pellixAdded(int vectorIndex, QWidget* pWidget);
    void widgetDeleted(int vectorIndex);
    void sizeChanged();
    void documentReplaced();
    void setZoom();
    void cleanStateChanged(bool clean);
    void doAction(QUndoCommand* pAction);
    void dataNeeded();
    void retextBegin();
    void retextEnd();
    void retextAborted();

public slots:
    virtual WStage* addStageWidget(WBorderLayout::Position borderPosition);
    virtual void removeStageWidget(WBorderLayout::Position borderPosition);
    virtual void resizeStageToMarker(WBorderLayout::Position position);
    void setStageHighlighting(bool highlighting);
    virtual void storeSubdocument(WAbstractSubdocument* pSubdoc);
    virtual void unstoreSubdocument();
    virtual void clearUndoStack();
    void setCurrent();
    // The text cursor of this environment's document is kept while another
    // environment has it, and put back when this one is activated again
    // (at the end of the document when none was kept).
    void storeCursor();
    void restoreCursor();
    virtual void storeWidget(int arrayIndex, QWidget* pWidget);
    virtual void calcCaptureZones();
    void setInitialEnvironmentState();
    // Scanning starts from the home grid or tray: when none is set, or the
    // one set has gone, the first grid or tray of the first stack becomes
    // home (nothing while the environment has none).
    void checkHomeStackable();
    // In use mode, the current environment shows or hides the picture
    // browser as it asks to be shown.
    void applyPanelPreferences();
    // The user's choice of symbolising with wordlists only holds in this
    // environment too (full symbolisation needs nothing done). Run when the
    // environment gets its window, and queued on dataNeeded().
    void loadWordlist();
    // After the wordlist choice changed: the words whose wordlist entry
    // lies in a topic or user wordlist the environment no longer uses keep
    // their entry, copied into the environment's own wordlist.
    void copyInaccessibleWordlistEntriesToUser();
    // The edit mode of the main window changed: capture zones for adding,
    // highlighted stages for removing, and no marker left over.
    void editModeChanged(int mode);
    // The readings the user chose: for a list of alternatives (known by its
    // content) the alternative chosen, found again after the text is
    // symbolised anew; and a choice waiting for its list by the list's
    // text, taken once.
    void storeUserAlternative(const WCmlAltList& alternatives, const WCmlCAlt& alternative);
    int getUserAlternativeIdx(const WCmlAltList& alternatives) const;
    void setPendingUserAlternative(const WCmlCAlt& alternative);
    int takePendingUserAlternativeIdx(const WCmlAltList& alternatives);

    // Retexting (F11): the highlighted words (at most four, in one
    // paragraph) or the word at the cursor get a text the user types anew
    // and keep their symbols. Everything from the beginning to the end is
    // one undo step. The retext ends when the cursor goes to another word,
    // another environment is activated, or Return or F11 is pressed; F11
    // during a retext ends it. A retext left with no text, or given up with
    // Escape, emits retextAborted, which undoes it.
    void beginRetext();
    void endRetext();
    void abortRetext();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void setGraphicBrowserSavedPath(const QString& path) { m_graphicBrowserPath = path; }

private:
    static WBorderLayout::Position opposite(WBorderLayout::Position p);
    int editMode() const;
    void leaveEditMode();

    QVector<QPointer<QWidget>> m_widgets;
    QMap<QWidget*, QList<QPointer<WAbstractSubdocument>>> m_subdocuments;
    QRegion m_topZone;
    QRegion m_bottomZone;
    QRegion m_rightZone;
    QRegion m_leftZone;
    double m_horizontalDefault;
    double m_verticalDefault;
    QPointer<QUndoStack> m_undoStack;
    int m_storedCursorParagraph = -1;
    int m_storedCursorCharacter = 0;
    bool m_documentOnly;
    WBorderLayout* m_layout = nullptr;
    QPointer<WStackStore> m_stackStore;
    QPointer<WLocalWordlistStore> m_wordlistStore;
    bool m_showSymbolChooser = false;
    bool m_showGraphicBrowser = false;
    QString m_graphicBrowserPath;
    QUuid m_homeStackable;
    QHash<quint32, QList<unsigned int>> m_userAlternatives;
    QSet<QString> m_alternativeWords;
    QHash<QString, QList<unsigned int>> m_pendingAlternatives;
    // The retext in progress: its text region and the place of its word.
    void finishRetext(bool abort);
    void checkRetextCursor();
    bool m_retexting = false;
    QPointer<WSubdocument> m_retextSubdocument;
    int m_retextParagraph = -1;
    int m_retextCharacter = -1;
    QList<QMetaObject::Connection> m_retextConnections;
};
