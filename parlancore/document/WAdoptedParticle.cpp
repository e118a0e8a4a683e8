/*
 * Parents the particle to its drawable, which must not be null, and marks that drawable placed.
 */
#include "WAdoptedParticle.h"

#include "WDrawable.h"

WAdoptedParticle::WAdoptedParticle(WDrawable* drawable) : QObject(drawable), m_drawable(drawable)
{
    drawable->setPlaced(true);
}

WAdoptedParticle::~WAdoptedParticle() = default;

#include "moc_WAdoptedParticle.cpp"
