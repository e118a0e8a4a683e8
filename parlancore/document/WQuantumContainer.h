#pragma once
#include "WDrawable.h"

#include <QPointer>

class WAbstractQuantumDrawableList;
class WQuantumParticleBase;

// One place where a shared drawable (the particle) appears: the container
// is the child of that place's owner and carries the particle's geometry,
// selection flags and visibility there. The particle is drawn as the child
// of whichever of its containers is active; all containers of a particle
// keep one size, and the particle sits at (0, 0) inside each.
class WQuantumContainer : public WDrawable
{
    Q_OBJECT
public:
    explicit WQuantumContainer(QObject* parent = nullptr);
    ~WQuantumContainer() override;

    WDrawable* particle() const { return m_particle.data(); }
    WQuantumParticleBase* particleBase() const { return m_particle ? m_base : nullptr; }
    // Joins the particle's containers.
    void setParticle(WDrawable* particle, WQuantumParticleBase* base);
    // Makes this container the one that shows the particle; through the
    // manager it is also recorded as the particle's active one.
    virtual void quantumActivate(bool throughManager);
    bool isActiveQuantum() override;
    virtual void damage();
    using WDrawable::damage;

    QSize contentsSize() const override;
    void setGeometry(const QRect& r) override;
    using WDrawable::setGeometry;
    void setSelectable(bool on) override;
    void setTextSelectable(bool on) override;
    bool invalidate(const QRect& rect, bool updateNow, bool firstCall = true) override;
    using WDrawable::invalidate;
    // Invalidating one container repaints every container of its particle.
    bool invalidatesOwnAreaOnly() const override;
    QUndoCommand* createDeleteCommand(QUndoCommand* parent) const override;
    // A picture's frame gives the picture its file's shape back on a
    // double-click.
    WDecorations* decorate() override;

    // A container is never written: its owner rebuilds it.
    void saveData(WXmlSerializer&) const override {}
    void saveChildren(WXmlSerializer&) const override {}
    bool loadData(WXmlSerializer&) override { return true; }
    bool loadChildren(WXmlSerializer&) override { return true; }
    bool containerOnly() const override { return true; }
    bool clicked(const QPoint&, Qt::MouseButton, ModifierState) override { return false; }
    bool doubleClicked(const QPoint&, Qt::MouseButton, ModifierState) override { return false; }
    WDrawable* createOneOf(QObject* parent) const override { return new WQuantumContainer(parent); }

    // Sets the geometry without passing a size change on to the others.
    void setGeometryAlone(const QRect& r);

    // The quantum list whose element this container is: it hears of the
    // container's end directly (a connection per container cost more than
    // the container). Null for a container no list keeps track of.
    void setList(WAbstractQuantumDrawableList* list);
    WAbstractQuantumDrawableList* list() const;

protected:
    void copyContents(const WDrawable* source) override;

private:
    WQuantumParticleBase* m_base = nullptr;
    QPointer<WDrawable> m_particle;
    QPointer<WAbstractQuantumDrawableList> m_list;
};
