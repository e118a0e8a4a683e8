#pragma once
#include <QColor>
#include <QList>
#include <QtGlobal>

class QObject;
class QPoint;
class QString;
class QWidget;
class WDrawable;
class WDrawableStack;

// What the drawable tree asks of the environments that hold it: which
// environment an object lives in, whether that environment uses a pointer
// movement or release itself, where a paste goes, and where a new stack
// registers. Environments sit far above the drawables; their layer provides
// the one implementation in the service registry while any environment
// exists. The drawable services answer their environment questions from it
// unless the program's own services say otherwise.
class WDrawableEnvironments
{
public:
    virtual ~WDrawableEnvironments();

    // The provided implementation, or null while no environment exists.
    static WDrawableEnvironments* current();

    // The nearest environment among the object's ancestors (not the object
    // itself), or null.
    virtual QObject* owner(const QObject* object) const = 0;
    virtual bool isEnvironment(const QObject* object) const = 0;
    virtual bool trackMouse(QObject* environment, const QPoint& globalPos) = 0;
    virtual bool childWidgetMouseRelease(QObject* environment, Qt::MouseButton button, const QPoint& globalPos) = 0;
    // The environment of the active window, as a widget, or null.
    virtual QWidget* currentEnvironmentWidget() const = 0;
    virtual WDrawable* containerAt(const QPoint& pos, const QString& drawableType, const QString& text) = 0;
    // A stack made inside an environment joins its stack store.
    virtual void registerStack(WDrawableStack* stack) = 0;
    // The colour scan targets of the object's environment are shown in;
    // invalid when it lies in none.
    virtual QColor scanIndicatorColor(const QObject* object) const = 0;
    // Whether the stackable is the home grid or tray of the environment
    // that owns it (where switch scanning starts).
    virtual bool isHomeStackable(const QObject* stackable) const;
    // The widget of an environment's writing document (null when the
    // object is no environment or has none).
    virtual QWidget* documentWidgetOf(const QObject* environment) const;
    // The link actions of the stackable's environment that lead to it
    // (empty outside an environment).
    virtual QList<WDrawable*> linksTo(const QObject* stackable) const;
    // Makes a cell a link to a grid, and the grid's first cell a link back
    // to the cell's grid (with a "back" word); false when either is not
    // where it should be (the cell in a grid of an environment).
    virtual bool insertSimpleGridLink(WDrawable* fromCell, WDrawable* toGrid);
    // The same between the trays that hold the two cells.
    virtual bool insertSimpleFrameLink(WDrawable* fromCell, WDrawable* toCell);
};
