#pragma once
#include <QColor>
#include <QList>
#include <QPoint>
#include <QtGlobal>

class QKeyEvent;
class QPainter;
class QRect;
class QString;
class QObject;
class QUndoCommand;
class QWidget;
class WDrawable;
class WDrawableGraphic;
class WDrawableWidget;

// What the drawable tree asks of the application's managers: the undo
// manager, the selection manager with its decorations, the input, cursor
// and quantum managers, the speech manager and the environment a widget
// lives in. Those managers sit above the drawables, so they reach the tree
// through this one interface: the program provides its implementation in
// the service registry, and without one every request gets the answer of a
// program that has none of them (commands run at once, nothing is
// selected, no environment owns anything).
class WDrawableServices
{
public:
    virtual ~WDrawableServices();

    // The services in force: the one provided in the service registry, or
    // the built-in one that stands for "no managers".
    static WDrawableServices& current();

    // Undo. An action is pushed on the active undo stack (which runs it);
    // without an undo manager it runs at once and is deleted.
    virtual void action(QUndoCommand* command);
    // The same for an edit a drawable sends (typing, a drag, a drop): while
    // another object alone may edit (the speller panel's replacements), it
    // is refused like any other sender's.
    virtual void actionFrom(QUndoCommand* command, QObject* from);
    virtual void macroBegin(const QString& text);
    virtual void macroEnd();
    // The undoable change of a drawable's geometry or angle that a drag of
    // its selection frame sends; successive ones for one drawable merge.
    virtual QUndoCommand* changeGeometryCommand(WDrawable* target, const QRect& geometry);
    virtual QUndoCommand* changeAngleCommand(WDrawable* target, double angle);
    // The undoable change of a vector shape's points (widget pixels).
    virtual QUndoCommand* changeGraphicPointsCommand(WDrawableGraphic* target, const QList<QPoint>& points,
                                                     bool closed);
    // Frame drags keep a minimum size.
    virtual bool enforceDrawableMinimumSizes() const;

    // Selection. The decorations that took a click, double click or hover
    // at a widget point, or null.
    virtual QObject* handleClick(WDrawableWidget& widget, const QPoint& widgetPos, Qt::MouseButton button, int modifiers);
    virtual QObject* handleDoubleClick(WDrawableWidget& widget, const QPoint& widgetPos, Qt::MouseButton button, int modifiers);
    virtual QObject* handleMouseOver(WDrawableWidget& widget, const QPoint& widgetPos);
    virtual QObject* decorations(WDrawable* drawable);
    virtual void setSelected(WDrawable* drawable, bool add, bool delayed);
    // Null deselects everything.
    virtual void deselect(WDrawable* drawable);
    virtual void redecorate(WDrawable* drawable);
    // The cells selected in some table changed.
    virtual void cellSelectionChanged();
    virtual void nudgeSelection(int key);
    virtual void setRotateMode(bool on);
    virtual void deleteSelectedDrawables();

    // Input. True when the input filters or the focused text took the key.
    virtual bool processInput(QKeyEvent* event);
    virtual bool ctrlPressed() const;
    virtual bool altPressed() const;
    virtual bool shiftPressed() const;
    virtual bool altGrPressed() const;
    // 0 object (arrow) mode, 1 text mode.
    virtual int interactMode() const;
    // The drawable that takes typed text, or null.
    virtual WDrawable* firstTextInputParent();

    // Painting helpers of the cursor and quantum managers.
    virtual void restoreActiveQuantums();
    // A quantum container became the one that shows its particle.
    virtual void quantumActivate(WDrawable* container);
    virtual void createCursor();
    virtual void drawCursorBuffer(QPainter& painter, WDrawableWidget* widget);
    // The text cursor's rectangle in the drawable it lies in, when there is
    // a valid one; a cursor in a picword covers the whole picword.
    virtual bool textCursorGeometry(QRect& rect, WDrawable*& drawable);
    // The object whose cursorMoved() signal tells that the text cursor
    // moved (null when there is no text cursor).
    virtual QObject* cursorMovedNotifier() const;
    // The characters [from, to) of a text run that lie in the highlighted
    // range of its document; false when none do (nothing by default).
    virtual bool highlightedSpan(const WDrawable* run, int& from, int& to) const;
    // Lines a viewport scrolls for one wheel step (the user's setting).
    virtual int mouseWheelScrollLines() const;

    // A voice is speaking: clicks are not delivered meanwhile.
    virtual bool isSpeaking() const;

    // Environments. Whether the program has a workspace, and whether the
    // object lives in an environment, which may use pointer movements and
    // releases itself (true: the widget does not route them).
    virtual bool hasWorkspace() const;
    virtual bool ownedByEnvironment(const QObject* object) const;
    virtual bool environmentTrackMouse(const QObject* object, const QPoint& globalPos);
    virtual bool environmentMouseRelease(const QObject* object, Qt::MouseButton button, const QPoint& globalPos);
    // Switch scanning. The colour an environment shows scan targets in
    // (invalid when the object is in none); a cell's place in its tray's
    // scan order (-1 without a scanner) and whether the designer changed
    // it; the accessibility mode (0 off).
    virtual QColor scanIndicatorColor(const QObject* object) const;
    virtual int scanOrderOf(const WDrawable* cell, bool* changed) const;
    virtual int accessibilityMode() const;
    // Pasting into an environment: the environment widget drops go to (null
    // when none is current), the container under a point of it that takes
    // drawables of that class, and the end of the paste mode.
    virtual QWidget* currentEnvironmentWidget() const;
    virtual WDrawable* environmentContainerAt(const QPoint& pos, const QString& drawableType, const QString& text);
    virtual void endPaste();
    // Opens the cell-action editor on the selected cells of a stackable (a
    // grid), as a click on a cell's action square asks.
    virtual void editCellActions(WDrawable* stackable);
    // Design mode of the application (environments are edited).
    virtual bool designMode() const;
    // The user's settings words follow: whether misspellings are marked,
    // and the language (a WCml::Language value, -1 when there is none).
    virtual bool showSpellErrors() const;
    virtual int userLanguage() const;
    // The user's default number of tab columns across a line, which new
    // text regions and their paragraphs start with.
    virtual int defaultTabColumns() const;
    // The user's size for pictures dropped into text (a tenth of the
    // height they are given, in drawable units), which new text regions
    // start with.
    virtual int defaultDropInGraphicSize() const;
    // The user's zoom for new documents: a percentage of the width that
    // fills the window, or -1 for a whole page.
    virtual int defaultZoomLevel() const;
};
