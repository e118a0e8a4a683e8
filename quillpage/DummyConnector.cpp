/*
 * Supplies a connector whose connectInterface() has an empty body, so calling it changes nothing.
 */
#include "DummyConnector.h"

DummyConnector::DummyConnector(QObject* parent) : WInterfaceConnector(parent) {}
DummyConnector::~DummyConnector() = default;
void DummyConnector::connectInterface() {}

#include "moc_DummyConnector.cpp"
