#include "WDrawableFactory.h"
#include "WDrawable.h"
#include "WUuidGenerator.h"

WDrawableFactory& WDrawableFactory::instance()
{
    // Never destroyed: drawables that outlive the statics (kept by other
    // statics) still tell it of their end.
    static auto* factory = new WDrawableFactory;
    return *factory;
}

WDrawableFactory::WDrawableFactory() : QObject(nullptr) {}

bool WDrawableFactory::registerDrawable(const QString& className, CreateFunction create)
{
    m_classes.insert(className, create);
    return true;
}

bool WDrawableFactory::unregisterDrawable(const QString& className)
{
    return m_classes.remove(className) > 0;
}

QPointer<WDrawable> WDrawableFactory::constructDrawable(const QString& className, QObject* parent) const
{
    const CreateFunction create = m_classes.value(className, nullptr);
    if (!create)
        return QPointer<WDrawable>();
    WDrawable* drawable = create(parent);
    if (!drawable)
        return QPointer<WDrawable>();
    drawable->reparent(parent);
    return QPointer<WDrawable>(drawable);
}

bool WDrawableFactory::isRegistered(const QString& className) const
{
    return m_classes.value(className, nullptr) != nullptr;
}

QStringList WDrawableFactory::registeredNames() const
{
    QStringList names = m_classes.keys();
    names.sort();
    return names;
}

QString WDrawableFactory::userCommandKey(const QString& className)
{
    return QStringLiteral("nsUserCommand") + QStringLiteral("::") + className;
}

void WDrawableFactory::assignGUID(WDrawable* drawable, QUuid& guid)
{
    guid = WUuidGenerator::generateUuid();
    QSet<const WDrawable*>& waiting = m_unrendered[drawable->m_parentWidget];
    const qsizetype before = waiting.size();
    waiting.insert(drawable);
    m_unrenderedCount += int(waiting.size() - before);
}

void WDrawableFactory::forgetUnrendered(const WDrawable* drawable)
{
    const auto it = m_unrendered.find(drawable->m_parentWidget);
    if (it == m_unrendered.end() || !it->remove(drawable))
        return;
    --m_unrenderedCount;
    if (it->isEmpty())
        m_unrendered.erase(it);
}

void WDrawableFactory::moveUnrendered(const WDrawable* drawable, const WDrawableWidget* from, const WDrawableWidget* to)
{
    if (from == to)
        return;
    const auto it = m_unrendered.find(from);
    if (it == m_unrendered.end() || !it->remove(drawable))
        return;
    if (it->isEmpty())
        m_unrendered.erase(it);
    m_unrendered[to].insert(drawable);
}

void WDrawableFactory::publishGUID(WDrawable* drawable, const QUuid& guid)
{
    // A drawable made since with the identifier (one that gave it up was
    // put back) keeps it.
    QPointer<WDrawable>& entry = m_drawables[guid];
    if (!entry)
        entry = drawable;
}

bool WDrawableFactory::reassignGUID(WDrawable* drawable, const QUuid& oldGuid, const QUuid& newGuid, bool known)
{
    // An identifier given up (its drawable waits for its deletion) goes to
    // the drawable that asks for it; the old one's deletion leaves it be.
    if (const auto held = m_drawables.constFind(newGuid); held != m_drawables.cend()) {
        const WDrawable* holder = held->data();
        if (!holder || holder == drawable || !holder->identifiersWithdrawn())
            return false;
        m_drawables.erase(held);
        // The holder goes with its deletion: it waits for no paint.
        if (holder)
            forgetUnrendered(holder);
    }
    bool moved = false;
    if (!known) {
        m_drawables.insert(newGuid, drawable);
        moved = true;
    } else if (m_drawables.value(oldGuid).data() == drawable) {
        m_drawables.remove(oldGuid);
        m_drawables.insert(newGuid, drawable);
        moved = true;
    }
    return moved;
}

QPointer<WDrawable> WDrawableFactory::getDrawableByGUID(const QUuid& guid) const
{
    const QPointer<WDrawable> found = m_drawables.value(guid);
    if (found && found->identifiersWithdrawn())
        return {};
    return found;
}

void WDrawableFactory::forget(const QUuid& guid, const WDrawable* drawable)
{
    // Only a drawable not drawn yet waits in that set (a drawn one left it
    // when it was released): the words a range takes, drawn long ago, are
    // not looked for there.
    if (drawable && !drawable->rendered())
        forgetUnrendered(drawable);
    const auto it = m_drawables.find(guid);
    if (it == m_drawables.end() || (it->data() != drawable && !it->isNull()))
        return;
    m_drawables.erase(it);
}

void WDrawableFactory::queueUnrenderedDrawableInvalidation(WDrawableWidget* widget)
{
    if (!m_connected) {
        connect(this, &WDrawableFactory::requestQueuedUnrenderedDrawableInvalidation, this,
                &WDrawableFactory::invalidateUnrenderedDrawables, Qt::QueuedConnection);
        m_connected = true;
    }
    if (m_queuedWidgets.contains(widget))
        return;
    m_queuedWidgets.insert(widget);
    emit requestQueuedUnrenderedDrawableInvalidation(widget);
}

void WDrawableFactory::invalidateUnrenderedDrawables(WDrawableWidget* widget)
{
    m_queuedWidgets.remove(widget);
    // Drawables made since the last paint (the words a paste made, their
    // runs and pictures) ask for their areas together, once per parent,
    // not each walking up to the window on its own.
    QHash<const WDrawable*, QList<WDrawable*>> byParent;
    QSet<const WDrawable*> madeNow;
    // The widget is only compared, never used: it may be gone already.
    if (!widget)
        return;
    const auto waiting = m_unrendered.find(widget);
    if (waiting == m_unrendered.end())
        return;
    madeNow = std::move(*waiting);
    m_unrendered.erase(waiting);
    m_unrenderedCount -= int(madeNow.size());
    for (const WDrawable* made : std::as_const(madeNow)) {
        auto* d = const_cast<WDrawable*>(made);
        d->m_rendered = true;
        byParent[d->parentDrawable()].append(d);
    }
    // One made inside the area of a parent made with it is painted with the
    // parent: the parent's request takes it in (a word's runs and pictures
    // inside the new word). A selection frame is painted unclipped by its
    // ancestors: while one exists each asks for its own.
    const bool nested = WDrawable::selectionLayers().isEmpty();
    for (auto group = byParent.begin(); group != byParent.end(); ++group) {
        const WDrawable* parent = group.key();
        QList<WDrawable*>& siblings = group.value();
        if (nested && madeNow.contains(parent) && parent->invalidatesOwnAreaOnly()) {
            const QRect area = parent->bounds();
            const QTransform outer = parent->localMatrix();
            siblings.removeIf([&](const WDrawable* d) {
                return d->m_parentDrawable == parent && d->invalidatesOwnAreaOnly() && area.contains(outer.mapRect(d->bounds()));
            });
        }
        WDrawable::invalidateSiblings(siblings);
    }
}

// The meta-object code of this class, compiled with it.
#include "moc_WDrawableFactory.cpp"
