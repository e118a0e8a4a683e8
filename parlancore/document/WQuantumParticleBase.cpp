#include "WQuantumParticleBase.h"

#include "WQuantumContainer.h"

WQuantumParticleBase::~WQuantumParticleBase() = default;

int WQuantumParticleBase::removeNullContainers()
{
    m_containers.removeAll(QPointer<WQuantumContainer>());
    return int(m_containers.size());
}
