/*
 * Links a tray cell to another tray through a new button in the target. The first redo keeps both
 * trays as XML, adds the button and makes the link; the first undo keeps the linked trays and puts
 * the old ones back; after that the steps swap copies. Trays are looked up by guid each time,
 * since a restore replaces the objects.
 */
#include "WCmdCreateSimpleTrayLink.h"

#include "WAbstractSubdocument.h"
#include "WDrawableEnvironments.h"
#include "WDrawableStack.h"
#include "WGridCell.h"
#include "WTray.h"
#include "WTrayButton.h"

namespace nsCmdContainer {

namespace {
template <class T> T* trayLinkEnclosing(const QObject* object)
{
    for (QObject* p = object ? object->parent() : nullptr; p; p = p->parent())
        if (auto* found = qobject_cast<T*>(p))
            return found;
    return nullptr;
}

} // namespace

WCmdCreateSimpleTrayLink::WCmdCreateSimpleTrayLink(WGridCell* cell, WTray* tray, QUndoCommand* parent)
    : WUndoCommand(parent)
{
    if (cell) {
        m_cell = cell->guid();
        if (WTray* holder = trayLinkEnclosing<WTray>(cell))
            m_sourceTray = holder->guid();
    }
    if (tray)
        m_targetTray = tray->guid();
}

WCmdCreateSimpleTrayLink::~WCmdCreateSimpleTrayLink() = default;

void WCmdCreateSimpleTrayLink::redo()
{
    auto* cell = qobject_cast<WGridCell*>(drawableById(m_cell));
    auto* source = qobject_cast<WTray*>(drawableById(m_sourceTray));
    auto* target = qobject_cast<WTray*>(drawableById(m_targetTray));
    WDrawableEnvironments* environments = WDrawableEnvironments::current();
    if (!cell || !source || !target || !environments)
        return;
    if (!m_firstAfter.isEmpty()) {
        restore(m_firstAfter, m_secondAfter);
        return;
    }
    // The button is already in place, so a repeated redo adds no second one.
    if (drawableById(m_newCell))
        return;
    WGridCell* made = nullptr;
    const bool first = m_newCellXml.isEmpty();
    // Reached when the button was made earlier but is gone, and no linked copy was kept: it is
    // rebuilt from its own XML.
    if (!first) {
        WDrawable* copy = drawableFromXml(m_newCellXml, target);
        made = qobject_cast<WGridCell*>(copy);
        if (!made)
            delete copy;
    } else {
        // Both trays are kept before the button exists; otherwise undo would bring the button back
        // with the target.
        m_firstXml = drawableXml(source);
        m_secondXml = source == target ? QString() : drawableXml(target);
        auto* button = new WTrayButton(target);
        button->createSubdocument(true);
        m_newCell = button->guid();
        // QRect counts both corners in, so (5, 5) to (104, 104) is 104 - 5 + 1 = 100 each way.
        button->setGeometry(qobject_cast<WTrayButton*>(cell) ? cell->geometry()
                                                             : QRect(QPoint(5, 5), QPoint(104, 104)));
        // Asked for once the button has its geometry, so the text gets the space of the final
        // size.
        if (WAbstractSubdocument* text = button->subdocument())
            text->setGeometry(button->getAvailableSpace());
        // Copied before the link is made, so this XML holds the button without it.
        m_newCellXml = drawableXml(button);
        made = button;
    }
    if (!made)
        return;
    target->addChildContainer(made);
    // Outside an environment nothing is linked: the command then does
    // nothing at all, now or later.
    if (!environments->insertSimpleFrameLink(cell, made) && first) {
        delete made;
        m_newCell = QUuid();
        m_newCellXml.clear();
        m_firstXml.clear();
        m_secondXml.clear();
    }
}

void WCmdCreateSimpleTrayLink::undo()
{
    // Empty when no link was made, so there is nothing to take back.
    if (m_firstXml.isEmpty())
        return;
    if (m_firstAfter.isEmpty()) {
        m_firstAfter = drawableXml(drawableById(m_sourceTray));
        m_secondAfter = m_secondXml.isEmpty() ? QString() : drawableXml(drawableById(m_targetTray));
    }
    restore(m_firstXml, m_secondXml);
}

void WCmdCreateSimpleTrayLink::restore(const QString& firstXml, const QString& secondXml) const
{
    auto* source = qobject_cast<WTray*>(drawableById(m_sourceTray));
    auto* target = qobject_cast<WTray*>(drawableById(m_targetTray));
    // Both trays are checked before either is replaced.
    if (!source || (!secondXml.isEmpty() && !target))
        return;
    // Each tray goes back as kept, in its place in its stack.
    auto put = [](WTray* tray, const QString& xml) {
        // A tray outside a stack is left as it is.
        if (WDrawableStack* stack = trayLinkEnclosing<WDrawableStack>(tray))
            replaceInStack(stack, tray, xml, stack->drawableIndexAt(tray));
    };
    put(source, firstXml);
    if (!secondXml.isEmpty())
        put(target, secondXml);
}

} // namespace nsCmdContainer
