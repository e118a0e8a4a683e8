/*
 * Gives the element base its out-of-line constructor, destructor and meta-object code.
 */
#include "WQuantumDrawableBase.h"

#include "WQuantumContainer.h"

WQuantumDrawableBase::WQuantumDrawableBase(QObject* owner) : QObject(owner) {}

WQuantumDrawableBase::~WQuantumDrawableBase() = default;

#include "moc_WQuantumDrawableBase.cpp"
