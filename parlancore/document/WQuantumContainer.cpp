/*
 * Lets several containers show one shared drawable, the particle, which is the child of one of
 * them at a time: the active quantum. The containers of a particle find each other through the
 * list in its base; setParticle joins that list and the destructor leaves it. quantumActivate
 * moves the particle to another container. Size changes and repaints are spread over the list,
 * while each container keeps its own place.
 */
#include "WQuantumContainer.h"

#include "WAbstractQuantumDrawableList.h"
#include "WDrawableFactory.h"
#include "WDrawableServices.h"
#include "WGraphic.h"
#include "WQuantumGraphicDecorations.h"
#include "WQuantumParticleBase.h"

#include <algorithm>

namespace {
WDrawable* createWQuantumContainer(QObject* parent) { return new WQuantumContainer(parent); }
const bool registeredWQuantumContainer =
    WDrawableFactory::instance().registerDrawable(QStringLiteral("WQuantumContainer"), createWQuantumContainer);
} // namespace

WQuantumContainer::WQuantumContainer(QObject* parent) : WDrawable(parent, false)
{
    Q_UNUSED(registeredWQuantumContainer)
    setPlacesChild(true);
}

WQuantumContainer::~WQuantumContainer()
{
    if (WAbstractQuantumDrawableList* list = m_list.data()) {
        // Cleared before the call, so that whatever the list does in it finds this container
        // already without a list.
        m_list = nullptr;
        list->containerDestroyed(this);
    }
    // The particle is not this container's to delete: another container
    // shows it from now on, or it waits for its last element.
    if (m_particle && m_particle->parentDrawable() == this) {
        // As a child the particle would be deleted with this container, so it moves to the first
        // other one still alive, or to no parent. Its visibility is read before the move and put
        // back after it.
        WQuantumContainer* next = nullptr;
        if (m_base)
            for (const QPointer<WQuantumContainer>& c : m_base->containers())
                if (c && c != this && !next)
                    next = c;
        const bool shown = m_base ? m_base->ownVisible() : true;
        if (next)
            next->quantumActivate(false);
        else
            m_particle->reparent(nullptr);
        if (m_base)
            m_base->setOwnVisible(shown);
    }
    // Has to happen here: once the QObject base is destroyed the list's QPointer reads null and
    // can no longer be matched with this container.
    if (m_base && m_particle)
        m_base->containers().removeAll(QPointer<WQuantumContainer>(this));
}

void WQuantumContainer::setList(WAbstractQuantumDrawableList* list) { m_list = list; }

WAbstractQuantumDrawableList* WQuantumContainer::list() const { return m_list.data(); }

// Joins the particle's containers once, without moving the particle here; that is left to
// quantumActivate.
void WQuantumContainer::setParticle(WDrawable* particle, WQuantumParticleBase* base)
{
    if (m_particle)
        disconnect(m_particle, &WDrawable::contentsWereChanged, this, &WQuantumContainer::childContentsChanged);
    m_particle = particle;
    m_base = base;
    if (!m_particle || !m_base)
        return;
    if (!m_base->containers().contains(QPointer<WQuantumContainer>(this)))
        m_base->containers().append(this);
    connect(m_particle, &WDrawable::contentsWereChanged, this, &WQuantumContainer::childContentsChanged,
            Qt::UniqueConnection);
}

// The parent is looked at after the services were told, so a move made there is not repeated. A
// container with a particle needs its base here too.
void WQuantumContainer::quantumActivate(bool throughManager)
{
    if (throughManager)
        WDrawableServices::current().quantumActivate(this);
    if (!m_particle || m_particle->parentDrawable() == this)
        return;
    const bool shown = m_base->ownVisible();
    m_particle->reparent(this);
    // Reparenting made a new connection to the old parent's slot: the
    // particle's changes reach this container once.
    connect(m_particle, &WDrawable::contentsWereChanged, this, &WQuantumContainer::childContentsChanged,
            Qt::UniqueConnection);
    m_base->setOwnVisible(shown);
}

bool WQuantumContainer::isActiveQuantum() { return m_particle && m_particle->parentDrawable() == this; }

void WQuantumContainer::damage()
{
    if (m_particle)
        m_particle->damage(false);
}

QSize WQuantumContainer::contentsSize() const
{
    if (!m_base || !m_particle)
        return WDrawable::contentsSize();
    return m_base->ownGeometry().normalized().size();
}

void WQuantumContainer::setGeometryAlone(const QRect& r) { WDrawable::setGeometry(r); }

// The particle sits at 0,0 in its container, so a move stays local and a resize reaches the
// others. Going from 100x50 at (0,0) to 120x60 at (20,10) makes the particle 120x60 at 0,0 and
// another container at (300,0) 120x60 in its old place; setGeometryAlone keeps that one from
// passing the size round again.
void WQuantumContainer::setGeometry(const QRect& r)
{
    if (r == geometry())
        return;
    const bool sizeChanged = r.size() != geometry().size();
    if (m_base && m_particle) {
        QRect own = m_base->ownGeometry();
        own.moveTopLeft(QPoint(0, 0));
        if (sizeChanged)
            own.setSize(r.size());
        // The particle's own resize damages it as much as resizing any
        // drawable would: a container-only particle just repaints the
        // strips it gains or loses, like its place.
        m_base->setOwnGeometry(own);
        if (sizeChanged) {
            for (const QPointer<WQuantumContainer>& c : m_base->containers()) {
                if (!c || c == this)
                    continue;
                QRect other = c->geometry();
                other.setSize(r.size());
                c->setGeometryAlone(other);
            }
        }
    }
    WDrawable::setGeometry(r);
    if (m_particle)
        m_particle->tellGeometryChanged(geometry());
}

void WQuantumContainer::setSelectable(bool on)
{
    if (m_particle)
        m_particle->setSelectable(on);
    else
        WDrawable::setSelectable(on);
}

void WQuantumContainer::setTextSelectable(bool on)
{
    if (m_particle)
        m_particle->setTextSelectable(on);
    else
        WDrawable::setTextSelectable(on);
}

bool WQuantumContainer::invalidate(const QRect& rect, bool updateNow, bool firstCall)
{
    if (!m_base || !m_particle)
        return false;
    bool any = false;
    for (const QPointer<WQuantumContainer>& c : m_base->containers()) {
        if (!c)
            continue;
        // A hidden container is passed over, except one just changing its visibility under a
        // visible parent, whose area still has to be redrawn.
        if (c->isHidden() && !(c->visibilityChanging() && c->parentDrawable() && !c->parentDrawable()->isHidden()))
            continue;
        // The call stands before || so that it is made for the remaining containers even once any
        // is true. Naming WDrawable avoids this override, which would go round the list again.
        any = c->WDrawable::invalidate(rect, updateNow, firstCall) || any;
    }
    return any;
}

bool WQuantumContainer::invalidatesOwnAreaOnly() const
{
    if (!m_base || !m_particle)
        return true;
    const QList<QPointer<WQuantumContainer>>& all = m_base->containers();
    return all.size() <= 1 || std::all_of(all.cbegin(), all.cend(), [this](const QPointer<WQuantumContainer>& c) {
        return !c || c == this;
    });
}

QUndoCommand* WQuantumContainer::createDeleteCommand(QUndoCommand* parent) const
{
    return m_particle ? m_particle->createDeleteCommand(parent) : nullptr;
}

// The copy shows the same particle, not a duplicate of it; a source of another type changes
// nothing.
void WQuantumContainer::copyContents(const WDrawable* source)
{
    auto* other = qobject_cast<const WQuantumContainer*>(source);
    if (!other)
        return;
    setParticle(other->m_particle, other->m_base);
}

WDecorations* WQuantumContainer::decorate()
{
    if (!qobject_cast<WGraphic*>(particle()))
        return WDrawable::decorate();
    auto* decorations = new WQuantumGraphicDecorations(decorationOwner(), this, 12);
    decorations->lockToDrawable();
    return decorations;
}

#include "moc_WQuantumContainer.cpp"
