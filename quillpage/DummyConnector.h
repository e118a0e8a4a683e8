#pragma once
#include "WInterfaceConnector.h"

// Stands behind functional groups that no connector registered: their
// actions are bound to nothing.
class DummyConnector : public WInterfaceConnector
{
    Q_OBJECT
public:
    explicit DummyConnector(QObject* parent);
    ~DummyConnector() override;
    void connectInterface() override;
};
