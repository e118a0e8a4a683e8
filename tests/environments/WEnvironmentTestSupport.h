#pragma once
// Stand-ins shared by the environment tests: a stackable that paints a
// grid of cells, and drawable services with a design-mode switch.
#include "WAbstractStackable.h"
#include "WDrawableServices.h"

#include <QUndoStack>

class WTestStackable : public WAbstractStackable
{
    Q_OBJECT
public:
    explicit WTestStackable(QObject* parent = nullptr);
    void drawContents(QPainter& p) override;
    WDrawable* createOneOf(QObject* parent) const override { return new WTestStackable(parent); }
    static void registerClass();
};

// Undo commands go on a stack of their own (which runs them).
class WStageTestServices : public WDrawableServices
{
public:
    WStageTestServices();
    ~WStageTestServices() override;
    void action(QUndoCommand* command) override;
    bool designMode() const override { return design; }
    bool hasWorkspace() const override { return true; }

    bool design = true;
    QUndoStack undoStack;
};
