#pragma once
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Record of the library functions the GUI thread is executing, innermost
// last, so that a crash report can show where the program was. Only the GUI
// thread (the application object's main thread) writes it; pushes and pops
// on any other thread are ignored.
//
// A frozen snapshot of the record is taken when an exception is built and
// then held for a few event deliveries, so that exceptions built while the
// first one is thrown, caught and reported all show the stack as it was
// when the first of them was made.
class WCallStack
{
public:
    enum { InitialSlots = 2000, GrowSlots = 1000, SnapshotHold = 10 };

    // Records entry into a function; qualifiedName must stay valid for the
    // life of the process (a literal compiled into the function).
    static void push(const char* qualifiedName);
    // Records the exit of the innermost function.
    static void pop();

    // Number of functions recorded at the moment.
    static int depth();
    // Slots of the record, the depth counter's slot included.
    static int capacity();

    // Takes a snapshot unless one is held, then holds it for SnapshotHold
    // further event deliveries.
    static void takeSnapshot();
    // The snapshot's names, innermost first, each followed by "\n".
    static QString snapshotText();
    // Counts the hold down by one (never below zero).
    static void releaseHoldStep();
    static int holdCounter();

    // The names currently recorded, outermost first (diagnostics, tests).
    static QStringList currentNames();

    // The thread whose calls are recorded: the application object's main
    // thread, set by the application object while it exists (null: none,
    // nothing is recorded).
    static void setMainThread(Qt::HANDLE threadId);
    static Qt::HANDLE mainThread();

    // Forgets the snapshot and its hold (used when a new application object
    // starts, and by tests).
    static void resetSnapshot();

private:
    WCallStack() = delete;
};

// The two entry points every traced function calls.
inline void callStackPush(const char* qualifiedName) { WCallStack::push(qualifiedName); }
inline void callStackPop() { WCallStack::pop(); }
