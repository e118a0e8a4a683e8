#pragma once
// An environment on the screen with a stage to drop links on, shared by the
// environment tests that drag onto a stage.
#include "WEnvironmentTestSupport.h"

#include <memory>

class QMimeData;
class QPoint;
class QRect;
class QWidget;
class WDrawableStack;
class WEnvironment;
class WStage;
class WStageFrame;

// A shown environment of 1000 × 700 with a stage along its south side;
// stand-in services (made first, gone last) take the undo steps made there.
class WShownStage
{
public:
    // `current`: the environment is made the current one before the
    // events of its showing are handled.
    explicit WShownStage(bool current = false);
    ~WShownStage();

    WEnvironment* environment() const { return m_environment.get(); }
    WStage* stage() const { return m_stage; }
    WStageFrame* frame() const;
    // The stage draws its frame at the stage's own size, one unit a pixel:
    // a point of the stage is the same point of the frame.
    void drawOneToOne();
    // A new empty stack at that place of the frame.
    WDrawableStack* addStack(const QRect& at);

    // Delivers a drag enter, a move and the drop at a point, as a drag does;
    // the result is whether the drop was taken.
    static bool dropLink(QWidget* on, QMimeData* data, const QPoint& at);

    WStageTestServices services;

private:
    std::unique_ptr<WEnvironment> m_environment;
    WStage* m_stage = nullptr;
};
