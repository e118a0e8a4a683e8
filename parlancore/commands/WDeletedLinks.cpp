/*
 * Removes the link commands that lead to a drawable about to be deleted, and later rebuilds them
 * from XML. take gathers the targets, then records and deletes their links one at a time; putBack
 * runs through the records backwards and empties the list. Each take first forgets what an earlier
 * one kept, so putBack has to come before the next take.
 */
#include "WDeletedLinks.h"

#include "WAbstractStackable.h"
#include "WCommandBox.h"
#include "WDrawableEnvironments.h"
#include "WDrawableFactory.h"
#include "WDrawableUserCommand.h"
#include "WXmlSerializer.h"

#include <QPointer>

namespace {
// The search starts at the parent, so the object itself is never the answer; a null object gives
// null.
template <class T> T* linkEnclosing(const QObject* object)
{
    for (QObject* p = object ? object->parent() : nullptr; p; p = p->parent())
        if (auto* found = qobject_cast<T*>(p))
            return found;
    return nullptr;
}

// Unlike linkEnclosing, this starts at the object itself, so an object counts as inside itself.
bool isInside(const QObject* object, const QObject* ancestor)
{
    for (const QObject* p = object; p; p = p->parent())
        if (p == ancestor)
            return true;
    return false;
}

void repaintHolder(const WCommandBox* box)
{
    if (auto* stackable = linkEnclosing<WAbstractStackable>(box))
        stackable->damage(false);
}
} // namespace

void WDeletedLinks::take(const WDrawable* deleted)
{
    m_links.clear();
    WDrawableEnvironments* environments = WDrawableEnvironments::current();
    if (!deleted || !environments)
        return;
    QList<const WAbstractStackable*> targets;
    if (auto* stackable = qobject_cast<const WAbstractStackable*>(deleted))
        targets.append(stackable);
    // findChildren goes through all levels but leaves out the drawable itself, which is why that
    // was added above.
    const auto inside = deleted->findChildren<WAbstractStackable*>();
    for (const WAbstractStackable* s : inside)
        targets.append(s);
    for (const WAbstractStackable* target : std::as_const(targets)) {
        // Cells are stackables too, but only grids and trays are led to.
        if (target->stackableId().isNull())
            continue;
        const QList<WDrawable*> links = environments->linksTo(target);
        for (WDrawable* drawable : links) {
            auto* link = qobject_cast<nsUserCommand::WDrawableUserCommand*>(drawable);
            WCommandBox* box = linkEnclosing<WCommandBox>(link);
            if (!link || !box || isInside(link, deleted))
                continue;
            Link kept;
            kept.box = box->guid();
            // The place is counted among the commands still there. With links at 1 and 2, the
            // first is kept with 1, and once it is gone the second has 1 too. Put back in reverse,
            // the second goes in at 1, then the first at 1 moves it to 2 again.
            kept.index = int(box->listCommands().indexOf(QPointer<nsUserCommand::WDrawableUserCommand>(link)));
            WXmlSerializer::serializeDrawables(kept.xml, {QPointer<WDrawable>(link)});
            m_links.append(kept);
            // Box and XML must be had by now, since both are reached through the link. The list is
            // tidied after the deletion, when QPointers to the link have become null.
            delete link;
            box->tidyCommandList();
            repaintHolder(box);
        }
    }
}

void WDeletedLinks::putBack()
{
    // In the reverse order of taking, so that each goes back to the place
    // it had when it was taken.
    for (auto it = m_links.crbegin(); it != m_links.crend(); ++it) {
        auto* box = qobject_cast<WCommandBox*>(WDrawableFactory::instance().getDrawableByGUID(it->box).data());
        // Links whose box is gone are dropped for good, as the list is cleared at the end.
        if (!box)
            continue;
        // Read inside the cell, so that the link registers with the
        // environment it lies in.
        QList<QPointer<WDrawable>> made;
        WXmlSerializer::deserializeDrawables(it->xml, made, box);
        for (int i = 0; i < made.size(); ++i) {
            auto* link = qobject_cast<nsUserCommand::WDrawableUserCommand*>(made.at(i).data());
            // One record stands for one link, so just the first drawable read can go into the box;
            // whatever else the XML gave is deleted.
            if (i == 0 && link)
                box->addCommand(link, it->index);
            else
                delete made.at(i).data();
        }
        repaintHolder(box);
    }
    m_links.clear();
}
