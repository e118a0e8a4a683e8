#pragma once
#include <QHash>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QUuid>

class WDecorations;
class WDrawable;
class WDrawableWidget;

typedef QList<QUuid> QUuidList;

// Keeps which drawables are selected, together with the handles
// (decorations) drawn round each, in the order they were selected. It is
// the one place through which anything is selected or deselected: mouse
// handling, container commands, the clipboard and the builder all come
// here. It owns the decorations; the drawables are only watched, so one
// destroyed elsewhere simply drops out.
class WSelectionManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool raiseOnSelect READ raiseOnSelect WRITE setRaiseOnSelect)
public:
    // The instance the GUI application object holds; null in programs
    // without one.
    static WSelectionManager* mgr();

    ~WSelectionManager() override;

    // Adds the selection's key filter to the input manager; once, when the
    // main window manager is made.
    void initialise();
    bool isInitialised() const { return m_initialised; }

    QList<QPointer<WDrawable>> selection() const { return m_selection; }
    bool hasSelection() const;
    bool isSelected(const WDrawable* drawable) const;
    // The decorations of a selected drawable (may be null).
    WDecorations* decorations(const WDrawable* drawable) const;
    // The margin its decorations were made with; 12 without decorations.
    int decorationWidth(const WDrawable* drawable) const;

    // The first decorations, in selection order, that take the event at a
    // point of the widget; null when none does.
    WDecorations* handleClick(WDrawableWidget* widget, const QPoint& point, Qt::MouseButton button, int modifiers);
    WDecorations* handleDoubleClick(WDrawableWidget* widget, const QPoint& point, Qt::MouseButton button,
                                    int modifiers);
    WDecorations* handleMouseOver(WDrawableWidget* widget, const QPoint& point);

    // Moves every selected drawable by the nudge amount (screen pixels) in
    // the direction of an arrow key.
    void nudgeSelection(int key);

    bool raiseOnSelect() const { return m_raiseOnSelect; }
    void setRaiseOnSelect(bool raise) { m_raiseOnSelect = raise; }

signals:
    void drawableSelected(const QUuid& drawable, const QUuidList& entireSelection);
    void drawableDeselected(const QUuid& drawable, const QUuidList& entireSelection);
    void selectionChanged();
    void cellSelectionChanged();
    void operationComplete();
    void delayedSelection(WDrawable* pDrawableToSelect, bool multiple);

public slots:
    // Selects the drawable, replacing the selection unless multiple; later
    // defers it to the next turn of the event loop.
    void setSelected(WDrawable* pNewSelection, bool multiple, bool later);
    void setSelected(WDrawable* pNewSelection, bool multiple) { setSelected(pNewSelection, multiple, false); }
    void setSelected(WDrawable* pNewSelection) { setSelected(pNewSelection, false, false); }
    // Deselects the drawable, or every drawable when given none.
    void deselect(WDrawable* pSelectedDrawable);
    void deselect() { deselect(nullptr); }
    // Selects the drawable after the last selected one in the list,
    // wrapping to the first.
    void selectNext(QList<QPointer<WDrawable>>& drawables);
    // Gives a selected drawable fresh decorations.
    void redecorate(WDrawable* pDrawable);
    void setRotateMode(bool rotateMode);
    // Text mode deselects everything; arrow mode selects the first
    // selectable drawable round the text cursor.
    void interactModeChanged();
    void onSelectionManipulated();

private:
    friend class WStartupAssembly; // makes the one instance
    explicit WSelectionManager(QObject* parent);

    // Whether the decorated drawable still sits under the parents it had
    // when the decorations were made.
    bool decorationsActive(const WDecorations* decorations) const;
    void deleteDecorations();
    void nudgeDrawable(WDrawable* drawable, int dx, int dy);
    QUuidList selectedGuids() const;
    static QUuidList guidChain(const WDrawable* drawable);
    // Which event handleEvent offers.
    enum EventKind { Click, DoubleClick, MouseOver };
    WDecorations* handleEvent(EventKind kind, WDrawableWidget* widget, const QPoint& point, Qt::MouseButton button,
                              int modifiers);

    bool m_raiseOnSelect = false;
    QHash<const WDecorations*, QUuidList> m_decorationAncestry;
    QList<QPointer<WDrawable>> m_selection;
    QList<QPointer<WDecorations>> m_decorations;
    bool m_initialised = false;
};
