#include "WDrawable.h"

WDrawable::WDrawable(QObject* parent)
    : QObject(parent)
{
}

WDrawable::~WDrawable() = default;

void WDrawable::reparent(QObject* parent)
{
    if (QObject::parent() != parent)
        setParent(parent);
}

// The meta-object code of this class, compiled with it.
#include "moc_WDrawable.cpp"
