/*
 * Connects each new scanner to the scan controller, if one is registered by then, and records
 * whether its parent is itself a scanner.
 */
#include "WScannerInterface.h"

#include "WScanController.h"
#include "WServiceRegistry.h"
#include "WSound.h"

WScannerInterface::WScannerInterface(QObject* parent)
    : QObject(parent)
    , m_hasParentScanner(qobject_cast<WScannerInterface*>(parent) != nullptr)
{
    if (WScanController* controller = WServiceRegistry::get<WScanController>())
        controller->watch(this);
}

WScannerInterface::~WScannerInterface() = default;

bool WScannerInterface::isSoundFinished()
{
    WSound* sound = scanSound();
    return !sound || sound->isFinished();
}

void WScannerInterface::setParent(QObject* parent)
{
    // Hides QObject::setParent(), which is not virtual, so reparent through this class for the
    // flag to follow.
    m_hasParentScanner = qobject_cast<WScannerInterface*>(parent) != nullptr;
    QObject::setParent(parent);
}

#include "moc_WScannerInterface.cpp"
