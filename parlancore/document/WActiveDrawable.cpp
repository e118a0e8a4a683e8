/*
 * Ties a drawable to at most one command box, watched through a QPointer that turns null when the
 * box is deleted elsewhere, so queries, triggering and saving first test it. setActive() makes the
 * box, loading fills it, and copying finds it again among the copied children.
 */
#include "WActiveDrawable.h"

#include "WCommandBox.h"
#include "WXmlSerializer.h"

#include <QDomElement>

WActiveDrawable::WActiveDrawable(QObject* parent) : WAbstractStackable(parent) {}

WActiveDrawable::~WActiveDrawable() = default;

WCommandBox* WActiveDrawable::commandBox() const
{
    return m_commandBox.data();
}

WCommandBox* WActiveDrawable::setActive()
{
    // Deleting null is harmless, so the first call needs no check. Pointers to the old box held by
    // callers are invalid from here on.
    delete m_commandBox.data();
    m_commandBox = new WCommandBox(this);
    return m_commandBox;
}

bool WActiveDrawable::hasCommands() const
{
    return m_commandBox && m_commandBox->countCommands() > 0;
}

bool WActiveDrawable::hasGotoCommand() const
{
    return m_commandBox && m_commandBox->gotoCommand();
}

void WActiveDrawable::trigger()
{
    if (m_commandBox)
        m_commandBox->execute();
}

void WActiveDrawable::saveChildren(WXmlSerializer& s) const
{
    if (m_commandBox)
        m_commandBox->serialize(s);
}

bool WActiveDrawable::loadChildren(WXmlSerializer& s)
{
    const QDomElement node = s.currentNode();
    QList<QDomElement> boxes;
    bool ok = s.loadChildDrawables(boxes, QStringLiteral("WCommandBox"));
    if (!boxes.isEmpty() && m_commandBox) {
        s.setCurrentNode(boxes.first());
        ok = m_commandBox->deserialize(s);
    }
    // Puts the serializer back on this drawable's element, since reading the box moved it.
    s.setCurrentNode(node);
    return ok;
}

void WActiveDrawable::copyContents(const WDrawable* source)
{
    WAbstractStackable::copyContents(source);
    if (!qobject_cast<const WActiveDrawable*>(source))
        return;
    // The copied children already hold the copy of the source's box.
    m_commandBox = nullptr;
    // The first box among the children is taken; with none, the pointer stays null.
    for (const QPointer<WDrawable>& c : childDrawables()) {
        if (auto* box = qobject_cast<WCommandBox*>(c.data())) {
            m_commandBox = box;
            break;
        }
    }
}

#include "moc_WActiveDrawable.cpp"
