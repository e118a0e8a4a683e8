/*
 * Defines the factory base's constructor, which passes on the parent, and its destructor.
 */
#include "QtAbstractEditorFactoryBase.h"

QtAbstractEditorFactoryBase::QtAbstractEditorFactoryBase(QObject* parent)
    : QObject(parent)
{
}

QtAbstractEditorFactoryBase::~QtAbstractEditorFactoryBase() = default;

#include "moc_QtAbstractEditorFactoryBase.cpp"
