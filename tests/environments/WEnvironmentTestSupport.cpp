/*
 * Lets environment tests run without the full program: a stackable that paints a fixed grid, and
 * services that are registered for as long as the object lives and put undo commands on a stack
 * the test can read.
 */
#include "WEnvironmentTestSupport.h"

#include "WDrawableFactory.h"
#include "WServiceRegistry.h"

#include <QPainter>

WTestStackable::WTestStackable(QObject* parent) : WAbstractStackable(parent) { setAllowStacking(); }

void WTestStackable::drawContents(QPainter& p)
{
    const QSize s = contentsSize();
    p.fillRect(QRect(QPoint(0, 0), s), QColor(240, 240, 255));
    p.setPen(QPen(QColor(0, 0, 139), 1));
    // The far edge is taken as width - 1, so the last line stays inside the area: at width 31 the
    // lines fall at 0, 10, 20 and 30.
    for (int c = 0; c <= 3; ++c)
        p.drawLine(c * (s.width() - 1) / 3, 0, c * (s.width() - 1) / 3, s.height() - 1);
    for (int r = 0; r <= 2; ++r)
        p.drawLine(0, r * (s.height() - 1) / 2, s.width() - 1, r * (s.height() - 1) / 2);
}

namespace {
WDrawable* createTestStackable(QObject* parent) { return new WTestStackable(parent); }
}

void WTestStackable::registerClass()
{
    WDrawableFactory::instance().registerDrawable(QStringLiteral("WTestStackable"), createTestStackable);
}

WStageTestServices::WStageTestServices() { WServiceRegistry::provide<WDrawableServices>(this); }

WStageTestServices::~WStageTestServices() { WServiceRegistry::withdraw<WDrawableServices>(this); }

void WStageTestServices::action(QUndoCommand* command)
{
    // A null command is ignored; a pushed one belongs to the stack from then on.
    if (command)
        undoStack.push(command);
}

#include "moc_WEnvironmentTestSupport.cpp"
