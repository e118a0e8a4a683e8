/*
 * Looks up a registered functional group by name and makes an empty placeholder for an unknown
 * one, so that callers need no null test.
 */
#include "AbstractInterfacePod.h"

#include "DummyConnector.h"
#include "FunctionPod.h"
#include "WCallStackGuard.h"
#include "WFunctionalGroup.h"
#include "WMainWindowManager.h"

#include <QDebug>

AbstractInterfacePod::AbstractInterfacePod() = default;
AbstractInterfacePod::~AbstractInterfacePod() = default;

WFunctionalGroup* AbstractInterfacePod::functionalGroup(const QString& name)
{
    W_CALLSTACK("AbstractInterfacePod::functionalGroup");
    if (WFunctionalGroup* group = FunctionPod::registeredGroup(name))
        return group;
    qDebug().noquote() << QStringLiteral("Quillpage: Functional group ") + name + QStringLiteral(" not present.");
    // Made at the first miss and shared by later placeholders; the QPointer turns null if the
    // connector is deleted, and the next miss makes another.
    if (!m_dummyConnector)
        m_dummyConnector = new DummyConnector(this);
    WMainWindowManager* windows = WMainWindowManager::mgr();
    // Kept by the pod: nothing else refers to a placeholder group.
    auto* group = new WFunctionalGroup(name, m_dummyConnector, windows ? windows->mainWindow() : nullptr);
    group->setParent(this);
    return group;
}

#include "moc_AbstractInterfacePod.cpp"
