#pragma once
#include "WInstruction.h"

#include <QGenericArgument>
#include <QList>
#include <QObject>
#include <QQueue>
#include <QString>

class parlancore;

// Runs lists of instructions, one list after the other and each in order,
// on the GUI thread. Lists arrive through executeInstructions(), often by a
// queued call by name; a list queued from inside a running instruction waits
// until the running list has ended. Nothing is reported: unknown commands,
// missing targets or methods and arguments that do not convert leave things
// as they are.
class WInstructionDispatcher : public QObject
{
    Q_OBJECT
public:
    explicit WInstructionDispatcher(parlancore* application);
    ~WInstructionDispatcher() override;

    // The objects an instruction target names: "_self" is self, "_library"
    // the application object; any other name gives every descendant of the
    // application object of that object name, then those inside each
    // top-level widget (the top-level widgets themselves are not tested).
    // An empty name names nothing.
    static QList<QObject*> findTargets(QObject* self, const QString& name);

public slots:
    // Queues a copy of the list and runs the queue unless it is running.
    void executeInstructions(WInstructionList instructions);

protected:
    void executeNextList();
    // Runs the instruction at it and moves it on by one.
    void executeInstruction(WInstructionList::const_iterator& it);

private:
    // The most arguments a method call passes.
    static constexpr int maxArguments = 10;

    void callMethod(QObject* target, const QList<QVariant>& arguments);
    // A heap value of the meta type converted from value, its address put in
    // storage; an empty argument and no storage for types not passed on.
    QGenericArgument variantToArgument(int type, const QVariant& value, void** storage);

    QQueue<WInstructionList> m_queue;
    bool m_busy = false;
};
