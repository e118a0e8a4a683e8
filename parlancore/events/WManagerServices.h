#pragma once
#include "WDrawableServices.h"

#include <QObject>

// What the drawable tree asks of the application's managers, answered by
// the managers of this layer: actions go to the undo manager, keys through
// the input manager's filters, typed text to the text region at the
// cursor, and the interaction mode is the user event manager's. The
// start-up provides it while the GUI managers live.
class WManagerServices : public QObject, public WDrawableServices
{
    Q_OBJECT
public:
    explicit WManagerServices(QObject* parent = nullptr);
    ~WManagerServices() override;

    void action(QUndoCommand* command) override;
    void actionFrom(QUndoCommand* command, QObject* from) override;
    void macroBegin(const QString& text) override;
    void macroEnd() override;
    bool processInput(QKeyEvent* event) override;
    void drawCursorBuffer(QPainter& painter, WDrawableWidget* widget) override;
    bool highlightedSpan(const WDrawable* run, int& from, int& to) const override;
    bool ctrlPressed() const override;
    bool altPressed() const override;
    bool shiftPressed() const override;
    bool altGrPressed() const override;
    int interactMode() const override;
    // The user's "show spelling errors" setting.
    bool showSpellErrors() const override;
    int defaultTabColumns() const override;
    int defaultDropInGraphicSize() const override;
    int defaultZoomLevel() const override;
    // A main window with environments: the mouse over their widgets is
    // theirs first (stage editing, placing a paste).
    bool hasWorkspace() const override;
    // The application's mode: environments are being designed.
    bool designMode() const override;
    WDrawable* firstTextInputParent() override;
    // The text cursor: the picword it lies in (the text run or paragraph
    // where it has none), and the cursor manager's moves.
    bool textCursorGeometry(QRect& rect, WDrawable*& drawable) override;
    QObject* cursorMovedNotifier() const override;

    // Selection, through the selection manager; deleting the selection
    // through the clipboard manager (one undo step).
    QObject* handleClick(WDrawableWidget& widget, const QPoint& widgetPos, Qt::MouseButton button,
                         int modifiers) override;
    QObject* handleDoubleClick(WDrawableWidget& widget, const QPoint& widgetPos, Qt::MouseButton button,
                               int modifiers) override;
    QObject* handleMouseOver(WDrawableWidget& widget, const QPoint& widgetPos) override;
    QObject* decorations(WDrawable* drawable) override;
    void setSelected(WDrawable* drawable, bool add, bool delayed) override;
    void deselect(WDrawable* drawable) override;
    void redecorate(WDrawable* drawable) override;
    // Told on as the selection manager's cellSelectionChanged.
    void cellSelectionChanged() override;
    void nudgeSelection(int key) override;
    void setRotateMode(bool on) override;
    void deleteSelectedDrawables() override;
    // The deletion of a drawable: a stack deletes the grid or tray it shows
    // (itself with its last one); any other drawable inside a container
    // deletes itself. Installed as the drawables' delete command maker
    // while these services live.
    static QUndoCommand* deleteCommand(const WDrawable* drawable, QUndoCommand* parent);

    // The paste that follows the mouse ends (the clipboard manager's).
    void endPaste() override;
    // The interface manager's cell-action editor.
    void editCellActions(WDrawable* stackable) override;

    // Quantum containers, through the quantum manager.
    void restoreActiveQuantums() override;
    void quantumActivate(WDrawable* container) override;
};
