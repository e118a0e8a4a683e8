#include "WInstructionDispatcher.h"
#include "parlancore.h"

WInstructionDispatcher::WInstructionDispatcher(parlancore* application)
    : QObject(application), m_application(application)
{
}

WInstructionDispatcher::~WInstructionDispatcher() = default;

QObject* WInstructionDispatcher::target(const QString& objectName) const
{
    if (!m_application || objectName.isEmpty())
        return nullptr;
    return m_application->findChild<QObject*>(objectName, Qt::FindDirectChildrenOnly);
}
