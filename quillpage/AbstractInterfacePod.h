#pragma once
#include <QObject>
#include <QPointer>

class DummyConnector;
class WFunctionalGroup;

// Base of the pods that build parts of the main window from the functional
// groups the function pod registered.
class AbstractInterfacePod : public QObject
{
    Q_OBJECT
public:
    AbstractInterfacePod();
    ~AbstractInterfacePod() override;

    // The registered group of that name; for a missing name (reported on
    // the debug output) an empty group bound to nothing. Never null.
    WFunctionalGroup* functionalGroup(const QString& name);

private:
    QPointer<DummyConnector> m_dummyConnector;
};
