/*
 * Turns a list of drawables into stored descriptions and builds or deletes the copies from them.
 * The constructor only records XML, target geometry and container; nothing is created until redo()
 * runs. Each redo() stores the identifier of what it made, and undo() and duplicates() find the
 * copies again through that identifier. No pointer to a copy is held, because copies are destroyed
 * and recreated as the user steps through the history.
 */
#include "WClipboardDuplicateCommand.h"

#include "WDrawable.h"
#include "WDrawableFactory.h"
#include "WDrawableWidget.h"
#include "WSelectionManager.h"
#include "WXmlSerializer.h"

#include <QCoreApplication>

WClipboardDuplicateCommand::WClipboardDuplicateCommand(const QList<WDrawable*>& originals, const QPoint& offset,
                                                       QUndoCommand* parent)
    : QUndoCommand(parent)
{
    setText(QCoreApplication::translate("WClipboardDuplicateCommand", "Duplicate"));
    for (WDrawable* original : originals) {
        if (!original)
            continue;
        Copy copy;
        // A parent drawable is remembered by identifier, so redo() finds it even if it has been
        // recreated meanwhile. A parent widget is held by a QPointer, which turns null when the
        // widget is destroyed.
        if (const WDrawable* container = original->parentDrawable())
            copy.container = container->guid();
        else
            copy.widget = original->parentWidget();
        // An original with neither kind of parent has nowhere to put a copy and is left out, so
        // m_copies can be shorter than the list passed in.
        if (copy.container.isNull() && !copy.widget)
            continue;
        copy.type = QString::fromLatin1(original->metaObject()->className());
        WXmlSerializer::serializeDrawables(copy.xml, {original});
        // Only the position moves: an original at (10, 20) of size 100x30 with offset (50, 50)
        // gives (60, 70), still 100x30.
        copy.geometry = original->geometry().translated(offset);
        m_copies.append(copy);
    }
}

WClipboardDuplicateCommand::~WClipboardDuplicateCommand() = default;

void WClipboardDuplicateCommand::redo()
{
    for (Copy& copy : m_copies) {
        QObject* container = copy.container.isNull()
                                 ? static_cast<QObject*>(copy.widget.data())
                                 : static_cast<QObject*>(WDrawableFactory::instance().getDrawableByGUID(copy.container));
        // A container that no longer exists skips this copy only; the others are still made.
        if (!container)
            continue;
        QList<QPointer<WDrawable>> made;
        WXmlSerializer::deserializeDrawables(copy.xml, made, container, {copy.type});
        if (made.isEmpty() || !made.first())
            continue;
        WDrawable* duplicate = made.first();
        // The XML carries the original's place on the first run, so the shifted geometry has to be
        // set after loading.
        duplicate->setGeometry(copy.geometry);
        copy.made = duplicate->guid();
        // Made again later under the same identifier.
        WXmlSerializer::serializeDrawables(copy.xml, {duplicate});
        duplicate->invalidate();
    }
}

void WClipboardDuplicateCommand::undo()
{
    for (Copy& copy : m_copies) {
        // A null identifier means redo() never managed to make this copy.
        if (copy.made.isNull())
            continue;
        if (WDrawable* duplicate = WDrawableFactory::instance().getDrawableByGUID(copy.made)) {
            // The copy leaves the selection while it still exists, so the selection is not left
            // holding a deleted drawable.
            if (WSelectionManager* selection = WSelectionManager::mgr())
                selection->deselect(duplicate);
            duplicate->invalidate();
            delete duplicate;
        }
    }
}

QList<QPointer<WDrawable>> WClipboardDuplicateCommand::duplicates() const
{
    QList<QPointer<WDrawable>> list;
    for (const Copy& copy : m_copies)
        if (!copy.made.isNull())
            if (WDrawable* d = WDrawableFactory::instance().getDrawableByGUID(copy.made))
                list.append(d);
    return list;
}
