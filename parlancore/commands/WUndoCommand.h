#pragma once
#include <QString>
#include <QUndoCommand>
#include <QUuid>

class QObject;
class QUndoStack;
class WAbstractStackable;
class WDrawable;
class WDrawableStack;

// The base of every undoable edit. It adds a merge id derived from the
// command's class name, so that all mergeable commands of one class share
// one id, and the switch that makes a command mergeable.
class WUndoCommand : public QUndoCommand
{
public:
    explicit WUndoCommand(QUndoCommand* parent = nullptr);
    ~WUndoCommand() override;

    int id() const override { return m_id; }
    // With true the id becomes the class's merge id; with false -1 (never
    // merges).
    void setCanMerge(bool on);
    bool canMerge() const { return m_canMerge; }
    // "namespace::Class" of the concrete command.
    virtual QString className() const = 0;

    // The merge id of a class name: its place in the list of names met so
    // far in this program, a new name taking the next number.
    static int commandId(const QString& className);

    // Pushes the command onto the stack as QUndoStack::push does, letting
    // it know while it first runs which command the stack will then try to
    // merge it into (mergeCandidate()): a keystroke that will become part
    // of the step before it need not keep what only a step of its own
    // would need.
    static void push(QUndoStack& stack, QUndoCommand* command);
    // While the command is pushed through push(): the command the stack
    // will try to merge it into; otherwise, or when the stack will try
    // none (a macro is open, or the stack is at its clean state), null.
    static const QUndoCommand* mergeCandidate(const QUndoCommand* pushed);

protected:
    // What commands keep instead of pointers: a drawable's identifier, and
    // whole drawables as saved XML (which carries their identifiers, so a
    // copy read back once the original is gone is the same drawable again).
    static WDrawable* drawableById(const QUuid& id);
    static QString drawableXml(const WDrawable* drawable);
    // The drawables the XML holds, read back under the parent; null when it
    // holds none. Every drawable after the first is deleted.
    static WDrawable* drawableFromXml(const QString& xml, QObject* parent);
    // Puts the grid or tray saved in the XML into the stack at the index in
    // place of the old one (deleted first, so the copy takes its
    // identifier). The stack keeps showing what it showed: the copy when
    // the old one was shown, else the one shown before. Null when the XML
    // holds no grid or tray.
    static WAbstractStackable* replaceInStack(WDrawableStack* stack, WAbstractStackable* old, const QString& xml,
                                              int index);

private:
    int m_id = -1;
    bool m_canMerge = false;
};
