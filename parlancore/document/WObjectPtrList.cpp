/*
 * Constructs and destroys the list; its guarded pointers own nothing.
 */
#include "WObjectPtrList.h"

WObjectPtrList::WObjectPtrList() : QObject(nullptr) {}

WObjectPtrList::~WObjectPtrList() = default;

#include "moc_WObjectPtrList.cpp"
