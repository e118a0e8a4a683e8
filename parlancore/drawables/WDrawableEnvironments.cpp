/*
 * Finds the current implementation through the service registry on each call, and gives the
 * optional questions neutral answers (false, null or an empty list), so that an implementation
 * overrides only those it can answer.
 */
#include "WDrawableEnvironments.h"

#include "WServiceRegistry.h"

WDrawableEnvironments::~WDrawableEnvironments() = default;

WDrawableEnvironments* WDrawableEnvironments::current()
{
    return WServiceRegistry::get<WDrawableEnvironments>();
}

bool WDrawableEnvironments::isHomeStackable(const QObject*) const
{
    return false;
}


QWidget* WDrawableEnvironments::documentWidgetOf(const QObject*) const
{
    return nullptr;
}

QList<WDrawable*> WDrawableEnvironments::linksTo(const QObject*) const
{
    return {};
}

bool WDrawableEnvironments::insertSimpleGridLink(WDrawable*, WDrawable*)
{
    return false;
}

bool WDrawableEnvironments::insertSimpleFrameLink(WDrawable*, WDrawable*)
{
    return false;
}
