#include "WNoGoRect.h"

#include "WDrawable.h"

WNoGoRect::WNoGoRect(QObject* parent) : QObject(parent) {}

WNoGoRect::~WNoGoRect() = default;

void WNoGoRect::setDrawable(WDrawable* drawable) { m_drawable = drawable; }

WDrawable* WNoGoRect::drawable() const { return static_cast<WDrawable*>(m_drawable.data()); }

// The meta-object code of this class, compiled with it.
#include "moc_WNoGoRect.cpp"
