/*
 * Lets one drawable stand in several places by routing its geometry and visibility through
 * whichever container is its parent at the moment. Reparenting the particle is therefore all it
 * takes to switch places. Selection flags work differently: they go to every container in the
 * base's list, not just the parent. Code that needs the particle's own values must use the T::
 * calls or the base's own-value methods.
 */
#pragma once
#include "WQuantumContainer.h"
#include "WQuantumParticleBase.h"

// A drawable (a picword or a picture in text) shown in several places at
// once. While it sits in a container, its geometry and visibility are that
// container's: the getters answer it and the setters go to it. Outside a
// container it answers its own geometry and its setters do nothing.
template <class T>
class WQuantumParticle : public T, public WQuantumParticleBase
{
public:
    // Being marked as placed makes a list's adoptQuantum refuse the particle, so it never gets a
    // second record.
    explicit WQuantumParticle(QObject* parent = nullptr) : T(parent) { T::setPlaced(true); }

    // Looked up from the parent on each call, so there is no stored pointer to keep in step; null
    // when the parent is missing or of another class.
    WQuantumContainer* container() const { return qobject_cast<WQuantumContainer*>(T::parentDrawable()); }

    int left() const override { return container() ? container()->left() : T::left(); }
    int top() const override { return container() ? container()->top() : T::top(); }
    int right() const override { return container() ? container()->right() : T::right(); }
    int bottom() const override { return container() ? container()->bottom() : T::bottom(); }
    int width() const override { return container() ? container()->width() : T::width(); }
    int height() const override { return container() ? container()->height() : T::height(); }
    QSize size() const override { return container() ? container()->size() : T::size(); }
    const QRect& geometry() const override { return container() ? container()->geometry() : T::geometry(); }
    QRect absoluteGeometry() const override
    {
        // Outside a container no parent offset is added: the particle's own rectangle is the
        // answer, normalized.
        return container() ? container()->absoluteGeometry() : T::geometry().normalized();
    }
    bool visible() const override { return container() ? container()->visible() : T::visible(); }

    void setLeft(int x) override { if (auto* c = container()) c->setLeft(x); }
    void setTop(int y) override { if (auto* c = container()) c->setTop(y); }
    void setRight(int x) override { if (auto* c = container()) c->setRight(x); }
    void setBottom(int y) override { if (auto* c = container()) c->setBottom(y); }
    void moveTo(const QPoint& p) override { if (auto* c = container()) c->moveTo(p); }
    void moveTo(int x, int y) override { if (auto* c = container()) c->moveTo(x, y); }
    void moveBy(const QPoint& d) override { if (auto* c = container()) c->moveBy(d); }
    void moveBy(int dx, int dy) override { if (auto* c = container()) c->moveBy(dx, dy); }
    void setWidth(int w) override { if (auto* c = container()) c->setWidth(w); }
    void setHeight(int h) override { if (auto* c = container()) c->setHeight(h); }
    void setSize(const QSize& s) override { if (auto* c = container()) c->setSize(s); }
    void setSize(int w, int h) override { if (auto* c = container()) c->setSize(w, h); }
    void setGeometry(const QRect& r) override { if (auto* c = container()) c->setGeometry(r); }
    void setGeometry(int x, int y, int w, int h) override { if (auto* c = container()) c->setGeometry(x, y, w, h); }
    // The particle stays visible itself; the place decides.
    void setVisible(bool on) override
    {
        if (auto* c = container())
            c->setVisible(on);
        // Even setVisible(false) leaves this flag true, so a hidden place does not keep the
        // particle hidden in its next one.
        T::setSelfVisible(true);
    }
    void setSelectable(bool on) override
    {
        // The qualified call goes past the container's own override and sets just the flag there.
        for (const QPointer<WQuantumContainer>& c : containers())
            if (c)
                c->WDrawable::setSelectable(on);
        // The particle's own flag ends up false whatever was asked, which is why the element
        // constructor reads it before handing it to the containers.
        T::setSelectable(false);
    }
    void setTextSelectable(bool on) override
    {
        for (const QPointer<WQuantumContainer>& c : containers())
            if (c)
                c->WDrawable::setTextSelectable(on);
        T::setTextSelectable(false);
    }

    WDrawable* particleDrawable() override { return this; }
};
