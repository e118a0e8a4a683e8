/*
 * Creates groups without a QObject parent; the last list to detach deletes them.
 */
#include "WAQDLList.h"

#include "WAbstractQuantumDrawableList.h"

WAQDLList::WAQDLList() : QObject(nullptr) {}

WAQDLList::~WAQDLList() = default;

#include "moc_WAQDLList.cpp"
